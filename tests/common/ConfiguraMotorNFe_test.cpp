/*
 * Checks how a company profile, a record of values separated by bars, ends up as settings of the
 * NF-e engine. The fixture builds a profile from named columns, puts it in Comum and runs
 * ConfiguraGeralMotorNFe on a data module, after which the tests read the engine's configuration.
 * Engine state lives on between calls within a test, so a test that must tell a value set from a
 * value kept first writes a different one. The last test works without the fixture and passes a
 * certificate's serial number and password to an engine of its own.
 */
#include "common/ConfiguraMotorNFe.h"

#include "TempDir.h"
#include "base/Exception.h"
#include "common/Comum.h"
#include "common/PositionalRecords.h"
#include "data/ModuloDados_Comum.h"
#include "platform/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <gtest/gtest.h>

namespace tarvio::comum {
namespace {

using nfe_engine::TnfTipoAmbiente;
using nfe_engine::TSSLType;

using Colunas = QHash<QString, QString>;

// A company profile in the form the profile builder makes: the short one (95 positions, open
// end) of an ERP table without the retry columns, or the long one with them.
QString perfilCurto(const Colunas &colunas) {
  // A column missing from the hash reads as empty text but still takes up its position, so a test
  // names just the columns it is about.
  return buildRecord(
      {companyProfileLayout()}, [&](const QString &coluna) { return colunas.value(coluna); },
      RecordEnd::Open);
}

QString perfilLongo(const Colunas &colunas) {
  // The order of the layouts puts the retry columns right after position 95, at 96 to 98.
  return buildRecord(
      {companyProfileLayout(), retrySettingsLayout()},
      [&](const QString &coluna) { return colunas.value(coluna); }, RecordEnd::ClosingSeparator);
}

class ConfiguraMotorNFeTest : public ::testing::Test {
protected:
  // Replaces the whole profile with a long one: a column set by an earlier call and not named
  // again becomes empty.
  void configurar(const Colunas &colunas) {
    comum.DadosEmpresa = perfilLongo(colunas);
    ConfiguraGeralMotorNFe(md, comum);
  }

  // A reference into the data module, so what a test writes through it before configurar is the
  // earlier state that the set-up meets.
  nfe_engine::TConfiguracoes &cfg() { return md.MotorNFe1.Configuracoes; }

  testing::TempRoot root;
  data::TMD_Comum md;
  Comum comum;
};

TEST_F(ConfiguraMotorNFeTest, FixedFoldersLibraryAndLayout) {
  // Two notes and three settings opposite to the expected ones go in first, so the checks below
  // prove that the set-up empties the list and overwrites the settings.
  md.MotorNFe1.NotasFiscais.Add();
  md.MotorNFe1.NotasFiscais.Add();
  cfg().Geral.RetirarAcentos = false;
  cfg().Geral.ModeloDF = nfe_engine::TpcnModeloDF::moNFCe;
  cfg().Geral.VersaoDF = nfe_engine::TpcnVersaoDF::ve310;

  configurar({{"UF", "PR"}});

  // The folder is created on disk under the root, while the settings keep the path in its Windows
  // form.
  EXPECT_TRUE(QFileInfo(root.path() + "/C/Kolt80/Tarvio/XML").isDir());
  EXPECT_EQ(comum.CaminhoArquivo, QStringLiteral("C:\\Kolt80\\Tarvio\\XML"));
  for (const QString *pasta : {&cfg().Arquivos.DownloadDFe.PathDownload, &cfg().Arquivos.PathNFe,
                               &cfg().Arquivos.PathSalvar})
    EXPECT_EQ(*pasta, QStringLiteral("C:\\Kolt80\\Tarvio\\XML"));
  EXPECT_EQ(cfg().Arquivos.PathSchemas, QStringLiteral("C:\\Kolt80\\Schemas\\V400"));
  EXPECT_EQ(md.MotorNFe1.NotasFiscais.Count(), 0);
  EXPECT_TRUE(cfg().Arquivos.Salvar);
  // The data module creates its engine with OpenSSL for these; the set-up moves it to the Windows
  // libraries. Only the XML signing stays with libxml2.
  EXPECT_EQ(cfg().Geral.SSLLib(), nfe_engine::TSSLLib::libWinCrypt);
  EXPECT_EQ(cfg().Geral.SSLCryptLib(), nfe_engine::TSSLCryptLib::cryWinCrypt);
  EXPECT_EQ(cfg().Geral.SSLHttpLib(), nfe_engine::TSSLHttpLib::httpWinHttp);
  EXPECT_EQ(cfg().Geral.SSLXmlSignLib(), nfe_engine::TSSLXmlSignLib::xsLibXml2);
  EXPECT_EQ(cfg().Geral.ModeloDF, nfe_engine::TpcnModeloDF::moNFe);
  EXPECT_TRUE(cfg().Geral.RetirarAcentos);
  EXPECT_EQ(cfg().Geral.VersaoDF, nfe_engine::TpcnVersaoDF::ve400);
  EXPECT_EQ(cfg().WebServices.UF, QStringLiteral("PR"));
}

// The system's store, transport and signing library chosen above exist in this build: the
// engine passes them on to its security service without raising.
TEST_F(ConfiguraMotorNFeTest, ChosenLibraryReachesTheSecurityService) {
  configurar({{"SegurancaSSL", "5"}});
  // An assertion that ends the test, because the service's values mean nothing if applying them
  // raised.
  ASSERT_NO_THROW(md.MotorNFe1.AplicarConfiguracoesSSL());
  EXPECT_EQ(md.MotorNFe1.SSL.SSLLib(), nfe_engine::TSSLLib::libWinCrypt);
  EXPECT_EQ(md.MotorNFe1.SSL.SSLType, TSSLType::LT_TLSv1_2);
}

// Only the first character of AmbienteNFe counts: 1 selects production and 2 homologation. Any
// other start, even the space in " 1" or the word "Produção", leaves the environment as it was.
TEST_F(ConfiguraMotorNFeTest, EnvironmentFollowsTheFirstCharacterOrStays) {
  struct Caso {
    TnfTipoAmbiente anterior;
    const char16_t *ambienteNFe;
    TnfTipoAmbiente esperado;
  };
  constexpr auto producao = TnfTipoAmbiente::taProducao;
  constexpr auto homologacao = TnfTipoAmbiente::taHomologacao;
  const Caso casos[] = {
      {homologacao, u"1 - Produção", producao},
      {producao, u"2", homologacao},
      {producao, u"2 - Homologação", homologacao},
      {producao, u"", producao},
      {homologacao, u"", homologacao},
      {producao, u"3", producao},
      {homologacao, u"Produção", homologacao},
      {homologacao, u" 1", homologacao},
  };
  for (const Caso &c : casos) {
    // Set for each case, since unrecognised text would otherwise show what the case before it
    // left.
    cfg().WebServices.Ambiente = c.anterior;
    configurar({{"AmbienteNFe", QString::fromUtf16(c.ambienteNFe)}});
    EXPECT_EQ(cfg().WebServices.Ambiente, c.esperado)
        << QString::fromUtf16(c.ambienteNFe).toStdString();
  }
}

// With the column empty the set-up changes nothing, so this shows the value that the data module
// starts with.
TEST_F(ConfiguraMotorNFeTest, EnvironmentStartsInHomologation) {
  configurar({});
  EXPECT_EQ(cfg().WebServices.Ambiente, TnfTipoAmbiente::taHomologacao);
}

// Unlike the environment, the SSL type is not kept when the text is unreadable: without a leading
// digit it becomes LT_SSLv3. So "5 - TLSv1_2" gives TLS 1.2, while " 5" and "-1" start with
// another character and give LT_SSLv3.
TEST_F(ConfiguraMotorNFeTest, SslTypeIsTheIndexOfTheFirstDigit) {
  const std::pair<const char *, TSSLType> casos[] = {
      {"5", TSSLType::LT_TLSv1_2},
      {"5 - TLSv1_2", TSSLType::LT_TLSv1_2},
      {"", TSSLType::LT_SSLv3},
      {"A", TSSLType::LT_SSLv3},
      {" 5", TSSLType::LT_SSLv3},
      {"-1", TSSLType::LT_SSLv3},
      {"0", TSSLType::LT_all},
      {"1", TSSLType::LT_SSLv2},
      {"3", TSSLType::LT_TLSv1},
      {"4", TSSLType::LT_TLSv1_1},
      {"6", TSSLType::LT_TLSv1_3},
      {"7", TSSLType::LT_SSHv2},
      // No entry in the list: what the transport allows for a value outside it.
      {"8", TSSLType::LT_all},
      {"9", TSSLType::LT_all},
  };
  for (const auto &[seguranca, esperado] : casos) {
    // Starting from TLS 1.2 shows that LT_SSLv3 and LT_all are really assigned.
    md.MotorNFe1.SSL.SSLType = TSSLType::LT_TLSv1_2;
    configurar({{"SegurancaSSL", QString::fromLatin1(seguranca)}});
    EXPECT_EQ(md.MotorNFe1.SSL.SSLType, esperado) << seguranca;
  }
}

TEST_F(ConfiguraMotorNFeTest, ShortProfileGivesTheRetryDefaults) {
  // Values away from the defaults, so that 1000, 5 and 5000 below can only come from the set-up.
  cfg().WebServices.setIntervaloTentativas(3000);
  cfg().WebServices.setTentativas(9);
  cfg().WebServices.setTimeOut(30000);
  // The short form has no 96 to 98 however its values look, so a value that would be read as a
  // retry setting in the long form sits at 95 here.
  comum.DadosEmpresa = perfilCurto({{"UF", "SC"}, {"TMFRazaoSocialDanfe", "2000"}});
  // 94 separators with an open end make 95 positions, so nothing can be read at 96.
  ASSERT_EQ(comum.DadosEmpresa.count(QLatin1Char('|')), 94);

  // Called directly, because configurar would replace the short profile with a long one.
  ConfiguraGeralMotorNFe(md, comum);

  EXPECT_EQ(cfg().WebServices.IntervaloTentativas(), 1000);
  EXPECT_EQ(cfg().WebServices.Tentativas(), 5);
  EXPECT_EQ(cfg().WebServices.TimeOut(), 5000);
  EXPECT_EQ(cfg().WebServices.UF, QStringLiteral("SC"));
}

// Each setting falls back on its own default when its text is empty or not a whole number: "3,5"
// gives 5 attempts and "15.000" gives 5000, not 15000. Small valid values such as 1 and 100 are
// taken as they are.
TEST_F(ConfiguraMotorNFeTest, RetrySettingsFromTheLongProfile) {
  struct Caso {
    const char *intervalo, *tentativas, *timeOut;
    int intervaloEsperado, tentativasEsperadas, timeOutEsperado;
  };
  const Caso casos[] = {
      {"2000", "3", "15000", 2000, 3, 15000},
      {"", "", "", 1000, 5, 5000},
      {"dois", "3,5", "15.000", 1000, 5, 5000},
      {"1500", "1", "100", 1500, 1, 100},
  };
  for (const Caso &c : casos) {
    configurar({{"IntervaloTentativas", c.intervalo},
                {"Tentativas", c.tentativas},
                {"TimeOut", c.timeOut}});
    EXPECT_EQ(cfg().WebServices.IntervaloTentativas(), c.intervaloEsperado) << c.intervalo;
    EXPECT_EQ(cfg().WebServices.Tentativas(), c.tentativasEsperadas) << c.tentativas;
    EXPECT_EQ(cfg().WebServices.TimeOut(), c.timeOutEsperado) << c.timeOut;
  }
}

TEST_F(ConfiguraMotorNFeTest, OutputFolderThatCannotBeCreatedRaises) {
  // A plain file named Tarvio stands where a folder is needed, so the XML folder beneath it cannot
  // be made.
  QDir().mkpath(root.path() + "/C/Kolt80");
  QFile bloqueio(root.path() + "/C/Kolt80/Tarvio");
  ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
  bloqueio.close();
  comum.CaminhoArquivo = QStringLiteral("anterior");

  EXPECT_THROW(configurar({}), base::Exception);
  // The old path survives, which means that the folder must be created before Comum is given the
  // new one.
  EXPECT_EQ(comum.CaminhoArquivo, QStringLiteral("anterior"));
}

// The password is handed to the engine once per load and cleared from Comum; a second set-up of
// the same load (the next number after a rejection) keeps the engine's, and the next load hands
// its own, an empty one too.
TEST(ConfiguraCertificadoMotorNFe, HandsTheHeldPasswordOnceAndClearsIt) {
  nfe_engine::TMotorNFe motor;
  Comum comum;
  // The serial number reaches the engine without its spaces and in capitals: "1a 2b 3c" becomes
  // 1A2B3C.
  comum.DadosEmpresa = perfilLongo({{"NumSerieCert", "1a 2b 3c"}});
  comum.SenhaCertificado.emplace().assign(QStringLiteral("Ação-1"));

  configuraCertificadoMotorNFe(motor, comum);
  EXPECT_FALSE(comum.SenhaCertificado.has_value());
  EXPECT_EQ(motor.Configuracoes.Certificados.Senha().bytes(), QByteArray("Ação-1"));
  EXPECT_EQ(motor.Configuracoes.Certificados.NumeroSerie(), QStringLiteral("1A2B3C"));
  // The revision tells a password handed again from one left alone: it must not move in the second
  // set-up and must grow by one in the third.
  const int revisao = motor.Configuracoes.Certificados.RevisaoSenha();

  configuraCertificadoMotorNFe(motor, comum);
  EXPECT_EQ(motor.Configuracoes.Certificados.Senha().bytes(), QByteArray("Ação-1"));
  EXPECT_EQ(motor.Configuracoes.Certificados.RevisaoSenha(), revisao);

  // A held but empty password differs from none held: it replaces the engine's password, whereas
  // no value leaves that in place.
  comum.SenhaCertificado.emplace().assign(QString());
  configuraCertificadoMotorNFe(motor, comum);
  EXPECT_EQ(motor.Configuracoes.Certificados.Senha().bytes(), QByteArray());
  EXPECT_EQ(motor.Configuracoes.Certificados.RevisaoSenha(), revisao + 1);
}

} // namespace
} // namespace tarvio::comum
