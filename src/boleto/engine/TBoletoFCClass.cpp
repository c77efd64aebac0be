/*
 * Produces a PDF by preparing the renderer's public print settings and handing over to its
 * Imprimir. GerarPDF settles the output path, switches the settings to PDF without preview or
 * setup, lets Imprimir draw from them, and puts them back whether or not it throws. The overload
 * with an index wraps that same path, swapping IndiceImprimirIndividual around it. An engine must
 * be linked first, because the titles come from its list.
 */
#include "boleto/engine/TBoletoFCClass.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/TMotorBoleto.h"
#include "platform/DataRoot.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tarvio::boleto {

namespace {

QString pastaDoExecutavel() { return QCoreApplication::applicationDirPath(); }

bool terminaEmSeparador(const QString &path) {
  return path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'));
}

} // namespace

// The engine's pointer is cleared only while it still leads here; an engine that has since been
// given another renderer keeps that one.
TBoletoFCClass::~TBoletoFCClass() {
  if (MotorBoleto != nullptr && MotorBoleto->BoletoFC() == this)
    MotorBoleto->setBoletoFC(nullptr);
}

QString TBoletoFCClass::ArquivoLogo(int numeroBanco) const {
  const QString pasta = DirLogo.isEmpty()
                            ? platform::joinPath(pastaDoExecutavel(), QStringLiteral("Logos"))
                            : platform::mapPath(DirLogo);
  const QString base = platform::joinPath(pasta, zeroFill(numeroBanco, 3));
  // Bank 1 gives "001.png" in the logo folder. The ".bmp" path is returned without a check that it
  // exists.
  const QString png = base + QStringLiteral(".png");
  return QFileInfo::exists(png) ? png : base + QStringLiteral(".bmp");
}

// NomeArquivo itself when it names a file; a folder (or nothing) gets the name "boleto".
QString TBoletoFCClass::resolverNomeBase() const {
  if (NomeArquivo.isEmpty())
    return platform::joinPath(pastaDoExecutavel(), QStringLiteral("boleto"));
  const QString mapeado = platform::mapPath(NomeArquivo);
  // The separator is looked for in the name as given, so a folder that does not exist yet is still
  // recognised by its trailing slash.
  if (terminaEmSeparador(NomeArquivo) || QFileInfo(mapeado).isDir())
    return platform::joinPath(mapeado, QStringLiteral("boleto"));
  return mapeado;
}

QString TBoletoFCClass::caminhoPDF(const QString &nomeBase) const {
  const QFileInfo info(nomeBase);
  const QString semExtensao = platform::joinPath(info.path(), info.completeBaseName());
  // With one title selected, its document number tells the files apart: base "boleto" and number
  // "123/4" give "boleto_1234.pdf". GerarPDF has already checked the index against the list, so
  // the access below is in range.
  if (CalcularNomeArquivoPDFIndividual && IndiceImprimirIndividual >= 0) {
    const TTitulo &titulo = MotorBoleto->ListadeBoletos[IndiceImprimirIndividual];
    return semExtensao + QLatin1Char('_') + base::digitsOnly(titulo.NumeroDocumento) +
           QStringLiteral(".pdf");
  }
  return semExtensao + QStringLiteral(".pdf");
}

QString TBoletoFCClass::GerarPDF() {
  if (MotorBoleto == nullptr)
    throw base::Exception(QStringLiteral("Componente não está associado a MotorBoleto"));
  if (MotorBoleto->ListadeBoletos.Count() == 0)
    throw base::Exception(QStringLiteral("Lista de Boletos está vazia"));
  // A negative index passes this test on purpose, since it selects all titles.
  if (IndiceImprimirIndividual >= MotorBoleto->ListadeBoletos.Count())
    throw base::Exception(QStringLiteral("Nenhum Título encontrado na Lista de Boletos"));

  const QString nomeBase = resolverNomeBase();
  const QString caminho = caminhoPDF(nomeBase);
  const TFiltro filtro = Filtro;
  const bool preview = MostrarPreview;
  const bool setup = MostrarSetup;
  const QString impressora = PrinterName;
  const auto restaurar = [&] {
    Filtro = filtro;
    MostrarPreview = preview;
    MostrarSetup = setup;
    PrinterName = impressora;
    // NomeArquivo goes back to the resolved base, not to the finished path; otherwise the next
    // title would add its number after the previous one.
    NomeArquivo = nomeBase;
  };
  Filtro = TFiltro::fiPDF;
  MostrarPreview = false;
  MostrarSetup = false;
  PrinterName.clear();
  NomeArquivo = caminho;
  try {
    Imprimir();
  } catch (...) {
    restaurar();
    throw;
  }
  restaurar();
  return caminho;
}

QString TBoletoFCClass::GerarPDF(int indice) {
  // Kept so that a single-title call, even a failed one, does not change what a later GerarPDF()
  // prints.
  const int anterior = IndiceImprimirIndividual;
  IndiceImprimirIndividual = indice;
  try {
    const QString caminho = GerarPDF();
    IndiceImprimirIndividual = anterior;
    return caminho;
  } catch (...) {
    IndiceImprimirIndividual = anterior;
    throw;
  }
}

} // namespace tarvio::boleto
