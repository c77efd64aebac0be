/*
 * Maps a Firebird character set name to the encoding used for text and the number the server knows
 * it by, then converts text both ways with that encoding. Instances come from forName, so an
 * unsupported name fails there, before any text is converted.
 */
#include "data/CharacterSet.h"

#include "base/TextConversion.h"
#include "data/DatabaseError.h"

#include <QHash>

namespace tarvio::data {

CharacterSet CharacterSet::forName(const QString &firebirdName) {
  struct Known {
    Encoding encoding;
    short id; // RDB$CHARACTER_SET_ID
  };
  // The encoding and the number are kept apart because NONE converts like ISO8859_1 but must still
  // be reported as 0, not 21.
  static const QHash<QString, Known> names = {
      {QStringLiteral("NONE"), {Encoding::Latin1, 0}},
      {QStringLiteral("ISO8859_1"), {Encoding::Latin1, 21}},
      {QStringLiteral("ISO88591"), {Encoding::Latin1, 21}},
      {QStringLiteral("LATIN1"), {Encoding::Latin1, 21}},
      {QStringLiteral("ANSI"), {Encoding::Latin1, 21}},
      {QStringLiteral("WIN1252"), {Encoding::Windows1252, 53}},
      {QStringLiteral("WIN_1252"), {Encoding::Windows1252, 53}},
      {QStringLiteral("UTF8"), {Encoding::Utf8, 4}},
      {QStringLiteral("UTF-8"), {Encoding::Utf8, 4}}};
  // Case and outer spaces are ignored, so " win1252 " matches; the error shows the name as it was
  // given.
  const auto it = names.find(firebirdName.trimmed().toUpper());
  if (it == names.end())
    throw EDatabaseError(
        QStringLiteral("Conjunto de caracteres não suportado: %1").arg(firebirdName));
  return CharacterSet(it->encoding, it->id);
}

QString CharacterSet::decode(const QByteArray &bytes) const {
  switch (encoding_) {
  case Encoding::Utf8:
    return QString::fromUtf8(bytes);
  case Encoding::Latin1:
    return QString::fromLatin1(bytes);
  case Encoding::Windows1252:
    // Leaves the switch for the Windows-1252 conversion below, which also gives the function a
    // return on every path.
    break;
  }
  return base::fromWindows1252(bytes);
}

QByteArray CharacterSet::encode(const QString &text) const {
  switch (encoding_) {
  case Encoding::Utf8:
    return text.toUtf8();
  case Encoding::Latin1:
    return base::toLatin1(text);
  case Encoding::Windows1252:
    break;
  }
  return base::toWindows1252(text);
}

} // namespace tarvio::data
