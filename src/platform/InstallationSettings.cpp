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
  s.respTecCnpj = ini.ReadString(section, QStringLiteral("RespTecCNPJ"), s.respTecCnpj);
  s.respTecContato = ini.ReadString(section, QStringLiteral("RespTecContato"), s.respTecContato);
  s.respTecEmail = ini.ReadString(section, QStringLiteral("RespTecEmail"), s.respTecEmail);
  s.respTecFone = ini.ReadString(section, QStringLiteral("RespTecFone"), s.respTecFone);
  return s;
}

} // namespace tarvio::platform
