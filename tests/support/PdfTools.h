#pragma once

#include <QString>
#include <QStringList>

// PDF files read back by independent tools: poppler's pdftotext, pdfinfo and pdftoppm, and zbar's
// decoder for barcodes.
namespace tarvio::testing {

// What the tool wrote on its standard output; empty when it could not run.
QString executarFerramenta(const QString &programa, const QStringList &argumentos);

// The text of every page (pages separated by form feeds), in reading order or, with layout, as
// poppler places it.
QString textoPdf(const QString &pdf, bool layout = true);

// One field of pdfinfo ("Pages", "Title", "Page size"), trimmed.
QString infoPdf(const QString &pdf, const QString &campo);

// Every barcode zbarimg finds in the first page rendered at 300 dpi, one per line; symbologia
// names zbar's decoder ("i25", "code128").
QString codigosDeBarrasPdf(const QString &pdf, const QString &symbologia);

} // namespace tarvio::testing
