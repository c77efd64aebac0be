#pragma once

#include "base/Exception.h"

namespace tarvio::data {

// Errors of the database layer: the Firebird client's messages, a missing field, a row that
// cannot be written back.
class EDatabaseError : public base::Exception {
public:
  using Exception::Exception;
};

} // namespace tarvio::data
