/*
 * Sets up the ERP connection, its datasets and the in-memory item tables, and predicts the numbers
 * of new customers and sales. The constructor gives the connection its defaults except the
 * database, which comes from the connection file that DataModuleCreate reads, after creating it if
 * needed. A failed connection is not thrown to the caller but left as a flag and a text, so the
 * caller has to check terminateRequested() afterwards. Once connected, inserts on QyCadClientes
 * and QyVendas run hooks that read a generator through the shared QyGen and leave the result in
 * the two Proximo members.
 */
#include "data/ModuloDados_KOLT.h"

#include "base/Exception.h"
#include "data/ConnectionFile.h"
#include "data/ItemColumns.h"
#include "data/RowKeys.h"
#include "data/SchemaNames.h"
#include "platform/DataRoot.h"
#include "platform/DatabasePasswords.h"
#include "platform/IniFile.h"
#include "platform/InstallationSettings.h"

#include <QFileInfo>

namespace tarvio::data {

namespace {

// Used both to write the connection file and to read it back. Existing files are never rewritten,
// so changing this name would leave their keys unread.
const QString kSection = QStringLiteral("Zeos");

// The columns the boleto query is designed with.
const QStringList &configBoletosColumns() {
  static const QStringList columns = {QStringLiteral("CODEMPRESA"),
                                      QStringLiteral("NUMBANCO"),
                                      QStringLiteral("AGENCIA"),
                                      QStringLiteral("DIGITOAG"),
                                      QStringLiteral("CONTACORRENTE"),
                                      QStringLiteral("DIGITOCC"),
                                      QStringLiteral("CODIGOCEDENTE"),
                                      QStringLiteral("CONVENIO"),
                                      QStringLiteral("MODALIDADE"),
                                      QStringLiteral("ACEITE"),
                                      QStringLiteral("CARTEIRA"),
                                      QStringLiteral("CEDENTE"),
                                      QStringLiteral("CPF_CNPJ"),
                                      QStringLiteral("ASSOCIARNNNF"),
                                      QStringLiteral("NOSSONUMEROINICIO"),
                                      QStringLiteral("NOSSONUMEROFIM"),
                                      QStringLiteral("CARACTITULO"),
                                      QStringLiteral("NOSSONUMEROPROXIMO"),
                                      QStringLiteral("LAYOUT"),
                                      QStringLiteral("NUMREMESSA"),
                                      QStringLiteral("NUMSEQUENCIAL"),
                                      QStringLiteral("TIPOIMPREMESSA"),
                                      QStringLiteral("TIPOCARTEIRA"),
                                      QStringLiteral("LAYOUTIMPRESSAO"),
                                      QStringLiteral("REMESSAAPOSIMPRESSAO"),
                                      QStringLiteral("INSTRUCOESMULTAATRASO"),
                                      QStringLiteral("ALIQUOTAMULTAATRASO"),
                                      QStringLiteral("CAMINHOREMESSA"),
                                      QStringLiteral("DIASPROTESTO"),
                                      QStringLiteral("SOLUCAO"),
                                      QStringLiteral("AGRUPARREMESSA"),
                                      QStringLiteral("CODIGOTRANSMISSAO"),
                                      QStringLiteral("SACADOAVALISTA"),
                                      QStringLiteral("DIASLIMITEPAGTO"),
                                      QStringLiteral("IDPK")};
  return columns;
}

// The support text, then what support needs to act on: the database asked for and the client's
// own error (a wrong password with a server reads as the server's login refusal).
QString failureMessage(const QString &telephone, const QString &database, const QString &error) {
  // The parts are joined by concatenation, so a "%1" inside the path or the error text is shown as
  // it is and not taken for a placeholder.
  return QStringLiteral("No local indicado não encontra-se o banco de dados do Sistema KOLT.\r\r"
                        "Este aplicativo será fechado.\r\r"
                        "Tente conectar novamente com o banco de dados.\r\r"
                        "Caso o problema persista, entre em contato com o suporte técnico\r\r"
                        "pelo telefone ") +
         telephone + QStringLiteral(".\r\rBanco de dados: ") + database + QStringLiteral("\r") +
         error;
}

} // namespace

// For example, "C:\Kolt80;ADT" has ";A" at index 9, so the first 9 characters are kept and the
// result is "C:\Kolt80\DADOS_Kolt80.FDB". Without ";A" the index is -1 and the whole text is used;
// an empty text gives just "\DADOS_Kolt80.FDB".
QString koltDatabaseFromAds(const QString &kolt80) {
  const qsizetype cut = kolt80.indexOf(QLatin1String(";A"), 0, Qt::CaseInsensitive);
  return (cut < 0 ? kolt80 : kolt80.left(cut)) + QStringLiteral("\\DADOS_Kolt80.FDB");
}

// TelefoneSuporte and ZConnection1 are declared ahead of the datasets, and the connection must
// stay so because each query and table is built on it. The three memory tables take the same
// itemColumns() layout, so their columns match by name and position. The notice is held by
// reference and has to outlive the module.
TMD_KOLT::TMD_KOLT(platform::Notice &notice)
    : TelefoneSuporte(platform::InstallationSettings::load().supportTelephone),
      ZConnection1(QStringLiteral("ZConnection1")), Query1(ZConnection1, QStringLiteral("Query1")),
      Query2(ZConnection1, QStringLiteral("Query2")),
      Query3(ZConnection1, QStringLiteral("Query3")),
      Query4(ZConnection1, QStringLiteral("Query4")),
      Query5(ZConnection1, QStringLiteral("Query5")),
      Query6(ZConnection1, QStringLiteral("Query6")),
      Query7(ZConnection1, QStringLiteral("Query7")), QyGen(ZConnection1, QStringLiteral("QyGen")),
      TbCadEmpresas(ZConnection1, QStringLiteral("TbCadEmpresas"), kolt::CadEmpresas,
                    QStringLiteral("CodEmpresa")),
      TbNumeroNF(ZConnection1, QStringLiteral("TbNumeroNF"), kolt::NumeroNF),
      TbCustomizacao(ZConnection1, QStringLiteral("TbCustomizacao"), kolt::Customizacao),
      TabelaCest(ZConnection1, QStringLiteral("TabelaCest"), kolt::TabelaCEST),
      TabelaIBPT(ZConnection1, QStringLiteral("TabelaIBPT"), kolt::TabelaIBPT),
      TabelaICMS(ZConnection1, QStringLiteral("TabelaICMS"), kolt::TabelaICMS),
      QyCadClientes(ZConnection1, QStringLiteral("QyCadClientes")),
      QyVendas(ZConnection1, QStringLiteral("QyVendas")),
      QyCadClientesEnt(ZConnection1, QStringLiteral("QyCadClientesEnt")),
      QyCadTransportadoras(ZConnection1, QStringLiteral("QyCadTransportadoras")),
      QyCtrlFaturamento(ZConnection1, QStringLiteral("QyCtrlFaturamento")),
      QyContaCorrente(ZConnection1, QStringLiteral("QyContaCorrente")),
      QyVendasChaveProtNFe(ZConnection1, QStringLiteral("QyVendasChaveProtNFe")),
      QyVendasCodFiscalOP(ZConnection1, QStringLiteral("QyVendasCodFiscalOP")),
      QyVendasDadosAdicionais(ZConnection1, QStringLiteral("QyVendasDadosAdicionais")),
      QyVendasFatura(ZConnection1, QStringLiteral("QyVendasFatura")),
      QyVendasFaturaFormaPagto(ZConnection1, QStringLiteral("QyVendasFaturaFormaPagto")),
      QyVendasItens(ZConnection1, QStringLiteral("QyVendasItens")),
      QyVendasTransp(ZConnection1, QStringLiteral("QyVendasTransp")),
      QyConfigBoletos(ZConnection1, QStringLiteral("QyConfigBoletos"),
                      QStringLiteral("select * from CONFIGBOLETOS")),
      FDMemTable3(QStringLiteral("FDMemTable3"), itemColumns()),
      FDMemTable4(QStringLiteral("FDMemTable4"), itemColumns()),
      FDMemVendasItens(QStringLiteral("FDMemVendasItens"), itemColumns()), notice_(notice) {
  // Defaults that hold until DataModuleCreate reads the connection file. No Database is set here,
  // so the file has to supply it.
  ZConnection1.Port = 3050;
  ZConnection1.HostName = QStringLiteral("Localhost");
  ZConnection1.LibraryLocation = QStringLiteral("C:\\Kolt80\\Firebird\\WOW64\\fbclient.dll");
  ZConnection1.Protocol = QStringLiteral("firebirdd-3.0");
  ZConnection1.User = QStringLiteral("SysDBA");
  // Called by the connection when it needs the password, which is why createConnectionFile writes
  // no password key.
  ZConnection1.PasswordSource = [] {
    return platform::databasePassword(platform::DatabaseRole::Kolt);
  };
  // The connection keeps a pointer, so the key table must live at least as long as it does.
  ZConnection1.KeyColumns = &koltRowKeys();
  QyConfigBoletos.FieldList = configBoletosColumns();
  // Both hooks capture this. The module must therefore stay at one address: a copied or moved one
  // would carry hooks that still write to the old object.
  QyCadClientes.AfterInsert = [this](TDataSet &d) { QyCadClientesAfterInsert(d); };
  QyVendas.AfterInsert = [this](TDataSet &d) { QyVendasAfterInsert(d); };
}

// Written in one save, so a crash never leaves a file without its Database key, which the next
// start would keep because an existing file is never rewritten.
void TMD_KOLT::createConnectionFile(const QString &path) {
  // The Ads.ini path is mapped here, whereas the path parameter arrives already mapped by
  // DataModuleCreate.
  const platform::IniFile ads(platform::mapPath(AdsFile));
  // Apart from Database, these values repeat the constructor's defaults, so a change to one of
  // them belongs in both places. The library path differs only in letter case, which Windows
  // ignores.
  platform::IniFile(path).WriteStrings(
      kSection,
      {{QStringLiteral("Database"),
        koltDatabaseFromAds(ads.ReadString(QStringLiteral("Databases"), QStringLiteral("KOLT80")))},
       {QStringLiteral("HostName"), QStringLiteral("Localhost")},
       {QStringLiteral("LibraryLocation"),
        QStringLiteral("C:\\Kolt80\\FireBird\\WOW64\\fbclient.dll")},
       {QStringLiteral("Port"), QStringLiteral("3050")},
       {QStringLiteral("Protocol"), QStringLiteral("firebirdd-3.0")},
       {QStringLiteral("User"), QStringLiteral("SysDBA")}});
}

// The order matters: the file has to exist before it is read, and its values have to be in the
// connection before Connect().
void TMD_KOLT::DataModuleCreate() {
  const QString path = platform::mapPath(ConnectionFile);
  // Stays outside the try block, so a failure to write the file reaches the caller as an exception
  // and does not become the connection message.
  if (!QFileInfo::exists(path))
    createConnectionFile(path);
  try {
    // Inside the try block, so a base::Exception raised while reading the file ends in the same
    // message and termination request as a refused connection.
    readConnectionFile(ZConnection1, platform::IniFile(path), kSection);
    ZConnection1.Connect();
  } catch (const base::Exception &e) {
    // Stored before the box is shown, so failureText() already has the text while the user is
    // reading it.
    failureText_ = failureMessage(TelefoneSuporte, ZConnection1.attachTarget(), e.message());
    notice_.show(failureText_, platform::Notice::Kind::Error);
    // Set once show() has returned. The method then ends normally, which makes this flag the
    // caller's sign that the connection did not open.
    terminateRequested_ = true;
  }
}

// Both insert hooks share QyGen, so each call starts by closing it and clearing its SQL. A call
// that threw after Open() may have left it open, and Add() would otherwise append to the previous
// statement.
int TMD_KOLT::currentGeneratorValue(QLatin1String generator) {
  QyGen.Close();
  QyGen.SQL.Clear();
  // A step of 0 makes gen_id return the current value without moving the generator, and
  // rdb$database is Firebird's one-row system table, so exactly one row comes back. The generator
  // name goes straight into the statement because an identifier cannot be a parameter; pass only
  // the constants from SchemaNames.
  QyGen.SQL.Add(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(generator));
  QyGen.Open();
  // Copied out before Close(), since the row is gone once the query is closed.
  const int value = QyGen.FieldByName(QStringLiteral("gen_id")).AsInteger();
  QyGen.Close();
  return value;
}

// With the generator at 1041, ProximoCodCliente becomes 1042. Nothing is reserved by this: a
// second insert gets 1042 again unless the generator has advanced in between.
void TMD_KOLT::QyCadClientesAfterInsert(TDataSet &) {
  ProximoCodCliente = currentGeneratorValue(kolt::gen_cadclientes_id) + 1;
}

// Works like the customer hook but on the sales generator, so the two numbers move independently.
// Each new insert overwrites ProximoNumeroVenda, so code that needs the number of an earlier sale
// has to save it first.
void TMD_KOLT::QyVendasAfterInsert(TDataSet &) {
  ProximoNumeroVenda = currentGeneratorValue(kolt::gen_vendas_id) + 1;
}

} // namespace tarvio::data
