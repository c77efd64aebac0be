/*
 * Verifies the XML signature of an NFe element with libxml2 for canonical text and OpenSSL for
 * digests and RSA. The check goes from structure to reference, algorithms, digest and finally the
 * RSA signature, and the first step that fails supplies the message. Both cryptographic steps work
 * on canonical bytes taken from the original document, so formatting of tags does not matter but
 * changes of content do.
 */
#include "SignatureCheck.h"

#include "XmlSupport.h"

#include <libxml/c14n.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

namespace sefazsim {
namespace {

using Bytes = std::vector<unsigned char>;
using X509Ptr = tarvio::base::CPtr<X509, X509_free>;
using PkeyPtr = tarvio::base::CPtr<EVP_PKEY, EVP_PKEY_free>;
using MdCtxPtr = tarvio::base::CPtr<EVP_MD_CTX, EVP_MD_CTX_free>;

// A node belongs to the signed subset when it is the element or lies below it; a namespace node
// counts by the element that carries it, so inherited declarations are part of the output.
int insideSubtree(void *user, xmlNode *node, xmlNode *parent) {
  const auto *root = static_cast<const xmlNode *>(user);
  // A namespace node has no parent link of its own, so the walk upwards has to start at the
  // element libxml2 passes as parent.
  for (const xmlNode *n = node->type == XML_NAMESPACE_DECL ? parent : node; n; n = n->parent)
    if (n == root)
      return 1;
  return 0;
}

std::string canonical(xmlDoc *doc, xmlNode *element) {
  xmlOutputBuffer *buffer = xmlAllocOutputBuffer(nullptr);
  // Inclusive canonical form, without comments. The callback limits the output to the element
  // while the document stays whole, so an xmlns declared on an ancestor still appears. A failure
  // gives an empty string.
  if (xmlC14NExecute(doc, insideSubtree, element, XML_C14N_1_0, nullptr, 0, buffer) < 0) {
    xmlOutputBufferClose(buffer);
    return {};
  }
  // The content belongs to the buffer and must be copied before the buffer is closed.
  const xmlChar *content = xmlOutputBufferGetContent(buffer);
  std::string text(reinterpret_cast<const char *>(content), xmlOutputBufferGetSize(buffer));
  xmlOutputBufferClose(buffer);
  return text;
}

// Line breaks and blanks inside the text are dropped first, since XML often wraps long values. A
// length that is no multiple of four, or a foreign character, gives an empty result.
Bytes base64Decode(const std::string &text) {
  std::string clean;
  for (const char c : text)
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t')
      clean += c;
  if (clean.empty() || clean.size() % 4 != 0)
    return {};
  Bytes out(clean.size() / 4 * 3);
  const int length =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char *>(clean.data()),
                      static_cast<int>(clean.size()));
  if (length < 0)
    return {};
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" reports 3 bytes, and taking off its two
  // signs leaves the single real one.
  size_t padding = 0;
  for (auto it = clean.rbegin(); it != clean.rend() && *it == '='; ++it)
    ++padding;
  out.resize(static_cast<size_t>(length) - padding);
  return out;
}

std::string base64Encode(const unsigned char *data, size_t size) {
  // Three bytes become four characters, rounded up: a 20-byte SHA-1 digest needs 4 × 7 = 28. The
  // terminating zero that OpenSSL also writes falls on the string's own terminator.
  std::string out(4 * ((size + 2) / 3), '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()), data, static_cast<int>(size));
  out.resize(static_cast<size_t>(length));
  return out;
}

// Takes the identifiers of both digest and signature methods, since either way only the hash is
// needed. Any other identifier gives null, which checkSignature reports as unsupported.
const EVP_MD *digestOfAlgorithm(const std::string &algorithm) {
  if (algorithm == "http://www.w3.org/2000/09/xmldsig#sha1" ||
      algorithm == "http://www.w3.org/2000/09/xmldsig#rsa-sha1")
    return EVP_sha1();
  if (algorithm == "http://www.w3.org/2001/04/xmlenc#sha256" ||
      algorithm == "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256")
    return EVP_sha256();
  return nullptr;
}

std::string digestBase64(const EVP_MD *md, const std::string &data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(data.data(), data.size(), digest, &size, md, nullptr);
  return base64Encode(digest, size);
}

bool verifyRsa(const EVP_MD *md, const std::string &data, const Bytes &signature,
               const Bytes &der) {
  // d2i_X509 moves the pointer it is given, so it gets a copy.
  const unsigned char *p = der.data();
  X509Ptr cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
  if (!cert)
    return false;
  PkeyPtr key(X509_get_pubkey(cert.get()));
  MdCtxPtr context(EVP_MD_CTX_new());
  if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, md, nullptr, key.get()) != 1)
    return false;
  // OpenSSL returns 0 for a mismatch and may return a negative value for an error; comparing with
  // 1 treats both as a failed signature.
  return EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                          reinterpret_cast<const unsigned char *>(data.data()), data.size()) == 1;
}

} // namespace

// Returns the text as it stands, without recalculating it; the simulator echoes it in the
// protocol.
std::string digestValueOf(xmlNode *nfe) {
  xmlNode *signature = childElement(nfe, "Signature", dsigNamespace);
  return textOf(findElement(signature, "DigestValue", dsigNamespace));
}

std::string checkSignature(xmlNode *nfe) {
  xmlNode *inf = childElement(nfe, "infNFe", nfeNamespace);
  xmlNode *signature = childElement(nfe, "Signature", dsigNamespace);
  xmlNode *signedInfo = childElement(signature, "SignedInfo", dsigNamespace);
  xmlNode *reference = childElement(signedInfo, "Reference", dsigNamespace);
  if (inf == nullptr || signedInfo == nullptr || reference == nullptr)
    return "assinatura ausente";
  // Ties the signature to this very infNFe: for an Id "NFe35..." the URI must be "#NFe35...".
  if (attribute(reference, "URI") != "#" + attribute(inf, "Id"))
    return "referencia da assinatura nao aponta para infNFe";

  const EVP_MD *digestMd = digestOfAlgorithm(
      attribute(childElement(reference, "DigestMethod", dsigNamespace), "Algorithm"));
  const EVP_MD *signatureMd = digestOfAlgorithm(
      attribute(childElement(signedInfo, "SignatureMethod", dsigNamespace), "Algorithm"));
  if (digestMd == nullptr || signatureMd == nullptr)
    return "algoritmo da assinatura nao suportado";

  // Signature is a sibling of infNFe, so the digested text does not contain it and no further
  // transform is needed here.
  const std::string canonicalInf = canonical(nfe->doc, inf);
  // The comparison is between Base64 texts, so extra blanks in the written value would count as a
  // difference.
  if (digestBase64(digestMd, canonicalInf) !=
      textOf(childElement(reference, "DigestValue", dsigNamespace)))
    return "DigestValue difere do calculado";

  const Bytes signatureValue =
      base64Decode(textOf(childElement(signature, "SignatureValue", dsigNamespace)));
  const Bytes certificate =
      base64Decode(textOf(findElement(signature, "X509Certificate", dsigNamespace)));
  // SignedInfo contains the DigestValue just checked, so the RSA signature covers the content of
  // infNFe through it.
  if (!verifyRsa(signatureMd, canonical(nfe->doc, signedInfo), signatureValue, certificate))
    return "SignatureValue difere do calculado";
  return {};
}

} // namespace sefazsim
