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

QString failureMessage(const QString &telephone) {
  return QStringLiteral("No local indicado não encontra-se o banco de dados do Sistema KOLT.\r\r"
                        "Este aplicativo será fechado.\r\r"
                        "Tente conectar novamente com o banco de dados.\r\r"
                        "Caso o problema persista, entre em contato com o suporte técnico\r\r"
                        "pelo telefone ") +
         telephone + QLatin1Char('.');
}

} // namespace

QString koltDatabaseFromAds(const QString &kolt80) {
  const qsizetype cut = kolt80.indexOf(QLatin1String(";A"), 0, Qt::CaseInsensitive);
  return (cut < 0 ? kolt80 : kolt80.left(cut)) + QStringLiteral("\\DADOS_Kolt80.FDB");
}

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
  ZConnection1.Port = 3050;
  ZConnection1.HostName = QStringLiteral("Localhost");
  ZConnection1.LibraryLocation = QStringLiteral("C:\\Kolt80\\Firebird\\WOW64\\fbclient.dll");
  ZConnection1.Protocol = QStringLiteral("firebirdd-3.0");
  ZConnection1.User = QStringLiteral("SysDBA");
  ZConnection1.PasswordSource = [] {
    return platform::databasePassword(platform::DatabaseRole::Kolt);
  };
  ZConnection1.KeyColumns = &koltRowKeys();
  QyConfigBoletos.FieldList = configBoletosColumns();
  QyCadClientes.AfterInsert = [this](TDataSet &d) { QyCadClientesAfterInsert(d); };
  QyVendas.AfterInsert = [this](TDataSet &d) { QyVendasAfterInsert(d); };
}

void TMD_KOLT::createConnectionFile(const QString &path) {
  platform::IniFile file(path);
  file.WriteString(kSection, QStringLiteral("Database"), QString());
  file.WriteString(kSection, QStringLiteral("HostName"), QStringLiteral("Localhost"));
  file.WriteString(kSection, QStringLiteral("LibraryLocation"),
                   QStringLiteral("C:\\Kolt80\\FireBird\\WOW64\\fbclient.dll"));
  file.WriteString(kSection, QStringLiteral("Port"), QStringLiteral("3050"));
  file.WriteString(kSection, QStringLiteral("Protocol"), QStringLiteral("firebirdd-3.0"));
  file.WriteString(kSection, QStringLiteral("User"), QStringLiteral("SysDBA"));
  const platform::IniFile ads(platform::mapPath(AdsFile));
  file.WriteString(
      kSection, QStringLiteral("Database"),
      koltDatabaseFromAds(ads.ReadString(QStringLiteral("Databases"), QStringLiteral("KOLT80"))));
}

void TMD_KOLT::DataModuleCreate() {
  const QString path = platform::mapPath(ConnectionFile);
  if (!QFileInfo::exists(path))
    createConnectionFile(path);
  try {
    readConnectionFile(ZConnection1, platform::IniFile(path), kSection);
    ZConnection1.Connect();
  } catch (const base::Exception &) {
    notice_.show(failureMessage(TelefoneSuporte), platform::Notice::Kind::Error);
    terminateRequested_ = true;
  }
}

int TMD_KOLT::currentGeneratorValue(QLatin1String generator) {
  QyGen.Close();
  QyGen.SQL.Clear();
  QyGen.SQL.Add(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(generator));
  QyGen.Open();
  const int value = QyGen.FieldByName(QStringLiteral("gen_id")).AsInteger();
  QyGen.Close();
  return value;
}

void TMD_KOLT::QyCadClientesAfterInsert(TDataSet &) {
  ProximoCodCliente = currentGeneratorValue(kolt::gen_cadclientes_id) + 1;
}

void TMD_KOLT::QyVendasAfterInsert(TDataSet &) {
  ProximoNumeroVenda = currentGeneratorValue(kolt::gen_vendas_id) + 1;
}

} // namespace tarvio::data
