/*
 * Drives the boleto engine through its remittance files, their streamed form, the hand-off to a
 * PDF renderer and the standard instruction texts. The remittance tests share a fixture with its
 * own output folder, add titles with novoTitulo and compare file names, bytes or the error text
 * that mensagemErro gives back. The PDF tests attach a small renderer that records the settings in
 * force while it runs, so the engine's temporary changes can be told from what it restores
 * afterwards.
 */
#include "boleto/engine/TMotorBoleto.h"

#include "BoletoTestSetup.h"
#include "TempDir.h"
#include "boleto/engine/TBancoClass.h"
#include "boleto/engine/TBoletoFCClass.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

namespace {

// The constructor only names the output folder and does not create it, so the tests also cover a
// folder that is missing at the first remittance.
class TMotorBoletoTest : public BancoTest {
protected:
  TMotorBoletoTest() : BancoTest(TTipoCobranca::cobBradesco) {
    motor.DirArqRemessa = root.path() + QStringLiteral("/remessas");
  }

  // Sorted by name, so a test can compare the whole list at once. A folder that does not exist
  // gives an empty list.
  QStringList arquivosRemessa() const {
    return QDir(motor.DirArqRemessa).entryList(QDir::Files, QDir::Name);
  }
};

} // namespace

TEST_F(TMotorBoletoTest, RemittanceRefusesAnEmptyList) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  EXPECT_EQ(mensagemErro([&] { motor.GerarRemessa(1); }), "Lista de Boletos está vazia");
  EXPECT_EQ(mensagemErro([&] { motor.GerarRemessaStream(1, buffer); }),
            "Lista de Boletos está vazia");
  // Not a byte reached the stream, so the list is checked ahead of any output.
  EXPECT_TRUE(buffer.data().isEmpty());
}

TEST_F(TMotorBoletoTest, RequiredBeneficiaryDataInCheckingOrder) {
  novoTitulo(motor, "09", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  TCedente &c = motor.Cedente;
  // Each step restores the field that the step before blanked and then blanks the next one. The
  // steps therefore depend on their order and cannot be moved or run alone.
  const struct Case {
    std::function<void()> apagar;
    const char *mensagem;
  } cases[] = {
      {[&] { c.NomeCedente.clear(); }, "Nome do cedente não informado"},
      {[&] {
         c.NomeCedente = QStringLiteral("X");
         c.setConta(QString());
       },
       "Conta não informada"},
      {[&] {
         c.setConta(QStringLiteral("1"));
         c.ContaDigito.clear();
       },
       "Dígito da conta não informado"},
      {[&] {
         c.ContaDigito = QStringLiteral("1");
         c.setAgencia(QString());
       },
       "Agência não informada"},
      {[&] {
         c.setAgencia(QStringLiteral("1"));
         c.AgenciaDigito.clear();
       },
       "Dígito da agência não informado"},
  };
  for (const Case &k : cases) {
    k.apagar();
    EXPECT_EQ(mensagemErro([&] { motor.GerarRemessa(1); }), QString::fromUtf8(k.mensagem));
    // The check can also be called by itself and must give the same message as the remittance.
    EXPECT_EQ(mensagemErro([&] { motor.ChecarDadosObrigatorios(); }),
              QString::fromUtf8(k.mensagem));
  }
  EXPECT_TRUE(arquivosRemessa().isEmpty());
}

TEST_F(TMotorBoletoTest, FolderThatCannotBeCreatedIsInvalid) {
  novoTitulo(motor, "09", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  // A plain file takes the place of the parent folder, so the path below it cannot be created,
  // whatever the permissions of the user running the tests.
  QFile arquivo(root.path() + QStringLiteral("/ocupado"));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.close();
  motor.DirArqRemessa = arquivo.fileName() + QStringLiteral("/remessas");
  EXPECT_EQ(mensagemErro([&] { motor.GerarRemessa(1); }),
            QStringLiteral("Diretório inválido:\r\n") + motor.DirArqRemessa);
  // With no folder set the message is the same and ends right after its line break.
  motor.DirArqRemessa.clear();
  EXPECT_EQ(mensagemErro([&] { motor.GerarRemessa(1); }),
            QStringLiteral("Diretório inválido:\r\n"));
}

TEST_F(TMotorBoletoTest, DefaultFileNameTakesTheFirstFreeSequence) {
  novoTitulo(motor, "09", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  const QString primeiro = motor.GerarRemessa(1);
  EXPECT_EQ(primeiro, motor.DirArqRemessa + QStringLiteral("/cb100301.rem"));
  // The suffix comes from the files already in the folder, not from the argument: once 01 is
  // removed, the call with 3 returns 01 again although 02 exists.
  EXPECT_EQ(motor.GerarRemessa(2), motor.DirArqRemessa + QStringLiteral("/cb100302.rem"));
  QFile::remove(primeiro);
  EXPECT_EQ(motor.GerarRemessa(3), primeiro);

  // A name that was set is used as it stands, with its own extension and without a sequence.
  motor.NomeArqRemessa = QStringLiteral("1234A.txt");
  EXPECT_EQ(motor.GerarRemessa(4), motor.DirArqRemessa + QStringLiteral("/1234A.txt"));
  EXPECT_EQ(arquivosRemessa(), (QStringList{"1234A.txt", "cb100301.rem", "cb100302.rem"}));

  // A name that would leave the folder is refused before anything is written.
  motor.NomeArqRemessa = QStringLiteral("../fora.txt");
  EXPECT_EQ(mensagemErro([&] { motor.GerarRemessa(5); }),
            "Nome de arquivo de remessa inválido: ../fora.txt");
  // The root is where ".." would lead from the remittance folder, so this is the place a stray
  // file would appear.
  EXPECT_FALSE(QFile::exists(root.path() + QStringLiteral("/fora.txt")));
}

TEST_F(TMotorBoletoTest, SequenceOfTheDefaultNameRunsOut) {
  novoTitulo(motor, "09", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  // One digit leaves the suffixes 1 to 9. Nine remittances use them up, and the tenth must fail
  // instead of overwriting a file.
  motor.Banco.BancoClass().DigitosSequencialArquivoRemessa = 1;
  for (int i = 1; i <= 9; ++i)
    motor.GerarRemessa(i);
  EXPECT_EQ(mensagemErro([&] { motor.GerarRemessa(10); }),
            QStringLiteral("Não há nome livre para o arquivo de remessa em:\r\n") +
                motor.DirArqRemessa);
}

TEST_F(TMotorBoletoTest, FileTextEndsEveryRecordWithCrLfAndLosesItsAccents) {
  TTitulo &t = novoTitulo(motor, "09", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  const QByteArray bytes = conteudo(motor.GerarRemessa(1));
  // One title makes three records, and the last one is closed by CR LF as well.
  EXPECT_EQ(bytes.count("\r\n"), 3);
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  EXPECT_TRUE(bytes.contains("JOSE DA CONCEICAO"));
  EXPECT_TRUE(bytes.contains("COMERCIO TARVIO LTDA"));

  // Accents now have to survive, which shows the encoding of the text: Ç and Ã become the bytes C7
  // and C3, and the euro sign, which Latin-1 lacks, becomes "?".
  motor.RemoveAcentosArqRemessa = false;
  t.Sacado.NomeSacado = QStringLiteral("Conceição €");
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  // The stream call still returns the next free name, 02, because 01 is on disk from the first
  // remittance.
  EXPECT_EQ(motor.GerarRemessaStream(1, buffer), motor.DirArqRemessa + "/cb100302.rem");
  EXPECT_TRUE(buffer.data().contains("CONCEI\xc7\xc3O ?")); // single-byte text
  // Three records of 400 characters plus CR LF make 3 * 402 = 1206 bytes. The size holds only
  // while an accented character takes a single byte.
  EXPECT_EQ(buffer.data().size(), 3 * 402);
  EXPECT_EQ(arquivosRemessa(), QStringList{"cb100301.rem"}); // the stream writes no file
}

namespace {

// Writes a small file at NomeArquivo and records what the engine asked for.
class RendererDeTeste : public TBoletoFCClass {
public:
  // The settings are copied here because the engine changes them for the length of this call and
  // puts them back; a test that read them later would see only the restored values.
  void Imprimir() override {
    filtro = Filtro;
    indice = IndiceImprimirIndividual;
    semPreview = !MostrarPreview && !MostrarSetup && PrinterName.isEmpty();
    QFile f(NomeArquivo);
    if (f.open(QIODevice::WriteOnly))
      f.write("%PDF-1.4\n");
  }
  TFiltro filtro = TFiltro::fiNenhum;
  // -2 is neither a list position nor the resting value -1, so a call that never arrived would
  // show.
  int indice = -2;
  bool semPreview = false;
};

} // namespace

TEST_F(TMotorBoletoTest, PdfGoesThroughTheRenderer) {
  EXPECT_EQ(mensagemErro([&] { motor.GerarPDF(0); }), "Nenhum componente \"BoletoFC\" associado");
  RendererDeTeste pdf;
  EXPECT_EQ(mensagemErro([&] { pdf.GerarPDF(0); }), "Componente não está associado a MotorBoleto");
  motor.setBoletoFC(&pdf);
  EXPECT_EQ(mensagemErro([&] { motor.GerarPDF(0); }), "Lista de Boletos está vazia");
  novoTitulo(motor, "09", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  TTitulo &segundo = novoTitulo(motor, "09", "2", EncodeDate(2025, 4, 20), Currency::fromInt(10));
  segundo.NumeroDocumento = QStringLiteral("77-B/2");
  // Two titles take the positions 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(mensagemErro([&] { motor.GerarPDF(2); }),
            "Nenhum Título encontrado na Lista de Boletos");

  const QString pasta = root.path() + QStringLiteral("/5_Boleto");
  QDir().mkpath(pasta);
  // The final separator marks a folder, which leaves the file name to the engine.
  pdf.NomeArquivo = pasta + QLatin1Char('/');
  // Preview and printer get values that the PDF call has to suppress, so both the suppression and
  // the later restoring can be seen.
  pdf.MostrarPreview = true;
  pdf.PrinterName = QStringLiteral("impressora");
  // The title finds its own position, 1, and its file name keeps only the digits of the document
  // number: "77-B/2" gives 772.
  EXPECT_EQ(segundo.GerarPDF(), pasta + QStringLiteral("/boleto_772.pdf"));
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/boleto_772.pdf")));
  EXPECT_EQ(pdf.filtro, TFiltro::fiPDF);
  EXPECT_EQ(pdf.indice, 1);
  EXPECT_TRUE(pdf.semPreview);
  EXPECT_EQ(pdf.Filtro, TFiltro::fiNenhum); // settings come back after the call
  EXPECT_TRUE(pdf.MostrarPreview);
  EXPECT_EQ(pdf.PrinterName, "impressora");
  EXPECT_EQ(pdf.IndiceImprimirIndividual, -1);
  // The file name is the exception to the restoring: the folder given above stays completed with
  // "boleto".
  EXPECT_EQ(pdf.NomeArquivo, pasta + QStringLiteral("/boleto"));

  pdf.NomeArquivo = pasta; // an existing folder without the final separator
  EXPECT_EQ(motor.GerarPDF(0), pasta + QStringLiteral("/boleto_1234.pdf"));
  pdf.NomeArquivo = pasta + QStringLiteral("/carne.txt");
  // -1 prints the whole list, so no document number is added; the extension .txt gives way to
  // .pdf.
  EXPECT_EQ(motor.GerarPDF(-1), pasta + QStringLiteral("/carne.pdf"));
  // With the switch off, a single title keeps the plain name too.
  pdf.CalcularNomeArquivoPDFIndividual = false;
  EXPECT_EQ(motor.GerarPDF(0), pasta + QStringLiteral("/carne.pdf"));

  motor.Cedente.NomeCedente.clear();
  EXPECT_EQ(mensagemErro([&] { motor.GerarPDF(0); }), "Nome do cedente não informado");
}

TEST_F(TMotorBoletoTest, StandardMessages) {
  const TDateTime venc = EncodeDate(2025, 3, 10);
  struct Case {
    std::function<void(TTitulo &)> preparar;
    QStringList mensagens;
  } cases[] = {
      {[](TTitulo &) {}, {}},
      {[&](TTitulo &t) { t.setDataProtesto(venc + 5); },
       {"Protestar em 5 dias corridos após o vencimento"}},
      {[&](TTitulo &t) {
         t.setTipoDiasProtesto(TTipoDiasIntrucao::diUteis);
         t.setDiasDeProtesto(3);
       },
       {"Protestar no 3º dia útil após o vencimento"}},
      {[&](TTitulo &t) {
         // The reference date picks the ending: equal to the due date it reads "após o
         // vencimento", a day later it is written out as 11/03/2025, and without a date the
         // interest text ends in "pagamento ." while the fine text still says "após o vencimento".
         t.ValorMoraJuros = 1234.5;
         t.DataMoraJuros = venc;
       },
       {"Cobrar juros de R$ 1.234,50 por dia de atraso para pagamento após o vencimento."}},
      {[&](TTitulo &t) {
         t.ValorMoraJuros = 2;
         t.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
         t.DataMoraJuros = venc + 1;
       },
       {"Cobrar juros de 2,00% ao mês de atraso para pagamento a partir de 11/03/2025."}},
      {[&](TTitulo &t) {
         // The code "1", set last, yields the daily text although the enumeration says cjIsento.
         t.ValorMoraJuros = 0.25;
         t.CodigoMoraJuros = TCodigoJuros::cjIsento;
         t.setCodigoMora(QStringLiteral("1"));
       },
       {"Cobrar juros de R$ 0,25 por dia de atraso para pagamento ."}},
      {[&](TTitulo &t) {
         t.PercentualMulta = 2;
         t.DataMulta = venc + 1;
       },
       {"Cobrar multa de 2,00%  para pagamento a partir de 11/03/2025."}},
      {[&](TTitulo &t) {
         // MultaValorFixo turns the same field from a percentage into an amount in reais.
         t.PercentualMulta = 1500;
         t.MultaValorFixo = true;
       },
       {"Cobrar multa de R$1.500,00 para pagamento após o vencimento."}},
      {[&](TTitulo &t) {
         // All three instructions together fix their order: protest, interest, fine.
         t.setDataProtesto(venc + 10);
         t.ValorMoraJuros = 0.1;
         t.PercentualMulta = 2;
       },
       {"Protestar em 10 dias corridos após o vencimento",
        "Cobrar juros de R$ 0,10 por dia de atraso para pagamento .",
        "Cobrar multa de 2,00%  para pagamento após o vencimento."}},
  };
  for (const Case &c : cases) {
    // A new title for each case keeps settings from leaking into the next. The due date goes in
    // first because the protest days are counted from it.
    TTitulo &t = motor.CriarTituloNaLista();
    t.setVencimento(venc);
    c.preparar(t);
    QStringList mensagens;
    motor.AdicionarMensagensPadroes(t, mensagens);
    EXPECT_EQ(mensagens, c.mensagens);
  }
  // The last title still carries all three instructions, so an empty list here can come only from
  // the switch.
  TTitulo &t = motor.ListadeBoletos[motor.ListadeBoletos.Count() - 1];
  motor.ImprimirMensagemPadrao = false;
  QStringList nenhuma;
  motor.AdicionarMensagensPadroes(t, nenhuma);
  EXPECT_TRUE(nenhuma.isEmpty());
}

TEST(TBoletoFCClass, BankLogoIsThePngOrElseTheBmp) {
  tarvio::testing::TempRoot root;
  RendererDeTeste pdf;
  pdf.DirLogo = root.path();
  // With no PNG the BMP path is returned, even though that file does not exist either.
  EXPECT_EQ(pdf.ArquivoLogo(237), root.path() + QStringLiteral("/237.bmp"));
  QFile png(root.path() + QStringLiteral("/237.png"));
  ASSERT_TRUE(png.open(QIODevice::WriteOnly));
  png.close();
  EXPECT_EQ(pdf.ArquivoLogo(237), png.fileName());
  // The bank number is filled to three digits, 1 to "001".
  EXPECT_EQ(pdf.ArquivoLogo(1), root.path() + QStringLiteral("/001.bmp"));
}
