#pragma once

#include "nfe_engine/ws/HttpTransportSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarvio::nfe_engine {

// One HTTP request as the transport sends it.
struct CurlExchange {
  const QString &url;
  const QString &method; // "POST" with the body, "GET" without
  const QByteArray &body;
  const QString &mimeType;
  const QString &soapAction; // no SOAPAction header when empty
  const QStringList &extraHeaders;
  const HttpTransportSettings &settings;
};

// Sends one request over a connection of its own and closes it. The status (0 when no response
// arrived), the raw header lines and the body are filled as they come; a failure raises
// HttpTransportFailure with the code of its class.
void performCurlRequest(const CurlExchange &exchange, int &status, QStringList &headers,
                        QByteArray &body);

} // namespace tarvio::nfe_engine
