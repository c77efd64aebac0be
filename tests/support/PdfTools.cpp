/*
 * Runs command-line tools on a PDF and returns what they print. Everything goes through
 * executarFerramenta, so a tool that cannot start or exceeds 60 seconds shows up as empty text,
 * not as an error.
 */
#include "PdfTools.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace tarvio::testing {

QString executarFerramenta(const QString &programa, const QStringList &argumentos) {
  QProcess processo;
  processo.start(programa, argumentos);
  if (!processo.waitForFinished(60000))
    return QString();
  return QString::fromUtf8(processo.readAllStandardOutput());
}

QString textoPdf(const QString &pdf, bool layout) {
  QStringList argumentos;
  if (layout)
    argumentos << QStringLiteral("-layout");
  // The final "-" sends the text to standard output instead of a file.
  return executarFerramenta(QStringLiteral("pdftotext"), argumentos << pdf << QStringLiteral("-"));
}

QString infoPdf(const QString &pdf, const QString &campo) {
  const QString info = executarFerramenta(QStringLiteral("pdfinfo"), {pdf});
  // campo goes into the pattern unescaped. A field that pdfinfo does not print gives an empty
  // string.
  const QRegularExpression linha(QStringLiteral("^%1:\\s*(.*)$").arg(campo),
                                 QRegularExpression::MultilineOption);
  return linha.match(info).captured(1).trimmed();
}

QString codigosDeBarrasPdf(const QString &pdf, const QString &symbologia) {
  // With -singlefile, pdftoppm adds only ".png" to this base, which makes the image name
  // predictable.
  const QString base = pdf + QStringLiteral("-codigos");
  executarFerramenta(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                      QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                      QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
  const QString imagem = base + QStringLiteral(".png");
  // All decoders are disabled first, then the requested one is enabled.
  const QString codigos = executarFerramenta(
      QStringLiteral("zbarimg"),
      {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
       QStringLiteral("-S%1.enable").arg(symbologia), imagem});
  QFile::remove(imagem);
  return codigos.trimmed();
}

} // namespace tarvio::testing
