#include "platform/InstallationSettings.h"

#include "platform/DataRoot.h"
#include "platform/IniFile.h"

namespace tarvio::platform {

QString InstallationSettings::filePath() {
  return joinPath(DataRoot::get(), QStringLiteral("tarvio.ini"));
}

InstallationSettings InstallationSettings::load() {
  InstallationSettings s;
  const IniFile ini(filePath());
  const QString section = QStringLiteral("Tarvio");
  s.crmHostName = ini.ReadString(section, QStringLiteral("CRMHostName"), s.crmHostName);
  s.supportTelephone =
      ini.ReadString(section, QStringLiteral("TelefoneSuporte"), s.supportTelephone);
  return s;
}

} // namespace tarvio::platform
