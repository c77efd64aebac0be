#include "nfe_engine/ws/HttpRedirect.h"

#include <QUrl>

namespace tarvio::nfe_engine {

bool isRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307;
}

QString redirectTarget(const QString &url, const QString &location) {
  const QString target = location.section(QLatin1Char(';'), 0, 0).trimmed();
  const QString scheme = QUrl(url).scheme();
  if (target.startsWith(QStringLiteral("//")))
    return scheme + QLatin1Char(':') + target;
  if (target.contains(QStringLiteral("://")))
    return target;
  if (target.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
    return scheme + QStringLiteral("://") + target;
  // Resolved as a relative reference: "x.asmx" replaces the last segment as the system client
  // does, and "/x" or "../x" land where the server means them instead of under the last "/".
  return QUrl(url).resolved(QUrl(target)).toString();
}

bool isHttps(const QString &url) {
  return QUrl(url).scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
}

bool redirectAllowed(const QString &from, const QString &to) {
  const QUrl a(from);
  const QUrl b(to);
  return isHttps(to) && b.host().compare(a.host(), Qt::CaseInsensitive) == 0 &&
         b.port(443) == a.port(443);
}

bool redirectBecomesGet(int status, const QString &method) {
  return status == 303 || ((status == 301 || status == 302) && method == QStringLiteral("POST"));
}

QString soapActionHeaderValue(const QString &action) {
  QString quoted = action;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace tarvio::nfe_engine
