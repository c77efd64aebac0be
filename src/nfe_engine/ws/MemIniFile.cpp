/*
 * Parses INI lines once, in the constructor, into a list of sections in text order, with hashes
 * from upper-case names to list positions. Reads go through find and then the section's own index;
 * nothing changes the lists afterwards, so the stored positions stay valid.
 */
#include "nfe_engine/ws/MemIniFile.h"

namespace tarvio::nfe_engine {

MemIniFile::MemIniFile(const QStringList &lines) {
  Section *current = nullptr;
  for (const QString &raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
      continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      const QString name = line.mid(1, line.size() - 2).trimmed();
      const QString upper = name.toUpper();
      auto found = index_.constFind(upper);
      if (found == index_.constEnd()) {
        found = index_.insert(upper, static_cast<int>(sections_.size()));
        sections_.append(Section{name, {}, {}});
      }
      // Taken anew at each header, because appending a section can move the others in memory.
      current = &sections_[*found];
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Keys before the first header, lines without "=" and lines with nothing before it are
    // dropped. The first "=" splits, so "a=b=c" gives key "a" and value "b=c".
    if (current == nullptr || equals <= 0)
      continue;
    const QString key = line.left(equals).trimmed();
    const QString upper = key.toUpper();
    if (current->index.contains(upper))
      continue;
    current->index.insert(upper, static_cast<int>(current->values.size()));
    current->values.append({key, line.mid(equals + 1).trimmed()});
  }
}

const MemIniFile::Section *MemIniFile::find(const QString &section) const {
  const auto found = index_.constFind(section.toUpper());
  return found == index_.constEnd() ? nullptr : &sections_[*found];
}

bool MemIniFile::SectionExists(const QString &section) const { return find(section) != nullptr; }

QString MemIniFile::ReadString(const QString &section, const QString &key,
                               const QString &fallback) const {
  const Section *s = find(section);
  if (s == nullptr)
    return fallback;
  const auto found = s->index.constFind(key.toUpper());
  // The fallback stands for a missing section or key only; a key present with nothing after "="
  // returns an empty string.
  return found == s->index.constEnd() ? fallback : s->values[*found].second;
}

// An unknown section gives an empty list, just like one without keys; SectionExists tells them
// apart.
QStringList MemIniFile::ReadSection(const QString &section) const {
  QStringList keys;
  if (const Section *s = find(section))
    for (const auto &value : s->values)
      keys.append(value.first);
  return keys;
}

QStringList MemIniFile::sectionNames() const {
  QStringList names;
  for (const Section &s : sections_)
    names.append(s.name);
  return names;
}

} // namespace tarvio::nfe_engine
