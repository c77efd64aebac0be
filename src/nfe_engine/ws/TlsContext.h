#pragma once

#include "nfe_engine/ws/HttpTransportSettings.h"

struct ssl_ctx_st;

namespace tarvio::nfe_engine {

// Completes the TLS context of one connection: the roots of the extra folder join the system's
// (the transport leaves both out of its own setup) and the client identity is installed. Returns 0,
// or the transport code of the failure: 12185 for a certificate without private key, 12186 for a
// key that cannot be used with it.
int prepareTlsContext(ssl_ctx_st *context, const HttpTransportSettings &settings);

} // namespace tarvio::nfe_engine
