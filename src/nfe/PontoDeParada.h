#pragma once

namespace tarvio::nfe {

// Test-only: when $TARVIO_TEST_KILL_AT names this point ("apos-envio", or "apos-envio:3" for the
// third time it is reached), the process kills itself (SIGKILL) there, so the crash tests can stop
// the program between any two steps of any NF-e of a cycle.
void pontoDeParada(const char *nome);

} // namespace tarvio::nfe
