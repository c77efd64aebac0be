#pragma once

#include "nfe/VendaNFe.h"

#include <optional>

namespace tarvio::nfe {

// How an NF-e run ended when it raised nothing and left MensagemErroNFe empty.
enum class ResultadoEmissao {
  Emitida,   // the authority keeps the NF-e: the sale's movement is recorded
  Registrada // not issued, and the reason is already recorded (NFNaoEmitidas)
};

// The NF-e builder of unit GerarXMLNFe as the per-sale processing calls it. It reads what the
// processing left in place: the items in MD_KOLT.FDMemVendasItens; the company in
// CodEmpresaAtual, DadosEmpresa and RegimeTributarioAtual; the number in NumeroNFAtual; the
// customer in MD_CRM.QyCadClientes and the sale in MD_CRM.QyVendas. `parte` is the share of the
// freight and other expenses of one NF-e of a split sale (unset: the whole sale). It reports a
// failure to record in ErrosGerais by leaving MensagemErroNFe not empty or by throwing.
class EmissorNFe {
public:
  virtual ~EmissorNFe() = default;
  virtual ResultadoEmissao GerarXMLNFe(const std::optional<ParteDaVenda> &parte) = 0;
  // Settles the company's NF-e whose fate is not known yet; false while one stays unknown, and
  // then the company must issue nothing (its number may be taken).
  virtual bool empresaLiberada(int codEmpresa) = 0;
  // Settles every NF-e whose fate is not known yet (start of a cycle).
  virtual void resolverPendentes() = 0;
};

} // namespace tarvio::nfe
