// tarvio-util boleto: checks a boleto by hand from a title description (see BoletoIni.h).
#include "UtilCommand.h"

#include "base/Exception.h"
#include "boleto/engine/BoletoIni.h"
#include "boleto/engine/TMotorBoleto.h"
#include "boleto/engine/pdf/TBoletoPDF.h"

#include <QDir>
#include <QTextStream>

namespace tarvio::util {

namespace {

// An empty pastaRemessa or arquivoPdf means that run skips that output.
struct Opcoes {
  QString ini;
  QString pastaRemessa;
  QString arquivoPdf;
};

// "++i" consumes the value of an option. An option without its value, an unknown option and a
// second file name all end in the last branch and are refused, and so is a command line without an
// INI file.
bool lerOpcoes(const QStringList &args, Opcoes &opcoes) {
  for (int i = 0; i < args.size(); ++i) {
    const QString &arg = args[i];
    const bool temValor = i + 1 < args.size();
    if (arg == QLatin1String("--remessa") && temValor)
      opcoes.pastaRemessa = QDir(args[++i]).absolutePath();
    else if (arg == QLatin1String("--pdf") && temValor)
      opcoes.arquivoPdf = QDir().absoluteFilePath(args[++i]);
    else if (!arg.startsWith(QLatin1String("--")) && opcoes.ini.isEmpty())
      opcoes.ini = arg;
    else
      return false;
  }
  return !opcoes.ini.isEmpty();
}

// The bar code is built once per title because the digitable line is derived from it. A blank line
// separates titles, with none before the first.
void imprimirTitulos(boleto::TMotorBoleto &motor, QTextStream &out) {
  for (int i = 0; i < motor.ListadeBoletos.Count(); ++i) {
    boleto::TTitulo &titulo = motor.ListadeBoletos[i];
    const QString codigoBarras = motor.Banco.MontarCodigoBarras(titulo);
    if (i > 0)
      out << "\n";
    out << "NossoNumero: " << motor.Banco.MontarCampoNossoNumero(titulo) << "\n"
        << "CodigoBarras: " << codigoBarras << "\n"
        << "LinhaDigitavel: " << motor.Banco.MontarLinhaDigitavel(codigoBarras, titulo) << "\n";
  }
}

// The titles are printed first, then the remittance and the PDF are made if asked for. A failure
// in a later step therefore leaves the earlier output in place and returns 1.
int run(const QStringList &args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  Opcoes opcoes;
  if (!lerOpcoes(args, opcoes)) {
    err << "Uso: tarvio-util boleto ARQUIVO.ini [--remessa PASTA] [--pdf ARQUIVO.pdf]\n";
    return 2;
  }
  try {
    boleto::TMotorBoleto motor;
    // Fills motor with the titles and returns the description, which is needed later for the
    // remittance number.
    const boleto::DescricaoBoleto descricao = boleto::carregarBoletoIni(motor, opcoes.ini);
    imprimirTitulos(motor, out);
    if (!opcoes.pastaRemessa.isEmpty()) {
      motor.DirArqRemessa = opcoes.pastaRemessa;
      // The path is printed only once the file is written.
      const QString remessa = motor.GerarRemessa(descricao.NumeroRemessa);
      out << "Remessa: " << remessa << "\n";
    }
    if (!opcoes.arquivoPdf.isEmpty()) {
      // Every title on one page of its own, in the one file named.
      boleto::TBoletoPDF pdf;
      pdf.NomeArquivo = opcoes.arquivoPdf;
      pdf.CalcularNomeArquivoPDFIndividual = false;
      // The engine receives the address of a local object, so GerarPDF has to run inside this
      // block.
      motor.setBoletoFC(&pdf);
      const QString arquivo = motor.GerarPDF(-1);
      out << "PDF: " << arquivo << "\n";
    }
  } catch (const base::Exception &e) {
    // Flushed first so that the results already produced appear before the error message.
    out.flush();
    err << e.message() << "\n";
    return 1;
  }
  return 0;
}

// Registers the command during static initialisation, before main runs.
const bool registered = registerCommand(
    {QStringLiteral("boleto"),
     QStringLiteral("  boleto ARQUIVO.ini [--remessa PASTA] [--pdf ARQUIVO.pdf]\n"
                    "      nosso número, código de barras e linha digitável de cada título;\n"
                    "      --remessa grava o arquivo de remessa na pasta, --pdf o PDF dos boletos"),
     &run});

} // namespace

} // namespace tarvio::util
