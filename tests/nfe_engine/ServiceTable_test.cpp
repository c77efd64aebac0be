/*
 * Checks how a state, an environment and a service lead to the address, service name and SOAP
 * action of an NF-e call. Table lines come from carregarParamsServicos or are written out in the
 * test; ServiceTable parses them and lookup drives LerServicoDeParams, whose results return
 * through reference arguments gathered in Found. Failures are compared as message texts caught by
 * errorOf. Built-in addresses are compared with the tab-separated list in the shared data folder,
 * and a temporary folder of empty schema files influences the version a lookup reports.
 */
#include "nfe_engine/ws/ServiceTable.h"

#include "base/Exception.h"
#include "nfe_engine/SchemasNFe.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvio::nfe_engine;
using tarvio::base::EDFeException;

namespace {

const QString wsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");

// A schema folder holding empty files with the given names (only the names are read here).
class SchemaFolder {
public:
  explicit SchemaFolder(const QStringList &names) {
    for (const QString &name : names) {
      QFile file(dir_.filePath(name));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  QString path() const { return dir_.path(); }

private:
  // QTemporaryDir deletes the folder when destroyed, so a SchemaFolder has to outlive the lookups
  // that are given its path.
  QTemporaryDir dir_;
};

const QStringList officialNames = {"nfe_v4.00.xsd", "retEnviNFe_v4.00.xsd", "consSitNFe_v4.00.xsd",
                                   "consReciNFe_v4.00.xsd"};

struct Found {
  QString url, servico, soapAction;
  double versao = 0;
};

Found lookup(const ServiceTable &table, const SchemaFolder &folder, const QString &uf,
             const QString &ambiente, const QString &service, double versao = 4.0) {
  const TnfTipoAmbiente tpAmb =
      ambiente == "P" ? TnfTipoAmbiente::taProducao : TnfTipoAmbiente::taHomologacao;
  Found f;
  // Has to be set before the call: the table reads it as the version asked for and may overwrite
  // it, for example 4.0 with 3.10.
  f.versao = versao;
  TSchemasNFe schemas;
  table.LerServicoDeParams(schemas, folder.path(), "NFe", uf, tpAmb, service, f.versao, f.url,
                           f.servico, f.soapAction);
  return f;
}

// Another exception type escapes and fails the test. The text for a call that returns normally
// equals none of the expected messages, so a missing error shows as a mismatch.
QString errorOf(const std::function<void()> &call) {
  try {
    call();
  } catch (const EDFeException &e) {
    return e.message();
  }
  return QStringLiteral("no exception");
}

// The published address of a service, read straight from the list the table is built from.
QString publishedAddress(const QString &authoriser, const QString &env, const QString &service) {
  // The variable, when set and not empty, wins over the folder compiled into the test.
  const QByteArray shared = qgetenv("TARVIO_SHARED_DIR");
  const QString dir =
      shared.isEmpty() ? QStringLiteral(TARVIO_DEFAULT_SHARED_DIR) : QString::fromLocal8Bit(shared);
  QFile file(dir + "/data/sefaz-nfe-addresses.tsv");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "address list missing under " << dir.toStdString();
  for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
    const QStringList f = line.split('\t');
    // A usable row has exactly seven fields: authoriser, environment and service come first, the
    // address last. Rows of another width are skipped and the first match wins.
    if (f.size() == 7 && f[0] == authoriser && f[1] == env && f[2] == service)
      return f[6];
  }
  // An absent row gives a null QString, which Qt compares equal to an empty one. A comparison
  // alone could therefore pass with both sides empty.
  return QString();
}

// An empty path selects the built-in lines. The name given to ServiceTable is the one quoted in
// its error messages.
ServiceTable builtIn() {
  return ServiceTable(carregarParamsServicos(QString(), "MotorNFeServicos"), "MotorNFeServicos");
}

} // namespace

TEST(ServiceTable, BuiltInTableRoutesEveryStateAsPublished) {
  const ServiceTable table = builtIn();
  const MemIniFile &ini = table.ini();
  // These states redirect through Usar to the shared section of the same environment, for example
  // NFe_AC_P to NFe_SVRS_P.
  const QStringList svrs = {"AC", "AL", "AP", "CE", "DF", "ES", "PA", "PB",
                            "PI", "RJ", "RN", "RO", "RR", "SC", "SE", "TO"};
  const QStringList own = {"AM", "BA", "GO", "MG", "MS", "MT", "PE", "PR", "RS", "SP"};
  for (const QString env : {"P", "H"}) {
    for (const QString &uf : svrs)
      EXPECT_EQ(ini.ReadString("NFe_" + uf + "_" + env, "Usar"), "NFe_SVRS_" + env)
          << uf.toStdString();
    // Maranhão is the one state routed to SVAN; with the 16 of svrs and the 10 of own it completes
    // the 27.
    EXPECT_EQ(ini.ReadString("NFe_MA_" + env, "Usar"), "NFe_SVAN_" + env);
    for (const QString &uf : own) {
      const QString section = "NFe_" + uf + "_" + env;
      EXPECT_EQ(ini.ReadString(section, "Usar"), "") << uf.toStdString();
      EXPECT_EQ(ini.ReadString(section, "NfeAutorizacao_4.00"),
                publishedAddress(uf, env, "NfeAutorizacao"))
          << uf.toStdString();
    }
    for (const QString shared : {"SVAN", "SVRS", "SVC-AN", "SVC-RS", "AN"})
      EXPECT_TRUE(ini.SectionExists("NFe_" + shared + "_" + env)) << shared.toStdString();
    EXPECT_EQ(ini.ReadString("NFe_BA_" + env, "SoapAction"), "SOAP_V4_BA");
  }
  for (const QString section : {"WSDL_V4", "SOAP_V4", "WSDL_V4_SP", "SOAP_V4_SP", "SOAP_V4_BA"})
    EXPECT_TRUE(ini.SectionExists(section)) << section.toStdString();
  // 27 states and 5 shared authorisers for NF-e, 27 states and SVRS for NFC-e, two environments
  // each, and the five naming sections: all the published lists give.
  EXPECT_EQ(ini.sectionNames().size(), 125);
}

TEST(ServiceTable, AcreProductionIsServedBySvrs) {
  const SchemaFolder schemas(officialNames);
  const Found f = lookup(builtIn(), schemas, "AC", "P", "NfeAutorizacao");
  EXPECT_EQ(f.url, publishedAddress("SVRS", "P", "NfeAutorizacao"));
  // Guards the comparison above, which would also hold if the list had no such row and the lookup
  // returned nothing.
  EXPECT_FALSE(f.url.isEmpty());
  EXPECT_EQ(f.servico, "");
  EXPECT_EQ(f.soapAction, "");
  EXPECT_DOUBLE_EQ(f.versao, 4.0);
  EXPECT_EQ(lookup(builtIn(), schemas, "MA", "H", "NfeRetAutorizacao").url,
            publishedAddress("SVAN", "H", "NfeRetAutorizacao"));
  // The published list spells this authoriser SVCAN, while the table's section is NFe_SVC-AN, so
  // the two calls need different names.
  EXPECT_EQ(lookup(builtIn(), schemas, "SVC-AN", "P", "NfeAutorizacao").url,
            publishedAddress("SVCAN", "P", "NfeAutorizacao"));
}

TEST(ServiceTable, BahiaNamesItsOwnSoapActions) {
  const SchemaFolder schemas(officialNames);
  const ServiceTable table = builtIn();
  const Found consulta = lookup(table, schemas, "BA", "P", "NfeConsultaProtocolo");
  EXPECT_EQ(consulta.soapAction, wsdl + "NFeConsulta4/nfeConsultaNF");
  EXPECT_EQ(consulta.servico, "");
  EXPECT_EQ(lookup(table, schemas, "BA", "H", "NfeAutorizacao").soapAction,
            wsdl + "NFeAutorizacao4/nfeAutorizacaoLote");
  EXPECT_EQ(lookup(table, schemas, "BA", "H", "NfeRetAutorizacao").soapAction,
            wsdl + "NFeRetAutorizacao4/nfeRetAutorizacaoLote");
  // The counterpart: São Paulo gets no SOAP action, so Bahia's entries do not reach a state that
  // does not name them.
  EXPECT_EQ(lookup(table, schemas, "SP", "H", "NfeConsultaProtocolo").soapAction, "");
}

TEST(ServiceTable, RedirectionErrorsNameTheSection) {
  const SchemaFolder schemas(officialNames);
  // XX points at itself, YY and ZZ at each other, VV at a section that does not exist, and WW
  // holds an address for a different service.
  const ServiceTable table({"[NFe_XX_P]", "Usar=NFe_XX_P", "[NFe_YY_P]", "Usar=NFe_ZZ_P",
                            "[NFe_ZZ_P]", "Usar=nfe_yy_p", "[NFe_WW_P]",
                            "NfeStatusServico_4.00=https://h/s", "[NFe_VV_P]", "Usar=NFe_UU_P"},
                           "MotorNFeServicos");
  const auto call = [&](const QString &uf) {
    return errorOf([&] { lookup(table, schemas, uf, "P", "NfeAutorizacao"); });
  };
  EXPECT_EQ(call("XX"), "Redirecionamento circular detectado: Sessão \"NFe_XX_P\" no arquivo "
                        "\"MotorNFeServicos\"");
  // The path is NFe_YY_P, NFe_ZZ_P, nfe_yy_p. The third name is recognised as the first despite
  // its case, and the message quotes it as Usar spells it.
  EXPECT_EQ(call("YY"), "Redirecionamento circular detectado: Sessão \"nfe_yy_p\" no arquivo "
                        "\"MotorNFeServicos\"");
  EXPECT_EQ(call("WW"), "URL para o serviço \"NfeAutorizacao\" não encontrada na sessão "
                        "\"NFe_WW_P\" no arquivo \"MotorNFeServicos\"");
  EXPECT_EQ(call("VV"), "Sessão \"NFe_UU_P\", não encontrada no arquivo \"MotorNFeServicos\"");
  EXPECT_EQ(call("QQ"), "Sessão \"NFe_QQ_P\", não encontrada no arquivo \"MotorNFeServicos\"");
  // The empty model needs a direct call because lookup passes NFe. The table has no section for
  // SP, so the message also shows that the arguments are checked before a section is searched.
  Found f;
  EXPECT_EQ(errorOf([&] {
              TSchemasNFe files;
              table.LerServicoDeParams(files, schemas.path(), "", "SP", TnfTipoAmbiente::taProducao,
                                       "NfeAutorizacao", f.versao, f.url, f.servico, f.soapAction);
            }),
            "ModeloDFe não pode ser vazio");
  EXPECT_EQ(errorOf([&] {
              TSchemasNFe files;
              table.LerServicoDeParams(files, schemas.path(), "NFe", "",
                                       TnfTipoAmbiente::taProducao, "NfeAutorizacao", f.versao,
                                       f.url, f.servico, f.soapAction);
            }),
            "UF não pode ser vazia");
}

TEST(ServiceTable, OlderAddressTakesTheVersionOfTheSchemaFolder) {
  // A request for 4.0 finds no 4.00 key. 4.10 is newer than asked for and is passed over; of 2.00
  // and 3.10 the higher one is taken.
  const ServiceTable table(
      {"; only the older service", "[NFe_XX_H]", "NFeAutorizacao_2.00=https://old/2",
       "NFeAutorizacao_3.10=https://old/3", "NFeAutorizacao_4.10=https://future"},
      "MotorNFeServicos");
  const SchemaFolder with(officialNames);
  const Found f = lookup(table, with, "XX", "H", "NfeAutorizacao");
  EXPECT_EQ(f.url, "https://old/3");
  // The address comes from the 3.10 key, yet the version stays 4.0 because the folder holds the
  // 4.00 schemas: address and version are settled separately.
  EXPECT_DOUBLE_EQ(f.versao, 4.0);

  // Both names carry 4.00, but neither counts for this service, so the version falls back to the
  // 3.10 of the address.
  const SchemaFolder without({"consSitNFe_v4.00.xsd", "nfeProc_v4.00.xsd"});
  EXPECT_DOUBLE_EQ(lookup(table, without, "XX", "H", "NfeAutorizacao").versao, 3.10);

  const SchemaFolder older({"Nfe_v3.10.xsd", "nfe_v2.00.xsd"});
  EXPECT_DOUBLE_EQ(lookup(table, older, "XX", "H", "NfeAutorizacao").versao, 3.10);

  const SchemaFolder empty({});
  const QString message = errorOf([&] { lookup(table, empty, "XX", "H", "NfeAutorizacao"); });
  EXPECT_TRUE(message.startsWith("Nenhum arquivo de Schema encontrado na pasta: \r\n"))
      << message.toStdString();
  EXPECT_TRUE(message.endsWith(empty.path()));
  // The error does not hang on this small table: the built-in one gives the same text for another
  // state and service.
  EXPECT_EQ(errorOf([&] { lookup(builtIn(), empty, "SP", "P", "NfeConsultaProtocolo"); }), message);
}

TEST(ServiceTable, KeysAndVersionsAreMatchedLikeThePublishedTable) {
  const ServiceTable table({"[NFe_XX_P]", "NFEAUTORIZACAO_4.00=https://upper", "WSDL=MyWsdl",
                            "NfeConsultaProtocolo=https://bare", "[MyWsdl]",
                            "nfeautorizacao_3.10=urn:ns-3.10", "[NFe_YY_P]", "Usar=NFe_XX_P",
                            "SoapAction=MyActions", "[MyActions]",
                            "NfeAutorizacao_4.00=urn:action"},
                           "MotorNFeServicos");
  // One unrelated schema avoids the empty-folder error without offering a version for the services
  // looked up.
  const SchemaFolder schemas({"other_v1.00.xsd"});
  const Found upper = lookup(table, schemas, "XX", "P", "NfeAutorizacao");
  EXPECT_EQ(upper.url, "https://upper");
  // The service name comes from MyWsdl, the section WSDL names. That section has just a 3.10
  // entry, so the search steps down there although the address matched at 4.00.
  EXPECT_EQ(upper.servico, "urn:ns-3.10");
  EXPECT_DOUBLE_EQ(upper.versao, 4.0);

  const Found bare = lookup(table, schemas, "XX", "P", "NfeConsultaProtocolo");
  EXPECT_EQ(bare.url, "https://bare");
  // A key without a version suffix, with no schema for the service in the folder, leaves no
  // version to report, hence 0.0 instead of the 4.0 asked for.
  EXPECT_DOUBLE_EQ(bare.versao, 0.0);

  // A state's own SOAP action survives the redirection to the section that serves it.
  const Found redirected = lookup(table, schemas, "YY", "P", "NfeAutorizacao");
  EXPECT_EQ(redirected.url, "https://upper");
  EXPECT_EQ(redirected.soapAction, "urn:action");
  // YY names no WSDL section, so the service name comes from XX, where the redirection led.
  EXPECT_EQ(redirected.servico, "urn:ns-3.10");
}

TEST(ServiceTable, AnExternalFileReplacesTheBuiltInTable) {
  tarvio::testing::TempRoot root;
  QDir().mkpath(root.path() + "/C/Kolt80");
  QFile file(root.path() + "/C/Kolt80/MotorNFeServicos.ini");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[NFe_SP_H]\r\nNfeAutorizacao_4.00=https://127.0.0.1:8443/NFeAutorizacao4\r\n");
  file.close();

  // The blanks around the path have to go before the drive letter is mapped to the C folder under
  // the temporary root, or the file would not be found.
  const QStringList external =
      carregarParamsServicos("  C:\\Kolt80\\MotorNFeServicos.ini ", "MotorNFeServicos");
  const ServiceTable table(external, "MotorNFeServicos");
  // A single section shows that the file replaces the built-in table whole, without merging.
  EXPECT_EQ(table.ini().sectionNames(), QStringList{"NFe_SP_H"});
  EXPECT_EQ(table.ini().ReadString("NFe_SP_H", "NfeAutorizacao_4.00"),
            "https://127.0.0.1:8443/NFeAutorizacao4");

  const QStringList builtIn = carregarParamsServicos("   ", "MotorNFeServicos");
  EXPECT_EQ(ServiceTable(builtIn, "MotorNFeServicos").ini().sectionNames().size(), 125);
}

// A table that was named and cannot be read stops the lookup: the built-in table holds the real
// authorities' addresses.
TEST(ServiceTable, ANamedTableThatIsMissingIsNeverReplacedByTheBuiltInOne) {
  tarvio::testing::TempRoot root;
  try {
    carregarParamsServicos("C:\\Kolt80\\Nada.ini", "MotorNFeServicos");
    FAIL() << "a missing table was replaced";
  } catch (const tarvio::base::EDFeException &e) {
    EXPECT_TRUE(e.message().startsWith("Tabela de serviços " + root.path() +
                                       "/C/Kolt80/Nada.ini não pôde ser lida"))
        << e.message().toStdString();
  }
}

TEST(ServiceTable, AnAddressThatIsNotHttpsIsRefused) {
  // AC redirects to SP, so the refused address is reached directly and through Usar. The message
  // names NFe_SP_H, the section holding the address, both times.
  const ServiceTable table({"[NFe_SP_H]", "NfeAutorizacao_4.00=http://127.0.0.1:8080/NFe",
                            "NfeRetAutorizacao_4.00=HTTPS://127.0.0.1/Ret", "[NFe_AC_H]",
                            "Usar=NFe_SP_H"},
                           "MotorNFeServicos");
  const SchemaFolder folder(officialNames);
  for (const char *uf : {"SP", "AC"})
    EXPECT_EQ(errorOf([&] { lookup(table, folder, uf, "H", "NfeAutorizacao"); }),
              "Endereço do serviço \"NfeAutorizacao\" na sessão \"NFe_SP_H\" recusado: só "
              "endereços https são aceitos: http://127.0.0.1:8080/NFe")
        << uf;
  // The scheme is compared without regard to case, and the address is returned as written.
  EXPECT_EQ(lookup(table, folder, "SP", "H", "NfeRetAutorizacao").url, "HTTPS://127.0.0.1/Ret");
}
