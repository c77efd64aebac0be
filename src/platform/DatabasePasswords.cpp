/*
 * Looks a password up in the environment first and turns to the password file only when the role's
 * variable is unset. The file's owner and mode are checked before IniFile reads it, so no password
 * is taken from a file that fails the check.
 */
#include "platform/DatabasePasswords.h"

#include "base/Exception.h"
#include "platform/DataRoot.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace tarvio::platform {

namespace {

struct RoleNames {
  const char *environment;
  const char *key;
};

RoleNames namesOf(DatabaseRole role) {
  return role == DatabaseRole::Crm ? RoleNames{"TARVIO_CRM_PASSWORD", "CRM"}
                                   : RoleNames{"TARVIO_KOLT_PASSWORD", "KOLT"};
}

void checkOwnerOnly(const QString &path) {
  constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  const QFileInfo info(path);
  // Mode 0600 passes, while 0640 fails on the group read bit; a file of another owner fails
  // whatever its mode.
  if (info.ownerId() == ::getuid() && (QFile::permissions(path) & others) == 0)
    return;
  throw base::Exception(
      QStringLiteral("O arquivo de senhas %1 está acessível a outros usuários; deixe-o somente "
                     "para o dono (chmod 600).")
          .arg(path));
}

} // namespace

QString passwordFilePath() {
  const QString named = qEnvironmentVariable("TARVIO_PASSWORD_FILE");
  return named.isEmpty() ? joinPath(DataRoot::get(), QStringLiteral("tarvio-passwords.ini"))
                         : named;
}

QString databasePassword(DatabaseRole role) {
  const RoleNames names = namesOf(role);
  // A variable that is set but empty counts: it gives an empty password and the file is not
  // consulted.
  if (qEnvironmentVariableIsSet(names.environment))
    return qEnvironmentVariable(names.environment);
  const QString path = passwordFilePath();
  if (!QFileInfo::exists(path))
    return QString();
  checkOwnerOnly(path);
  return IniFile(path).ReadString(QStringLiteral("Senhas"), QLatin1String(names.key));
}

} // namespace tarvio::platform
