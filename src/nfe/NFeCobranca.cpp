/*
 * Turns up to twelve instalments of the sale's VendasFatura row into the invoice, its duplicates
 * and one payment entry. The instalments are counted first, because their number decides whether
 * there is any billing at all and whether payment is at sight or by term. vNF is read from the
 * totals, so these must be filled beforehand.
 */
#include "nfe/NFeCobranca.h"

#include "common/Comum.h"
#include "data/ModuloDados_CRM.h"
#include "nfe/ConsultaNFe.h"
#include "nfe/ValoresNFe.h"
#include "nfe/VendaNFe.h"
#include "nfe_engine/NFe.h"

namespace tarvio::nfe {

using base::Currency;
using namespace nfe_engine;

void preencherCobrancaPagamento(VendaNFe &v) {
  const auto q = abrirConsulta(
      v.entrada.crm.ZConnection1, QStringLiteral("QyVendasFatura"),
      {"SELECT * FROM VendasFatura", "WHERE", "NumeroVenda = :Par0 and", "CodEmpresa  = :Par1"},
      {v.numeroVenda(), v.codEmpresa()});
  const auto valor = [&](int n) {
    return q->IsEmpty() ? Currency()
                        : q->FieldByName(QStringLiteral("ValorFat%1").arg(n)).AsCurrency();
  };
  int parcelas = 0;
  for (int n = 1; n <= 12; ++n)
    parcelas += positivo(valor(n)) ? 1 : 0;

  TpagCollectionItem &pag = v.nfe.pag.New();
  // Without a positive instalment the note says "no payment" and Cobr is left untouched.
  if (parcelas == 0) {
    pag.indPag = TnfIndicadorPagamento::ipNenhum;
    pag.tPag = TnfFormaPagamento::fpSemPagamento;
    return;
  }
  const Currency vNF = v.nfe.Total.ICMSTot.vNF;
  TFat &fat = v.nfe.Cobr.Fat;
  fat.nFat = QString::number(v.entrada.comum.NumeroNFAtual);
  fat.vOrig = vNF;
  fat.vDesc = Currency();
  fat.vLiq = vNF;
  for (int n = 1; n <= 12; ++n) {
    if (!positivo(valor(n)))
      continue;
    TDupCollectionItem &dup = v.nfe.Cobr.Dup.New();
    // The number is the instalment's slot, not a running count: slots 1 and 3 give "001" and
    // "003".
    dup.nDup = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    dup.dVenc = q->FieldByName(QStringLiteral("VencimentoFat%1").arg(n)).AsDateTime();
    dup.vDup = R3(valor(n));
  }
  pag.indPag = parcelas >= 2 ? TnfIndicadorPagamento::ipPrazo : TnfIndicadorPagamento::ipVista;
  pag.tPag = TnfFormaPagamento::fpBoletoBancario;
  pag.vPag = R3(vNF);
}

} // namespace tarvio::nfe
