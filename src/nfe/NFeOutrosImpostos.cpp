// The taxes of an item besides its ICMS: interstate difference, IPI, PIS/COFINS and the
// approximate tax burden.
#include "base/FormatSettings.h"
#include "common/TextRoutines.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe/ItemNFe.h"
#include "nfe/ValoresNFe.h"
#include "nfe/VendaNFe.h"
#include "nfe_engine/NFe.h"

#include <QStringList>

namespace tarvio::nfe {

using base::Currency;
using namespace nfe_engine;

namespace {

// Profile and customisation positions read here.
constexpr int kUF = 8;
constexpr int kAliquotaPIS = 35;
constexpr int kAliquotaCofins = 36;
constexpr int kTributarPISCofinsST = 46;
constexpr int kTributarDifalSimples = 82;
constexpr int kAliqICMSOrigFCPDest = 21;

const QString kNaoContribuinte = QStringLiteral("9-NÃO CONTRIBUINTE");
const QString kContribuinte = QStringLiteral("1-CONTRIBUINTE DE ICMS");

// The list also guards aliquotaDestino, which uses the customer's UF as a field name.
const QStringList &estados() {
  static const QStringList t = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
  return t;
}

// All three are percentages, not amounts. diferenca carries no sign, so a reader cannot tell from
// it alone which of the two rates was the higher.
struct AliquotasDifal {
  Currency destino;
  Currency interestadual;
  Currency diferenca;
};

// The rate is one cell of TabelaICMS: the row is found by UF and the column is the one named after
// the customer's UF. With the profile in SP and a customer in BA, "Não" reads column BA of row SP.
// "Sim" reads that same cell for a contributor, but column BA of row BA for anyone else.
Currency aliquotaDestino(VendaNFe &v) {
  data::TTable &tabela = v.entrada.kolt.TabelaICMS;
  const QString ufCliente = v.cliente("UF_NF");
  const QString escolha = v.customizacao(kAliqICMSOrigFCPDest);
  QString ufBusca;
  if (escolha == u"Não")
    ufBusca = v.perfil(kUF);
  else if (escolha == u"Sim")
    ufBusca = v.cliente("IndInscEstadual") == kContribuinte ? v.perfil(kUF) : ufCliente;
  if (!ufBusca.isEmpty())
    tabela.Locate(QStringLiteral("UF"), {ufBusca});
  // A UF outside the list, such as "EX", has no column to read, so it gives a zero rate instead of
  // reaching FieldByName.
  if (!estados().contains(ufCliente) || tabela.IsEmpty())
    return {};
  return tabela.FieldByName(ufCliente).AsCurrency();
}

// A first character of the code that is not a digit raises the number conversion error.
AliquotasDifal aliquotasDifal(VendaNFe &v, const ItemNFe &item) {
  AliquotasDifal a;
  a.destino = aliquotaDestino(v);
  const int origem = base::StrToInt(item.s.left(1));
  // For the other origins the customer's UF alone picks the rate: PR gives 12, BA gives 7.
  static const QStringList sul = {"MG", "PR", "RJ", "RS", "SC", "SP"};
  if (origem >= 4 && origem <= 7)
    a.interestadual = Currency::fromInt(4);
  else
    a.interestadual = Currency::fromInt(sul.contains(v.cliente("UF_NF")) ? 12 : 7);
  if (a.destino > a.interestadual)
    a.diferenca = a.destino - a.interestadual;
  else if (a.destino < a.interestadual)
    a.diferenca = a.interestadual - a.destino;
  else
    a.diferenca = a.interestadual;
  return a;
}

void preencherDifal(VendaNFe &v, TICMSUFDest &d, const AliquotasDifal &a, Currency diferenca) {
  const Currency cem = Currency::fromInt(100);
  d.pFCPUFDest = v.aliquotaFCPVenda;
  d.pICMSUFDest = a.destino;
  d.pICMSInter = a.interestadual;
  d.pICMSInterPart = cem;
  d.vFCPUFDest = percentual(d.pFCPUFDest, d.vBCUFDest);
  d.vICMSUFDest = diferenca * cem / cem;
  d.vICMSUFRemet = Currency();
}

// CFOPs beginning with 6 are the interstate ones. The customer's indicator is compared as a whole
// text, so a bare "9" does not qualify here, although indicadorIE would accept it.
bool aplicaDifal(VendaNFe &v, const ItemNFe &item) {
  return item.venda.CFOP.startsWith(QLatin1Char('6')) && v.calculos == 1 &&
         v.cliente("IndInscEstadual") == kNaoContribuinte;
}

} // namespace

// The item's ICMS group must be filled before this runs, since its bases are read here. Under the
// normal regime an item without a positive ValorICMS is left out; under Simples the profile has to
// hold exactly "True". Every early return leaves both the group and the running sums as they were.
void difalItem(VendaNFe &v, ItemNFe &item) {
  TICMSUFDest &d = item.det.Imposto.ICMSUFDest;
  const TICMS &icms = item.det.Imposto.ICMS;
  if (v.normal()) {
    if (!positivo(item.venda.ValorICMS) || !aplicaDifal(v, item))
      return;
    const AliquotasDifal a = aliquotasDifal(v, item);
    const bool st = item.x == u"30" || item.x == u"70";
    d.vBCUFDest = st ? icms.vBCST : icms.vBC;
    d.vBCFCPUFDest = d.vBCUFDest;
    // With benefit 1 or 2 only the two bases are set; the rates and amounts keep the values they
    // had.
    if (v.beneficioFiscal != 1 && v.beneficioFiscal != 2)
      preencherDifal(v, d, a, percentual(a.diferenca, icms.vBC));
  } else if (v.simples()) {
    if (v.perfil(kTributarDifalSimples) != u"True" || !aplicaDifal(v, item))
      return;
    const AliquotasDifal a = aliquotasDifal(v, item);
    const bool st = daFamilia(item.s, "201", AceitaOrigem8::Sim) ||
                    daFamilia(item.s, "202", AceitaOrigem8::Sim) ||
                    daFamilia(item.s, "203", AceitaOrigem8::Sim);
    d.vBCUFDest = st ? icms.vBCST : item.venda.ValorTotalItem;
    d.vBCFCPUFDest = d.vBCUFDest;
    preencherDifal(v, d, a, percentual(a.diferenca, item.det.Prod.vProd));
  } else {
    return;
  }
  // Each amount is rounded before it is added, because preencherTotais copies these sums as they
  // are and they must match the items as written. Two items of 0.333 add up to 0.66, not 0.67.
  v.somas.vICMSUFDest += R2(d.vICMSUFDest);
  v.somas.vICMSUFRemet += R2(d.vICMSUFRemet);
  v.somas.vFCPUFDest += R2(d.vFCPUFDest);
}

// A rate means the IPI is charged: CST 50 with base, rate and amount.
void ipiRegimeNormal(ItemNFe &item) {
  const ItemVenda &i = item.venda;
  if (!positivo(i.AliquotaIPI))
    return;
  TIPI &ipi = item.det.Imposto.IPI;
  ipi.cEnq = QStringLiteral("999");
  ipi.CST = TnfCstIpi::ipi50;
  ipi.vBC = item.liquido;
  ipi.pIPI = i.AliquotaIPI;
  ipi.vIPI = percentual(ipi.pIPI, ipi.vBC);
}

// Unlike ipiRegimeNormal, which fixes the codes and computes the amount, this takes the codes, the
// rate and the amount from the sale item. Without a positive rate the IPI group is left untouched.
void ipiCSOSN900(ItemNFe &item) {
  const ItemVenda &i = item.venda;
  const Currency aliquota = i.valor(Extra::AliquotaIPIVenda);
  if (!positivo(aliquota))
    return;
  TIPI &ipi = item.det.Imposto.IPI;
  ipi.cEnq = i.texto(Extra::cEnqIPI_NFe);
  bool ok = false;
  // Blank or non-numeric text falls back to 50, the charged situation; spaces around a number are
  // ignored.
  int cst = i.texto(Extra::CSTIPI_NFe).trimmed().toInt(&ok);
  if (!ok)
    cst = 50;
  switch (cst) {
  case 50:
    ipi.CST = TnfCstIpi::ipi50;
    break;
  case 51:
    ipi.CST = TnfCstIpi::ipi51;
    break;
  case 52:
    ipi.CST = TnfCstIpi::ipi52;
    break;
  case 53:
    ipi.CST = TnfCstIpi::ipi53;
    break;
  case 54:
    ipi.CST = TnfCstIpi::ipi54;
    break;
  case 55:
    ipi.CST = TnfCstIpi::ipi55;
    break;
  case 99:
    ipi.CST = TnfCstIpi::ipi99;
    break;
  default:
    break;
  }
  ipi.vBC = item.liquido;
  ipi.pIPI = aliquota;
  // The amount is the one stored with the sale, not rate times base, so it follows what the sale
  // recorded.
  ipi.vIPI = i.ValorIPI;
}

// A percentage rate is CST 01 (PISAliq, COFINSAliq) with base, rate and amount.
void pisCofinsItem(VendaNFe &v, ItemNFe &item) {
  TImposto &imp = item.det.Imposto;
  if (v.simples()) {
    // Simples items carry only the code 08 in both groups: no base, rate or amount is set, so they
    // add nothing to the PIS and COFINS totals.
    imp.PIS.CST = TnfCstPis::pis08;
    imp.COFINS.CST = TnfCstCofins::cof08;
    return;
  }
  if (!v.normal())
    return;
  const Currency pis = Currency::fromDouble(base::StrToFloat(v.perfil(kAliquotaPIS)));
  // The PIS rate decides for both taxes: when it is not positive, COFINS is not filled either,
  // whatever its own rate.
  if (!positivo(pis))
    return;
  // An unreadable COFINS rate counts as 0 and does not stop the item. With rates of 1.65 and 7.6,
  // a net value of 200.00 gives 3.30 of PIS and 15.20 of COFINS.
  const Currency cofins = Currency::fromDouble(base::StrToFloatDef(v.perfil(kAliquotaCofins), 0));
  const QString tributarST = v.perfil(kTributarPISCofinsST);
  // A blank setting means yes. The comparison is exact, so "SIM" is the only filled-in value that
  // turns the ST groups on.
  const bool st = (tributarST.isEmpty() || tributarST == u"SIM") &&
                  (item.x == u"10" || item.x == u"30" || item.x == u"70");
  imp.PIS.CST = TnfCstPis::pis01;
  imp.PIS.vBC = item.liquido;
  imp.PIS.pPIS = pis;
  imp.PIS.vPIS = percentual(pis, item.liquido);
  imp.COFINS.CST = TnfCstCofins::cof01;
  imp.COFINS.vBC = item.liquido;
  imp.COFINS.pCOFINS = cofins;
  imp.COFINS.vCOFINS = percentual(cofins, item.liquido);
  if (!st)
    return;
  // The ST groups repeat the base, rates and amounts of the ordinary ones, which stay filled as
  // well.
  imp.PISST.vBc = item.liquido;
  imp.PISST.pPis = pis;
  imp.PISST.vPIS = percentual(pis, item.liquido);
  imp.COFINSST.vBC = item.liquido;
  imp.COFINSST.pCOFINS = cofins;
  imp.COFINSST.vCOFINS = percentual(cofins, item.liquido);
}

namespace {

// The three-character form needs a first digit from 0 to 8 followed by 40, 41 or 50: "041"
// matches, "941" and "000" do not. The families 300 and 400 are left to daFamilia.
bool naoTributado(const QString &s) {
  if (s.size() == 3 && s[0] >= u'0' && s[0] <= u'8') {
    const QString cst = s.mid(1);
    if (cst == u"40" || cst == u"41" || cst == u"50")
      return true;
  }
  return daFamilia(s, "300", AceitaOrigem8::Sim) || daFamilia(s, "400", AceitaOrigem8::Sim);
}

// The origin digit counts only when the code has the length of the regime: "2102" is foreign under
// Simples but not under the normal regime, where "200" is. A code of another length is treated as
// national.
bool origemEstrangeira(const VendaNFe &v, const QString &s) {
  const qsizetype tamanho = v.simples() ? 4 : 3;
  if (s.size() != tamanho)
    return false;
  return s[0] == u'1' || s[0] == u'2' || s[0] == u'6' || s[0] == u'7';
}

// The item's NCM row, else the row of code "0"; with neither the previous item's rates stay.
void taxasIBPT(VendaNFe &v, const ItemVenda &i) {
  data::TTable &tabela = v.entrada.kolt.TabelaIBPT;
  // The second search runs only if the first one fails, and the successful one leaves the table on
  // the row whose rates are read below.
  if (!tabela.Locate(QStringLiteral("Codigo"), {comum::SomenteNumeros(i.ClasFiscal)}) &&
      !tabela.Locate(QStringLiteral("Codigo"), {QStringLiteral("0")}))
    return;
  v.ibptEstadual = tabela.FieldByName(QStringLiteral("AliqEst")).AsCurrency();
  v.ibptNacional = tabela.FieldByName(QStringLiteral("AliqNac")).AsCurrency();
  v.ibptImportado = tabela.FieldByName(QStringLiteral("AliqImp")).AsCurrency();
}

} // namespace

// A code that naoTributado accepts ends here, before the rate lookup, and adds nothing to the
// sums. Otherwise the burden is the state part plus one federal part, imported or national by
// origin: rates of 18 and 13.45 on 100.00 give 31.45.
void tributosAproximados(VendaNFe &v, ItemNFe &item) {
  if (naoTributado(item.s))
    return;
  taxasIBPT(v, item.venda);
  const Currency estadual = percentual(v.ibptEstadual, item.liquido);
  const Currency federal =
      percentual(origemEstrangeira(v, item.s) ? v.ibptImportado : v.ibptNacional, item.liquido);
  item.det.Imposto.vTotTrib = R2(estadual + federal);
  // The joint sum is rounded once and each part on its own: parts of 0.333 and 0.333 add 0.67 here
  // and 0.33 to each total below.
  v.somas.aproximado += R2(estadual + federal);
  v.somas.aproximadoEstadual += R2(estadual);
  v.somas.aproximadoFederal += R2(federal);
}

} // namespace tarvio::nfe
