/*
 * Performs one HTTP request with libcurl on a new handle and connection, filling the caller's
 * status, headers and body and throwing HttpTransportFailure when the transfer fails. The options
 * are set first, then perform runs the transfer while the callbacks write into a Transfer on the
 * caller's stack. With a positive time-out the multi interface is driven by hand, so that idle
 * time rather than total duration ends the request. Redirects are not followed here.
 */
#include "nfe_engine/ws/CurlRequest.h"

#include "nfe_engine/ws/CurlError.h"
#include "nfe_engine/ws/HttpRedirect.h"
#include "nfe_engine/ws/TlsContext.h"
#include "nfe_engine/ws/TransportErrorText.h"

#include "base/CFree.h"

#include <QElapsedTimer>
#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace tarvio::nfe_engine {
namespace {

// Declared long because curl_easy_setopt is variadic and reads numeric options as long.
constexpr long receiveChunk = 32768;

using CurlPtr = base::CPtr<CURL, curl_easy_cleanup>;
using MultiPtr = base::CPtr<CURLM, curl_multi_cleanup>;
using HeaderListPtr = base::CPtr<curl_slist, curl_slist_free_all>;

// A protocol range for CURLOPT_SSLVERSION: the lowest version and the highest one allowed.
constexpr long versionRange(long lowest, long highest) { return lowest | highest; }

// Protocol versions allowed by each TSSLType, in the enumeration's order. SSL 2.0 and 3.0 are
// broken and the TLS library offers neither, so a request pinned to them negotiates TLS 1.2 or
// newer instead (an empty security setting in a company profile means SSL 3.0). LT_all and
// LT_SSHv2 allow TLS 1.0 to 1.2.
constexpr long sslVersions[] = {
    versionRange(CURL_SSLVERSION_TLSv1_0, CURL_SSLVERSION_MAX_TLSv1_2), // LT_all
    versionRange(CURL_SSLVERSION_TLSv1_2, CURL_SSLVERSION_MAX_DEFAULT), // LT_SSLv2
    versionRange(CURL_SSLVERSION_TLSv1_2, CURL_SSLVERSION_MAX_DEFAULT), // LT_SSLv3
    versionRange(CURL_SSLVERSION_TLSv1_0, CURL_SSLVERSION_MAX_TLSv1_0), // LT_TLSv1
    versionRange(CURL_SSLVERSION_TLSv1_1, CURL_SSLVERSION_MAX_TLSv1_1), // LT_TLSv1_1
    versionRange(CURL_SSLVERSION_TLSv1_2, CURL_SSLVERSION_MAX_TLSv1_2), // LT_TLSv1_2
    versionRange(CURL_SSLVERSION_TLSv1_3, CURL_SSLVERSION_MAX_TLSv1_3), // LT_TLSv1_3
    versionRange(CURL_SSLVERSION_TLSv1_0, CURL_SSLVERSION_MAX_TLSv1_2), // LT_SSHv2
};

// State shared with curl's callbacks during one request.
struct Transfer {
  // Both pointers refer to the caller's objects and are not owned.
  QStringList *headers = nullptr;
  QByteArray *body = nullptr;
  int tlsFailure = 0;
  // No byte count is -1, so the first progress call counts as activity.
  curl_off_t lastUp = -1;
  curl_off_t lastDown = -1;
  QElapsedTimer sinceActivity;
};

size_t onBody(char *data, size_t size, size_t count, void *user) {
  static_cast<Transfer *>(user)->body->append(data, static_cast<qsizetype>(size * count));
  // Any other count would make curl abort the transfer with a write error.
  return size * count;
}

size_t onHeader(char *data, size_t size, size_t count, void *user) {
  auto *transfer = static_cast<Transfer *>(user);
  const QString line = QString::fromLatin1(data, static_cast<qsizetype>(size * count)).trimmed();
  // A status line starts a new response, for instance after a proxy's CONNECT reply, so only the
  // headers of the last response remain.
  if (line.startsWith(QStringLiteral("HTTP/")))
    transfer->headers->clear();
  if (!line.isEmpty())
    transfer->headers->append(line);
  return size * count;
}

// Notes the moment of the last byte sent or received.
int onProgress(void *user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
  auto *transfer = static_cast<Transfer *>(user);
  // Curl also calls this when nothing has moved, so only a changed count may restart the idle
  // clock.
  if (down != transfer->lastDown || up != transfer->lastUp) {
    transfer->lastDown = down;
    transfer->lastUp = up;
    transfer->sinceActivity.restart();
  }
  // A non-zero result would abort the transfer.
  return 0;
}

// Runs the transfer; with a time-out, it fails once nothing was sent or received for that long,
// as the system client's send and receive time-outs do. The wait for the sockets ends exactly
// when the idle time runs out, so the time-out fires on time rather than at curl's next
// progress call.
CURLcode perform(CURL *curl, Transfer &transfer, int timeOut) {
  // Without a time-out there is no idle limit to watch, and curl's own blocking loop is enough.
  if (timeOut <= 0)
    return curl_easy_perform(curl);
  const MultiPtr multi(curl_multi_init());
  if (!multi || curl_multi_add_handle(multi.get(), curl) != CURLM_OK)
    return CURLE_OUT_OF_MEMORY;
  CURLcode result = CURLE_OK;
  for (int running = 1;;) {
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_OUT_OF_MEMORY;
      break;
    }
    if (running == 0) {
      int queued = 0;
      // Only one handle was added, so the first message is its result; a missing message is
      // treated as a receive error.
      const CURLMsg *message = curl_multi_info_read(multi.get(), &queued);
      result = message != nullptr && message->msg == CURLMSG_DONE ? message->data.result
                                                                  : CURLE_RECV_ERROR;
      break;
    }
    // With a time-out of 30000 ms and the last byte 12000 ms ago, 18000 ms remain; the next byte
    // brings back the full 30000.
    const qint64 remaining = timeOut - transfer.sinceActivity.elapsed();
    if (remaining <= 0) {
      result = CURLE_OPERATION_TIMEDOUT;
      break;
    }
    long curlWait = -1;
    curl_multi_timeout(multi.get(), &curlWait);
    // A curl value of -1 means it has no timer pending. Otherwise the shorter time wins: with
    // 18000 ms left and curl asking for 200, the poll lasts at most 200.
    const qint64 wait = curlWait < 0 ? remaining : std::min<qint64>(remaining, curlWait);
    curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(wait), nullptr);
  }
  // The easy handle belongs to the caller and must be detached before the multi handle is cleaned
  // up on return.
  curl_multi_remove_handle(multi.get(), curl);
  return result;
}

struct TlsSetup {
  const HttpTransportSettings *settings = nullptr;
  Transfer *transfer = nullptr;
};

// Curl calls this with the new SSL_CTX before the handshake. The exact failure is kept in the
// Transfer, because the CURLcode returned here cannot carry it.
CURLcode onTlsContext(CURL *, void *context, void *user) {
  auto *setup = static_cast<TlsSetup *>(user);
  setup->transfer->tlsFailure =
      prepareTlsContext(static_cast<ssl_ctx_st *>(context), *setup->settings);
  return setup->transfer->tlsFailure == 0 ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

// T must be the very type curl reads for the option, as the variadic call converts nothing; hence
// the 1L literals and the casts at the call sites.
template <typename T> void setOption(CURL *curl, CURLoption option, T value) {
  const CURLcode code = curl_easy_setopt(curl, option, value);
  if (code != CURLE_OK)
    throw curlFailure(code, 0, nullptr);
}

void setProxy(CURL *curl, const HttpTransportSettings &settings) {
  // Without a proxy host, curl follows the user's proxy environment (https_proxy, no_proxy),
  // which is this platform's system proxy setting.
  const QString host = settings.ProxyHost.trimmed();
  if (host.isEmpty())
    return;
  QString proxy = host;
  bool numeric = false;
  const int port = settings.ProxyPort.trimmed().toInt(&numeric);
  // A port that is zero or not a number is left out: host proxy with port 8080 becomes proxy:8080,
  // with port 0 just proxy.
  if (numeric && port != 0)
    proxy += QLatin1Char(':') + QString::number(port);
  // The temporary bytes may go away after the call because curl copies string options.
  setOption(curl, CURLOPT_PROXY, proxy.toUtf8().constData());
  // Takes the place of the no_proxy environment list, so with a configured proxy only localhost is
  // reached directly.
  setOption(curl, CURLOPT_NOPROXY, "localhost");
  // Trimming only tests for a blank value; the user name and password are sent with their spaces.
  if (!settings.ProxyUser.trimmed().isEmpty())
    setOption(curl, CURLOPT_PROXYUSERNAME, settings.ProxyUser.toUtf8().constData());
  if (!settings.ProxyPass.trimmed().isEmpty())
    setOption(curl, CURLOPT_PROXYPASSWORD, settings.ProxyPass.toUtf8().constData());
}

HeaderListPtr requestHeaders(const CurlExchange &exchange, bool withBody) {
  QStringList lines;
  if (withBody)
    lines.append(QStringLiteral("Content-Type: ") + exchange.mimeType);
  lines.append(QStringLiteral("Accept-Charset: utf-8"));
  if (!exchange.soapAction.isEmpty())
    lines.append(QStringLiteral("SOAPAction: ") + soapActionHeaderValue(exchange.soapAction));
  lines.append(exchange.extraHeaders);
  lines.append(QStringLiteral("Expect:")); // no "100-continue" round trip
  HeaderListPtr list;
  for (const QString &line : lines) {
    curl_slist *extended = curl_slist_append(list.get(), line.toUtf8().constData());
    if (extended == nullptr)
      throw curlFailure(CURLE_OUT_OF_MEMORY, 0, nullptr);
    // The returned head already includes the old nodes, so ownership is given up first; a plain
    // reset would free nodes still in the list. On a failed append the old list is still owned and
    // freed.
    list.release();
    list.reset(extended);
  }
  return list;
}

void initialiseCurl() {
  // Global initialisation must not run twice at the same time, and requests may start on several
  // threads.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

void performCurlRequest(const CurlExchange &exchange, int &status, QStringList &headers,
                        QByteArray &body) {
  initialiseCurl();
  const HttpTransportSettings &settings = exchange.settings;
  CurlPtr curl(curl_easy_init());
  if (!curl)
    throw curlFailure(CURLE_FAILED_INIT, 0, nullptr);
  CURL *c = curl.get();

  Transfer transfer;
  transfer.headers = &headers;
  transfer.body = &body;
  // Started before the transfer, so waiting for the first byte also counts as idle time.
  transfer.sinceActivity.start();
  TlsSetup tls{&settings, &transfer};
  // Zero-filled, so curlFailure sees an empty detail when curl writes no message.
  char errorBuffer[CURL_ERROR_SIZE] = {};

  const QByteArray urlBytes = exchange.url.toUtf8();
  setOption(c, CURLOPT_URL, urlBytes.constData());
  // Another scheme fails as CURLE_UNSUPPORTED_PROTOCOL, which CurlError maps to 12006.
  setOption(c, CURLOPT_PROTOCOLS_STR, "http,https");
  setOption(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  // Keeps curl from using signals for time-outs, which do not work properly with several threads.
  setOption(c, CURLOPT_NOSIGNAL, 1L);
  setOption(c, CURLOPT_FORBID_REUSE, 1L);
  setOption(c, CURLOPT_FRESH_CONNECT, 1L);
  setOption(c, CURLOPT_FOLLOWLOCATION, 0L);
  setOption(c, CURLOPT_USERAGENT, "Tarvio");
  setOption(c, CURLOPT_ERRORBUFFER, errorBuffer);
  setOption(c, CURLOPT_BUFFERSIZE, receiveChunk);

  const bool withBody = exchange.method == QStringLiteral("POST");
  if (withBody) {
    setOption(c, CURLOPT_POST, 1L);
    // Curl does not copy the body, so exchange.body must stay unchanged until perform returns. The
    // explicit size lets it contain zero bytes.
    setOption(c, CURLOPT_POSTFIELDS, exchange.body.constData());
    setOption(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(exchange.body.size()));
  } else {
    setOption(c, CURLOPT_HTTPGET, 1L);
  }
  const HeaderListPtr requestLines = requestHeaders(exchange, withBody);
  // The list is not copied either; requestLines has to outlive the transfer.
  setOption(c, CURLOPT_HTTPHEADER, requestLines.get());

  // TSSLType is the index, so LT_TLSv1_2, value 5, picks the sixth range.
  setOption(c, CURLOPT_SSLVERSION, sslVersions[static_cast<int>(settings.SSLType)]);
  setOption(c, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to match the host name.
  setOption(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // The roots come from prepareTlsContext, read once rather than for every connection.
  setOption(c, CURLOPT_CAINFO, static_cast<const char *>(nullptr));
  setOption(c, CURLOPT_CAPATH, static_cast<const char *>(nullptr));
  setOption(c, CURLOPT_SSL_CTX_FUNCTION, onTlsContext);
  setOption(c, CURLOPT_SSL_CTX_DATA, &tls);

  if (settings.TimeOut > 0) {
    // Limits the whole connection phase, whereas perform limits idle time.
    setOption(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.TimeOut));
    // Progress calls are off by default; without them the idle clock would never restart and
    // perform would cut off a busy transfer.
    setOption(c, CURLOPT_NOPROGRESS, 0L);
    setOption(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    setOption(c, CURLOPT_XFERINFODATA, &transfer);
  }
  setProxy(c, settings);

  setOption(c, CURLOPT_WRITEFUNCTION, onBody);
  setOption(c, CURLOPT_WRITEDATA, &transfer);
  setOption(c, CURLOPT_HEADERFUNCTION, onHeader);
  setOption(c, CURLOPT_HEADERDATA, &transfer);

  const CURLcode result = perform(c, transfer, settings.TimeOut);
  long responseCode = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &responseCode);
  // Stored before any throw, so the caller has the status even when the body broke off; it is 0 if
  // no response arrived.
  status = static_cast<int>(responseCode);
  if (result == CURLE_OK)
    return;
  // Checked first, because the code curl returns would hide the specific reason from
  // prepareTlsContext.
  if (transfer.tlsFailure != 0)
    throw HttpTransportFailure{transfer.tlsFailure, httpClientErrorText(transfer.tlsFailure)};
  if (result == CURLE_OPERATION_TIMEDOUT)
    throw curlFailure(CURLE_OPERATION_TIMEDOUT, 0, nullptr);
  long verifyResult = 0;
  curl_easy_getinfo(c, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
  throw curlFailure(result, verifyResult, errorBuffer);
}

} // namespace tarvio::nfe_engine
