#pragma once

#include "nfe_engine/NFeEnums.h"
#include "nfe_engine/ws/MemIniFile.h"

#include <QString>
#include <QStringList>

namespace tarvio::nfe_engine {

class TSchemasNFe;

// The lines of the service table: the external file when its name, trimmed, is not empty;
// otherwise the table built into the program under resourceName ("MotorNFeServicos"). A named
// file that cannot be read throws EDFeException naming it: falling back to the built-in table
// would send documents meant for a test double to the real authorities.
QStringList carregarParamsServicos(const QString &iniServicos, const QString &resourceName);

// Addresses, namespaces and SOAP actions of the authorities' web services, by section
// model + "_" + state or authoriser + "_" + environment ("NFe_SP_H").
class ServiceTable {
public:
  ServiceTable(const QStringList &lines, QString resourceName);

  // Versao is the requested version on entry and the version found on return: that of the
  // service's schema file in pastaSchemas when there is one, else that of the table. Servico and
  // SoapAction stay empty when the table names none. An address that is not https is refused
  // (EDFeException naming the section, the service and the address).
  void LerServicoDeParams(TSchemasNFe &schemas, const QString &pastaSchemas,
                          const QString &ModeloDFe, const QString &UF, TnfTipoAmbiente TipoAmbiente,
                          const QString &NomeServico, double &Versao, QString &URL,
                          QString &Servico, QString &SoapAction) const;

  // The value of a service key in one section: the exact version, else the highest version not
  // above it (Versao becomes that version), else the bare service name (Versao becomes 0).
  void LerServicoChaveDeParams(const QString &NomeSessao, const QString &NomeServico,
                               double &Versao, QString &URL) const;

  const MemIniFile &ini() const { return ini_; }

private:
  void readSectionNaming(const QString &section, const QString &service, double version,
                         QString &Servico, QString &SoapAction) const;

  MemIniFile ini_;
  QString resourceName_;
};

} // namespace tarvio::nfe_engine
