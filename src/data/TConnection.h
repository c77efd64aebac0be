#pragma once

#include "data/ResultSet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace tarvio::data {

namespace firebird {
class Attachment;
class MultiTransaction;
} // namespace firebird
class UnitOfWork;

// Key columns that identify a row of a table that has no primary key, by upper-case table name.
using RowKeyTable = QHash<QString, QStringList>;

// What a statement must have changed for its transaction to be committed.
enum class RowCheck { Any, ExactlyOne };

// A connection to a Firebird database through the system's Firebird client. With an empty
// HostName the embedded engine opens the Database file, mapped from its Windows form under the
// data root; with a host the server opens "HostName/Port:Database", the path left as the server
// knows it. Every statement runs in a read-committed transaction of its own that is committed at
// once, except while a UnitOfWork holds the connection: then its statements join that unit's
// transaction. LibraryLocation and Protocol are kept as read: the system client is always used.
class TConnection {
public:
  explicit TConnection(QString name);
  ~TConnection();
  TConnection(const TConnection &) = delete;
  TConnection &operator=(const TConnection &) = delete;

  const QString &Name() const { return name_; }

  QString Database;
  QString HostName;
  QString LibraryLocation;
  int Port = 3050;
  QString Protocol;
  QString User;
  // Empty: the database's default character set.
  QString ClientCodepage;
  // Asked for the password each time the connection opens, so it is held no longer than needed.
  std::function<QString()> PasswordSource;
  // Row identity of the tables without a primary key (the data module's table).
  const RowKeyTable *KeyColumns = nullptr;
  // Called with the text of each statement before it runs; what it throws fails that statement.
  // The seam through which tests inject a failure at a chosen statement.
  std::function<void(const QString &sql)> BeforeExecute;

  void Connect();
  void Disconnect();
  bool Connected() const;
  // Opens the connection with the settings it holds unless it is open.
  void ensureConnected();
  // What the client is asked to open.
  QString attachTarget() const;

  // Runs one statement with "?" markers and commits it; all rows of a select are read. With
  // RowCheck::ExactlyOne the transaction is rolled back, and EDatabaseError thrown, unless the
  // statement changed exactly one row; inside a unit of work only that statement is undone.
  ResultSet execute(const QString &sql, const QVariantList &parameters = {},
                    RowCheck check = RowCheck::Any);

  // Column names of a table in table order.
  QStringList GetColumnNames(const QString &table);
  // Primary key columns of a table, as stored; empty when it has none. Kept until disconnect.
  QStringList primaryKey(const QString &table);

  // True while a UnitOfWork holds the connection.
  bool InUnitOfWork() const;

private:
  friend class UnitOfWork;
  // The open attachment (connecting first) and the unit its statements join, for UnitOfWork.
  firebird::Attachment &attachment();
  void setUnit(firebird::MultiTransaction *unit);

  struct Impl;
  QString name_;
  std::unique_ptr<Impl> impl_;
};

} // namespace tarvio::data
