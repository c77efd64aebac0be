/*
 * Keeps a password XOR-ed with a key stream that is recomputed from a process-wide random salt and
 * the assignment time instead of being stored. Assigning scrambles the bytes, and reveal applies
 * the same XOR again, returning the plain form in a SecretBytes that wipes itself. Temporary keys
 * are overwritten as soon as they have been used.
 */
#include "nfe_engine/ssl/ScrambledSecret.h"

#include "nfe_engine/ssl/OpenSSLSupport.h"

#include <QDateTime>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

namespace tarvio::nfe_engine {

namespace {

// OPENSSL_cleanse is used because the compiler may drop a plain memset on memory that is about to
// be released.
void wipe(QByteArray &bytes) {
  if (!bytes.isEmpty())
    OPENSSL_cleanse(bytes.data(), static_cast<std::size_t>(bytes.size()));
  bytes.clear();
}

// Filled on first use and constant afterwards; reveal could not rebuild the stream if it changed.
const std::array<unsigned char, 32> &processSalt() {
  static const std::array<unsigned char, 32> salt = [] {
    std::array<unsigned char, 32> bytes{};
    RAND_bytes(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
  }();
  return salt;
}

// The key must be at least as long as the data.
QByteArray xorBytes(const QByteArray &data, const QByteArray &key) {
  QByteArray out(data.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < data.size(); ++i)
    out[i] = static_cast<char>(data.at(i) ^ key.at(i));
  return out;
}

} // namespace

SecretBytes::~SecretBytes() { wipe(bytes_); }

ScrambledSecret::~ScrambledSecret() { clear(); }

void ScrambledSecret::assign(const QString &plain) {
  QByteArray utf8 = plain.toUtf8();
  scramble(utf8);
  wipe(utf8);
}

void ScrambledSecret::assign(const SecretBytes &utf8) { scramble(utf8.bytes()); }

void ScrambledSecret::scramble(const QByteArray &utf8) {
  clear();
  // Must follow clear, which zeroes the time, and precede keyStream, which reads it.
  assignedAt_ = QDateTime::currentMSecsSinceEpoch();
  QByteArray key = keyStream(utf8.size());
  scrambled_ = xorBytes(utf8, key);
  wipe(key);
}

void ScrambledSecret::clear() {
  wipe(scrambled_);
  assignedAt_ = 0;
}

SecretBytes ScrambledSecret::reveal() const {
  QByteArray key = keyStream(scrambled_.size());
  QByteArray plain = xorBytes(scrambled_, key);
  wipe(key);
  return SecretBytes(std::move(plain));
}

// SHA-256 in counter mode over the salt and the assignment time.
QByteArray ScrambledSecret::keyStream(qsizetype length) const {
  QByteArray stream;
  // Each block adds 32 bytes: a 40-byte secret takes blocks 0 and 1, and the 64 bytes are then cut
  // to 40. Length zero runs no block.
  for (quint32 block = 0; stream.size() < length; ++block) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestLength = 0;
    const openssl::EvpMdCtxPtr ctx(EVP_MD_CTX_new());
    EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
    EVP_DigestUpdate(ctx.get(), processSalt().data(), processSalt().size());
    EVP_DigestUpdate(ctx.get(), &assignedAt_, sizeof assignedAt_);
    EVP_DigestUpdate(ctx.get(), &block, sizeof block);
    EVP_DigestFinal_ex(ctx.get(), digest.data(), &digestLength);
    stream.append(reinterpret_cast<const char *>(digest.data()), digestLength);
    OPENSSL_cleanse(digest.data(), digest.size());
  }
  stream.truncate(length);
  return stream;
}

} // namespace tarvio::nfe_engine
