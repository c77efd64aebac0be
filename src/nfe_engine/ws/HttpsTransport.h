#pragma once

#include "nfe_engine/ws/HttpTransportSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarvio::nfe_engine {

// The HTTPS transport on libcurl: one connection per request, TLS versions pinned by SSLType,
// the client certificate presented, the server verified against the system's roots and the extra
// ones (never switched off), the redirect rules of the system HTTP client, and its error text.
class HttpsTransport {
public:
  // The response body as text. Any failure, and with AValidateReturnCode an HTTP status other
  // than 200, 201 or 202, raises one EDFeException with the transport text. An empty media type
  // means SOAP 1.2 in UTF-8.
  QString Enviar(const QString &ConteudoXML, const QString &AURL, const QString &ASoapAction,
                 const QString &AMimeType, const QString &AAuthorizationHeader,
                 bool AValidateReturnCode);

  HttpTransportSettings Settings;

  // The state of the last request.
  QString FURL; // the address finally asked, after redirections
  QString FMethod;
  QString FSoapAction;
  QString FMimeType;
  QByteArray FDataReq;
  QByteArray FDataResp;
  QStringList FHeaderReq; // extra request header lines ("Name: value")
  QStringList FHeaderResp;
  int FpHTTPResultCode = 0;    // 0 when no response arrived
  int FpInternalErrorCode = 0; // the transport's code of the last failure

private:
  void execute();
  void performOnce(const QString &method, const QByteArray &body);
  QString responseHeader(const QString &name) const;
};

} // namespace tarvio::nfe_engine
