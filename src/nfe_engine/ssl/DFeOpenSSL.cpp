/*
 * Loads a certificate with its private key and uses OpenSSL to hash or sign data.
 * CarregarCertificado picks one source from the facade's settings, and the result is held in
 * certificado_ with its descriptive fields in dados_; the two are filled and cleared together.
 * CalcHash resolves the digest by name and then goes either to hashOnly, which needs no
 * certificate, or to sign, which uses the loaded key. CalcHash does not load a certificate itself,
 * so one must be in place before signing.
 */
#include "nfe_engine/ssl/DFeOpenSSL.h"

#include "base/Exception.h"
#include "nfe_engine/ssl/CertificateData.h"
#include "nfe_engine/ssl/CertificateStore.h"
#include "nfe_engine/ssl/CryptMessages.h"
#include "nfe_engine/ssl/DFeSSL.h"
#include "nfe_engine/ssl/LoadedCertificate.h"
#include "nfe_engine/ssl/OpenSSLSupport.h"
#include "platform/DataRoot.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <utility>

namespace tarvio::nfe_engine {

namespace {

using base::EDFeException;

// Data is fed to OpenSSL in pieces of at most this many bytes; the size has no effect on the
// digest or signature.
constexpr qsizetype kHashBlock = 32768;

struct DigestRow {
  TSSLDgst digest;
  const char *name;
};

// RIPEMD-160 is not offered; MD2 and MD4 exist only where the provider still carries them.
constexpr std::array<DigestRow, 7> kDigests{{{TSSLDgst::dgstMD2, "MD2"},
                                             {TSSLDgst::dgstMD4, "MD4"},
                                             {TSSLDgst::dgstMD5, "MD5"},
                                             {TSSLDgst::dgstSHA, "SHA1"},
                                             {TSSLDgst::dgstSHA1, "SHA1"},
                                             {TSSLDgst::dgstSHA256, "SHA256"},
                                             {TSSLDgst::dgstSHA512, "SHA512"}}};

// Null means the digest has no row in the table, which CalcHash reports as unsupported.
const char *digestName(TSSLDgst digest) {
  const auto row = std::find_if(kDigests.begin(), kDigests.end(),
                                [digest](const DigestRow &r) { return r.digest == digest; });
  return row == kDigests.end() ? nullptr : row->name;
}

// With 70000 bytes, update receives 32768, 32768 and 4464. Empty data makes no call at all, and
// the digest is then that of empty input.
template <typename Update> void inBlocks(const QByteArray &data, Update update) {
  for (qsizetype offset = 0; offset < data.size(); offset += kHashBlock)
    update(data.constData() + offset, std::min(kHashBlock, data.size() - offset));
}

QByteArray hashOnly(EVP_MD_CTX *ctx, const EVP_MD *md, const QByteArray &data) {
  if (EVP_DigestInit_ex(ctx, md, nullptr) != 1)
    throw openssl::failure(QStringLiteral("Falha ao iniciar o hash"));
  bool ok = true;
  inBlocks(data, [&](const char *block, qsizetype length) {
    // The callback cannot stop the loop, so after a failure ok short-circuits the remaining
    // updates and the error is raised once the loop ends.
    ok = ok && EVP_DigestUpdate(ctx, block, static_cast<std::size_t>(length)) == 1;
  });
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (!ok || EVP_DigestFinal_ex(ctx, digest.data(), &length) != 1)
    throw openssl::failure(QStringLiteral("Falha ao calcular o hash"));
  return QByteArray(reinterpret_cast<const char *>(digest.data()), length);
}

// RSA keys sign with PKCS#1 v1.5 padding, OpenSSL's default for them.
QByteArray sign(EVP_MD_CTX *ctx, const EVP_MD *md, EVP_PKEY *key, const QByteArray &data) {
  if (EVP_DigestSignInit(ctx, nullptr, md, nullptr, key) != 1)
    throw openssl::failure(QStringLiteral("Falha ao iniciar a assinatura"));
  bool ok = true;
  inBlocks(data, [&](const char *block, qsizetype length) {
    ok = ok && EVP_DigestSignUpdate(ctx, block, static_cast<std::size_t>(length)) == 1;
  });
  std::size_t length = 0;
  // With a null buffer this call only reports the largest size the signature can take; the second
  // call produces it.
  if (!ok || EVP_DigestSignFinal(ctx, nullptr, &length) != 1)
    throw openssl::failure(QStringLiteral("Falha ao assinar"));
  QByteArray signature(static_cast<qsizetype>(length), Qt::Uninitialized);
  if (EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char *>(signature.data()), &length) != 1)
    throw openssl::failure(QStringLiteral("Falha ao assinar"));
  // The second call sets length to the bytes actually written, which for some key types, such as
  // EC, can be fewer than the size first reported.
  signature.truncate(static_cast<qsizetype>(length));
  return signature;
}

} // namespace

TDFeOpenSSL::TDFeOpenSSL(const TDFeSSL &ssl) : TDFeSSLCryptClass(ssl) {}

// Defined here because destroying certificado_ needs the complete LoadedCertificate type, which
// the header does not include itself.
TDFeOpenSSL::~TDFeOpenSSL() = default;

void TDFeOpenSSL::CarregarCertificado() {
  // Unloading first means that a load which fails leaves no certificate behind, rather than the
  // previous one.
  DescarregarCertificado();
  std::unique_ptr<LoadedCertificate> loaded;
  if (!ssl_.URLPFX().isEmpty())
    throw EDFeException(QStringLiteral("Download do certificado (URLPFX) não suportado"));
  // When several sources are set, the data in memory wins over the file, and the file over the
  // serial number.
  if (!ssl_.DadosPFX().isEmpty())
    loaded = carregarPfx(ssl_.DadosPFX(), QStringLiteral("DadosPFX"));
  else if (!ssl_.ArquivoPFX().isEmpty())
    loaded = carregarArquivoPfx();
  else if (!ssl_.NumeroSerie().isEmpty())
    loaded = carregarDaStore();
  else
    throw EDFeException(
        QStringLiteral("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !"));
  // The fields are read before loaded is moved from; afterwards the pointer would be null.
  dados_ = lerDadosCertificado(loaded->certificate());
  certificado_ = std::move(loaded);
}

void TDFeOpenSSL::DescarregarCertificado() {
  certificado_.reset();
  dados_ = TDadosCertificado();
}

std::unique_ptr<LoadedCertificate> TDFeOpenSSL::carregarPfx(const QByteArray &pkcs12,
                                                            const QString &origem) const {
  std::unique_ptr<LoadedCertificate> loaded;
  switch (LoadedCertificate::fromPkcs12(pkcs12, ssl_.Senha(), loaded)) {
  case LoadedCertificate::Outcome::Loaded:
    return loaded;
  case LoadedCertificate::Outcome::ExcessiveIterations:
    // origem appears only in this message, where it tells the user which container was refused.
    throw EDFeException(LoadedCertificate::excessiveIterationsMessage(origem));
  case LoadedCertificate::Outcome::WrongPassword:
    throw EDFeException(kMsgRecipienteNaoAberto);
  case LoadedCertificate::Outcome::NotPkcs12:
    throw EDFeException(kMsgChaveCorrompida);
  case LoadedCertificate::Outcome::NoKeyOrCertificate:
    // A container that opened but lacks a key or certificate leaves the switch and gets the
    // provider message below.
    break;
  }
  throw EDFeException(kMsgProvedorNaoEncontrado);
}

std::unique_ptr<LoadedCertificate> TDFeOpenSSL::carregarArquivoPfx() const {
  // The mapped path is the one opened and also the one named in the error, so the message shows
  // where the file was really sought.
  const QString path = platform::mapPath(ssl_.ArquivoPFX());
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EDFeException(QStringLiteral("Arquivo: ") + path + QStringLiteral(" não encontrado"));
  return carregarPfx(file.readAll(), path);
}

std::unique_ptr<LoadedCertificate> TDFeOpenSSL::carregarDaStore() const {
  // The store is built for each load, so a changed location, name or folder takes effect at the
  // next load.
  const CertificateStore store(ssl_.StoreLocation, ssl_.StoreName, ssl_.storeFolder);
  return store.find(ssl_.NumeroSerie(), ssl_.Senha());
}

QByteArray TDFeOpenSSL::CalcHash(const QByteArray &data, TSSLDgst digest, bool assina) {
  const char *name = digestName(digest);
  if (!name)
    throw EDFeException(QStringLiteral("Digest ") + nomeDigest(digest) +
                        QStringLiteral(" não suportado em ") + nomeClasse());
  // A digest listed in the table can still be missing from the active OpenSSL providers; the fetch
  // then returns null and gets its own message.
  const openssl::EvpMdPtr md(EVP_MD_fetch(nullptr, name, nullptr));
  if (!md)
    throw openssl::failure(QStringLiteral("O Provedor de Criptografia não suporta o algoritmo: ") +
                           nomeDigest(digest));
  const openssl::EvpMdCtxPtr ctx(EVP_MD_CTX_new());
  if (!ctx)
    throw openssl::failure(QStringLiteral("Falha ao criar o contexto de hash"));
  if (!assina)
    return hashOnly(ctx.get(), md.get(), data);
  // Checked only on the signing path, so plain hashes work with no certificate loaded.
  if (!certificado_)
    throw EDFeException(QStringLiteral("Certificado não pode ser carregado po MS CryptoAPI"));
  return sign(ctx.get(), md.get(), certificado_->privateKey(), data);
}

} // namespace tarvio::nfe_engine
