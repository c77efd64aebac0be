#pragma once

#include <QString>

namespace tarvio::nfe_engine {

// A failure of the HTTP request: the transport's error code, in the classes of the system HTTP
// client (12002 ... 12186), and its description.
struct HttpTransportFailure {
  int code = 0;
  QString text;
};

// "Erro: " + code + " - " + text; the code is left out when 0, all of it when both are empty.
QString transportErrorDescription(int code, const QString &text);

// The text of the system HTTP client's codes, for the codes it describes; empty for others.
QString httpClientErrorText(int code);

} // namespace tarvio::nfe_engine
