#pragma once

#include <QByteArray>
#include <QString>

namespace tarvio::data {

// The connection character set: the bytes the server sends and expects for text. A character
// that the set cannot hold is sent as "?", as the original client library's conversion does.
class CharacterSet {
public:
  enum class Encoding { Latin1, Windows1252, Utf8 };

  // Firebird names and aliases: NONE (taken as Latin-1 bytes), ISO8859_1, LATIN1, WIN1252, UTF8.
  // Throws EDatabaseError for any other set.
  static CharacterSet forName(const QString &firebirdName);

  QString decode(const QByteArray &bytes) const;
  QByteArray encode(const QString &text) const;
  // Bytes per character at most, to turn a column's byte length into characters.
  int maxBytesPerCharacter() const { return encoding_ == Encoding::Utf8 ? 4 : 1; }
  Encoding encoding() const { return encoding_; }
  // The server's number for the set, as text parameters are tagged with it.
  short firebirdId() const { return firebirdId_; }

private:
  CharacterSet(Encoding encoding, short firebirdId)
      : encoding_(encoding), firebirdId_(firebirdId) {}
  Encoding encoding_;
  short firebirdId_;
};

} // namespace tarvio::data
