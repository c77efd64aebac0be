#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace tarvio::platform {

// A Windows initialisation file: "[Section]" lines, each followed by "key=value" lines. Section and
// key names match without regard to case; values are kept verbatim, so "D:\Dados\X.FDB" reads and
// writes as written. A missing file reads as empty; each write saves the file at once, keeping
// every other line as it was, and replaces it whole (platform::writeFileAtomically), so a crash
// never leaves half a file.
class IniFile {
public:
  explicit IniFile(QString fileName);

  const QString &fileName() const { return fileName_; }
  bool exists() const;

  // The value with surrounding blanks (and one pair of matching quotes) removed; defaultValue
  // when the section or key is missing.
  QString ReadString(const QString &section, const QString &key,
                     const QString &defaultValue = QString()) const;
  bool ValueExists(const QString &section, const QString &key) const;

  struct Entry {
    QString key;
    QString value; // as ReadString returns it
  };
  struct Section {
    QString name;
    QList<Entry> entries;
  };
  // Every section in file order with its keys, read in one pass (for files of many sections,
  // where a ReadString per key would read the file again each time).
  QList<Section> Sections() const;

  // Throws base::Exception("Unable to write to <file>") when the file cannot be saved.
  void WriteString(const QString &section, const QString &key, const QString &value);
  // Several keys of one section in one save, so the file never holds only some of them.
  void WriteStrings(const QString &section, const QList<std::pair<QString, QString>> &values);

private:
  struct Position {
    int section = -1; // index of the section's header line
    int key = -1;     // index of the key's line
    int end = -1;     // index after the section's last line
  };
  Position find(const QString &section, const QString &key) const;
  void setValue(const QString &section, const QString &key, const QString &value);
  void save() const;

  QString fileName_;
  QStringList lines_;
  bool utf8_ = false;
};

} // namespace tarvio::platform
