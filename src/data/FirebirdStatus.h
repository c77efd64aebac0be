#pragma once

#include <ibase.h>

#include <array>

namespace tarvio::data::firebird {

using StatusVector = std::array<ISC_STATUS, ISC_STATUS_LENGTH>;

// The one place where the client's status vector becomes an error: throws EDatabaseError with
// the client's messages, one per line, when the call failed.
void check(const StatusVector &status);

} // namespace tarvio::data::firebird
