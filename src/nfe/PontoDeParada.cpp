#include "nfe/PontoDeParada.h"

#include <QByteArray>
#include <QList>
#include <atomic>
#include <csignal>

namespace tarvio::nfe {

void pontoDeParada(const char *nome) {
  // "<point>" or "<point>:<n>", the n-th time the point is reached (the first by default).
  static const QList<QByteArray> partes = qgetenv("TARVIO_TEST_KILL_AT").split(':');
  static const int vez = partes.size() > 1 ? partes[1].toInt() : 1;
  static std::atomic<int> alcancados{0};
  if (partes.front().isEmpty() || partes.front() != nome)
    return;
  if (++alcancados == vez)
    std::raise(SIGKILL);
}

} // namespace tarvio::nfe
