#pragma once

#include "data/TConnection.h"
#include "data/TMemTable.h"
#include "data/TQuery.h"
#include "data/TTable.h"
#include "platform/Notice.h"

#include <QLatin1String>

namespace tarvio::data {

// Data module MD_KOLT: the connection to the ERP's database, its tables and queries, the
// in-memory item tables and the two insert hooks.
class TMD_KOLT {
public:
  static constexpr QLatin1String ConnectionFile{"C:\\Kolt80\\ConnectionDefs_Kolt80.ini"};
  static constexpr QLatin1String AdsFile{"C:\\Kolt80\\Ads.ini"};

  // Failures are reported through `notice`, the program's message box.
  explicit TMD_KOLT(platform::Notice &notice);

  // Creates the connection file when it is missing (its Database from Ads.ini) and opens the
  // connection from it. When the connection fails the KOLT message is shown, termination is
  // requested and the rest of the creation is abandoned. A connection file that cannot be
  // created throws base::Exception("Unable to write to <file>").
  void DataModuleCreate();
  // Set when the program must end (the KOLT database could not be opened).
  bool terminateRequested() const { return terminateRequested_; }
  // The failure message shown when the connection could not be opened (for the error log).
  const QString &failureText() const { return failureText_; }

  // Each read the generator's current value, without advancing it: the value plus one is what
  // the database gives the new row.
  void QyCadClientesAfterInsert(TDataSet &dataSet);
  void QyVendasAfterInsert(TDataSet &dataSet);

  // Process-wide values of the insert hooks (and of the copy into the ERP): the customer code and
  // sale number the rows being written receive.
  int ProximoCodCliente = 0;
  int ProximoNumeroVenda = 0;

  // Telephone named in the failure message; an installation setting.
  QString TelefoneSuporte;

  TConnection ZConnection1;
  TQuery Query1;
  TQuery Query2;
  TQuery Query3;
  TQuery Query4;
  TQuery Query5;
  TQuery Query6;
  TQuery Query7;
  TQuery QyGen;
  TTable TbCadEmpresas;
  TTable TbNumeroNF;
  TTable TbCustomizacao;
  TTable TabelaCest;
  TTable TabelaIBPT;
  TTable TabelaICMS;
  TQuery QyCadClientes;
  TQuery QyVendas;
  TQuery QyCadClientesEnt;
  TQuery QyCadTransportadoras;
  TQuery QyCtrlFaturamento;
  TQuery QyContaCorrente;
  TQuery QyVendasChaveProtNFe;
  TQuery QyVendasCodFiscalOP;
  TQuery QyVendasDadosAdicionais;
  TQuery QyVendasFatura;
  TQuery QyVendasFaturaFormaPagto;
  TQuery QyVendasItens;
  TQuery QyVendasTransp;
  TQuery QyConfigBoletos;
  TMemTable FDMemTable3;
  TMemTable FDMemTable4;
  TMemTable FDMemVendasItens;

private:
  void createConnectionFile(const QString &path);
  int currentGeneratorValue(QLatin1String generator);

  platform::Notice &notice_;
  bool terminateRequested_ = false;
  QString failureText_;
};

// The KOLT database file named by the KOLT80 value of Ads.ini: the part before the first ";A"
// (any case), followed by "\DADOS_Kolt80.FDB".
QString koltDatabaseFromAds(const QString &kolt80);

} // namespace tarvio::data
