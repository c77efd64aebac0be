#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tarvio::nfe_engine {

// An INI text held in memory, read the way the engine reads its service table: section names and
// keys compared without regard to letter case, keys kept in the order of the text, ";" lines
// ignored. A repeated key keeps its first value; a repeated section continues the first one.
class MemIniFile {
public:
  explicit MemIniFile(const QStringList &lines);

  bool SectionExists(const QString &section) const;
  QString ReadString(const QString &section, const QString &key,
                     const QString &fallback = QString()) const;
  // The keys of a section, in the order of the text.
  QStringList ReadSection(const QString &section) const;
  QStringList sectionNames() const;

private:
  struct Section {
    QString name;
    QList<QPair<QString, QString>> values;
    QHash<QString, int> index; // upper-case key -> position in values
  };

  const Section *find(const QString &section) const;

  QList<Section> sections_;
  QHash<QString, int> index_; // upper-case section name -> position in sections_
};

} // namespace tarvio::nfe_engine
