#pragma once

#include <QByteArray>

#include <initializer_list>

#include <ibase.h>

namespace tarvio::data::firebird {

struct AttachParameters {
  QByteArray database; // "path" for the embedded engine, "host/port:path" for a server
  QByteArray user;
  QByteArray password;
  QByteArray characterSet; // empty: the server's default (NONE)
};

// An attachment to a database, detached with the object.
class Attachment {
public:
  explicit Attachment(const AttachParameters &parameters);
  ~Attachment();
  Attachment(const Attachment &) = delete;
  Attachment &operator=(const Attachment &) = delete;

  isc_db_handle *handle() { return &handle_; }

private:
  isc_db_handle handle_ = 0;
};

// A read-committed transaction that does not wait for locks, as every statement of the program
// runs in; rolled back with the object unless committed.
class Transaction {
public:
  explicit Transaction(Attachment &attachment);
  // The part of a transaction over several databases (MultiTransaction) that the statements of
  // one attachment run in: it neither commits nor rolls back.
  Transaction(Attachment &attachment, isc_tr_handle *shared);
  ~Transaction();
  Transaction(const Transaction &) = delete;
  Transaction &operator=(const Transaction &) = delete;

  // Throws EDatabaseError for a shared transaction, whose owner alone commits it.
  void commit();
  isc_tr_handle *handle() { return handle_; }
  Attachment &attachment() { return attachment_; }

private:
  bool owned() const { return handle_ == &own_; }

  Attachment &attachment_;
  isc_tr_handle own_ = 0;
  isc_tr_handle *handle_ = &own_;
};

// One transaction over several attachments (isc_start_multiple), with the isolation of
// Transaction; committed in two phases, so either every database keeps its changes or none
// does. Rolled back with the object unless committed.
class MultiTransaction {
public:
  explicit MultiTransaction(std::initializer_list<Attachment *> attachments);
  ~MultiTransaction();
  MultiTransaction(const MultiTransaction &) = delete;
  MultiTransaction &operator=(const MultiTransaction &) = delete;

  void commit();
  void rollback();
  isc_tr_handle *handle() { return &handle_; }

private:
  isc_tr_handle handle_ = 0;
};

// A statement handle of an attachment, allocated by the constructor and dropped with the object,
// so that a statement whose preparation fails is released too.
class StatementHandle {
public:
  explicit StatementHandle(Attachment &attachment);
  ~StatementHandle();
  StatementHandle(const StatementHandle &) = delete;
  StatementHandle &operator=(const StatementHandle &) = delete;

  isc_stmt_handle *get() { return &handle_; }

private:
  isc_stmt_handle handle_ = 0;
};

} // namespace tarvio::data::firebird
