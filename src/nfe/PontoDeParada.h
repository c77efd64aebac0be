#pragma once

namespace tarvio::nfe {

// Test-only: when $TARVIO_TEST_KILL_AT names this point, the process kills itself (SIGKILL)
// there, so the crash tests can stop the program between any two steps of an NF-e.
void pontoDeParada(const char *nome);

} // namespace tarvio::nfe
