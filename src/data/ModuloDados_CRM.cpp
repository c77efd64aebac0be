/*
 * Sets up the CRM connection and the datasets that work through it. The constructor gives the
 * connection its built-in settings, and DataModuleCreate then reads the connection file over them
 * and connects. The password is in neither place: the connection asks for it through a callback.
 */
#include "data/ModuloDados_CRM.h"

#include "base/Exception.h"
#include "data/ConnectionFile.h"
#include "data/RowKeys.h"
#include "data/SchemaNames.h"
#include "platform/DataRoot.h"
#include "platform/DatabasePasswords.h"
#include "platform/InstallationSettings.h"

#include <QFileInfo>

namespace tarvio::data {

// The datasets are all built on ZConnection1, which therefore has to stay declared before them in
// the class. Members are constructed in declaration order and destroyed in reverse, so the
// connection exists before the first dataset and outlives the last.
TMD_CRM::TMD_CRM()
    : ZConnection1(QStringLiteral("ZConnection1")), Query1(ZConnection1, QStringLiteral("Query1")),
      Query2(ZConnection1, QStringLiteral("Query2")),
      Query3(ZConnection1, QStringLiteral("Query3")),
      Query4(ZConnection1, QStringLiteral("Query4")),
      Query5(ZConnection1, QStringLiteral("Query5")),
      Query6(ZConnection1, QStringLiteral("Query6")),
      Query7(ZConnection1, QStringLiteral("Query7")),
      QyVendas(ZConnection1, QStringLiteral("QyVendas")),
      QyVendasVendedor(ZConnection1, QStringLiteral("QyVendasVendedor"),
                       QStringLiteral("select * from VendasVendedor")),
      QyCadClientes(ZConnection1, QStringLiteral("QyCadClientes"),
                    QStringLiteral("select * from cadclientes")),
      QyCadClientesEnt(ZConnection1, QStringLiteral("QyCadClientesEnt")),
      QyCadClientesCob(ZConnection1, QStringLiteral("QyCadClientesCob")),
      QyCadProdutosFat(ZConnection1, QStringLiteral("QyCadProdutosFat")),
      QyVendasTransp(ZConnection1, QStringLiteral("QyVendasTransp"),
                     QStringLiteral("select * from VendasTransp")),
      QyVendasArqTXTBoleto(ZConnection1, QStringLiteral("QyVendasArqTXTBoleto")),
      QyVendasArqPDFBoleto(ZConnection1, QStringLiteral("QyVendasArqPDFBoleto")),
      TbCadProdutosSomaEnt(ZConnection1, QStringLiteral("TbCadProdutosSomaEnt"),
                           crm::CadProdutosSomaEnt),
      TbVendasChaveProtNFe(ZConnection1, QStringLiteral("TbVendasChaveProtNFe"),
                           crm::VendasChaveProtNFe) {
  ZConnection1.Port = 3050;
  ZConnection1.Database = BuiltInDatabase;
  // Read once, while the module is being built; a later change to the installation settings does
  // not reach this object.
  ZConnection1.HostName = platform::InstallationSettings::load().crmHostName;
  ZConnection1.Protocol = QStringLiteral("firebirdd-3.0");
  ZConnection1.User = QStringLiteral("SYSDBA");
  ZConnection1.ClientCodepage = QStringLiteral("LATIN1");
  // Storing a function delays the password lookup until the connection calls it. It captures
  // nothing, so it does not depend on the module.
  ZConnection1.PasswordSource = [] {
    return platform::databasePassword(platform::DatabaseRole::Crm);
  };
  // Only the address is kept, so the key table has to outlive the connection.
  ZConnection1.KeyColumns = &crmRowKeys();
}

void TMD_CRM::DataModuleCreate() {
  const QString path = platform::mapPath(ConnectionFile);
  if (!QFileInfo::exists(path))
    return;
  try {
    // Reading and connecting share the try block, so a base::Exception from either one gets the
    // same prefix. Other exception types pass through unchanged.
    readConnectionFile(ZConnection1, platform::IniFile(path), QStringLiteral("FireBird"));
    ZConnection1.Connect();
  } catch (const base::Exception &e) {
    // Database is taken at the moment of failure, so the message names whatever path the
    // connection holds by then.
    throw base::Exception(QStringLiteral("Erro de conexão com o banco de dados - Conexão Zeos! ") +
                          ZConnection1.Database + QStringLiteral("\r\r") + e.message());
  }
}

} // namespace tarvio::data
