#pragma once

#include "nfe_engine/ssl/SSLTypes.h"

#include <QString>

struct x509_st;
struct evp_pkey_st;

namespace tarvio::nfe_engine {

// The certificate and private key presented for TLS client authentication. The facade lends
// them for one request; both null means no client certificate.
struct TlsClientIdentity {
  x509_st *certificate = nullptr;
  evp_pkey_st *privateKey = nullptr;
};

// What TDFeSSL hands to its HTTP back-end before each request.
struct HttpTransportSettings {
  TSSLType SSLType = TSSLType::LT_TLSv1_2;
  int TimeOut = 5000; // milliseconds for each stage; 0 or less: no limit of our own
  QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
  // Roots trusted besides the system's (PEM or DER files): the authorities' servers use
  // certificates of the Brazilian public-key infrastructure. Empty: the system's roots only.
  QString extraRootsFolder;
  TlsClientIdentity clientIdentity;
};

} // namespace tarvio::nfe_engine
