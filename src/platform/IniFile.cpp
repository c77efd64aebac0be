/*
 * Keeps a file as a list of text lines and edits those lines in place, so comments, blank lines
 * and unknown entries survive a save. The constructor reads and decodes the file once; lookups and
 * writes then work on that copy and do not see later changes on disk. Both ReadString and setValue
 * locate lines through find, and save joins the whole list again in an encoding chosen from what
 * was read and what was added.
 */
#include "platform/IniFile.h"

#include "base/Exception.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace tarvio::platform {

namespace {

// The line parts are views into the line: a file of thousands of sections is read without a
// text per part.

// "[Name]" with optional blanks; an empty result means the line is no section header.
QStringView sectionName(QStringView line) {
  const QStringView t = line.trimmed();
  if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
    return QStringView();
  return t.mid(1, t.size() - 2).trimmed();
}

bool isComment(QStringView line) { return line.trimmed().startsWith(QLatin1Char(';')); }

QStringView keyOf(QStringView line) {
  // Only the first "=" splits the line, so "a=b=c" has key "a" and value "b=c".
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  return eq < 0 || isComment(line) ? QStringView() : line.left(eq).trimmed();
}

QStringView valueOf(QStringView line) {
  const QStringView v = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
  // Two characters at least, so a lone quote is kept as a value rather than taken as both ends of
  // a pair.
  const bool quoted = v.size() >= 2 &&
                      (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
                      v.back() == v.front();
  return quoted ? v.mid(1, v.size() - 2) : v;
}

bool fitsLatin1(const QString &text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// Windows writes these files in the ANSI code page; a file saved as UTF-8 is read as such, and
// `utf8` tells whether it held anything beyond ASCII in that form.
QString decode(const QByteArray &bytes, bool &utf8) {
  QByteArray data = bytes;
  if (data.startsWith("\xEF\xBB\xBF"))
    data.remove(0, 3);
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder(data);
  const bool ascii = std::all_of(data.begin(), data.end(), [](char c) { return c >= 0; });
  // Pure ASCII is not marked as UTF-8, which leaves save free to write Latin-1 when an accented
  // value is added later.
  utf8 = !decoder.hasError() && !ascii;
  // The byte E3 followed by "o" is not valid UTF-8, so it is read as Latin-1 "ã"; Latin-1 maps
  // every byte to one character, so no byte is lost.
  return decoder.hasError() ? QString::fromLatin1(data) : text;
}

// Lines ended by CR LF, CR or LF; a break at the very end opens no further line.
QStringList splitLines(const QString &text) {
  QStringList lines;
  const QStringView all(text);
  qsizetype start = 0;
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (all[i] != QLatin1Char('\r') && all[i] != QLatin1Char('\n'))
      continue;
    lines.append(all.mid(start, i - start).toString());
    if (all[i] == QLatin1Char('\r') && i + 1 < all.size() && all[i + 1] == QLatin1Char('\n'))
      ++i;
    start = i + 1;
  }
  if (start < all.size())
    lines.append(all.mid(start).toString());
  return lines;
}

} // namespace

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {
  QFile file(fileName_);
  if (!file.open(QIODevice::ReadOnly))
    return;
  lines_ = splitLines(decode(file.readAll(), utf8_));
}

bool IniFile::exists() const { return QFileInfo::exists(fileName_); }

// Stops at the next header after the match, so with repeated sections or keys the first one
// counts. For the lines "[A]", "x=1", "", "[B]", looking for "y" in A gives section 0, key -1 and
// end 3.
IniFile::Position IniFile::find(const QString &section, const QString &key) const {
  Position p;
  for (int i = 0; i < lines_.size(); ++i) {
    const QStringView name = sectionName(lines_[i]);
    if (!name.isEmpty()) {
      if (p.section >= 0)
        break;
      if (name.compare(section, Qt::CaseInsensitive) == 0)
        p.section = i;
      continue;
    }
    if (p.section < 0)
      continue;
    p.end = i + 1;
    if (p.key < 0 && keyOf(lines_[i]).compare(key, Qt::CaseInsensitive) == 0)
      p.key = i;
  }
  if (p.section >= 0 && p.end < 0)
    p.end = p.section + 1;
  return p;
}

QString IniFile::ReadString(const QString &section, const QString &key,
                            const QString &defaultValue) const {
  const Position p = find(section, key);
  // A key that is present with nothing after "=" returns an empty text, not defaultValue.
  return p.key < 0 ? defaultValue : valueOf(lines_[p.key]).toString();
}

bool IniFile::ValueExists(const QString &section, const QString &key) const {
  return find(section, key).key >= 0;
}

QList<IniFile::Section> IniFile::Sections() const {
  QList<Section> sections;
  for (const QString &line : lines_) {
    const QStringView name = sectionName(line);
    if (!name.isEmpty()) {
      sections.append(Section{name.toString(), {}});
      continue;
    }
    const QStringView key = keyOf(line);
    if (!sections.isEmpty() && !key.isEmpty())
      sections.back().entries.append(Entry{key.toString(), valueOf(line).toString()});
  }
  return sections;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value) {
  setValue(section, key, value);
  save();
}

void IniFile::WriteStrings(const QString &section,
                           const QList<std::pair<QString, QString>> &values) {
  for (const auto &[key, value] : values)
    setValue(section, key, value);
  save();
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value) {
  const Position p = find(section, key);
  if (p.key >= 0) {
    // The key keeps the file's spelling, while blanks around "=" and old quotes go.
    lines_[p.key] = keyOf(lines_[p.key]).toString() + QLatin1Char('=') + value;
  } else if (p.section >= 0) {
    // Steps back over trailing blank lines so the new key joins the others: in the example at
    // find, 3 becomes 2 and the blank line stays before "[B]".
    int at = p.end;
    while (at > p.section + 1 && lines_[at - 1].trimmed().isEmpty())
      --at;
    lines_.insert(at, key + QLatin1Char('=') + value);
  } else {
    lines_.append(QLatin1Char('[') + section + QLatin1Char(']'));
    lines_.append(key + QLatin1Char('=') + value);
  }
}

void IniFile::save() const {
  const QString text = lines_.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  // One character beyond 0xFF turns the whole file to UTF-8, since Latin-1 could not hold it.
  const QByteArray bytes = !utf8_ && fitsLatin1(text) ? text.toLatin1() : text.toUtf8();
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  if (!writeFileAtomically(fileName_, bytes))
    throw base::Exception(QStringLiteral("Unable to write to %1").arg(fileName_));
}

} // namespace tarvio::platform
