/*
 * Turns the newest OpenSSL error into an exception and leaves the thread's error queue empty, so a
 * later failure cannot pick up a stale code.
 */
#include "nfe_engine/ssl/OpenSSLSupport.h"

#include <openssl/err.h>

namespace tarvio::nfe_engine::openssl {

base::EDFeException failure(const QString &message) {
  const unsigned long code = ERR_peek_last_error();
  ERR_clear_error();
  return base::EDFeException(message + QStringLiteral(" , erro: $") +
                             QString::number(code, 16).toUpper());
}

void clearErrors() { ERR_clear_error(); }

} // namespace tarvio::nfe_engine::openssl
