#pragma once

#include "app/HeadlessView.h"

namespace tarvio::app {

// `tarvio --check`, what support runs first: the service table and the schema folder, both
// databases, then for each company of CadEmpresas its profile, its certificate (found in the
// store by NumSerieCert, unlocked with SenhaCert) with its expiry, and the SEFAZ addresses of
// its state and environment. One line per check, "OK" or "FALHA" first; the result is 1 when a
// check failed, else 0. Nothing is written to the databases.
int runInstallationCheck(const LineSink &out);

} // namespace tarvio::app
