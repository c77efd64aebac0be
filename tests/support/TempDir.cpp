/*
 * Installs a temporary folder as data root and puts the previous root back on destruction.
 */
#include "TempDir.h"

#include "platform/DataRoot.h"

namespace tarvio::testing {

TempRoot::TempRoot() : previousRoot_(platform::DataRoot::get()) {
  platform::DataRoot::set(dir_.path());
}

TempRoot::~TempRoot() { platform::DataRoot::set(previousRoot_); }

} // namespace tarvio::testing
