#pragma once

#include "data/TConnection.h"
#include "data/TQuery.h"
#include "data/TTable.h"

#include <QLatin1String>

namespace tarvio::data {

// Data module MD_CRM: the CRM connection and its datasets. The connection converts text between
// the database's Latin-1 and the program's UTF-16.
class TMD_CRM {
public:
  static constexpr QLatin1String ConnectionFile{"C:\\CRM_QT\\ConnectionDefs_CRM_QT.ini"};
  static constexpr QLatin1String BuiltInDatabase{"C:\\CRM_QT\\DadosFB\\DADOS.FDB"};

  TMD_CRM();

  // Opens the CRM connection from the connection file. Without the file nothing happens: the
  // connection keeps its built-in settings and opens with the first dataset that needs it. A
  // failure throws base::Exception("Erro de conexão com o banco de dados - Conexão Zeos! " +
  // database + "\r\r" + the error's message) and leaves the connection closed.
  void DataModuleCreate();

  TConnection ZConnection1;
  TQuery Query1;
  TQuery Query2;
  TQuery Query3;
  TQuery Query4;
  TQuery Query5;
  TQuery Query6;
  TQuery Query7;
  TQuery QyVendas;
  TQuery QyVendasVendedor;
  TQuery QyCadClientes;
  TQuery QyCadClientesEnt;
  TQuery QyCadClientesCob;
  TQuery QyCadProdutosFat;
  TQuery QyVendasTransp;
  TQuery QyVendasArqTXTBoleto;
  TQuery QyVendasArqPDFBoleto;
  TTable TbCadProdutosSomaEnt;
  TTable TbVendasChaveProtNFe;
};

} // namespace tarvio::data
