// The ICMS of an item under the simplified regime: an origin digit and a three-digit CSOSN.
#include "base/FormatSettings.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe/ItemNFe.h"
#include "nfe/ValoresNFe.h"
#include "nfe/VendaNFe.h"
#include "nfe_engine/NFe.h"

#include <QSet>
#include <utility>

namespace tarvio::nfe {

using base::Currency;
using namespace nfe_engine;

namespace {

// Profile position of the credit rate. NFeInfAdicionais.cpp has its own constant for the same
// position, and the two must stay equal or the note's text and its items would use different
// rates.
constexpr int kAliquotaCredSN = 43;

// The order of the entries does not matter: daFamilia() compares the whole code, so a text matches
// one entry at most.
constexpr std::pair<const char *, TnfCSOSNIcms> kFamilias[] = {
    {"101", TnfCSOSNIcms::csosn101}, {"102", TnfCSOSNIcms::csosn102},
    {"103", TnfCSOSNIcms::csosn103}, {"201", TnfCSOSNIcms::csosn201},
    {"202", TnfCSOSNIcms::csosn202}, {"203", TnfCSOSNIcms::csosn203},
    {"300", TnfCSOSNIcms::csosn300}, {"400", TnfCSOSNIcms::csosn400},
    {"500", TnfCSOSNIcms::csosn500}, {"900", TnfCSOSNIcms::csosn900}};

// d.201 … d.949 for d = 1, 2, 5, 6, compared with their dot as the item holds them.
bool cfopDevolucao(const QString &cfop) {
  // Built once, on the first call, and then shared: four leading digits by 21 endings, 84 codes.
  static const QSet<QString> cfops = [] {
    QSet<QString> t;
    for (const char d : {'1', '2', '5', '6'})
      for (const char *f :
           {"201", "202", "208", "209", "210", "410", "411", "412", "413", "503", "553",
            "555", "556", "660", "661", "662", "913", "918", "919", "921", "949"})
        t.insert(QString(QLatin1Char(d)) + QLatin1Char('.') + QLatin1String(f));
    return t;
  }();
  return cfops.contains(cfop);
}

// Surrounding blanks are ignored, so " 3 " gives 3; an empty or non-numeric text gives padrao.
int inteiroOu(const QString &texto, int padrao) {
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  return ok ? n : padrao;
}

void modBCST(ItemNFe &item) {
  // A blank counts as 4. A number outside 0 to 5 leaves the field alone, and the cast relies on
  // the enum following the same numbering.
  const int codigo = inteiroOu(item.venda.texto(Extra::modBCST_NFe), 4);
  if (codigo >= 0 && codigo <= 5)
    item.det.Imposto.ICMS.modBCST = static_cast<TnfDeterminacaoBaseIcmsST>(codigo);
}

void stItem(ItemNFe &item) {
  TICMS &icms = item.det.Imposto.ICMS;
  icms.vBCST = item.venda.valor(Extra::BaseICMSST);
  icms.pICMSST = item.venda.valor(Extra::AliquotaICMSST);
  icms.vICMSST = item.venda.valor(Extra::ValorICMSST);
}

void fcpST(ItemNFe &item) {
  // Reads icms.vBCST, so it belongs after stItem(); without a positive rate the fund group stays
  // empty.
  const Currency aliquota = item.venda.valor(Extra::AliquotaFCP);
  if (!positivo(aliquota))
    return;
  TICMS &icms = item.det.Imposto.ICMS;
  icms.vBCFCPST = icms.vBCST;
  icms.pFCPST = aliquota;
  icms.vFCPST = percentual(aliquota, icms.vBCST);
}

// The profile's credit rate; a text that is not a number raises the conversion error.
void credito(VendaNFe &v, ItemNFe &item) {
  const QString desonerar = v.cliente("DesonerarICMS");
  const QString taxa = v.perfil(kAliquotaCredSN);
  // No credit is given to a customer with ICMS relief or when the profile has no rate. This test
  // precedes the conversion, so a blank rate never reaches StrToFloat.
  if ((!desonerar.isEmpty() && desonerar != u"N") || taxa.isEmpty())
    return;
  TICMS &icms = item.det.Imposto.ICMS;
  icms.pCredSN = Currency::fromDouble(base::StrToFloat(taxa));
  icms.vCredICMSSN = percentual(icms.pCredSN, item.liquido);
}

void familia20x(VendaNFe &v, ItemNFe &item) {
  // stItem() has to precede fcpST(), which takes the base it sets.
  modBCST(item);
  stItem(item);
  credito(v, item);
  fcpST(item);
  if (!daFamilia(item.s, "201"))
    return;
  TICMS &icms = item.det.Imposto.ICMS;
  icms.pCredSN = Currency::fromDouble(base::StrToFloatDef(v.perfil(kAliquotaCredSN), 0));
  if (positivo(icms.pCredSN))
    icms.vCredICMSSN = percentual(icms.pCredSN, v.soma201);
}

// Writes the calculated ICMS back to the item's row in the memory table. The items are processed
// from v.itens, which does not move the table, so the row is found again by stepping from the top
// to the recorded number. The cursor is left on that row.
void gravarValorICMS(VendaNFe &v, const ItemVenda &i, Currency valor) {
  data::TMemTable &t = v.entrada.kolt.FDMemVendasItens;
  t.First();
  while (t.RecNo() < i.linha && !t.Eof())
    t.Next();
  t.Edit();
  t.FieldByName(QStringLiteral("ValorICMS")).setAsCurrency(valor);
  t.Post();
}

void devolucao900(VendaNFe &v, ItemNFe &item) {
  const ItemVenda &i = item.venda;
  TICMS &icms = item.det.Imposto.ICMS;
  // The item's code is an index into this array, so the order of the entries is the meaning of
  // codes 0 to 3. A blank counts as 0, and a number outside the range leaves modBC unchanged.
  static constexpr TnfDeterminacaoBaseIcms kModBC[] = {
      TnfDeterminacaoBaseIcms::dbiMargemValorAgregado, TnfDeterminacaoBaseIcms::dbiPauta,
      TnfDeterminacaoBaseIcms::dbiPrecoTabelado, TnfDeterminacaoBaseIcms::dbiValorOperacao};
  const int codigo = inteiroOu(i.texto(Extra::modBC_NFe), 0);
  if (codigo >= 0 && codigo <= 3)
    icms.modBC = kModBC[codigo];
  // Outside calculation mode 1 the stored values are used. A positive reduction rate replaces the
  // net value with the stored reduced base, even when the item has no ICMS value.
  if (v.calculos != 1) {
    if (positivo(i.ValorICMS))
      icms.vBC = item.liquido;
    const Currency reducao = i.valor(Extra::AliquotaICMSRedVenda);
    if (positivo(reducao))
      icms.vBC = i.valor(Extra::BaseICMSRedVenda);
    icms.pRedBC = reducao;
    icms.pICMS = i.AliquotaICMS;
    icms.vICMS = i.ValorICMS;
    return;
  }
  // Mode 1 calculates anew: net 200, other expenses 10 and IPI 5 give a base of 215.
  // preencherItens() must have set vOutro before this call.
  icms.vBC = item.liquido + item.det.Prod.vOutro + i.ValorIPI;
  icms.pICMS = i.AliquotaICMS;
  icms.vICMS = percentual(icms.pICMS, icms.vBC);
  // The table still holds the earlier value, so the new one is written back to keep it equal to
  // the note.
  gravarValorICMS(v, i, icms.vICMS);
}

void familia900(VendaNFe &v, ItemNFe &item) {
  const ItemVenda &i = item.venda;
  TICMS &icms = item.det.Imposto.ICMS;
  // Just the return CFOPs get the item's own ICMS here; the steps after it apply to the whole 900
  // family.
  if (cfopDevolucao(i.CFOP))
    devolucao900(v, item);
  modBCST(item);
  if (positivo(i.valor(Extra::ValorICMSST)))
    stItem(item);
  const Currency retido = i.valor(Extra::ValorICMSRetAntComp);
  if (positivo(retido)) {
    icms.vBCSTRet = item.liquido;
    icms.vICMSSTRet = retido;
  }
  credito(v, item);
  fcpST(item);
  ipiCSOSN900(item);
}

} // namespace

// Finds the origin and the CSOSN, then fills the amounts the family needs. Credit belongs to 101,
// substitution to 201 through 203, and 900 may combine several groups. The remaining families
// carry the code alone.
void icmsSimplesNacional(VendaNFe &v, ItemNFe &item) {
  TICMS &icms = item.det.Imposto.ICMS;
  const QString &s = item.s;
  // Only a four-character code has an origin digit; a bare "102" leaves orig as it was.
  if (s.size() == 4 && s[0] >= u'0' && s[0] <= u'7')
    icms.orig = static_cast<TnfOrigemMercadoria>(s[0].unicode() - u'0');
  for (const auto &[codigo, csosn] : kFamilias)
    if (daFamilia(s, codigo))
      icms.CSOSN = csosn;

  switch (icms.CSOSN) {
  case TnfCSOSNIcms::csosn101:
    credito(v, item);
    break;
  case TnfCSOSNIcms::csosn201:
  case TnfCSOSNIcms::csosn202:
  case TnfCSOSNIcms::csosn203:
    familia20x(v, item);
    break;
  case TnfCSOSNIcms::csosn900:
    familia900(v, item);
    break;
  default:
    break;
  }
}

} // namespace tarvio::nfe
