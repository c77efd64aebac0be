/*
 * Checks how a company row and a customisation row are flattened into texts separated by "|",
 * which are read back by position, and how the certificate password travels beside that text to
 * the NFe engine. A test fills the KOLT database, opens the table, moves to the company and then
 * loads, so the result depends on the current row and on the columns the table has when it is
 * opened. The expected texts list the positions in full, since one extra or missing separator
 * would move everything after it.
 */
#include "common/Comum.h"

#include "FixtureDatabases.h"
#include "RecordingNotice.h"
#include "SampleNFeXml.h"
#include "TempDir.h"
#include "TestCertificates.h"
#include "base/FormatSettings.h"
#include "common/ConfiguraMotorNFe.h"
#include "data/DatabaseError.h"
#include "data/ModuloDados_Comum.h"
#include "data/ModuloDados_KOLT.h"
#include "platform/Notice.h"

#include <QDate>
#include <gtest/gtest.h>

namespace tarvio::comum {
namespace {

using data::TMD_KOLT;

// A company row as the ERP stores it: texts with accents, nulls, exact numbers, integers and a
// date, and values in the columns that the profile leaves empty (TokenNFSe, SenhaWSPref, the
// municipal URL and the proxy columns) so that a shifted position shows. SenhaCert is held apart
// from the profile, so its position 88 is empty too.
const std::vector<std::pair<QString, QVariant>> &companyColumns() {
  // Held in a static so that the returned reference stays valid. Complemento is left out on
  // purpose of the list and so reads as null, which gives the empty position 14. The rates are
  // passed as texts with a point but come back as numbers with a comma and no closing zeros:
  // "7.60" is read as 7,6.
  static const std::vector<std::pair<QString, QVariant>> columns = {
      {"RazaoSocial", u"Tarvio Comércio de Peças Ltda"_qs},
      {"NomeFantasia", u"Tarvio Peças"_qs},
      {"CNPJ", "12.345.678/0001-95"},
      {"InscEstadual", "123.456.789.110"},
      {"InscMunicipal", "98765"},
      {"CNAE", "4530703"},
      {"UF", "SP"},
      {"CodUF", "35"},
      {"Municipio", u"São Paulo"_qs},
      {"CodMunicipio", "3550308"},
      {"Endereco", "Rua das Flores"},
      {"Numero", "100"},
      {"Bairro", "Centro"},
      {"Cep", "01234-567"},
      {"DDD", "11"},
      {"Fone", "3333-4444"},
      {"CaminhoLogoDanfe", "C:\\Kolt80\\Logo.bmp"},
      {"Padrao", "SIM"},
      {"SerieNFe", "1"},
      {"AmbienteNFe", u"2 - Homologação"_qs},
      {"VersaoNFe", "4.00"},
      {"AliquotaPIS", "1.65"},
      {"AliquotaCofins", "7.60"},
      {"AliquotaPISEnt", "0"},
      {"RegimeTributario", "3 - Regime Normal"},
      {"TipoEmpresa", u"Comércio"_qs},
      {"AliquotaCredSN", "1.25"},
      {"TributarPISCofinsST", "NAO"},
      {"TipoDanfe", "Retrato"},
      {"QtdeCaracCodProduto", 6},
      {"QtdeCasasDecVLUNIT", 2},
      {"QtdeCasasDecQTDE", 3},
      {"Solucao", "TARVIO"},
      {"TokenNFSe", "token"},
      {"SenhaWSPref", "segredo"},
      {"UsuarioWSPref", "usuario"},
      {"UrlWSPref", "https://pref"},
      {"ProxyHost", "proxy"},
      {"ProxyPorta", "8080"},
      {"ProxyUsuario", "proxyuser"},
      {"TributarDifalSimples", "True"},
      {"SegurancaSSL", "5 - TLSv1_2"},
      {"CertificadoDigital", "Tarvio A1"},
      {"SenhaCert", "s3nh@"},
      {"NumSerieCert", "1A2B3C"},
      {"DataCert", QDate(2026, 3, 31)},
      {"TMFDemaisCamposDanfe", 7},
      {"TMFEnderecoDanfe", 8},
      {"TMFInfComplementaresDanfe", 6},
      {"TMFRazaoSocialDanfe", 10},
      {"IntervaloTentativas", 2000},
      {"Tentativas", 3},
      {"TimeOut", 15000},
  };
  return columns;
}

// Names and values are appended in pairs so that they stay aligned, with the key leading both
// lists. The values are bound to markers instead of being written into the statement, so accents,
// integers and the date keep their types.
void insertCompany(TMD_KOLT &kolt, int codEmpresa) {
  QStringList names = {QStringLiteral("CodEmpresa")};
  QVariantList values = {codEmpresa};
  for (const auto &[name, value] : companyColumns()) {
    names.append(name);
    values.append(value);
  }
  // One marker for each name: three names would give "?, ?, ?".
  const QString markers = QStringList(names.size(), QStringLiteral("?")).join(u", ");
  kolt.ZConnection1.execute(
      QStringLiteral("INSERT INTO CadEmpresas (%1) VALUES (%2)").arg(names.join(u", "), markers),
      values);
}

// Positions 1 to 91 of that row; every position is followed by its separator.
const QString kPosicoes1a91 = QStringLiteral(
    "3|Tarvio Comércio de Peças Ltda|Tarvio Peças|12.345.678/0001-95|123.456.789.110|98765|"
    "4530703|SP|35|São Paulo|"                                     // 1-10
    "3550308|Rua das Flores|100||Centro|01234-567|11|3333-4444|||" // 11-20
    "||||C:\\Kolt80\\Logo.bmp||||||"                               // 21-30
    "SIM|1|2 - Homologação|4.00|1,65|7,6|0||||"                    // 31-40
    "3 - Regime Normal|Comércio|1,25|||NAO||||Retrato|"            // 41-50
    "||6|2|3||||||"                                                // 51-60
    "|||||||TARVIO|||"                                             // 61-70
    "||usuario||||||||"                                            // 71-80
    "|True||||5 - TLSv1_2|Tarvio A1||1A2B3C|31/03/2026|"           // 81-90
    "|");                                                          // 91

class ComumDatabase : public ::testing::Test {
protected:
  // The Brazilian formats are set before any load because the expected texts have a decimal comma
  // and dates such as 31/03/2026. The connection files are written before the module is created.
  // If the module asks to terminate, the failed assertion skips the test body and prints the
  // notices shown.
  void SetUp() override {
    base::FormatSettings::applyBrazilian();
    databases.writeConnectionFiles();
    kolt.DataModuleCreate();
    ASSERT_FALSE(kolt.terminateRequested()) << notice.shown.join('\n').toStdString();
  }

  // Closing and reopening lets the table pick up rows and columns changed by direct statements. A
  // failed assertion leaves only this helper, so the calling test would still go on.
  void openCompany(int codEmpresa) {
    kolt.TbCadEmpresas.Close();
    kolt.TbCadEmpresas.Open();
    ASSERT_TRUE(kolt.TbCadEmpresas.Locate(QStringLiteral("CodEmpresa"), {codEmpresa}));
  }

  void ddl(const QString &statement) { kolt.ZConnection1.execute(statement); }

  testing::TempRoot root;
  testing::FixtureDatabases databases;
  tarvio::testing::RecordingNotice notice;
  // Declared after notice because it is built with it; members are destroyed in reverse order, so
  // notice also outlives it.
  TMD_KOLT kolt{notice};
  Comum comum;
};

TEST_F(ComumDatabase, LongProfileFromTheCompanyRow) {
  insertCompany(kolt, 3);
  openCompany(3);
  comum.CarregarDadosEmpresa(kolt);
  // After position 91 come the four font sizes at 92 to 95 and the retry values at 96 to 98, each
  // closed by a separator.
  EXPECT_EQ(comum.DadosEmpresa, kPosicoes1a91 + QStringLiteral("7|8|6|10|2000|3|15000|"));
}

TEST_F(ComumDatabase, ShortProfileWhenTheFontColumnComesFirst) {
  insertCompany(kolt, 3);
  ddl(QStringLiteral("ALTER TABLE CadEmpresas DROP IntervaloTentativas, DROP Tentativas, "
                     "DROP TimeOut"));
  // The place of this column in the table matters, not just its presence. As the first column it
  // leads to the short profile, which ends at position 95 without a closing separator and does not
  // ask for the retry columns.
  ddl(QStringLiteral("ALTER TABLE CadEmpresas ALTER TMFDemaisCamposDanfe POSITION 1"));
  openCompany(3);
  comum.CarregarDadosEmpresa(kolt);
  EXPECT_EQ(comum.DadosEmpresa, kPosicoes1a91 + QStringLiteral("7|8|6|10"));
  // Reading past the end gives an empty text, so a reader of the retry positions has to cope with
  // empty values.
  for (int position = 96; position <= 98; ++position)
    EXPECT_EQ(ExtrairCampo(position, QStringLiteral("|"), comum.DadosEmpresa), QString());
}

TEST_F(ComumDatabase, FontColumnWithoutRetryColumnsFailsAndKeepsThePreviousProfile) {
  insertCompany(kolt, 3);
  // Here the font column keeps its usual place, so the long profile is chosen and the load stops
  // at the first retry column it cannot find.
  ddl(QStringLiteral("ALTER TABLE CadEmpresas DROP IntervaloTentativas, DROP Tentativas, "
                     "DROP TimeOut"));
  openCompany(3);
  // A recognisable earlier profile shows whether a failed load leaves a partly built text behind.
  comum.DadosEmpresa = QStringLiteral("1|empresa anterior|");
  try {
    comum.CarregarDadosEmpresa(kolt);
    // Reached only when the load raised nothing.
    FAIL() << "the profile was built";
  } catch (const data::EDatabaseError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("TbCadEmpresas: Field 'IntervaloTentativas' not found"));
  }
  EXPECT_EQ(comum.DadosEmpresa, QStringLiteral("1|empresa anterior|"));
}

TEST_F(ComumDatabase, SeparatorOrLineBreakInAColumnShiftsLaterPositions) {
  insertCompany(kolt, 3);
  // Two separate shifts are set up: the "|" splits the street in two, and the line break splits
  // the complement. In the SQL text "||" joins strings and has nothing to do with the separator.
  ddl(QStringLiteral("UPDATE CadEmpresas SET Endereco = 'Rua A|Fundos', "
                     "Complemento = 'Bloco B' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Sala 2'"));
  openCompany(3);
  comum.CarregarDadosEmpresa(kolt);
  const auto campo = [&](int n) {
    return ExtrairCampo(n, QStringLiteral("|"), comum.DadosEmpresa);
  };
  // The street keeps position 12, its second half takes 13 and pushes the number from 13 to 14.
  // The complement moves from 14 to 15 and its second line to 16, with CR LF counting as one
  // break. The last value therefore goes from 98 to 98 + 2 = 100.
  EXPECT_EQ(campo(12), QStringLiteral("Rua A"));
  EXPECT_EQ(campo(13), QStringLiteral("Fundos"));
  EXPECT_EQ(campo(14), QStringLiteral("100"));
  EXPECT_EQ(campo(15), QStringLiteral("Bloco B"));
  EXPECT_EQ(campo(16), QStringLiteral("Sala 2"));
  EXPECT_EQ(campo(100), QStringLiteral("15000"));
}

TEST_F(ComumDatabase, EachLoadReplacesTheProfile) {
  insertCompany(kolt, 3);
  insertCompany(kolt, 4);
  openCompany(3);
  comum.CarregarDadosEmpresa(kolt);
  // The table stays open and only its current row changes, which is enough for the next load.
  ASSERT_TRUE(kolt.TbCadEmpresas.Locate(QStringLiteral("CodEmpresa"), {4}));
  comum.CarregarDadosEmpresa(kolt);
  EXPECT_EQ(ExtrairCampo(1, QStringLiteral("|"), comum.DadosEmpresa), QStringLiteral("4"));
  // 98 positions have 98 separators; a load that appended to the old text would leave 196.
  EXPECT_EQ(comum.DadosEmpresa.count(QLatin1Char('|')), 98);
}

// The certificate password never enters the text that every unit reads: it is held scrambled
// until the certificate set-up hands it to the engine and clears it, and the engine signs with
// it, also a second time for the same load (the next number after a rejection).
TEST_F(ComumDatabase, CertificatePasswordStaysOutOfTheProfileAndTheEngineSignsWithIt) {
  const tarvio::testing::TestCertificates certificados(root.path());
  const QString senha = tarvio::testing::TestCertificates::password();
  insertCompany(kolt, 3);
  // Password and serial number of the generated company certificate replace the sample values, so
  // that the engine has a real certificate to sign with.
  kolt.ZConnection1.execute(
      QStringLiteral("UPDATE CadEmpresas SET SenhaCert = ?, NumSerieCert = ?"),
      {senha, certificados.empresa().serial});
  openCompany(3);
  comum.CarregarDadosEmpresa(kolt);
  EXPECT_FALSE(comum.DadosEmpresa.contains(senha)) << comum.DadosEmpresa.toStdString();
  EXPECT_EQ(ExtrairCampo(88, QStringLiteral("|"), comum.DadosEmpresa), QString());
  ASSERT_TRUE(comum.SenhaCertificado.has_value());
  // Compared as bytes, so a password merely stored in plain form would be noticed.
  EXPECT_FALSE(comum.SenhaCertificado->scrambled().contains(senha.toUtf8()));

  data::TMD_Comum md;
  nfe_engine::TMotorNFe &motor = md.MotorNFe1;
  ConfiguraGeralMotorNFe(md, comum);
  configuraCertificadoMotorNFe(motor, comum);
  // The set-up empties the held password, so the repeated set-up inside the loop has none to pass
  // on. The second signature works only if the engine keeps the password it received the first
  // time.
  EXPECT_FALSE(comum.SenhaCertificado.has_value());
  for (int vez = 1; vez <= 2; ++vez) {
    // Clearing first makes Items(0) the note that was just added, not the one signed in the round
    // before.
    motor.NotasFiscais.Clear();
    motor.NotasFiscais.Add().LerXML(tarvio::testing::sampleNFeXml());
    motor.NotasFiscais.Assinar();
    EXPECT_TRUE(motor.NotasFiscais.Items(0).XMLAssinado.contains(u"<SignatureValue>")) << vez;
    configuraCertificadoMotorNFe(motor, comum);
  }
}

// The password passes through the Windows 8-bit code page, as it did on Windows: a character
// outside it becomes "?". A KOLT database in UTF8 delivers any character.
TEST_F(ComumDatabase, CertificatePasswordInTheEightBitCodePage) {
  // The connection is closed while the database is created again with the UTF8 character set, and
  // opened once the new one is in place. The rows are then inserted anew.
  kolt.ZConnection1.Disconnect();
  testing::FixtureDatabases::create(databases.koltPath(),
                                    testing::FixtureDatabases::fixture(QStringLiteral("kolt.sql")),
                                    QStringLiteral("UTF8"));
  kolt.ZConnection1.Connect();
  insertCompany(kolt, 3);
  const std::pair<const char16_t *, const char *> senhas[] = {
      {u"s3nh@", "s3nh@"},
      {u"Ação", "Ação"},
      {u"x\u20ACy", "x\u20ACy"}, // the euro sign is in Windows-1252, not in Latin-1
      {u"a\u03A9b", "a?b"},      // not in the code page
      {u"", ""},
  };
  for (const auto &[senha, esperada] : senhas) {
    kolt.ZConnection1.execute(QStringLiteral("UPDATE CadEmpresas SET SenhaCert = ?"),
                              {QString::fromUtf16(senha)});
    // Reopened so that the load reads the password just written and not the row fetched in the
    // round before.
    openCompany(3);
    comum.CarregarDadosEmpresa(kolt);
    // A new engine in each round has no earlier password, so the bytes compared can only come from
    // this load. That matters most for the empty password, which follows four others.
    nfe_engine::TMotorNFe motor;
    configuraCertificadoMotorNFe(motor, comum);
    EXPECT_EQ(motor.Configuracoes.Certificados.Senha().bytes(), QByteArray(esperada)) << esperada;
  }
}

TEST_F(ComumDatabase, CustomisationRecordFromTheFirstRow) {
  // Only some of the columns are filled; the others stay null and must still take up their
  // positions as empty texts.
  kolt.ZConnection1.execute(
      QStringLiteral("INSERT INTO Customizacao (ExibirModulos, UsarDecimalIPI, PermEstNegativo, "
                     "VenctoFaturas, FormatoImp, AjustarNumNFAuto, GuardarXML, "
                     "FormatoLeiautePDOSVL, VendasImpCol_1, ExibirVendedor, AliqICMSOrigFCPDest, "
                     "QtdeCasasDecQTDE_PDOS, QtdeCasasDecVLUNIT_PDOS, TituloPedido, "
                     "GerarNFAposPedido) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {QStringLiteral("SIM"), QStringLiteral("NAO"), QStringLiteral("SIM"),
       QStringLiteral("30/60/90"), QStringLiteral("Matricial"), QStringLiteral("SIM"),
       QStringLiteral("NAO"), QStringLiteral("Padrão"), QStringLiteral("Código"),
       QStringLiteral("SIM"), QStringLiteral("4"), 3, 2, QStringLiteral("Pedido de Venda"),
       QStringLiteral("NAO")});
  kolt.TbCustomizacao.Open();
  // There is no search for a row here: the load takes the one the table stands on after opening,
  // and the caller opens and closes the table.
  comum.CarregarCustomizacao(kolt);
  kolt.TbCustomizacao.Close();
  // Thirty positions with 29 separators: unlike the long company profile, this text does not end
  // in one. The integers 3 and 2 land at positions 24 and 25.
  EXPECT_EQ(comum.DadosCustomizacao,
            QStringLiteral("SIM|NAO|SIM|30/60/90||"    // 1-5
                           "|Matricial||SIM|NAO|"      // 6-10
                           "||Padrão||Código|"         // 11-15
                           "|||SIM||"                  // 16-20
                           "4|||3|2|"                  // 21-25
                           "||Pedido de Venda||NAO")); // 26-30
}

} // namespace
} // namespace tarvio::comum
