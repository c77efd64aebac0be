/*
 * Runs one title through two programs and compares the results for each bank layout. A Layout
 * entry feeds both sides: colunasDe turns it into the ConfigBoletos row for GerarBoletoNFe, and
 * descricao into the ini file for the utility. The stored remittance is then compared record by
 * record with the utility's file, and the stored PDF is rendered and scanned to compare its
 * barcode. Fixed data such as the payer, amount and due date is written out on both sides and must
 * be changed together.
 */
#include "boleto/GerarBoletoNFe.h"

#include "BoletoDatabaseTest.h"
#include "base/DateTime.h"
#include "base/FormatSettings.h"
#include "platform/Clock.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

// The boleto of a sale against the one support staff get from "tarvio-util boleto" for the same
// title: the stored remittance must be that file, and the barcode of the stored PDF, read back
// by poppler and zbar, the title's barcode.
namespace tarvio::boleto::teste {
namespace {

// One bank layout: its ConfigBoletos NUMBANCO and LAYOUT, the bank and format the utility's
// description names, and the beneficiary and wallet both read.
struct Layout {
  // The bank and layout occur twice because the row and the utility spell them differently:
  // "001-9" with "400" in the row is "001" with "c400" for the utility.
  const char *nome, *numBanco, *layout, *banco, *layoutBanco, *formato;
  const char *agencia, *digitoAgencia, *conta, *digitoConta, *codigoCedente, *convenio, *modalidade,
      *carteira, *nossoNumero;
};

// Entries are positional, so a new field in Layout needs a value in each of them at the same
// place. The first value also becomes the test's name.
const Layout kLayouts[] = {
    {"Itau400", "341", "400", "341", "", "c400", "1234", "", "98765", "4", "", "", "", "109",
     "12345"},
    {"Itau240", "341", "240", "341", "", "c240", "1234", "", "98765", "4", "", "", "", "109",
     "12345"},
    {"CaixaSIGCB", "104", "SIGCB", "104", "SIGCB", "c240", "1234", "", "98765", "4", "654321", "",
     "", "RG", "6"},
    {"BancoDoBrasil400", "001-9", "400", "001", "", "c400", "1234", "5", "98765", "4", "", "123456",
     "019", "17", "1"},
    {"BancoDoBrasil240", "001-9", "240", "001", "", "c240", "1234", "5", "98765", "4", "", "123456",
     "019", "17", "1"},
    {"CaixaSICOB", "104", "SICOB", "104", "SICOB", "c400", "1234", "", "12345678", "9",
     "87012345678", "123456", "", "CR", "123"},
    {"Sicoob400", "756", "400", "756", "", "c400", "1234", "5", "98765", "4", "4567890", "123456",
     "01", "1", "1"},
    {"Sicoob240", "756", "240", "756", "", "c240", "1234", "5", "98765", "4", "4567890", "123456",
     "01", "1", "1"},
    {"Sicredi", "748", "400", "748", "", "c400", "1234", "5", "98765", "4", "12345", "", "1", "1",
     "123"},
    {"Santander400", "033", "400", "033", "", "c400", "1234", "5", "13000123", "4", "1234567", "",
     "101", "101", "123"},
    {"Santander240", "033", "240", "033", "", "c240", "1234", "5", "13000123", "4", "1234567", "",
     "101", "101", "123"},
    {"Bradesco", "237", "400", "237", "", "c400", "1234", "5", "98765", "4", "4567890", "", "",
     "09", "2"},
};

// These columns replace or extend the fixture's default row; ACEITE, CEDENTE and CPF_CNPJ keep
// their defaults. NOSSONUMEROFIM is raised because the default end of 1000 lies below numbers such
// as 12345.
Colunas colunasDe(const Layout &l) {
  const auto t = [](const char *v) { return QString::fromLatin1(v); };
  return {{"NUMBANCO", t(l.numBanco)},
          {"LAYOUT", t(l.layout)},
          {"AGENCIA", t(l.agencia)},
          {"DIGITOAG", t(l.digitoAgencia)},
          {"CONTACORRENTE", t(l.conta)},
          {"DIGITOCC", t(l.digitoConta)},
          {"CODIGOCEDENTE", t(l.codigoCedente)},
          {"CONVENIO", t(l.convenio)},
          {"MODALIDADE", t(l.modalidade)},
          {"CARTEIRA", t(l.carteira)},
          {"NOSSONUMEROPROXIMO", t(l.nossoNumero)},
          {"NOSSONUMEROFIM", QStringLiteral("999999999")},
          {"INSTRUCOESMULTAATRASO", QStringLiteral("MULTA E JUROS APOS O VENCIMENTO")},
          {"ALIQUOTAMULTAATRASO", 2.0},
          {"DIASPROTESTO", 5}};
}

// GoogleTest finds this by the argument's namespace and prints the layout's name in messages
// instead of the bytes of the struct.
void PrintTo(const Layout &l, std::ostream *os) { *os << l.nome; }

// What a program wrote on its standard output; its error output goes to erro when given.
QString executar(const QString &programa, const QStringList &argumentos, int *saida = nullptr,
                 QString *erro = nullptr) {
  // The arguments go to the program as a list without a shell, so paths with spaces need no
  // quoting.
  QProcess processo;
  processo.start(programa, argumentos);
  // A program that cannot start or runs longer than 60 seconds gives an empty string, and saida
  // and erro keep the caller's values.
  if (!processo.waitForFinished(60000))
    return QString();
  if (saida)
    *saida = processo.exitCode();
  if (erro)
    *erro = QString::fromUtf8(processo.readAllStandardError());
  return QString::fromUtf8(processo.readAllStandardOutput());
}

// The strip of the page that holds the barcode, with its quiet zones, as zbar reads it.
QString codigoDeBarras(const QString &pdf) {
  // The image is written next to the PDF, and pdftoppm adds ".png" to this name; with -singlefile
  // it adds no page number.
  const QString imagem = pdf + QStringLiteral("-faixa");
  // The offsets and sizes are pixels at 300 dpi: 1500 wide is 5 inches, and 2359 down is about 200
  // mm. Another resolution or a moved barcode needs new numbers.
  executar(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
            QStringLiteral("-png"), QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"),
            QStringLiteral("2359"), QStringLiteral("-W"), QStringLiteral("1500"),
            QStringLiteral("-H"), QStringLiteral("313"), pdf, imagem});
  // All symbologies are switched off before Interleaved 2 of 5 is switched on, so nothing else on
  // the strip can be reported. With --raw the digits come without a type prefix, and trimming
  // removes the line end.
  return executar(QStringLiteral("zbarimg"),
                  {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                   QStringLiteral("-Si25.enable"), imagem + QStringLiteral(".png")})
      .trimmed();
}

// The title as support staff would describe it: the ConfigBoletos row, the company profile and
// the CRM customer of the fixture.
QString descricao(const Layout &l, const QString &hoje) {
  QStringList linhas;
  // A key without a value is left out, so one list of calls serves layouts that lack an agency
  // digit, agreement or wallet variation. The order of calls matters, as a key belongs to the
  // section last opened.
  const auto chave = [&](const char *nome, const QString &valor) {
    if (!valor.isEmpty())
      linhas << QString::fromLatin1(nome) + QLatin1Char('=') + valor;
  };
  const auto t = [](const char *v) { return QString::fromLatin1(v); };
  linhas << QStringLiteral("[Banco]");
  chave("Numero", t(l.banco));
  chave("Layout", t(l.layoutBanco));
  linhas << QStringLiteral("[Remessa]");
  chave("LayoutRemessa", t(l.formato));
  // Fixed here, not taken from the row, whose NUMREMESSA starts at 5.
  chave("NumeroRemessa", QStringLiteral("1"));
  linhas << QStringLiteral("[Cedente]");
  chave("TipoInscricao", QStringLiteral("pJuridica"));
  // Documents and postal codes are given as bare digits, while the profile and the customer row
  // hold the CNPJ and CPF with punctuation.
  chave("CNPJCPF", QStringLiteral("11222333000181"));
  chave("NomeCedente", QStringLiteral("COMERCIO TARVIO LTDA"));
  chave("Agencia", t(l.agencia));
  chave("AgenciaDigito", t(l.digitoAgencia));
  chave("Conta", t(l.conta));
  chave("ContaDigito", t(l.digitoConta));
  chave("CodigoCedente", t(l.codigoCedente));
  chave("Convenio", t(l.convenio));
  chave("Modalidade", t(l.modalidade));
  chave("Logradouro", QStringLiteral("RUA DO COMERCIO"));
  chave("NumeroRes", QStringLiteral("10"));
  chave("Bairro", QStringLiteral("CENTRO"));
  chave("Cidade", QStringLiteral("SAO PAULO"));
  chave("UF", QStringLiteral("SP"));
  chave("CEP", QStringLiteral("01001000"));
  chave("Telefone", QStringLiteral("(11) 33334444"));
  linhas << QStringLiteral("[Titulo]");
  chave("LocalPagamento", QStringLiteral("PAGAR EM QUALQUER BANCO ATÉ O VENCIMENTO"));
  chave("Carteira", t(l.carteira));
  // The same number stands in the row as NOSSONUMEROPROXIMO, so both programs must give the title
  // this number.
  chave("NossoNumero", t(l.nossoNumero));
  chave("NumeroDocumento", QStringLiteral("987A"));
  chave("EspecieDoc", QStringLiteral("DM"));
  chave("Aceite", QStringLiteral("atSim"));
  chave("Vencimento", QStringLiteral("01/04/2031"));
  chave("ValorDocumento", QStringLiteral("200,00"));
  chave("DataDocumento", hoje);
  chave("DataProcessamento", hoje);
  // 2 % a month on 200,00 as interest per day, the fine from the day after, protest in 5 days.
  chave("ValorMoraJuros", QString::number(2.0 * 200 / 100 / 30, 'g', 17));
  chave("PercentualMulta", QStringLiteral("2"));
  chave("DataMulta", QStringLiteral("02/04/2031"));
  // Five days after the due date, matching DIASPROTESTO in colunasDe.
  chave("DataProtesto", QStringLiteral("06/04/2031"));
  linhas << QStringLiteral("[Sacado]");
  chave("Pessoa", QStringLiteral("pFisica"));
  chave("NomeSacado", QStringLiteral("JOSE DA SILVA"));
  chave("CNPJCPF", QStringLiteral("11144477735"));
  chave("Logradouro", QStringLiteral("RUA A"));
  chave("Numero", QStringLiteral("1"));
  chave("Bairro", QStringLiteral("CENTRO"));
  chave("Cidade", QStringLiteral("SAO PAULO"));
  chave("UF", QStringLiteral("SP"));
  chave("CEP", QStringLiteral("01310100"));
  return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The CNAB 240 file header carries the time the file was written (positions 152-157), which two
// programs cannot share; every other byte must be the same.
QByteArray semHoraDeGeracao(QByteArray remessa, const char *formato) {
  // Position 152 counted from one is offset 151. The six replacement letters keep the record's
  // length, and a shorter file is left alone so that the comparison shows it as it is. The
  // argument is a copy, so the caller's bytes stay unchanged.
  if (qstrcmp(formato, "c240") == 0 && remessa.size() >= 157)
    remessa.replace(151, 6, "hhmmss");
  return remessa;
}

// Each layout gets a fresh fixture, so the counters and stored files of one bank cannot reach the
// next.
class BoletoIgualAoUtilitario : public BoletoDatabaseTest,
                                public ::testing::WithParamInterface<Layout> {};

TEST_P(BoletoIgualAoUtilitario, StoresTheUtilitysRemittanceAndAReadableBarcode) {
  const QString util = QStringLiteral(TARVIO_UTIL_BINARY);
  // The path is compiled in by the build; checking it first gives a clear message instead of an
  // empty output later.
  ASSERT_TRUE(QFileInfo(util).isExecutable()) << util.toStdString();
  const Layout &l = GetParam();
  inserirConfig(1, colunasDe(l));
  abrirConfig(1);
  ParcelaNFe entrada;
  // Number, due date and amount repeat what descricao writes: 987A, 01/04/2031 and 200,00.
  entrada.parcela = {QStringLiteral("987A"), base::EncodeDate(2031, 4, 1),
                     base::Currency::fromInt(200)};
  entrada.numeroVendaKolt = 41;
  // The sale and the customer are the rows inserted by the fixture's constructor.
  entrada.numeroVendaCrm = 500;
  entrada.codClienteCrm = 77;
  GerarBoletoNFe(ambiente, entrada);
  // Failures reach the callback of ambiente, so its messages are shown before any missing file is
  // reported.
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QByteArray remessa = arquivoGravado("VendasArqTXTBoleto", QStringLiteral("987A"));
  const QByteArray pdf = arquivoGravado("VendasArqPDFBoleto", QStringLiteral("987A"));
  ASSERT_FALSE(remessa.isEmpty());
  ASSERT_TRUE(pdf.startsWith("%PDF"));

  // The utility is told the date in its description, in the same day-first form as the due date.
  const QString hoje =
      base::FormatDateTime(QStringLiteral("dd/mm/yyyy"), platform::processClock().Date());
  const QString ini = root.path() + QStringLiteral("/titulo.ini");
  const QString pasta = root.path() + QStringLiteral("/utilitario");
  QDir().mkpath(pasta);
  QFile arquivoIni(ini);
  ASSERT_TRUE(arquivoIni.open(QIODevice::WriteOnly));
  arquivoIni.write(descricao(l, hoje).toUtf8());
  // Closing writes out the buffered text before the other process opens the file.
  arquivoIni.close();
  // Stays -1 if the utility does not finish, which fails the check for exit code 0.
  int saida = -1;
  QString erro;
  const QStringList impresso =
      executar(util, {QStringLiteral("boleto"), ini, QStringLiteral("--remessa"), pasta}, &saida,
               &erro)
          .split(QLatin1Char('\n'));
  ASSERT_EQ(saida, 0) << erro.toStdString();
  // Finds the first line of the form "label: value" and returns what follows the colon and space,
  // or an empty string if the label is absent.
  const auto valor = [&](const QString &rotulo) {
    for (const QString &linha : impresso)
      if (linha.startsWith(rotulo + QStringLiteral(": ")))
        return linha.mid(rotulo.size() + 2);
    return QString();
  };
  // The utility chooses the file name inside pasta, so the path is taken from its output.
  QFile doUtilitario(valor(QStringLiteral("Remessa")));
  ASSERT_TRUE(doUtilitario.open(QIODevice::ReadOnly)) << impresso.join('\n').toStdString();
  const QByteArray esperada = doUtilitario.readAll();

  // Splitting at LF leaves any CR at the end of a record, so the line endings are compared too.
  const QList<QByteArray> nossa = semHoraDeGeracao(remessa, l.formato).split('\n');
  const QList<QByteArray> dele = semHoraDeGeracao(esperada, l.formato).split('\n');
  // Must stop the test on a difference, since the loop indexes both lists with one counter.
  ASSERT_EQ(nossa.size(), dele.size());
  for (int i = 0; i < nossa.size(); ++i)
    EXPECT_EQ(nossa[i].toStdString(), dele[i].toStdString()) << "record " << i;

  const QString pdfGravado = root.path() + QStringLiteral("/gravado.pdf");
  QFile saidaPdf(pdfGravado);
  ASSERT_TRUE(saidaPdf.open(QIODevice::WriteOnly));
  saidaPdf.write(pdf);
  // The file has to be complete on disk before pdftoppm reads it.
  saidaPdf.close();
  EXPECT_EQ(codigoDeBarras(pdfGravado).toStdString(),
            valor(QStringLiteral("CodigoBarras")).toStdString());
  // A boleto barcode has 44 digits. This also catches the case where both sides are empty and
  // therefore equal.
  EXPECT_EQ(valor(QStringLiteral("CodigoBarras")).size(), 44);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique,
// which limits what nome may hold.
INSTANTIATE_TEST_SUITE_P(Bancos, BoletoIgualAoUtilitario, ::testing::ValuesIn(kLayouts),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
} // namespace tarvio::boleto::teste
