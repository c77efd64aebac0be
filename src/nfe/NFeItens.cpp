/*
 * Builds the product and tax lines of an NF-e from v.itens. preencherItens first gathers what
 * concerns the whole sale (calculation mode, counts, sums, shares of freight and expenses), then
 * goes item by item: product data, ICMS by regime, and the other taxes. The tax functions read
 * those sale-wide values from the same VendaNFe, so the gathering cannot be moved into the loop.
 * daFamilia, at the end, is the common test for CSOSN codes.
 */
#include "nfe/NFeItens.h"

#include "common/TextRoutines.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe/ConsultaNFe.h"
#include "nfe/ItemNFe.h"
#include "nfe/RateioCentavos.h"
#include "nfe/VendaNFe.h"
#include "nfe_engine/NFe.h"

namespace tarvio::nfe {

using base::Currency;
using comum::LimparTexto;
using namespace nfe_engine;

namespace {

bool daFamilia101(const QString &s) {
  return s == u"101" || s == u"0101" || s == u"1101" || s == u"2101";
}
bool daFamilia201(const QString &s) {
  return s == u"201" || s == u"0201" || s == u"1201" || s == u"2201";
}

void lerVendasDet(VendaNFe &v) {
  const auto q = abrirConsulta(v.entrada.crm.ZConnection1, QStringLiteral("QyVendasDet"),
                               {"SELECT *", "FROM VendasDet", "WHERE", "NumeroVenda = :Par0"},
                               {v.numeroVenda()});
  // A sale without this row keeps the values already in v.
  if (q->IsEmpty())
    return;
  v.calculos = q->FieldByName(QStringLiteral("Calculos")).AsInteger();
  v.beneficioFiscal = q->FieldByName(QStringLiteral("BenefFiscal")).AsInteger();
  v.aliquotaFCPVenda = q->FieldByName(QStringLiteral("AliquotaFCP")).AsCurrency();
}

// Adds to the counters without resetting them, so they must start at zero and a second call on the
// same sale would double them.
void contarItens(VendaNFe &v) {
  for (const ItemVenda &i : v.itens) {
    // The sale's IPI is summed just when entrada.parte is set; otherwise totalIPI keeps its value.
    if (v.entrada.parte)
      v.totalIPI += i.ValorIPI;
    if (i.SitTributaria.mid(1, 2) == u"00")
      ++v.itensCST00;
    if (daFamilia101(i.SitTributaria))
      v.soma101 += i.ValorTotalItem;
    if (daFamilia201(i.SitTributaria))
      v.soma201 += i.ValorTotalItem;
  }
}

// Opens a table that is still closed and leaves it open, so later notes find it ready.
void abrir(data::TDataSet &tabela) {
  if (!tabela.Active())
    tabela.Open();
}

bool pedeCEST(const VendaNFe &v, const QString &s) {
  if (v.simples())
    return daFamilia(s, "201") || daFamilia(s, "202") || daFamilia(s, "203") ||
           daFamilia(s, "500") || daFamilia(s, "900");
  static const QStringList csts = {"10", "30", "60", "70", "90"};
  return s.size() == 3 && s[0] >= u'0' && s[0] <= u'7' && csts.contains(s.mid(1, 2));
}

QString cest(VendaNFe &v, const ItemVenda &i, const QString &s) {
  // The item's own CEST wins, whatever its tax code. The table is searched by NCM only for codes
  // that call for a CEST, and a missing NCM gives an empty text.
  if (!i.CEST.trimmed().isEmpty())
    return LimparTexto(i.CEST);
  if (!pedeCEST(v, s))
    return {};
  data::TTable &tabela = v.entrada.kolt.TabelaCest;
  if (!tabela.Locate(QStringLiteral("NCM"), {LimparTexto(i.ClasFiscal)}))
    return {};
  return tabela.FieldByName(QStringLiteral("CEST")).AsString();
}

void preencherProd(VendaNFe &v, const ItemVenda &i, TProd &p, int n) {
  p.nItem = n;
  // Codes starting with "LANCLIVRE-" are replaced by the item's entry number.
  p.cProd = i.CodProduto.left(10) == u"LANCLIVRE-"
                ? QString::number(i.NumeroLanc).section(QLatin1Char(','), 0, 0)
                : i.CodProduto;
  p.cEAN = QStringLiteral("SEM GTIN");
  p.cEANTrib = p.cEAN;
  p.xProd = i.Descricao;
  p.NCM = LimparTexto(i.ClasFiscal);
  p.CEST = cest(v, i, LimparTexto(i.SitTributaria));
  p.CFOP = LimparTexto(i.CFOP);
  p.uCom = i.Unidade;
  p.uTrib = i.Unidade;
  p.qCom = i.Quantidade;
  p.qTrib = i.Quantidade;
  p.vUnCom = i.ValorUnitItem.toDouble();
  p.vUnTrib = p.vUnCom;
  p.vProd = i.ValorTotalItem;
  p.vDesc = i.Desconto;
  // Items under CFOP 5933 are marked as not adding to the note's total.
  p.IndTot =
      p.CFOP == u"5933" ? TnfIndicadorTotal::itNaoSomaTotalNFe : TnfIndicadorTotal::itSomaTotalNFe;
}

} // namespace

void preencherItens(VendaNFe &v) {
  lerVendasDet(v);
  contarItens(v);
  abrir(v.entrada.kolt.TabelaCest);
  abrir(v.entrada.kolt.TabelaIBPT);
  abrir(v.entrada.kolt.TabelaICMS);

  // Freight and other expenses go to the items in whole cents, by their net value.
  std::vector<Currency> pesos;
  for (const ItemVenda &i : v.itens)
    pesos.push_back(i.ValorTotalItem - i.Desconto);
  // The shares are read by item index below, so pesos must keep the order and length of v.itens.
  const std::vector<Currency> fretes = ratear(v.valorFrete, pesos);
  const std::vector<Currency> outras = ratear(v.valorODA, pesos);

  // Lines from an earlier filling are removed, so a repeated call does not duplicate them.
  v.nfe.Det.Clear();
  for (std::size_t k = 0; k < v.itens.size(); ++k) {
    const ItemVenda &i = v.itens[k];
    TDetCollectionItem &det = v.nfe.Det.New();
    preencherProd(v, i, det.Prod, static_cast<int>(k) + 1);
    // Set before the taxes, because the CSOSN 900 return calculation adds vOutro to its base.
    det.Prod.vFrete = fretes[k];
    det.Prod.vOutro = outras[k];
    const QString s = LimparTexto(i.SitTributaria);
    // For "060" the CST digits are "60"; a product of 100 with a discount of 10 gives a net value
    // of 90, the base most branches start from.
    ItemNFe item{i, det, s, s.mid(1, 2), det.Prod.vProd - i.Desconto};
    if (v.simples()) {
      icmsSimplesNacional(v, item);
    } else if (v.normal()) {
      icmsRegimeNormal(v, item);
    }
    difalItem(v, item);
    if (v.normal())
      ipiRegimeNormal(item);
    pisCofinsItem(v, item);
    tributosAproximados(v, item);
  }
}

bool daFamilia(const QString &s, const char *csosn, AceitaOrigem8 origem8) {
  const QLatin1String codigo(csosn);
  if (s == codigo)
    return true;
  // "201", "0201" and "7201" belong to family "201"; "8201" does only when the caller accepts
  // origin 8.
  const QChar maiorOrigem = origem8 == AceitaOrigem8::Sim ? u'8' : u'7';
  return s.size() == 4 && s[0] >= u'0' && s[0] <= maiorOrigem && s.mid(1) == codigo;
}

} // namespace tarvio::nfe
