/*
 * Reads the settings from the ini file over the defaults declared in the struct, unless the
 * program has installed a set of its own. Once install is called, current returns a copy of that
 * set and no longer reads the file.
 */
#include "platform/InstallationSettings.h"

#include "platform/DataRoot.h"
#include "platform/IniFile.h"

#include <optional>

namespace tarvio::platform {

namespace {

std::optional<InstallationSettings> &installed() {
  static std::optional<InstallationSettings> settings;
  return settings;
}

} // namespace

QString InstallationSettings::filePath() {
  return joinPath(DataRoot::get(), QStringLiteral("tarvio.ini"));
}

InstallationSettings InstallationSettings::load() {
  InstallationSettings s;
  const IniFile ini(filePath());
  const QString section = QStringLiteral("Tarvio");
  // The field's own default is passed in, so a missing key leaves it unchanged; a key with an
  // empty value does replace it.
  s.crmHostName = ini.ReadString(section, QStringLiteral("CRMHostName"), s.crmHostName);
  s.supportTelephone =
      ini.ReadString(section, QStringLiteral("TelefoneSuporte"), s.supportTelephone);
  s.respTecCnpj = ini.ReadString(section, QStringLiteral("RespTecCNPJ"), s.respTecCnpj);
  s.respTecContato = ini.ReadString(section, QStringLiteral("RespTecContato"), s.respTecContato);
  s.respTecEmail = ini.ReadString(section, QStringLiteral("RespTecEmail"), s.respTecEmail);
  s.respTecFone = ini.ReadString(section, QStringLiteral("RespTecFone"), s.respTecFone);
  s.serviceTable = ini.ReadString(section, QStringLiteral("Servicos"));
  s.schemaFolder = ini.ReadString(section, QStringLiteral("Schemas"), s.schemaFolder);
  if (const QString named = qEnvironmentVariable("TARVIO_SCHEMAS"); !named.isEmpty())
    s.schemaFolder = named;
  return s;
}

// Until install is called, each call reads the file again.
InstallationSettings InstallationSettings::current() { return installed() ? *installed() : load(); }

void InstallationSettings::install(const InstallationSettings &settings) { installed() = settings; }

} // namespace tarvio::platform
