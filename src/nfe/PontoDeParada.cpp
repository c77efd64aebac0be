#include "nfe/PontoDeParada.h"

#include <QByteArray>
#include <csignal>
#include <cstdlib>

namespace tarvio::nfe {

void pontoDeParada(const char *nome) {
  static const QByteArray ponto = qgetenv("TARVIO_TEST_KILL_AT");
  if (!ponto.isEmpty() && ponto == nome)
    std::raise(SIGKILL);
}

} // namespace tarvio::nfe
