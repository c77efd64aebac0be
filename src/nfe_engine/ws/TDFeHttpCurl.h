#pragma once

#include "nfe_engine/ws/HttpsTransport.h"

namespace tarvio::nfe_engine {

class TDFeSSL;
struct EnvioHttp;

// The HTTP back-end that stands on this platform for the system HTTP client (httpWinHttp) and
// for the OpenSSL one (httpOpenSSL): the facade's TLS, time-out and proxy settings and its loaded
// certificate, over HttpsTransport. The facade has loaded the certificate and holds its send lock.
class TDFeHttpCurl {
public:
  explicit TDFeHttpCurl(TDFeSSL &ssl) : ssl_(ssl) {}

  QString Enviar(const EnvioHttp &envio);

  // The last request's state (status, headers, bodies, error code).
  const HttpsTransport &transport() const { return transport_; }

  // The roots trusted besides the system's when the facade names no folder:
  // <data root>/Certificados/Raizes, beside the store.
  static QString pastaRaizesAdicionais();

private:
  TDFeSSL &ssl_;
  HttpsTransport transport_;
};

// Makes TDFeSSL use this back-end for httpWinHttp and httpOpenSSL; once per process is enough.
void registrarTDFeHttpCurl();

} // namespace tarvio::nfe_engine
