#pragma once

#include <QByteArray>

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
  ~Transaction();
  Transaction(const Transaction &) = delete;
  Transaction &operator=(const Transaction &) = delete;

  void commit();
  isc_tr_handle *handle() { return &handle_; }
  Attachment &attachment() { return attachment_; }

private:
  Attachment &attachment_;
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
