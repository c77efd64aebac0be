#pragma once

#include <memory>

namespace tarvio::data {

class TConnection;
namespace firebird {
class MultiTransaction;
}

// One transaction over two databases: while the object lives, every statement of both
// connections (queries, posted rows, blobs) joins it instead of committing at once. Commit makes
// the changes of both databases durable together, by two-phase commit; a unit that is destroyed
// without Commit, also by an exception, rolls every change back. Both connections return to
// committing each statement at once when the object goes. Units do not nest.
class UnitOfWork {
public:
  // Opens the connections when needed; throws EDatabaseError when one is already in a unit.
  UnitOfWork(TConnection &first, TConnection &second);
  ~UnitOfWork();
  UnitOfWork(const UnitOfWork &) = delete;
  UnitOfWork &operator=(const UnitOfWork &) = delete;

  void Commit();

private:
  void release();

  TConnection &first_;
  TConnection &second_;
  std::unique_ptr<firebird::MultiTransaction> transaction_;
};

} // namespace tarvio::data
