/*
 * Sends a request over HTTPS, follows the permitted redirections itself and returns the final body
 * as text, or raises one exception that describes the failure. Enviar resets the public members
 * from its arguments, execute runs the redirect loop, and performOnce makes each exchange, filling
 * status, headers and body for the other two to read. Since these members are the working state,
 * an object serves one request at a time.
 */
#include "nfe_engine/ws/HttpsTransport.h"

#include "base/Exception.h"
#include "nfe_engine/ws/CurlRequest.h"
#include "nfe_engine/ws/HttpRedirect.h"
#include "nfe_engine/ws/TransportErrorText.h"

#include <QStringDecoder>

namespace tarvio::nfe_engine {
namespace {

constexpr int maxRedirections = 10;

// The answer as text: UTF-8, or the 8-bit code page when the bytes are not valid UTF-8.
QString decodeBody(const QByteArray &body) {
  // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
  // bytes. A lone E9 byte, "é" in Latin-1, is also an error, and the whole body is then read again
  // as Latin-1, which accepts all byte values.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(body);
  if (!utf8.hasError())
    return text;
  return QString::fromLatin1(body);
}

bool acceptedStatus(int status) { return status >= 200 && status <= 202; }

} // namespace

QString HttpsTransport::Enviar(const QString &ConteudoXML, const QString &AURL,
                               const QString &ASoapAction, const QString &AMimeType,
                               const QString &AAuthorizationHeader, bool AValidateReturnCode) {
  FURL = AURL;
  FSoapAction = ASoapAction;
  FMimeType =
      AMimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : AMimeType;
  FDataReq = ConteudoXML.toUtf8();
  FMethod = FDataReq.isEmpty() ? QStringLiteral("GET") : QStringLiteral("POST");
  FHeaderReq.clear();
  if (!AAuthorizationHeader.isEmpty())
    FHeaderReq.append(QStringLiteral("Authorization: ") + AAuthorizationHeader);
  FDataResp.clear();
  FHeaderResp.clear();
  // Reset here so that a failure before a response reports 0 and not the previous request's
  // status.
  FpHTTPResultCode = 0;
  FpInternalErrorCode = 0;

  // Every stage's own message gives way to the one transport text; the code survives.
  QString description;
  try {
    execute();
    // A refused status raises nothing here: it leaves the try with an empty description and
    // internal code 0, and reaches the common throw below.
    if (!AValidateReturnCode || acceptedStatus(FpHTTPResultCode))
      return decodeBody(FDataResp);
  } catch (const HttpTransportFailure &failure) {
    FpInternalErrorCode = failure.code;
    description = transportErrorDescription(failure.code, failure.text);
  } catch (const std::exception &e) {
    description = transportErrorDescription(0, QString::fromUtf8(e.what()));
  }
  // The three values are filled in by one arg call, so a "%20" in the address is not taken for a
  // placeholder.
  throw base::EDFeException(
      QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3")
          .arg(QString::number(FpInternalErrorCode), QString::number(FpHTTPResultCode), FURL) +
      QStringLiteral("\r\n") + description + QStringLiteral("\r\n") + decodeBody(FDataResp));
}

void HttpsTransport::execute() {
  if (!isHttps(FURL))
    throw base::EDFeException(QStringLiteral("Endereço recusado: só endereços https são aceitos"));
  // Working copies: a redirection may turn the request into a GET without body, while FMethod and
  // FDataReq keep what was first asked.
  QString method = FMethod;
  QByteArray body = FDataReq;
  performOnce(method, body);
  // At most 10 redirections, so 11 requests. After that the last redirect status stands, and
  // Enviar raises it if it validates the return code.
  for (int redirections = 0; isRedirectStatus(FpHTTPResultCode) && redirections < maxRedirections;
       ++redirections) {
    const QString location = responseHeader(QStringLiteral("Location"));
    if (location.isEmpty())
      return;
    // The change lasts: once the request is a GET, later redirections stay GET.
    if (redirectBecomesGet(FpHTTPResultCode, method)) {
      method = QStringLiteral("GET");
      body.clear();
    }
    const QString target = redirectTarget(FURL, location);
    if (!redirectAllowed(FURL, target))
      throw base::EDFeException(
          QStringLiteral("Redirecionamento recusado: só se segue para https no mesmo servidor: ") +
          target);
    // Replaced only after the check, so the error for a refused redirection names the address that
    // sent it.
    FURL = target;
    performOnce(method, body);
  }
}

void HttpsTransport::performOnce(const QString &method, const QByteArray &body) {
  // Emptied for each exchange, so the redirect's own headers and body do not mix with those of the
  // next response.
  FDataResp.clear();
  FHeaderResp.clear();
  FpHTTPResultCode = 0;
  CurlExchange exchange{FURL, method, body, FMimeType, FSoapAction, FHeaderReq, Settings};
  performCurlRequest(exchange, FpHTTPResultCode, FHeaderResp, FDataResp);
}

// The first matching line wins: "location: /x" gives "/x". A missing header and an empty one both
// come back empty, and execute then keeps the redirect response as final.
QString HttpsTransport::responseHeader(const QString &name) const {
  const QString prefix = name + QLatin1Char(':');
  for (const QString &line : FHeaderResp)
    if (line.startsWith(prefix, Qt::CaseInsensitive))
      return line.mid(prefix.size()).trimmed();
  return QString();
}

} // namespace tarvio::nfe_engine
