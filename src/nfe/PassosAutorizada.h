#pragma once

#include "nfe/PendenciaNFe.h"

#include <QString>
#include <functional>

namespace tarvio::boleto {
struct AmbienteBoleto;
}
namespace tarvio::nfe_engine {
class TNFe;
}

namespace tarvio::nfe {

// The copy of an authorised NF-e into KOLT (the replication's, handed in by the application):
// the document, its nfeProc text, the CRM sale and customer. Idempotent; errors raise.
using CopiaKolt = std::function<void(const nfe_engine::TNFe &nfe, const QString &xml,
                                     int numeroVenda, int numeroCli)>;

// An NF-e that exists at the authority: its record (sale, customer, company, number, key and
// items), the document with the protocol of the answer in procNFe, and the nfeProc text.
struct NFeAutorizada {
  const PendenciaNFe &registro;
  const nfe_engine::TNFe &nfe;
  QString xml;
};

// What the authorised steps did: boletos is the number of instalments of a document copied into
// KOLT (0 when the copy failed; the failure is in the error log).
struct PassosFeitos {
  bool copiadaKolt = false;
  int boletos = 0;
};

// The steps of an NF-e that the authority keeps, for company CodEmpresaAtual (profile in
// DadosEmpresa): the XML in VendasXMLNFe, the copy into KOLT with the instalments' boletos, the
// output folder emptied, the items "S", the sale's NFNaoEmitidas row dropped, the key and protocol
// in VendasChaveProtNFe, NumeroNF advanced to the number, the loan item's NF-e number, and last
// the pending record removed. Each step is an edit-or-insert or a conditional update, so running
// them again after an interruption changes nothing that was done.
PassosFeitos executarPassosAutorizada(boleto::AmbienteBoleto &ambiente, const CopiaKolt &copiar,
                                      const NFeAutorizada &nota);

} // namespace tarvio::nfe
