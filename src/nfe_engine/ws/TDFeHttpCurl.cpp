/*
 * Carries out the facade's HTTP requests through HttpsTransport. Registration hands TDFeSSL a
 * factory, which builds one back-end per facade, and each send copies the facade's current
 * settings into the transport before the request.
 */
#include "nfe_engine/ws/TDFeHttpCurl.h"

#include "base/ScopeGuard.h"
#include "nfe_engine/ssl/DFeSSL.h"
#include "nfe_engine/ssl/LoadedCertificate.h"
#include "platform/DataRoot.h"

#include <memory>
#include <mutex>

namespace tarvio::nfe_engine {

QString TDFeHttpCurl::pastaRaizesAdicionais() {
  return platform::joinPath(platform::DataRoot::get(), QStringLiteral("Certificados/Raizes"));
}

QString TDFeHttpCurl::Enviar(const EnvioHttp &envio) {
  HttpTransportSettings &settings = transport_.Settings;
  settings.SSLType = ssl_.SSLType;
  settings.TimeOut = ssl_.TimeOut;
  settings.ProxyHost = ssl_.ProxyHost;
  settings.ProxyPort = ssl_.ProxyPort;
  settings.ProxyUser = ssl_.ProxyUser;
  settings.ProxyPass = QString::fromUtf8(ssl_.ProxyPass().bytes());
  settings.extraRootsFolder =
      ssl_.extraRootsFolder.trimmed().isEmpty() ? pastaRaizesAdicionais() : ssl_.extraRootsFolder;
  // Emptied first, so a request without a loaded certificate, or with its use switched off,
  // presents no identity.
  settings.clientIdentity = {};
  if (ssl_.UseCertificateHTTP && ssl_.CertificadoLido()) {
    const LoadedCertificate &certificate = ssl_.GetCertContextWinApi();
    settings.clientIdentity = {certificate.certificate(), certificate.privateKey()};
  }
  // The proxy password and the borrowed key stay only for the request.
  const base::ScopeGuard forget([&settings] {
    // Overwritten before clearing, because clearing alone does not erase the characters. The guard
    // also runs when the request throws.
    settings.ProxyPass.fill(QLatin1Char('\0'));
    settings.ProxyPass.clear();
    settings.clientIdentity = {};
  });
  return transport_.Enviar(envio.ConteudoXML, envio.URL, envio.SoapAction, envio.MimeType,
                           envio.AuthorizationHeader, envio.ValidateReturnCode);
}

void registrarTDFeHttpCurl() {
  static std::once_flag once;
  std::call_once(once, [] {
    const auto factory = [](TDFeSSL &ssl) -> TDFeSSL::HttpSender {
      // Copies of the sender share this back-end and its transport. It keeps a reference to the
      // facade, so the sender must not outlive it.
      auto backend = std::make_shared<TDFeHttpCurl>(ssl);
      return [backend](const EnvioHttp &envio) { return backend->Enviar(envio); };
    };
    TDFeSSL::registerHttpClass(TSSLHttpLib::httpWinHttp, factory);
    TDFeSSL::registerHttpClass(TSSLHttpLib::httpOpenSSL, factory);
  });
}

} // namespace tarvio::nfe_engine
