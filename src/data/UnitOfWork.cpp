/*
 * Owns one transaction and lends its raw pointer to both connections through setUnit. Commit and
 * the destructor both end in release, which takes the pointer back.
 */
#include "data/UnitOfWork.h"

#include "data/DatabaseError.h"
#include "data/FirebirdHandles.h"
#include "data/TConnection.h"

namespace tarvio::data {

namespace {

void checkFree(const TConnection &connection) {
  if (connection.InUnitOfWork())
    throw EDatabaseError(
        QStringLiteral("%1: a unit of work is already open").arg(connection.Name()));
}

} // namespace

UnitOfWork::UnitOfWork(TConnection &first, TConnection &second) : first_(first), second_(second) {
  // Both checks come before any setUnit, so a throw here leaves a unit already open on either
  // connection undisturbed.
  checkFree(first_);
  checkFree(second_);
  transaction_ = std::make_unique<firebird::MultiTransaction>(
      std::initializer_list<firebird::Attachment *>{&first_.attachment(), &second_.attachment()});
  first_.setUnit(transaction_.get());
  second_.setUnit(transaction_.get());
}

UnitOfWork::~UnitOfWork() { release(); }

void UnitOfWork::Commit() {
  if (!transaction_)
    throw EDatabaseError(QStringLiteral("The unit of work is already closed"));
  // If this throws, release is skipped and the unit stays open until the destructor rolls it back.
  transaction_->commit();
  release();
}

// The transaction object rolls back whatever was not committed.
void UnitOfWork::release() {
  // The connections must let go of the pointer before the transaction is destroyed.
  first_.setUnit(nullptr);
  second_.setUnit(nullptr);
  transaction_.reset();
}

} // namespace tarvio::data
