/*
 * Translates a libcurl result into a numeric class of the system HTTP client and pairs it with a
 * text. The class is chosen first, with certificate failures split by OpenSSL's verify result, and
 * the text is then looked up by class, with curl's own wording as the fallback.
 */
#include "nfe_engine/ws/CurlError.h"

#include <openssl/x509_vfy.h>

namespace tarvio::nfe_engine {
namespace {

constexpr int timeOut = 12002;
constexpr int internalError = 12004;
constexpr int invalidUrl = 12005;
constexpr int unrecognizedScheme = 12006;
constexpr int nameNotResolved = 12007;
constexpr int cannotConnect = 12029;
constexpr int connectionError = 12030;
constexpr int connectionReset = 12031;
constexpr int untrustedRoot = 12045;
constexpr int secureChannelError = 12157;
constexpr int secureFailure = 12175;

struct CurlClass {
  CURLcode curl;
  int code;
};

// Certificate verification failure has no row because classOf decides it before reading the table.
constexpr CurlClass curlClasses[] = {
    {CURLE_OPERATION_TIMEDOUT, timeOut},
    {CURLE_URL_MALFORMAT, invalidUrl},
    {CURLE_UNSUPPORTED_PROTOCOL, unrecognizedScheme},
    {CURLE_COULDNT_RESOLVE_HOST, nameNotResolved},
    {CURLE_COULDNT_RESOLVE_PROXY, nameNotResolved},
    {CURLE_COULDNT_CONNECT, cannotConnect},
    {CURLE_SEND_ERROR, connectionError},
    {CURLE_GOT_NOTHING, connectionError},
    {CURLE_PARTIAL_FILE, connectionError},
    {CURLE_RECV_ERROR, connectionReset},
    {CURLE_SSL_CONNECT_ERROR, secureChannelError},
    {CURLE_SSL_CIPHER, secureChannelError},
    {CURLE_SSL_CACERT_BADFILE, secureChannelError},
    {CURLE_NOT_BUILT_IN, secureChannelError},
    {CURLE_USE_SSL_FAILED, secureChannelError},
};

// A chain that ends in no trusted root, or a certificate that is itself untrusted.
bool untrustedRootResult(long verifyResult) {
  switch (verifyResult) {
  case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
  case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
  case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
  case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
  case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
  case X509_V_ERR_CERT_UNTRUSTED:
    return true;
  default:
    return false;
  }
}

int classOf(CURLcode code, long verifyResult) {
  // This one curl code covers different certificate problems, so the verify result has to tell
  // them apart: a self-signed server certificate gives 12045, an expired one 12175.
  if (code == CURLE_PEER_FAILED_VERIFICATION)
    return untrustedRootResult(verifyResult) ? untrustedRoot : secureFailure;
  for (const CurlClass &entry : curlClasses)
    if (entry.curl == code)
      return entry.code;
  // Codes without a row end here; CURLE_OUT_OF_MEMORY, for example, gives 12004.
  return internalError;
}

} // namespace

HttpTransportFailure curlFailure(CURLcode code, long verifyResult, const char *detail) {
  const int mapped = classOf(code, verifyResult);
  QString text = httpClientErrorText(mapped);
  // The number stays the mapped class even when the text comes from curl. A null or empty detail
  // falls back to curl's general description of the code.
  if (text.isEmpty())
    text =
        QString::fromUtf8(detail != nullptr && *detail != '\0' ? detail : curl_easy_strerror(code));
  return {mapped, text};
}

} // namespace tarvio::nfe_engine
