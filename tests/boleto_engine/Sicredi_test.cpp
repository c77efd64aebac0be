/*
 * Checks the Sicredi layout of the boleto engine: printed fields, barcodes, CNAB 400 records, and
 * names of remittance files. Two helpers rebuild the nosso número digit and the free field with a
 * separate modulo 11 routine, and the tests compare the engine with them and with literal records.
 * The fixture supplies a motor, a clock that tests can set, and a temporary output folder. File
 * names depend on that clock and on files already written, so the order of calls matters in the
 * name test. CNAB 240 must be refused for this bank.
 */
#include "boleto/engine/banks/Sicredi.h"

#include "BoletoTestSetup.h"
#include "FebrabanCheck.h"
#include "TempDir.h"
#include "base/Exception.h"
#include "boleto/engine/BankTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

namespace {

// Nosso número block (yy, generation code, five digits) with its digit over agency (4), post (2)
// and beneficiary code (5) in front of it.
QString nossoNumeroComDigito(const QString &bloco) {
  // Adjacent literals join before the first plus, so the digit covers 12340512345 followed by the
  // block. For 25200123, weights 2 to 9 from the right give 225, remainder 5, digit 6. The values
  // are those of the fixture, so a test with another agency, post or code cannot use this helper.
  return bloco + QString::number(febraban::modulo11("1234"
                                                    "05"
                                                    "12345" +
                                                    bloco));
}

// Free field: kind, "1", nosso número with digit (9), agency, post, code, "10", its own digit.
QString campoLivreSicredi(const QString &tipo, const QString &bloco) {
  const QString campo = tipo + "1" + nossoNumeroComDigito(bloco) +
                        "1234"
                        "05"
                        "12345"
                        "10";
  // The last digit covers the 24 characters before it, including the digit inside the nosso
  // número, so that one must be worked out first. Together they make the 25 digits of a free
  // field.
  return campo + QString::number(febraban::modulo11(campo));
}

class SicrediTest : public BancoTest {
protected:
  SicrediTest() : BancoTest(TTipoCobranca::cobSicred, QTime(9, 15, 0)) {
    // Five digits, as the helpers above assume; the same code also begins the names of the
    // remittance files.
    motor.Cedente.CodigoCedente = QStringLiteral("12345");
  }

  // The due date stays fixed at 20 March 2025, so the protest dates of the tests can be read as
  // distances from it.
  TTitulo &titulo(const QString &nn, Currency valor = Currency::fromInt(150)) {
    return novoTitulo(motor, "1", nn, EncodeDate(2025, 3, 20), valor);
  }

  // Every remittance of these tests is of numbered CNAB 400 records in upper case.
  QStringList remessa() {
    // Hides the base method, which it calls with remittance number 1. The checks do not end the
    // test, so callers that need a certain number of records must still assert it.
    const QStringList r = BancoTest::remessa(1);
    EXPECT_TRUE(cnab400(r));
    EXPECT_TRUE(emMaiusculas(r));
    return r;
  }
};

} // namespace

TEST_F(SicrediTest, LayoutIdentityAndPrintedFields) {
  const TBancoClass &b = motor.Banco.BancoClass();
  // Proves that the motor really chose the Sicredi class. A fatal check, as the values below mean
  // little for another class.
  ASSERT_NE(dynamic_cast<const TBancoSicredi *>(&b), nullptr);
  EXPECT_EQ(tipoCobrancaDoBanco(748), TTipoCobranca::cobSicred);
  EXPECT_EQ(b.Numero, 748);
  EXPECT_EQ(b.Digito, 10);
  EXPECT_EQ(b.Nome, "Sicredi");
  EXPECT_EQ(b.CodigosMoraAceitos, "AB0123");
  // There is no 1 in this list, and for that reason setCodigoGeracao refuses it in the error test.
  EXPECT_EQ(b.CodigosGeracaoAceitos, "023456789");
  EXPECT_EQ(b.LayoutVersaoArquivo, 81);
  EXPECT_EQ(b.LayoutVersaoLote, 40);
  TTitulo &t = titulo("123");
  EXPECT_EQ(t.LocalPagamento, "Pagável preferencialmente nas cooperativas de crédito do Sicredi");
  EXPECT_EQ(motor.Banco.MontarCampoCodigoCedente(t), "1234.05.12345");
  EXPECT_EQ(motor.Banco.MontarCampoCarteira(t), "1");
}

TEST_F(SicrediTest, NossoNumeroBlockAndDigit) {
  // The printed form is year, slash, generation code, five digits, dash and digit: 25/200123-6 is
  // year 25, code 2, number 00123, digit 6.
  struct Case {
    TResponEmissao emissao;
    const char *geracao, *nn, *impresso;
  } cases[] = {
      {TResponEmissao::tbCliEmite, "2", "123", "25/200123-6"},
      {TResponEmissao::tbCliEmite, "2", "1", "25/200001-9"},
      {TResponEmissao::tbCliEmite, "3", "42", "25/300042-0"}, // remainder below 2
      {TResponEmissao::tbCliEmite, "4", "99999", "25/499999-4"},
      // The bank numbers the title: a three-character code stands for year and generation.
      {TResponEmissao::tbBancoEmite, "254", "7", "25/400007-5"},
      {TResponEmissao::tbBancoEmite, "2", "0", ""},
  };
  for (const Case &c : cases) {
    // Set on the beneficiary before the title is built and printed. It decides whether a code such
    // as 254 is taken as year 25 with generation 4.
    motor.Cedente.ResponEmissao = c.emissao;
    TTitulo &t = titulo(QString::fromLatin1(c.nn));
    t.setCodigoGeracao(QString::fromLatin1(c.geracao));
    // When the bank numbers the titles and this one still has number 0, the field is empty, so
    // there is no digit to check.
    const QString impresso = motor.Banco.MontarCampoNossoNumero(t);
    EXPECT_EQ(impresso, c.impresso) << c.nn;
    if (!impresso.isEmpty()) {
      // Works on copies, because remove changes a string in place. 25/200123-6 becomes 252001236
      // on one side and 25200123 on the other, to which the helper adds the digit.
      EXPECT_EQ(QString(impresso).remove('/').remove('-'),
                nossoNumeroComDigito(QString(impresso).remove('/').left(8)));
    }
  }
}

TEST_F(SicrediTest, BarcodesAndDigitableLinesFollowFebraban) {
  // The kind expected in the free field follows the modality: empty counts as 1, and spaces around
  // 3 are ignored. The dates include 21 and 22 February 2025, where the due date factor goes from
  // 9999 back to 1000.
  struct Case {
    const char *modalidade, *tipo, *geracao, *nn;
    TDateTime vencimento;
    const char *valor;
  } cases[] = {{"", "1", "2", "123", EncodeDate(2025, 3, 20), "150.00"},
               {"1", "1", "2", "1", EncodeDate(2025, 2, 22), "0.01"},
               {"3", "3", "3", "42", EncodeDate(2030, 1, 31), "98765.43"},
               {" 3 ", "3", "4", "99999", EncodeDate(2025, 2, 21), "0"},
               {"1", "1", "2", "500", tarvio::base::kZeroDate, "1234567.89"}};
  for (const Case &c : cases) {
    motor.Cedente.Modalidade = QString::fromLatin1(c.modalidade);
    const Currency valor = Currency::fromText(QString::fromLatin1(c.valor));
    TTitulo &t = novoTitulo(motor, "1", QString::fromLatin1(c.nn), c.vencimento, valor);
    t.setCodigoGeracao(QString::fromLatin1(c.geracao));
    const QString barras = motor.Banco.MontarCodigoBarras(t);
    // Rebuilds the block from the inputs instead of reading it from the title, so a wrong year,
    // code or padding in the engine shows up. Code 3 and number 42 give 25300042.
    const QString bloco = "25" + QString::fromLatin1(c.geracao) +
                          QString::fromLatin1(c.nn).rightJustified(5, QLatin1Char('0'));
    const QDate vencimento = c.vencimento ? qdate(c.vencimento) : QDate();
    EXPECT_TRUE(
        febraban::codigoBarrasValido(barras, 748, vencimento, valor.raw() / 100,
                                     campoLivreSicredi(QString::fromLatin1(c.tipo), bloco)));
    EXPECT_TRUE(
        febraban::linhaDigitavelConfere(motor.Banco.MontarLinhaDigitavel(barras, t), barras));
  }
}

TEST_F(SicrediTest, NossoNumeroAndCodeErrors) {
  TTitulo &t = titulo("1");
  // Six characters but five digits: the dot is removed before the length is checked.
  EXPECT_NO_THROW(t.setNossoNumero(QStringLiteral("99.999")));
  EXPECT_EQ(mensagemErro([&] { t.setNossoNumero(QStringLiteral("123456")); }),
            "Tamanho Máximo do Nosso Número é: 5");
  // The refused number must not replace the one accepted before it.
  EXPECT_EQ(t.NossoNumero(), "99999");
  EXPECT_THROW(t.setCodigoMora(QStringLiteral("C")), tarvio::base::Exception);
  EXPECT_THROW(t.setCodigoGeracao(QStringLiteral("1")), tarvio::base::Exception);
  EXPECT_NO_THROW(t.setCodigoMora(QStringLiteral("B")));
}

TEST_F(SicrediTest, RequiredBeneficiaryData) {
  titulo("1");
  conferirDadosObrigatorios([&] { motor.GerarRemessa(1); }, DigitoAgencia::exigido);
  // No file may appear for any of the refused attempts.
  EXPECT_TRUE(QDir(root.path()).isEmpty());
}

TEST_F(SicrediTest, Cnab400FileOfSeveralTitles) {
  titulo("123");
  TTitulo &b = titulo("1", Currency::fromText("1234.56"));
  b.NumeroDocumento = QStringLiteral("1234B");
  b.PercentualMulta = 2;
  b.ValorMoraJuros = 0.05;
  // Ten days after the due date; the record carries the number of days.
  b.setDataProtesto(EncodeDate(2025, 3, 30));
  TTitulo &c = titulo("42");
  c.Sacado.Logradouro = QStringLiteral("Avenida São João");
  c.Sacado.Numero = QStringLiteral("1000");
  c.Sacado.Bairro = QStringLiteral("Consolação");
  c.Sacado.Pessoa = TPessoa::pJuridica;
  c.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  const QByteArray bytes = conteudo(motor.GerarRemessa(1));
  const QStringList r = registros(bytes);
  ASSERT_EQ(r.size(), 5);
  // 400 columns and a line break of two bytes for each record, the last one included. It also
  // shows that accented letters do not take extra bytes.
  EXPECT_EQ(bytes.size(), 5 * 402);
  EXPECT_TRUE(cnab400(r));
  // The date is written year first, unlike the day-first dates without a century in the title
  // records.
  EXPECT_EQ(r[0], "01REMESSA01COBRANCA       1234511222333000181" + QString(31, ' ') +
                      "748SICREDI        20250310        0000001" + QString(273, ' ') +
                      "2.00000001");
  EXPECT_EQ(r[4], "9174812345" + QString(384, ' ') + "000005");

  // Title a, field by field (kind A: Modalidade empty).
  const QString esperado =
      QStringLiteral("1AAA  ") + QString(10, ' ') + "AAA" + QString(28, ' ') // 1-47
      + "252001236" + QString(6, ' ') + "20250310"                           // 48-70 nosso número
      + " N B" + "    " + QString(4, ' ')                                    // 71-82
      + QString(10, '0') + "0000" + QString(12, ' ') + "01"                  // 83-110
      + "1234A     " + "200325" + "0000000015000" + QString(9, ' ')          // 111-148
      + "AN" + "010325" + "0000" + QString(13, '0')                          // 149-173
      + "000000" + QString(13, '0') + "0000" + QString(22, '0')              // 174-218
      + "10" + "00011144477735"                                              // 219-234 payer
      + QStringLiteral("JOSE DA CONCEICAO").leftJustified(40) +
      QStringLiteral("RUA DAS ACACIAS,45,CENTRO,SAO PAULO,SP").leftJustified(40) + "00000" +
      "000000" + " " + "01310100" + "00000" + QString(14, ' ') + QString(41, ' ') + "000002";
  // Compared as a whole, so a field of the wrong width shows up even when its own text is right,
  // because it shifts everything after it.
  EXPECT_EQ(r[1], esperado);

  // Title b: fine, interest per day, protest ten days after the due date, value in cents.
  EXPECT_EQ(r[2].mid(47, 9), "252000019");
  // Two decimals, so a fine of 2 % is 0200.
  EXPECT_EQ(r[2].mid(92, 4), "0200");
  EXPECT_EQ(r[2].mid(110, 10), "1234B     ");
  EXPECT_EQ(r[2].mid(126, 13), "0000000123456");
  // 06 orders the protest and 10 is the number of days from 20 to 30 March.
  EXPECT_EQ(r[2].mid(156, 4), "0610");
  EXPECT_EQ(r[2].mid(160, 13), "0000000000005");
  // Title c: accents removed from the address, company payer.
  EXPECT_EQ(r[3].mid(218, 16), "2011222333000181");
  // Street, number, district, city and state are joined with commas and cut at 40 columns. Here
  // the cut falls inside the city, which ends as SAO PAU, and the state is lost.
  EXPECT_EQ(r[3].mid(274, 40),
            QStringLiteral("AVENIDA SAO JOAO,1000,CONSOLACAO,SAO PAULO,SP").left(40));
  EXPECT_EQ(c.EspecieDoc, "A"); // the letter stays in the title for the PDF
}

// Modality 3 selects kind C. City and state leave the joined address and get columns of their own,
// and fields used by kind A must be blank even if the title has data for them.
TEST_F(SicrediTest, KindCMovesCityAndStateAndBlanksKindAFields) {
  motor.Cedente.Modalidade = QStringLiteral("3");
  // The protest date is set so that the blank columns 157-160 mean something: for kind A the same
  // title would have 0610 there.
  titulo("123").setDataProtesto(EncodeDate(2025, 3, 30));
  const QStringList r = remessa();
  ASSERT_EQ(r.size(), 3);
  const QString &d = r[1];
  struct Campo {
    // Columns are counted from one, as in a layout table, so the loop subtracts one before it cuts
    // the slice.
    int pos, largura;
    QString valor;
  } campos[] = {
      {2, 3, "C A"},
      {57, 6, " B    "},
      {63, 8, QString(8, ' ')},
      {72, 3, "N  "},
      {150, 1, " "},
      {157, 4, QString(4, ' ')},
      {193, 4, "    "},
      {197, 22, QString(22, '0')},
      {219, 2, "1 "},
      {275, 40, QStringLiteral("RUA DAS ACACIAS,45,CENTRO").leftJustified(40)},
      {335, 27, QStringLiteral("SAO PAULO").leftJustified(25) + "SP"},
      {362, 33, "00000" + QString(28, ' ')},
  };
  for (const Campo &c : campos)
    EXPECT_EQ(d.mid(c.pos - 1, c.largura), c.valor) << c.pos;
}

// Each title brings a different setting into one file, so r[1] to r[5] follow the order in which
// they are added.
TEST_F(SicrediTest, Cnab400CodesDerivedFromTheTitle) {
  TTitulo &protesto3 = titulo("1");
  protesto3.setDataProtesto(EncodeDate(2025, 3, 23));
  TTitulo &protesto2 = titulo("2");
  // Two days after the due date, one less than the shortest protest period that is written.
  protesto2.setDataProtesto(EncodeDate(2025, 3, 22));
  TTitulo &carne = titulo("3");
  carne.TipoImpressao = TTipoImpressao::tipCarne;
  carne.Parcela = 2;
  carne.TotalParcelas = 5;
  carne.CarteiraEnvio = TCarteiraEnvio::tceBanco;
  carne.TipoDesconto = TTipoDesconto::tdPercentualAteDataInformada;
  carne.setCodigoMora(QStringLiteral("B"));
  carne.Aceite = TAceiteTitulo::atSim;
  // This reference is used again after another title has been added and the file made, so the list
  // must not move its titles when it grows.
  TTitulo &outraMora = titulo("4");
  outraMora.setCodigoMora(QStringLiteral("1"));
  outraMora.TipoDesconto = TTipoDesconto::tdValorFixoAteDataInformada;
  outraMora.EspecieDoc = QStringLiteral("DR");
  TTitulo &negativado = titulo("5");
  // Sent with the same 06 as a protest, but in columns 193-196 instead of 157-160, followed by the
  // 15 days.
  negativado.setDiasDeNegativacao(15);
  const QStringList r = remessa();
  ASSERT_EQ(r.size(), 7);
  EXPECT_EQ(r[1].mid(156, 4), "0603");
  EXPECT_EQ(r[2].mid(156, 4), "0000"); // under three days no protest
  EXPECT_EQ(r[3].left(4), "1AAB");     // carnê
  EXPECT_EQ(r[3].mid(17, 2), "BB");    // percentage discount, monthly interest
  // Columns 72-78; the last four are instalment 2 of 5, written as 02 and 05.
  EXPECT_EQ(r[3].mid(71, 7), "S A0205");
  EXPECT_EQ(r[3].mid(148, 2), "AS");
  EXPECT_EQ(r[4].mid(17, 2), "AA");
  // Code 1 is accepted when it is set but has no letter of its own in the record. It is sent as A,
  // and the title then says the same as the file.
  EXPECT_EQ(outraMora.CodigoMora(), "A"); // replaced in the title as well
  EXPECT_EQ(r[4].mid(148, 1), "B");
  EXPECT_EQ(r[5].mid(192, 4), "0615");
}

TEST_F(SicrediTest, DocumentKindLetters) {
  // Unknown kinds fall back to A and case is ignored. A single letter such as B must be accepted
  // too, because generation stores the letter in the title.
  struct Case {
    const char *especie, *letra;
  } cases[] = {{"DM", "A"}, {"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"},
               {"NS", "E"}, {"RC", "G"},  {"LC", "H"}, {"ND", "I"}, {"DSI", "J"},
               {"OS", "K"}, {"XYZ", "A"}, {"B", "B"},  {"nr", "D"}};
  for (const Case &c : cases) {
    TTitulo &t = titulo("1");
    t.EspecieDoc = QString::fromLatin1(c.especie);
    EXPECT_EQ(motor.Banco.BancoClass().DefineEspecieDoc(t), c.letra) << c.especie;
  }
  // Sent twice, a title keeps its kind: the letter written back reads as itself.
  motor.ListadeBoletos.Clear();
  // The list was cleared first, since the loop left its titles in it and record 1 would belong to
  // the first of those.
  titulo("1").EspecieDoc = QStringLiteral("NP");
  EXPECT_EQ(remessa()[1].mid(148, 1), "C");
  // By now the title holds C and no longer NP. If C were treated as unknown, this second file
  // would say A.
  EXPECT_EQ(remessa()[1].mid(148, 1), "C");
}

TEST_F(SicrediTest, MessageRecordFollowsATitleWithMessageLines) {
  TTitulo &t = titulo("123");
  t.Mensagem = QStringList{"Primeira linha", "Segunda linha"};
  TTitulo &baixa = titulo("2");
  baixa.Mensagem = QStringList{"Sem efeito"};
  // A write-off, so its message line must not produce a record. The file has five records: header,
  // title, message, title, trailer.
  baixa.OcorrenciaOriginal.Tipo = TTipoOcorrencia::toRemessaBaixar;
  const QStringList r = remessa();
  ASSERT_EQ(r.size(), 5);
  // The message record repeats nosso número and document number, which tie it to the title before
  // it. Two lines fill 80 columns each, 160 stay blank, and it takes the next number in the same
  // sequence, 3.
  EXPECT_EQ(r[2], "2" + QString(11, ' ') + "252001236" +
                      QStringLiteral("PRIMEIRA LINHA").leftJustified(80) +
                      QStringLiteral("SEGUNDA LINHA").leftJustified(80) + QString(160, ' ') +
                      "1234A     " + QString(43, ' ') + "000003");
  EXPECT_EQ(r[3].left(1), "1");
  EXPECT_EQ(r[3].mid(108, 2), "02"); // write-off instruction, no message record
  EXPECT_EQ(r[4].left(5), "91748");
}

TEST_F(SicrediTest, FileNamesByMonthAndDayUpToTen) {
  titulo("1");
  // A name is the beneficiary code, one character for the month and two digits for the day.
  // October, November and December use O, N and D, so the month stays one character wide.
  struct Case {
    QDate dia;
    const char *nome;
  } cases[] = {{QDate(2025, 1, 5), "123451"
                                   "05.crm"},
               {QDate(2025, 9, 30), "123459"
                                    "30.crm"},
               {QDate(2025, 10, 1), "12345O01.crm"},
               {QDate(2025, 11, 11), "12345N11.crm"},
               {QDate(2025, 12, 24), "12345D24.crm"}};
  for (const Case &c : cases) {
    // Asking for a name writes nothing, so each date here still gets the first extension.
    relogio.set(QDateTime(c.dia, QTime(8, 0)));
    EXPECT_EQ(QFileInfo(motor.Banco.CalcularNomeArquivoRemessa()).fileName(), c.nome);
  }
  relogio.set(QDateTime(QDate(2025, 3, 10), QTime(8, 0)));
  const char *extensoes[] = {".crm", ".rm2", ".rm3", ".rm4", ".rm5",
                             ".rm6", ".rm7", ".rm8", ".rm9", ".rm0"};
  // Each call leaves a file behind, which pushes the next one to the following extension. The
  // tenth ends in 0 because only one digit is available.
  for (const char *extensao : extensoes)
    EXPECT_EQ(QFileInfo(motor.GerarRemessa(1)).fileName(), "12345310" + QString(extensao));
  // All ten names of the day are taken, so an eleventh must fail instead of overwriting a file
  // already made.
  EXPECT_EQ(mensagemErro([&] { motor.GerarRemessa(1); }),
            "Número máximo de 10 arquivos de remessa alcançado");
  motor.NomeArqRemessa = QStringLiteral("1234A.txt");
  // A name chosen by the caller goes around the daily limit and is placed in the same folder.
  EXPECT_EQ(motor.GerarRemessa(1), QDir(root.path()).filePath("1234A.txt"));
  motor.NomeArqRemessa.clear();
  motor.Cedente.CodigoCedente = QStringLiteral("../12");
  // The code becomes part of a file name, so one that contains path characters has to raise an
  // error instead of pointing to another folder. The fixed name was cleared first so that a name
  // is built from the code again.
  EXPECT_THROW(motor.Banco.CalcularNomeArquivoRemessa(), tarvio::base::Exception);
}

TEST_F(SicrediTest, Cnab240IsRefusedBeforeAnythingIsWritten) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  // A fixed name tells the test exactly which path must not exist after the refusal.
  motor.NomeArqRemessa = QStringLiteral("1234A.txt");
  titulo("1");
  const QString erro = mensagemErro([&] { motor.GerarRemessa(1); });
  EXPECT_TRUE(erro.contains("CNAB 240")) << erro.toStdString();
  EXPECT_FALSE(QFile::exists(QDir(root.path()).filePath("1234A.txt")));
}

TEST(TarvioUtilBoletoSicredi, PrintsTitlesAndWritesTheRemittance) {
  tarvio::testing::TempRoot pasta;
  QStringList linhas;
  // Runs the command line tool on a settings file, so the same rules are checked through its
  // printed lines and the file it writes.
  ASSERT_NO_FATAL_FAILURE(rodarTarvioUtil("sicredi.ini", pasta.path(), linhas));
  ASSERT_GE(linhas.size(), 12);
  EXPECT_EQ(linhas[0], "NossoNumero: 25/200123-6");
  const QString barras = valorImpresso(linhas[1]);
  // The block is the printed 25/200123-6 without its slash and digit; the helper adds the digit
  // again.
  EXPECT_TRUE(febraban::codigoBarrasValido(barras, 748, QDate(2025, 3, 20), 15000,
                                           campoLivreSicredi("1", "25200123")));
  EXPECT_EQ(linhas[2], "LinhaDigitavel: " + febraban::linhaDigitavel(barras));
  EXPECT_EQ(linhas[4], "NossoNumero: 25/200001-9");
  EXPECT_EQ(linhas[8], "NossoNumero: 25/300042-0");
  const QString caminho = valorImpresso(linhas[11]);
  EXPECT_TRUE(caminho.endsWith(".crm")) << caminho.toStdString();
  const QStringList r = registros(conteudo(caminho));
  ASSERT_EQ(r.size(), 5);
  EXPECT_EQ(r[1].mid(156, 4), "0610");
  EXPECT_EQ(r[2].mid(92, 4), "0200");
  // Name and address are neighbouring cells of 40 columns, so one slice also proves that the
  // address begins in the right place and is cut at its width.
  EXPECT_EQ(r[3].mid(234, 80),
            QStringLiteral("JOSE DA CONCEICAO").leftJustified(40) +
                QStringLiteral("AVENIDA SAO JOAO,1000,CONSOLACAO,SAO PAULO,SP").left(40));
}
