#pragma once

#include <QByteArray>
#include <QString>

namespace tarvio::nfe_engine {
class TNFe;
}

namespace tarvio::nfe_engine::danfe {

// The DANFE of an NF-e of model 55 as a PDF: A4 portrait, or landscape when tpImp asks for it;
// the items run onto continuation pages that repeat the header, while the totals, transport and
// additional data stay on the first. A homologation document, or one without protocol, is
// marked "SEM VALOR FISCAL". logoPng (optional) is the issuer's logo.
QByteArray danfePdf(const TNFe &nfe, const QByteArray &logoPng = QByteArray());

// The same, written to the path only once it is complete (a temporary file renamed over it), so
// a document that cannot be drawn leaves no PDF behind.
void gravarDanfePdf(const TNFe &nfe, const QString &caminho,
                    const QByteArray &logoPng = QByteArray());

} // namespace tarvio::nfe_engine::danfe
