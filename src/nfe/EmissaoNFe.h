#pragma once

#include "boleto/AmbienteBoleto.h"
#include "nfe/EmissorNFe.h"
#include "nfe/PassosAutorizada.h"
#include "nfe/PendenciaNFe.h"

#include <QSet>
#include <functional>

namespace tarvio::nfe_engine {
class NotaFiscal;
}

namespace tarvio::nfe {

// One NF-e attempt as the run reports it: the sale, company and number, the authority's status
// (0 without an answer) and the boletos of an authorised one copied into KOLT.
struct TentativaNFe {
  int NumeroVenda = 0;
  int CodEmpresa = 0;
  int NumeroNFe = 0;
  int cStat = 0;
  QString situacao;
  int boletos = 0;
};
using RelatoNFe = std::function<void(const TentativaNFe &)>;

// The NF-e builder of unit GerarXMLNFe with its last stage: each NF-e is built, signed, written
// and validated, its customer made sure of in KOLT and checked against a duplicate, recorded as
// pending and transmitted through MD_Comum.MotorNFe1; the answer decides. An authorised (or
// denied) NF-e runs the authorised steps; a rejected one is recorded in NFNaoEmitidas; a number
// already used takes the next one and builds again, at most `limiteNumeroUsado` times; an NF-e
// without an answer stays pending, and its company issues nothing until its key is answered.
class TEmissaoNFe final : public EmissorNFe {
public:
  static constexpr int kLimiteNumeroUsado = 10;

  TEmissaoNFe(boleto::AmbienteBoleto ambiente, CopiaKolt copiar, RelatoNFe relatar,
              int limiteNumeroUsado = kLimiteNumeroUsado);

  ResultadoEmissao GerarXMLNFe(const std::optional<ParteDaVenda> &parte) override;
  bool empresaLiberada(int codEmpresa) override;
  void resolverPendentes() override;

private:
  // The end of one document: NumeroUsado asks for the next number, with the authority's reason.
  struct Final {
    bool numeroUsado = false;
    bool numeroDisputado = false; // another copy of the program took the number first
    ResultadoEmissao resultado = ResultadoEmissao::Registrada;
    QString motivo;
  };

  Final finalizar(nfe_engine::NotaFiscal &nota, const PendenciaNFe &registro);
  Final autorizada(nfe_engine::NotaFiscal &nota, const PendenciaNFe &registro, int cStat);
  void semResposta(const PendenciaNFe &registro, const QString &erro);
  // False while the authority gives no answer for the key.
  bool resolver(const PendenciaNFe &registro);
  void prepararEmpresa(int codEmpresa);
  void avancarNumero();
  void relatar(const PendenciaNFe &r, int cStat, const QString &situacao, int boletos = 0);

  boleto::AmbienteBoleto ambiente_;
  CopiaKolt copiar_;
  RelatoNFe relatar_;
  int limiteNumeroUsado_;
  // Companies with an NF-e of unknown fate in this cycle.
  QSet<int> bloqueadas_;
};

} // namespace tarvio::nfe
