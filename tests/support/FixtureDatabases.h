#pragma once

#include <QString>
#include <QStringList>

namespace tarvio::testing {

// Fresh CRM and KOLT databases for tests, made with the embedded Firebird engine from
// tests/fixtures/crm.sql (default character set ISO8859_1) and tests/fixtures/kolt.sql (WIN1252).
// Each database is built once per test program and copied for every use, so a test always gets
// empty tables and generators at 0.
//
// Typical use, inside a TempRoot:
//   TempRoot root;
//   FixtureDatabases db;           // creates both files under the root
//   db.writeConnectionFiles();     // the two connection files, embedded (no HostName)
//   TMD_CRM crm; crm.DataModuleCreate();
class FixtureDatabases {
public:
  // Windows-style paths under the data root where the files are created.
  static inline const QString CrmDatabase = QStringLiteral("C:\\CRM_QT\\DadosFB\\DADOS.FDB");
  static inline const QString KoltDatabase = QStringLiteral("C:\\Kolt80\\Dados\\DADOS_KOLT80.FDB");

  // Creates both databases at CrmDatabase and KoltDatabase under the current data root.
  FixtureDatabases();

  // Local paths of the two files.
  const QString &crmPath() const { return crmPath_; }
  const QString &koltPath() const { return koltPath_; }

  // Writes "C:\CRM_QT\ConnectionDefs_CRM_QT.ini" (section FireBird) and
  // "C:\Kolt80\ConnectionDefs_Kolt80.ini" (section Zeos) pointing at the two databases, with an
  // empty HostName so the embedded engine opens them, and Port 3050.
  void writeConnectionFiles() const;

  // Creates a database file from a script of statements separated by ";" (or the terminator a
  // "SET TERM" line names). Throws std::runtime_error with the client's message on failure.
  static void create(const QString &path, const QString &script, const QString &characterSet);
  // The text of tests/fixtures/<name>.
  static QString fixture(const QString &name);
  // The statements of a script, without comments.
  static QStringList statements(const QString &script);

private:
  QString crmPath_;
  QString koltPath_;
};

} // namespace tarvio::testing
