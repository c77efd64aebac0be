#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace tarvio::nfe {

// The pending folder, beside the output folder: what was transmitted and not yet recorded.
inline const QString kPastaPendentes = QStringLiteral("C:\\Kolt80\\Tarvio\\Pendentes");

// An NF-e whose fate is not known yet: written before it is transmitted and removed only when its
// answer has been recorded, so no stop of the program between the two loses it. The signed XML
// is kept under its key beside this record; the number stays taken while the record exists.
struct PendenciaNFe {
  int NumeroVenda = 0;
  int NumeroCli = 0;
  int CodEmpresa = 0;
  int NumeroNFe = 0;
  int Serie = 0;
  QString Chave;
  // NumeroLanc of the sale items this NF-e invoices.
  QList<int> Lancamentos;
};

// Writes the signed XML and then the record, each atomically; raises when either cannot be
// written, so nothing is transmitted without its record.
void gravarPendencia(const PendenciaNFe &pendencia, const QString &xmlAssinado);

// Every readable record of the folder, in key order; a record whose values are not what this
// program writes is left on disk and not returned.
std::vector<PendenciaNFe> lerPendencias();

// The signed XML kept for the key; empty when it is missing.
QString xmlPendente(const QString &chave);

// Removes the record and then its XML.
void removerPendencia(const QString &chave);

} // namespace tarvio::nfe
