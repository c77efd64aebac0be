#pragma once

#include "base/Exception.h"

namespace tarvio::data {

// Errors of the database layer: the Firebird client's messages, a missing field, a row that
// cannot be written back.
class EDatabaseError : public base::Exception {
public:
  using Exception::Exception;
};

// Another transaction holds the row (the connection never waits for locks): the statement changed
// nothing, and running it again later may succeed.
class ELockConflict : public EDatabaseError {
public:
  using EDatabaseError::EDatabaseError;
};

} // namespace tarvio::data
