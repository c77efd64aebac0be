/*
 * Checks the way from an INI description of boletos to a filled engine, first by calling
 * carregarBoletoIni on a fixture and on small faulty texts, then by running the command-line tool
 * as a separate process. The loader fills the caller's TMotorBoleto and returns a description
 * holding the remittance number, so the assertions look at both objects. Failures are judged by
 * their message text, which the loader throws and the tool prints on stderr with exit code 1.
 */
#include "boleto/engine/BoletoIni.h"

#include "FebrabanCheck.h"
#include "RemessaChecks.h"
#include "TempDir.h"
#include "base/Exception.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace tarvio::boleto;

namespace {

const QString kBradesco = QStringLiteral(TARVIO_FIXTURES_DIR "/boleto/bradesco.ini");

// WriteOnly truncates, so a second call with the same folder replaces the earlier boleto.ini. The
// bytes are flushed when f is destroyed on return, before the caller hands the path to a reader.
QString escrever(const QString &pasta, const QString &texto) {
  const QString caminho = pasta + QStringLiteral("/boleto.ini");
  QFile f(caminho);
  f.open(QIODevice::WriteOnly);
  f.write(texto.toUtf8());
  return caminho;
}

QString tarvioUtil() { return QStringLiteral(TARVIO_UTIL_BINARY); }

} // namespace

TEST(BoletoIni, ReadsBankBeneficiaryTitlesAndPayers) {
  TMotorBoleto motor;
  const DescricaoBoleto d = carregarBoletoIni(motor, kBradesco);
  EXPECT_EQ(d.NumeroRemessa, 1);
  EXPECT_EQ(motor.Banco.TipoCobranca(), TTipoCobranca::cobBradesco);
  EXPECT_EQ(motor.Cedente.CNPJCPF(), "11.222.333/0001-81");
  EXPECT_EQ(motor.Cedente.Conta(), "0098765");
  EXPECT_EQ(motor.DataArquivo, tarvio::base::EncodeDate(2025, 3, 10));
  // This check is fatal because the lines below index titles 1 and 2, which a shorter list would
  // not have.
  ASSERT_EQ(motor.ListadeBoletos.Count(), 3);
  const TTitulo &b = motor.ListadeBoletos[1];
  EXPECT_EQ(b.Carteira(), "09");
  EXPECT_EQ(b.NossoNumero(), "00000000003");
  EXPECT_EQ(b.ValorDocumento(), tarvio::base::Currency::fromText("80.50"));
  EXPECT_EQ(b.Vencimento(), tarvio::base::EncodeDate(2025, 4, 20));
  EXPECT_EQ(b.DiasDeProtesto(), 5);
  EXPECT_DOUBLE_EQ(b.ValorMoraJuros, 0.0533);
  EXPECT_EQ(b.Sacado.Logradouro, "Av. Paulista, 1000");
  EXPECT_EQ(motor.ListadeBoletos[2].Mensagem, (QStringList{"Primeira linha", "Segunda linha"}));
  EXPECT_EQ(motor.ListadeBoletos[2].Sacado.Pessoa, TPessoa::pJuridica);
  EXPECT_EQ(motor.ListadeBoletos[0].Sacado.NomeSacado, "José da Conceição");
}

TEST(BoletoIni, NamesTheSectionAndKeyOfWhatItCannotUse) {
  tarvio::testing::TempRoot pasta;
  // The [Titulos] text has no [Titulo] either, yet the unknown section is the error expected. The
  // nosso número text has 12 digits against a maximum of 11, and the length message follows the
  // section and key.
  struct Case {
    const char *ini, *mensagem;
  } cases[] = {
      {"[Banco]\nNumero=238\n[Titulo]\n", "[Banco] Numero: banco desconhecido: 238"},
      {"[Banco]\nNumero=237\n[Titulo]\nNossoNumero=123456789012\n",
       "[Titulo] NossoNumero: Tamanho Máximo do Nosso Número é: 11"},
      {"[Titulo]\nVencimento=31/02/2025\n", "[Titulo] Vencimento: data inválida: 31/02/2025"},
      {"[Titulo]\nAceite=talvez\n", "[Titulo] Aceite: valor desconhecido: talvez"},
      {"[Titulo]\nVencimeto=01/02/2025\n", "Campo desconhecido em [Titulo]: Vencimeto"},
      {"[Titulos]\nNumero=1\n", "Seção desconhecida: [Titulos]"},
      {"[Cedente]\nNomeCedente=X\n", "Nenhum título ([Titulo]) em "},
  };
  for (const Case &c : cases) {
    // A new engine for each text keeps a bank or title loaded by one case from reaching the next.
    TMotorBoleto motor;
    const QString caminho = escrever(pasta.path(), QString::fromUtf8(c.ini));
    try {
      carregarBoletoIni(motor, caminho);
      ADD_FAILURE() << c.ini;
    } catch (const tarvio::base::Exception &e) {
      // Only the start is compared, because the expected text for a file without titles stops at
      // "em ", before whatever names the source.
      EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.mensagem))) << e.what();
    }
  }
  TMotorBoleto motor;
  EXPECT_THROW(carregarBoletoIni(motor, pasta.path() + "/nada.ini"), tarvio::base::Exception);
}

TEST(TarvioUtilBoleto, PrintsEachTitleAndWritesTheRemittance) {
  tarvio::testing::TempRoot pasta;
  QStringList linhas;
  ASSERT_NO_FATAL_FAILURE(
      boletotest::rodarTarvioUtil("bradesco.ini", pasta.path() + "/remessas", linhas));
  ASSERT_GE(linhas.size(), 12);
  EXPECT_EQ(linhas[0], "NossoNumero: 09/00000000002-P");
  const QString barras = boletotest::valorImpresso(linhas[1]);
  EXPECT_TRUE(febraban::codigoBarrasValido(barras, 237, QDate(2025, 3, 20), 15000,
                                           "1234090000000000200987650"));
  EXPECT_EQ(linhas[2], "LinhaDigitavel: " + febraban::linhaDigitavel(barras));
  EXPECT_EQ(linhas[3], "");
  EXPECT_EQ(linhas[4], "NossoNumero: 09/00000000003-8");
  EXPECT_EQ(linhas[8], "NossoNumero: 06/98765432101-P");
  EXPECT_TRUE(linhas[11].startsWith("Remessa: " + pasta.path() + "/remessas/cb"));
  EXPECT_EQ(QFile(boletotest::valorImpresso(linhas[11])).size(),
            6 * 402); // header, three titles, one message record, trailer

  QProcess invalido;
  invalido.start(tarvioUtil(),
                 {QStringLiteral("boleto"), escrever(pasta.path(), "[Titulos]\nNumero=1\n")});
  ASSERT_TRUE(invalido.waitForFinished(30000));
  EXPECT_EQ(invalido.exitCode(), 1);
  // Qt may warn on stderr first (an unset XDG_RUNTIME_DIR); the tool's own message comes last.
  const QString erro = QString::fromUtf8(invalido.readAllStandardError());
  // The leading line break requires the message to fill the whole last line; the second form
  // covers a stderr that holds nothing else.
  EXPECT_TRUE(erro.endsWith(QStringLiteral("\nSeção desconhecida: [Titulos]\n")) ||
              erro == QStringLiteral("Seção desconhecida: [Titulos]\n"))
      << erro.toStdString();
}
