/*
 * Adds up the finished items in one pass, each value rounded before it is summed, then derives the
 * document value from those totals. The interstate and approximate-tax totals come from v.somas,
 * so difalItem and tributosAproximados must have run for the items beforehand.
 */
#include "nfe/NFeTotais.h"

#include "nfe/ValoresNFe.h"
#include "nfe/VendaNFe.h"
#include "nfe_engine/NFe.h"

namespace tarvio::nfe {

using base::Currency;
using namespace nfe_engine;

namespace {

// The writer leaves out the IPI values of a situation that is not charged.
bool ipiCobrado(TnfCstIpi cst) {
  return cst == TnfCstIpi::ipi00 || cst == TnfCstIpi::ipi49 || cst == TnfCstIpi::ipi50 ||
         cst == TnfCstIpi::ipi99;
}

} // namespace

void preencherTotais(VendaNFe &v) {
  TICMSTot &t = v.nfe.Total.ICMSTot;
  // Starting from an empty group keeps a second call from adding the items twice.
  t = TICMSTot();
  Currency vProd;
  for (int k = 0; k < v.nfe.Det.Count(); ++k) {
    const TDetCollectionItem &det = v.nfe.Det[static_cast<std::size_t>(k)];
    const TICMS &icms = det.Imposto.ICMS;
    t.vBC += R2(icms.vBC);
    t.vICMS += R2(icms.vICMS);
    t.vICMSDeson += R2(icms.vICMSDeson);
    t.vFCP += R2(icms.vFCP);
    t.vBCST += R2(icms.vBCST);
    t.vST += R2(icms.vICMSST);
    t.vFCPST += R2(icms.vFCPST);
    t.vFCPSTRet += R2(icms.vFCPSTRet);
    // An item flagged as outside the total is left out of vProd only; its freight, discount and
    // taxes still count.
    if (det.Prod.IndTot == TnfIndicadorTotal::itSomaTotalNFe)
      vProd += R2(det.Prod.vProd);
    t.vFrete += R2(det.Prod.vFrete);
    t.vSeg += R2(det.Prod.vSeg);
    t.vDesc += R2(det.Prod.vDesc);
    t.vII += R2(det.Imposto.II.vII);
    if (ipiCobrado(det.Imposto.IPI.CST))
      t.vIPI += R2(det.Imposto.IPI.vIPI);
    t.vIPIDevol += R2(det.vIPIDevol);
    t.vPIS += R2(det.Imposto.PIS.vPIS);
    t.vCOFINS += R2(det.Imposto.COFINS.vCOFINS);
    t.vOutro += R2(det.Prod.vOutro);
  }
  t.vProd = R3(vProd);
  t.vFCPUFDest = v.somas.vFCPUFDest;
  t.vICMSUFDest = v.somas.vICMSUFDest;
  t.vICMSUFRemet = v.somas.vICMSUFRemet;
  const Currency desoneracao =
      v.deduzDesoneracao() && positivo(t.vICMSDeson) ? t.vICMSDeson : Currency();
  // ICMS, PIS and COFINS are absent because the price already contains them. Products of 100.00,
  // discount 10.00, ST 5.00 and freight 8.00 give 103.00.
  t.vNF = R3(t.vProd - t.vDesc - desoneracao + t.vST + t.vFCPST + t.vFrete + t.vSeg + t.vOutro +
             t.vII + t.vIPI + t.vIPIDevol);
  t.vTotTrib = R3(v.somas.aproximado);
}

} // namespace tarvio::nfe
