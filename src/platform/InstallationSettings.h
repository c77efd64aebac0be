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
  // The software house named as technical responsible on every NF-e (keys RespTecCNPJ,
  // RespTecContato, RespTecEmail, RespTecFone): 14 digits, a name, an e-mail, 10 or 11 digits.
  QString respTecCnpj = QStringLiteral("45723174000110");
  QString respTecContato = QStringLiteral("Suporte Tarvio");
  QString respTecEmail = QStringLiteral("suporte@tarvio.com.br");
  QString respTecFone = QStringLiteral("1130405060");
  // The service table of the SEFAZ addresses (key Servicos, or `tarvio --servicos FILE`). Empty:
  // "MotorNFeServicos.ini" beside the program when present, else the table built into it. A
  // table named here must be readable: the program never falls back to the built-in one.
  QString serviceTable;
  // The NF-e layout 4.00 schema folder: $TARVIO_SCHEMAS, else key Schemas, else
  // "C:\Kolt80\Schemas\V400" (under the data root).
  QString schemaFolder = QStringLiteral("C:\\Kolt80\\Schemas\\V400");

  static InstallationSettings load();
  static QString filePath();

  // The settings of this run: those that the program installed at start-up (with its command
  // line applied), else those of the file.
  static InstallationSettings current();
  static void install(const InstallationSettings &settings);
};

} // namespace tarvio::platform
