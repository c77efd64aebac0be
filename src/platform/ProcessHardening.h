#pragma once

namespace tarvio::platform {

// Keeps this process from leaving a core dump: its memory holds the certificates' private keys
// and the passwords of the databases and certificates. Sets the core size limit to zero and marks
// the process not dumpable (which also keeps other processes of the same user from attaching to
// it). Called once at start-up.
void disableCoreDumps();

} // namespace tarvio::platform
