#pragma once

#include <QString>

namespace tarvio::nfe_engine {

// Statuses after which the request goes to the Location header's address.
bool isRedirectStatus(int status);

// The next address: the Location's part before any ";", trimmed. One that starts with "//",
// contains "://" or starts with "www." replaces the URL ("//" and "www." taking the URL's
// scheme); any other is a reference relative to the URL.
QString redirectTarget(const QString &url, const QString &location);

// Only TLS carries a request to an authority.
bool isHttps(const QString &url);

// A redirect is followed only to https on the same host and port: the body and any
// Authorization header are never sent to another server, nor in clear.
bool redirectAllowed(const QString &from, const QString &to);

// A 303, or a 301 or 302 answering a POST, is repeated as a GET without body.
bool redirectBecomesGet(int status, const QString &method);

// The SOAPAction header's value: the action in double quotes, an inner double quote doubled.
QString soapActionHeaderValue(const QString &action);

} // namespace tarvio::nfe_engine
