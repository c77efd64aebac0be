#pragma once

#include <QByteArray>
#include <QString>

namespace tarvio::nfe_engine {

// Bytes wiped from memory when the object goes away; the plain form of a secret lives only here.
class SecretBytes {
public:
  SecretBytes() = default;
  explicit SecretBytes(QByteArray bytes) : bytes_(std::move(bytes)) {}
  SecretBytes(const SecretBytes &) = delete;
  SecretBytes &operator=(const SecretBytes &) = delete;
  ~SecretBytes();

  const QByteArray &bytes() const { return bytes_; }
  bool isEmpty() const { return bytes_.isEmpty(); }

private:
  QByteArray bytes_;
};

// A password kept in memory only XOR-ed with a key stream derived from the moment it was assigned
// and a per-process random value, so that it never sits in plain in the heap between uses.
class ScrambledSecret {
public:
  ScrambledSecret() = default;
  ScrambledSecret(const ScrambledSecret &) = delete;
  ScrambledSecret &operator=(const ScrambledSecret &) = delete;
  ~ScrambledSecret();

  void assign(const QString &plain);
  // Takes over a secret revealed elsewhere without it passing through a QString.
  void assign(const SecretBytes &utf8);
  void clear();
  bool isEmpty() const { return scrambled_.isEmpty(); }
  SecretBytes reveal() const; // the UTF-8 bytes of the password
  const QByteArray &scrambled() const { return scrambled_; }

private:
  void scramble(const QByteArray &utf8);
  QByteArray keyStream(qsizetype length) const;

  QByteArray scrambled_;
  qint64 assignedAt_ = 0;
};

} // namespace tarvio::nfe_engine
