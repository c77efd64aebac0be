#pragma once

#include <QString>

namespace tarvio::platform {

enum class DatabaseRole { Crm, Kolt };

// The password of a database connection, never taken from the connection files:
// $TARVIO_CRM_PASSWORD / $TARVIO_KOLT_PASSWORD when set; else key CRM / KOLT of section
// [Senhas] in the password file when it exists; else empty (the embedded engine needs none).
// Throws base::Exception naming the file when it is not owned by this user or can be read or
// written by anyone else, so a leaked copy is refused rather than used.
QString databasePassword(DatabaseRole role);

// <root>/tarvio-passwords.ini, or the file named by $TARVIO_PASSWORD_FILE.
QString passwordFilePath();

} // namespace tarvio::platform
