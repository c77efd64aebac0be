#pragma once

#include "base/Currency.h"

namespace tarvio::nfe {

// What one NF-e of a sale carries beyond its items. A sale split between two companies gives
// each NF-e its share of the sale's freight and other expenses instead of the whole of both.
struct ParteDaVendaNFe {
  base::Currency ValorFreteNFe;
  base::Currency ValorODANFe;
};

// The NF-e builder of unit GerarXMLNFe as the per-sale processing calls it. It reads what the
// processing left in place: the items in MD_KOLT.FDMemVendasItens; the company in
// CodEmpresaAtual, DadosEmpresa and RegimeTributarioAtual; the number in NumeroNFAtual; the
// customer in MD_CRM.QyCadClientes and the sale in MD_CRM.QyVendas. It reports a failure by
// leaving MensagemErroNFe not empty or by throwing.
class EmissorNFe {
public:
  virtual ~EmissorNFe() = default;
  virtual void GerarXMLNFe(const ParteDaVendaNFe &parte) = 0;
};

} // namespace tarvio::nfe
