#pragma once

#include "boleto/AmbienteBoleto.h"

namespace tarvio::boleto {

// An instalment of an invoiced sale, as the copy into the ERP database has just written it to
// KOLT VendasFatura.
struct ParcelaNFe {
  Parcela parcela; // NumeroFat, VencimentoFat, ValorFat as read back from VendasFatura
  int indice = 1;  // 1 for the first instalment
  int numeroVendaKolt = 0;
  int numeroVendaCrm = 0;
  int codClienteCrm = 0; // the payer
};

// The boleto of one instalment of an invoiced sale, for company CodEmpresaAtual on the
// ConfigBoletos row on which kolt.QyConfigBoletos stands: nosso número, KOLT CtrlFaturamento,
// CRM CtrlBoleto and CtrlFaturamento, the remittance and the PDF stored in the CRM database, and
// the counters NUMREMESSA and NOSSONUMEROPROXIMO. With SOLUCAO other than "TARVIO" only the
// counters are written. Run inside the copy's unit of work, everything it writes in both
// databases is kept or undone with the copy of the document. Errors other than a blob that
// cannot be stored raise to the caller.
void GerarBoletoNFe(AmbienteBoleto &ambiente, const ParcelaNFe &entrada);

} // namespace tarvio::boleto
