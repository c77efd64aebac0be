// The emission chain of one 50-item NF-e as the pipeline runs it (fill, write, sign, validate),
// beside its floor: a bare loop that signs and validates the same document with libxml2 and
// OpenSSL directly, which no wrapper of ours can beat.
#include "../tests/nfe_engine/NFeExemplo.h"

#include "TempDir.h"
#include "TestCertificates.h"
#include "TestSchemas.h"
#include "nfe_engine/MotorNFe.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <vector>

namespace {

using namespace tarvio::nfe_engine;
namespace testing = tarvio::testing;

// Times the signing and validation of an NF-e through the engine and through bare library calls.
// Cadeia owns the certificate and the engine, and its emitir() does one full turn and returns the
// signed text. The floor calls it once, cuts the signature out of that text and uses the rest as
// its input, so both sides handle the same content. Key, certificate and compiled schema are
// prepared before the floor's loop, just as the engine's first turn is run before its own.
constexpr int kItens = 50;

struct Cadeia {
  // root comes first because the certificates are created in its folder while the members are
  // being initialised.
  testing::TempRoot root;
  testing::TestCertificates certificates{root.path()};
  TMotorNFe motor;

  Cadeia() {
    exemplo::ConfigurarMotor(motor, {}, testing::schemasFolder());
    TConfiguracoes &c = motor.Configuracoes;
    c.Arquivos.Salvar = false;
    c.Geral.setSSLLib(TSSLLib::libWinCrypt);
    c.Certificados.setNumeroSerie(certificates.empresa().serial);
    c.Certificados.setSenha(testing::TestCertificates::password());
  }

  // One whole turn; the signed text, for the floor to start from.
  QString emitir() {
    // Without this the list would grow by one note per turn, and signing and validating would take
    // longer each time.
    motor.NotasFiscais.Clear();
    NotaFiscal &nota = motor.NotasFiscais.Add();
    exemplo::PreencherNFe(nota.NFe, exemplo::Regime::Normal, kItens);
    // Set after the fill, so that the issuer carries the CNPJ of the certificate that signs.
    nota.NFe.Emit.CNPJCPF = testing::TestCertificates::cnpjEmpresa();
    motor.NotasFiscais.Assinar();
    motor.NotasFiscais.Validar();
    return nota.XMLAssinado;
  }
};

void BM_CadeiaNFe50Itens(benchmark::State &state) {
  if (testing::schemasFolder().isEmpty()) {
    state.SkipWithError(testing::schemasMissingMessage().toStdString().c_str());
    return;
  }
  Cadeia cadeia;
  cadeia.emitir(); // loads the certificate and compiles the schema set, once per process
  for (auto _ : state)
    benchmark::DoNotOptimize(cadeia.emitir());
}
BENCHMARK(BM_CadeiaNFe50Itens)->Unit(benchmark::kMillisecond);

// The release function is part of the type, so the deleter stores nothing and each C handle is
// freed on every way out of its scope. unique_ptr skips the call when the pointer is null.
template <typename P, auto Liberar> struct Libera {
  void operator()(P *p) const { Liberar(p); }
};
template <typename P, auto Liberar> using Dono = std::unique_ptr<P, Libera<P, Liberar>>;

int sobApice(void *apice, xmlNode *no, xmlNode *pai) {
  // Canonicalisation asks this for each node, and the walk up the parents answers whether it lies
  // in the subtree. A namespace node has no parent link of its own, so the walk starts at the
  // element given in pai. That keeps the xmlns infNFe inherits. A null start gives 0.
  for (xmlNode *n = no && no->type == XML_NAMESPACE_DECL ? pai : no; n; n = n->parent)
    if (n == apice)
      return 1;
  return 0;
}

// Inclusive C14N 1.0 without comments. The result is copied into the QByteArray because the output
// buffer is freed on return.
QByteArray c14n(xmlDoc *doc, xmlNode *apice) {
  const Dono<xmlOutputBuffer, xmlOutputBufferClose> saida(xmlAllocOutputBuffer(nullptr));
  xmlC14NExecute(doc, sobApice, apice, XML_C14N_1_0, nullptr, 0, saida.get());
  return QByteArray(reinterpret_cast<const char *>(xmlOutputBufferGetContent(saida.get())),
                    static_cast<qsizetype>(xmlOutputBufferGetSize(saida.get())));
}

QByteArray base64(const unsigned char *dados, int tamanho) {
  return QByteArray(reinterpret_cast<const char *>(dados), tamanho).toBase64();
}

// Searches depth first through the start node, its descendants and its later siblings. It compares
// local names and ignores namespaces; null means not found.
xmlNode *achar(xmlNode *de, const char *nome) {
  for (xmlNode *n = de; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
      return n;
    if (xmlNode *f = achar(n->children, nome))
      return f;
  }
  return nullptr;
}

// The floor: parse, digest infNFe, sign SignedInfo, append, serialise, parse again, validate.
void BM_PisoAssinarValidar50Itens(benchmark::State &state) {
  const QString schemas = testing::schemasFolder();
  if (schemas.isEmpty()) {
    state.SkipWithError(testing::schemasMissingMessage().toStdString().c_str());
    return;
  }
  Cadeia cadeia;
  const QString assinado = cadeia.emitir();
  const qsizetype corte = assinado.indexOf(QLatin1String("<Signature"));
  // Joins what stands before the first Signature tag to what follows its end tag; 12 is the length
  // of that end tag.
  const QByteArray semAssinatura =
      (assinado.left(corte) + assinado.mid(assinado.indexOf(QLatin1String("</Signature>")) + 12))
          .toUtf8();
  // Takes the text between the first Id=" and the next quote, so Id="X" becomes #X, the reference
  // to the signed element.
  const QByteArray uri =
      "#" + assinado.section(QLatin1String("Id=\""), 1).section(u'"', 0, 0).toUtf8();

  QFile arquivoChave(cadeia.certificates.empresa().keyPem);
  arquivoChave.open(QIODevice::ReadOnly);
  const QByteArray pem = arquivoChave.readAll();
  // The memory BIO reads pem in place, so pem has to outlive it.
  const Dono<BIO, BIO_free> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
  const Dono<EVP_PKEY, EVP_PKEY_free> chave(
      PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
  const QByteArray certificado = cadeia.certificates.empresa().der.toBase64();
  const QByteArray caminho = QFile::encodeName(QDir(schemas).filePath("nfe_v4.00.xsd"));
  const Dono<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt> pctx(
      xmlSchemaNewParserCtxt(caminho.constData()));
  const Dono<xmlSchema, xmlSchemaFree> schema(xmlSchemaParse(pctx.get()));
  const int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

  for (auto _ : state) {
    // Parsed afresh in each turn, because the signature is later added to this tree.
    const Dono<xmlDoc, xmlFreeDoc> doc(xmlReadMemory(semAssinatura.constData(),
                                                     static_cast<int>(semAssinatura.size()),
                                                     nullptr, "UTF-8", opcoes));
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    const QByteArray inf = c14n(doc.get(), achar(raiz, "infNFe"));
    EVP_Digest(inf.constData(), inf.size(), resumo, &tamanho, EVP_sha1(), nullptr);
    // Written directly in canonical form, with the xmlns on the element and end tags instead of
    // self-closing ones, so these bytes can be signed without a C14N pass. Any change in spacing
    // or attributes here changes what is signed.
    const QByteArray signedInfo =
        "<SignedInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><CanonicalizationMethod "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></CanonicalizationMethod>"
        "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\">"
        "</SignatureMethod><Reference URI=\"" +
        uri +
        "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/"
        "xmldsig#enveloped-signature\"></Transform><Transform Algorithm=\"http://www.w3.org/TR/"
        "2001/REC-xml-c14n-20010315\"></Transform></Transforms><DigestMethod Algorithm=\"http://"
        "www.w3.org/2000/09/xmldsig#sha1\"></DigestMethod><DigestValue>" +
        base64(resumo, static_cast<int>(tamanho)) + "</DigestValue></Reference></SignedInfo>";
    const Dono<EVP_MD_CTX, EVP_MD_CTX_free> md(EVP_MD_CTX_new());
    EVP_DigestSignInit(md.get(), nullptr, EVP_sha1(), nullptr, chave.get());
    size_t assinaturaTamanho = 0;
    const auto *si = reinterpret_cast<const unsigned char *>(signedInfo.constData());
    // The first call, with no output buffer, reports the size needed: 256 bytes for a 2048-bit RSA
    // key. The second call signs.
    EVP_DigestSign(md.get(), nullptr, &assinaturaTamanho, si, signedInfo.size());
    std::vector<unsigned char> valor(assinaturaTamanho);
    EVP_DigestSign(md.get(), valor.data(), &assinaturaTamanho, si, signedInfo.size());
    // SignedInfo loses its own xmlns here because it inherits the one on Signature. Canonicalising
    // it in place brings the declaration back, which gives the same bytes that were signed.
    const QByteArray fragmento =
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" +
        signedInfo.mid(signedInfo.indexOf('>') + 1).prepend("<SignedInfo>") + "<SignatureValue>" +
        base64(valor.data(), static_cast<int>(assinaturaTamanho)) +
        "</SignatureValue><KeyInfo><X509Data><X509Certificate>" + certificado +
        "</X509Certificate></X509Data></KeyInfo></Signature>";
    xmlNode *lista = nullptr;
    xmlParseInNodeContext(raiz, fragmento.constData(), static_cast<int>(fragmento.size()), 0,
                          &lista);
    // The new nodes now belong to the document and are freed with it. They go in as the last
    // child, after infNFe.
    xmlAddChild(raiz, lista);
    xmlChar *texto = nullptr;
    int tamanhoTexto = 0;
    xmlDocDumpMemoryEnc(doc.get(), &texto, &tamanhoTexto, "UTF-8");

    const Dono<xmlDoc, xmlFreeDoc> lido(xmlReadMemory(reinterpret_cast<const char *>(texto),
                                                      tamanhoTexto, nullptr, "UTF-8", opcoes));
    // The parsed tree keeps its own copies, so the text can be freed before validation.
    xmlFree(texto);
    const Dono<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt> vctx(
        xmlSchemaNewValidCtxt(schema.get()));
    // Zero means valid. Any other result ends the benchmark with an error, so no time is reported
    // for a document the schema rejects.
    if (xmlSchemaValidateDoc(vctx.get(), lido.get()) != 0) {
      state.SkipWithError("o piso gerou um documento inválido");
      return;
    }
  }
}
BENCHMARK(BM_PisoAssinarValidar50Itens)->Unit(benchmark::kMillisecond);

} // namespace
