#pragma once

#include <QString>

namespace tarvio::platform {

// Values that an installation sets once, in section [Tarvio] of <root>/tarvio.ini; every key is
// optional.
struct InstallationSettings {
  // Server of the CRM database used while "C:\CRM_QT\ConnectionDefs_CRM_QT.ini" is missing
  // (key CRMHostName); empty opens the built-in database file with the embedded engine.
  QString crmHostName;
  // Telephone named in the KOLT connection failure message (key TelefoneSuporte).
  QString supportTelephone = QStringLiteral("do seu revendedor");

  static InstallationSettings load();
  static QString filePath();
};

} // namespace tarvio::platform
