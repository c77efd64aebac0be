// The ICMS of an item under the normal regime: an origin digit and a two-digit CST.
#include "common/TextRoutines.h"
#include "nfe/ItemNFe.h"
#include "nfe/ValoresNFe.h"
#include "nfe/VendaNFe.h"
#include "nfe_engine/NFe.h"

#include <QHash>

namespace tarvio::nfe {

using base::Currency;
using namespace nfe_engine;
using M = TnfMotivoDesoneracaoICMS;

namespace {

const QHash<QString, TnfCSTIcms> &csts() {
  // Keyed by the two CST digits without the origin, the same form as item.x.
  static const QHash<QString, TnfCSTIcms> t = {
      {"00", TnfCSTIcms::cst00}, {"10", TnfCSTIcms::cst10}, {"20", TnfCSTIcms::cst20},
      {"30", TnfCSTIcms::cst30}, {"40", TnfCSTIcms::cst40}, {"41", TnfCSTIcms::cst41},
      {"50", TnfCSTIcms::cst50}, {"51", TnfCSTIcms::cst51}, {"60", TnfCSTIcms::cst60},
      {"70", TnfCSTIcms::cst70}, {"90", TnfCSTIcms::cst90}};
  return t;
}

// Relief reasons by the code before the first "-" of MotDesICMS_NFe; list B adds 90.
const QHash<int, M> &motivosA() {
  static const QHash<int, M> t = {{1, M::mdiTaxi},
                                  {2, M::mdiDeficienteFisico},
                                  {3, M::mdiProdutorAgropecuario},
                                  {4, M::mdiFrotistaLocadora},
                                  {5, M::mdiDiplomaticoConsular},
                                  {6, M::mdiAmazoniaLivreComercio},
                                  {7, M::mdiSuframa},
                                  {8, M::mdiVendaOrgaosPublicos},
                                  {9, M::mdiOutros},
                                  {10, M::mdiDeficienteCondutor},
                                  {11, M::mdiDeficienteNaoCondutor},
                                  {12, M::mdiOrgaoFomento},
                                  {16, M::mdiOlimpiadaRio2016}};
  return t;
}

enum class Lista { A, B };

// Takes the number before the first "-", so "7 - SUFRAMA" gives 7. A blank or non-numeric text
// counts as 9, other reasons. A number outside the list, such as 13, leaves motDesICMS as it was.
void motivoDesoneracao(ItemNFe &item, Lista lista) {
  const QString texto = item.venda.texto(Extra::MotDesICMS_NFe).section(QLatin1Char('-'), 0, 0);
  bool ok = false;
  int codigo = texto.trimmed().toInt(&ok);
  if (!ok)
    codigo = 9;
  TICMS &icms = item.det.Imposto.ICMS;
  // Code 90 is accepted from list B callers alone; with list A it finds no entry and changes
  // nothing.
  if (lista == Lista::B && codigo == 90) {
    icms.motDesICMS = M::mdiSolicitadoFisco;
    return;
  }
  if (const auto it = motivosA().find(codigo); it != motivosA().end())
    icms.motDesICMS = *it;
}

// Copies the substitution base, rate and value stored with the item; nothing is recalculated here.
void stItem(ItemNFe &item) {
  TICMS &icms = item.det.Imposto.ICMS;
  icms.vBCST = item.venda.valor(Extra::BaseICMSST);
  icms.pICMSST = item.venda.valor(Extra::AliquotaICMSST);
  icms.vICMSST = item.venda.valor(Extra::ValorICMSST);
}

// Works on icms.vBC, so the caller must have set the base of the item's own ICMS before this call.
void fcp(ItemNFe &item) {
  TICMS &icms = item.det.Imposto.ICMS;
  icms.vBCFCP = icms.vBC;
  icms.pFCP = item.venda.valor(Extra::AliquotaFCP);
  icms.vFCP = percentual(icms.pFCP, icms.vBC);
}

// Counterpart of fcp() on the substitution base: stItem() must have filled vBCST first. Both read
// the same AliquotaFCP column, so one rate serves the two funds.
void fcpST(ItemNFe &item) {
  TICMS &icms = item.det.Imposto.ICMS;
  icms.vBCFCPST = icms.vBCST;
  icms.pFCPST = item.venda.valor(Extra::AliquotaFCP);
  icms.vFCPST = percentual(icms.pFCPST, icms.vBCST);
}

bool comFCP(const ItemNFe &item) { return positivo(item.venda.valor(Extra::AliquotaFCP)); }

void retidoAnteriormente(ItemNFe &item) {
  // The retained amount acts as the switch: zero or less leaves the whole group out. Otherwise the
  // item's net value is the base, and the same pair is repeated in the destination fields.
  const Currency retido = item.venda.valor(Extra::ValorICMSRetAntComp);
  if (!positivo(retido))
    return;
  TICMS &icms = item.det.Imposto.ICMS;
  icms.vBCSTRet = item.liquido;
  icms.vICMSSTRet = retido;
  const Currency aliquotaFCP = item.venda.valor(Extra::AliquotaICMSFCPRetAntComp);
  if (positivo(aliquotaFCP)) {
    icms.pST = aliquotaFCP;
    icms.vBCFCPSTRet = icms.vBCSTRet;
    icms.pFCPSTRet = aliquotaFCP;
    icms.vFCPSTRet = percentual(icms.pFCPSTRet, icms.vBCSTRet);
  }
  icms.vBCSTDest = item.liquido;
  icms.vICMSSTDest = retido;
}

// CST 00: the base takes the sale's freight, then (replacing it) its other expenses, spread over
// the CST 00 items; calculation mode 1 adds the item's IPI, or the sale's IPI with them.
void cst00(VendaNFe &v, ItemNFe &item) {
  const ItemVenda &i = item.venda;
  // An item without a rate gets no base, rate or value.
  if (!positivo(i.AliquotaICMS))
    return;
  TICMS &icms = item.det.Imposto.ICMS;
  // contarItens() must have counted the CST 00 items by now, since this number divides the shared
  // amounts below.
  const Currency itens = Currency::fromInt(v.itensCST00);
  const Currency totalIPI = v.totalIPI;
  // Example with a net value of 100, item IPI 5, sale IPI 15, freight 30 and three CST 00 items:
  // the base is first 105, then 100 + (15 + 30) / 3 = 115. With other expenses of 60 it ends as
  // 100 + (15 + 60) / 3 = 125.
  if (v.calculos == 1) {
    icms.vBC = item.liquido + i.ValorIPI;
    if (positivo(v.valorFrete))
      icms.vBC = item.liquido + (totalIPI + v.valorFrete) / itens;
    if (positivo(v.valorODA))
      icms.vBC = item.liquido + (totalIPI + v.valorODA) / itens;
  } else if (v.calculos == 2 || v.calculos == 3) {
    // With the same figures the IPI stays out: freight gives 100 + 30 / 3 = 110, and other
    // expenses of 60 give 100 + 60 / 3 = 120.
    icms.vBC = item.liquido;
    if (positivo(v.valorFrete))
      icms.vBC = item.liquido + v.valorFrete / itens;
    if (positivo(v.valorODA))
      icms.vBC = item.liquido + v.valorODA / itens;
  }
  icms.pICMS = i.AliquotaICMS;
  icms.vICMS = R2(percentual(icms.pICMS, icms.vBC));
}

void desonerado(VendaNFe &v, ItemNFe &item) {
  TICMS &icms = item.det.Imposto.ICMS;
  const QString desonerar = v.cliente("DesonerarICMS");
  // Any filled value except "N" grants the relief, not just "S"; "S" matters later, when
  // marcarDeducaoDesoneracao() decides on the deduction.
  if (!desonerar.isEmpty() && desonerar != u"N") {
    const ItemVenda &i = item.venda;
    // CST 41 and 50 are also written as 40 here. item.x keeps the original digits, which is why
    // the test for "41" further down still works.
    icms.CST = TnfCSTIcms::cst40;
    // The relief is computed on quantity times unit price less the discount: 10 units at 5.00 with
    // 2.00 off give a base of 48.00.
    icms.vICMSDeson = R2(percentual(i.AliquotaICMS, i.Quantidade * i.ValorUnitItem - i.Desconto));
    icms.motDesICMS = M::mdiSuframa;
  }
  motivoDesoneracao(item, Lista::B);
  if (item.x == u"41")
    retidoAnteriormente(item);
}

} // namespace

// Sets the origin, the CST and the base modes, then lets item.x choose the branch that fills the
// amounts. Within a branch, bases come before the fund calls that read them, and the deduction
// flag comes last because it depends on vICMSDeson.
void icmsRegimeNormal(VendaNFe &v, ItemNFe &item) {
  TICMS &icms = item.det.Imposto.ICMS;
  const ItemVenda &i = item.venda;
  const QChar origem = item.s.isEmpty() ? QChar() : item.s[0];
  // Digits 0 to 7 map directly to the origin by their value. An empty code yields a null
  // character, which fails the range test, so orig keeps its value.
  if (origem >= u'0' && origem <= u'7')
    icms.orig = static_cast<TnfOrigemMercadoria>(origem.unicode() - u'0');
  icms.CST = csts().value(item.x, TnfCSTIcms::cst00);
  icms.modBC = TnfDeterminacaoBaseIcms::dbiValorOperacao;
  static const QStringList comST = {"10", "20", "30", "70", "90"};
  if (comST.contains(item.x))
    icms.modBCST = TnfDeterminacaoBaseIcmsST::dbisMargemValorAgregado;

  const QString &x = item.x;
  if (x == u"00") {
    cst00(v, item);
  } else if (x == u"10") {
    icms.vBC = item.liquido;
    icms.pICMS = i.AliquotaICMS;
    icms.vICMS = percentual(icms.pICMS, icms.vBC);
    stItem(item);
  } else if (x == u"20") {
    // Reduced base and tax are taken as stored with the item, not derived from pRedBC.
    icms.pRedBC = i.valor(Extra::AliquotaICMSRedVenda);
    icms.vBC = i.valor(Extra::BaseICMSRedVenda);
    icms.pICMS = i.AliquotaICMS;
    icms.vICMS = i.valor(Extra::ValorICMSRedVenda);
    motivoDesoneracao(item, Lista::A);
    if (comFCP(item))
      fcp(item);
  } else if (x == u"30") {
    // The substitution values go in first: fcpST() reads the vBCST set here.
    stItem(item);
    motivoDesoneracao(item, Lista::A);
    if (comFCP(item))
      fcpST(item);
  } else if (x == u"40" || x == u"41" || x == u"50") {
    desonerado(v, item);
  } else if (x == u"51") {
    // Without a rate the item carries the CST and no amounts, not even the fund's.
    if (positivo(i.AliquotaICMS)) {
      icms.pRedBC = i.valor(Extra::AliquotaICMSRedVenda);
      icms.vBC = item.liquido;
      icms.pICMS = i.AliquotaICMS;
      icms.vICMS = i.valor(Extra::ValorICMSVenda);
      if (comFCP(item))
        fcp(item);
    }
  } else if (x == u"60") {
    icms.CST = TnfCSTIcms::cst60;
    retidoAnteriormente(item);
  } else if (x == u"70") {
    icms.pRedBC = i.valor(Extra::AliquotaICMSRedVenda);
    icms.vBC = i.valor(Extra::BaseICMSRedVenda);
    icms.pICMS = i.AliquotaICMS;
    icms.vICMS = i.valor(Extra::ValorICMSRedVenda);
    stItem(item);
    // CST 70 can carry both funds, one on the reduced base and one on the substitution base, so
    // both bases must be set above.
    if (comFCP(item)) {
      fcp(item);
      fcpST(item);
    }
    motivoDesoneracao(item, Lista::B);
  } else if (x == u"90") {
    icms.vBC = item.liquido;
    icms.pICMS = i.AliquotaICMS;
    icms.vICMS = i.valor(Extra::ValorICMSVenda);
    stItem(item);
    if (comFCP(item)) {
      // CST 90 takes just one fund: on the substitution base when substitution tax is charged,
      // otherwise on the item's own base.
      if (positivo(icms.vICMSST))
        fcpST(item);
      else
        fcp(item);
    }
    motivoDesoneracao(item, Lista::B);
  }
  marcarDeducaoDesoneracao(v, icms);
}

// The relief is subtracted from the total only for a customer whose DesonerarICMS is "S"; the
// item says so, as the authority reads it.
void marcarDeducaoDesoneracao(const VendaNFe &v, TICMS &icms) {
  // The indicator is set just when there is a relief value; otherwise it stays unset by this
  // function.
  if (positivo(icms.vICMSDeson))
    icms.indDeduzDeson = v.deduzDesoneracao() ? TIndicadorEx::tieSim : TIndicadorEx::tieNao;
}

} // namespace tarvio::nfe
