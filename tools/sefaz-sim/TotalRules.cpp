#include "TotalRules.h"

#include "DecimalValue.h"
#include "XmlSupport.h"

#include <string_view>
#include <utility>
#include <vector>

namespace sefazsim {
namespace {

constexpr int moneyScale = 2;   // the d2 fields of items and totals
constexpr int qComScale = 4;    // qCom
constexpr int vUnComScale = 10; // vUnCom
// The published rules accept a difference of up to R$ 0,01 between a total and its parts.
constexpr Scaled tolerance = 1; // cents

Scaled distance(Scaled a, Scaled b) { return a > b ? a - b : b - a; }

// The parts of one NF-e the rules read, found once.
struct Document {
  const xmlNode *icmsTot = nullptr;
  const xmlNode *pag = nullptr;
  std::vector<const xmlNode *> items; // det, in order
};

// The number at path below node; an absent element counts 0. The schema has already vouched
// for every number, so text that reads as none cannot reach here.
Scaled valueAt(const xmlNode *node, std::string_view path, int scale = moneyScale) {
  return decimalValue(textOf(elementAt(node, path)), scale).value_or(0);
}

// Which items a total adds up.
enum class Items {
  All,
  InTotal,   // indTot = 1: the item's vProd makes up the NF-e's vProd
  UnderIcms, // items taxed by ICMS, not by ISSQN
};

bool counts(const xmlNode *det, Items items) {
  switch (items) {
  case Items::All:
    return true;
  case Items::InTotal:
    return textOf(elementAt(det, "prod/indTot")) == "1";
  case Items::UnderIcms:
    return elementAt(det, "imposto/ICMS") != nullptr;
  }
  return false;
}

struct TotalRule;
using Check = bool (*)(const Document &, const TotalRule &);

struct TotalRule {
  Check holds;
  const char *total;    // the ICMSTot field the rule checks
  const char *itemPath; // below det, the item's field that adds up to it
  Items items;
  int cStat;
  const char *xMotivo;
};

bool itemsAddUp(const Document &doc, const TotalRule &rule) {
  Scaled sum = 0;
  for (const xmlNode *det : doc.items)
    if (counts(det, rule.items))
      sum += valueAt(det, rule.itemPath);
  return distance(valueAt(doc.icmsTot, rule.total), sum) <= tolerance;
}

// vProd of every item against qCom × vUnCom, computed exactly (14 decimals), within R$ 0,01.
bool itemsPriced(const Document &doc, const TotalRule &) {
  constexpr int scale = qComScale + vUnComScale;
  const Scaled allowed = tolerance * powerOfTen(scale - moneyScale);
  for (const xmlNode *det : doc.items) {
    const Scaled product =
        valueAt(det, "prod/qCom", qComScale) * valueAt(det, "prod/vUnCom", vUnComScale);
    if (distance(valueAt(det, "prod/vProd", scale), product) > allowed)
      return false;
  }
  return true;
}

// vNF = vProd − vDesc − vICMSDeson + vST + vFCPST + vFrete + vSeg + vOutro + vII + vIPI +
// vIPIDevol; the relief is taken apart in deductedRelief.
constexpr std::pair<int, const char *> vNFParts[] = {
    {+1, "vProd"}, {-1, "vDesc"},  {+1, "vST"}, {+1, "vFCPST"}, {+1, "vFrete"},
    {+1, "vSeg"},  {+1, "vOutro"}, {+1, "vII"}, {+1, "vIPI"},   {+1, "vIPIDevol"},
};

// Since the layout has indDeduzDeson, the relief that leaves vNF is that of the items whose ICMS
// group carries indDeduzDeson = 1. A document none of whose items carries the field follows the
// older rule, which deducts ICMSTot/vICMSDeson.
Scaled deductedRelief(const Document &doc) {
  bool marked = false;
  Scaled relief = 0;
  for (const xmlNode *det : doc.items) {
    const xmlNode *icms = elementAt(det, "imposto/ICMS/*");
    const xmlNode *deduz = elementAt(icms, "indDeduzDeson");
    if (deduz == nullptr)
      continue;
    marked = true;
    if (textOf(deduz) == "1")
      relief += valueAt(icms, "vICMSDeson");
  }
  return marked ? relief : valueAt(doc.icmsTot, "vICMSDeson");
}

bool noteAddsUp(const Document &doc, const TotalRule &rule) {
  Scaled expected = -deductedRelief(doc);
  for (const auto &[sign, field] : vNFParts)
    expected += sign * valueAt(doc.icmsTot, field);
  return distance(valueAt(doc.icmsTot, rule.total), expected) <= tolerance;
}

// The payment group as the rules see it. A document whose every payment is tPag 90 (sem
// pagamento) has nothing paid to check: its vPag may be 0.
struct Payments {
  bool unpaid = true;
  Scaled paid = 0;
  bool withChange = false; // vTroco present
  Scaled change = 0;
  Scaled vNF = 0;
};

Payments paymentsOf(const Document &doc) {
  Payments p;
  for (const xmlNode *detPag : elementsNamed(doc.pag, "detPag")) {
    p.unpaid = p.unpaid && textOf(elementAt(detPag, "tPag")) == "90";
    p.paid += valueAt(detPag, "vPag");
  }
  p.withChange = elementAt(doc.pag, "vTroco") != nullptr;
  p.change = valueAt(doc.pag, "vTroco");
  p.vNF = valueAt(doc.icmsTot, "vNF");
  return p;
}

// The payment rules publish no tolerance: they compare exactly.
bool paymentsCover(const Document &doc, const TotalRule &) {
  const Payments p = paymentsOf(doc);
  return p.unpaid || p.paid >= p.vNF;
}

bool changeGiven(const Document &doc, const TotalRule &) {
  const Payments p = paymentsOf(doc);
  return p.unpaid || p.paid <= p.vNF || p.withChange;
}

bool changeRight(const Document &doc, const TotalRule &) {
  const Payments p = paymentsOf(doc);
  return p.unpaid || !p.withChange || p.change == p.paid - p.vNF;
}

// In the authority's order: the items' rules, then ICMSTot field by field, then the payments.
constexpr TotalRule rules[] = {
    {itemsPriced, nullptr, nullptr, Items::All, 629,
     "Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e "
     "Quantidade Comercial"},
    {itemsAddUp, "vBC", "imposto/ICMS/*/vBC", Items::All, 531,
     "Rejeição: Total da BC ICMS difere do somatório dos itens"},
    {itemsAddUp, "vICMS", "imposto/ICMS/*/vICMS", Items::All, 532,
     "Rejeição: Total do ICMS difere do somatório dos itens"},
    {itemsAddUp, "vICMSDeson", "imposto/ICMS/*/vICMSDeson", Items::All, 795,
     "Rejeição: Total do ICMS desonerado difere do somatório dos itens"},
    {itemsAddUp, "vFCP", "imposto/ICMS/*/vFCP", Items::All, 861,
     "Rejeição: Total do FCP difere do somatório dos itens"},
    {itemsAddUp, "vBCST", "imposto/ICMS/*/vBCST", Items::All, 533,
     "Rejeição: Total da BC ICMS-ST difere do somatório dos itens"},
    {itemsAddUp, "vST", "imposto/ICMS/*/vICMSST", Items::All, 534,
     "Rejeição: Total do ICMS-ST difere do somatório dos itens"},
    {itemsAddUp, "vFCPST", "imposto/ICMS/*/vFCPST", Items::All, 862,
     "Rejeição: Total do FCP ST difere do somatório dos itens"},
    {itemsAddUp, "vFCPSTRet", "imposto/ICMS/*/vFCPSTRet", Items::All, 863,
     "Rejeição: Total do FCP ST retido anteriormente difere do somatório dos itens"},
    {itemsAddUp, "vProd", "prod/vProd", Items::InTotal, 564,
     "Rejeição: Total do Produto / Serviço difere do somatório dos itens"},
    {itemsAddUp, "vFrete", "prod/vFrete", Items::All, 535,
     "Rejeição: Total do Frete difere do somatório dos itens"},
    {itemsAddUp, "vSeg", "prod/vSeg", Items::All, 536,
     "Rejeição: Total do Seguro difere do somatório dos itens"},
    {itemsAddUp, "vDesc", "prod/vDesc", Items::All, 537,
     "Rejeição: Total do Desconto difere do somatório dos itens"},
    {itemsAddUp, "vII", "imposto/II/vII", Items::All, 601,
     "Rejeição: Total do II difere do somatório dos itens"},
    {itemsAddUp, "vIPI", "imposto/IPI/IPITrib/vIPI", Items::All, 538,
     "Rejeição: Total do IPI difere do somatório dos itens"},
    {itemsAddUp, "vIPIDevol", "impostoDevol/IPI/vIPIDevol", Items::All, 864,
     "Rejeição: Total do IPI devolvido difere do somatório dos itens"},
    {itemsAddUp, "vPIS", "imposto/PIS/*/vPIS", Items::UnderIcms, 602,
     "Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS"},
    {itemsAddUp, "vCOFINS", "imposto/COFINS/*/vCOFINS", Items::UnderIcms, 603,
     "Rejeição: Total do COFINS difere do somatório dos itens sujeitos ao ICMS"},
    {itemsAddUp, "vOutro", "prod/vOutro", Items::All, 604,
     "Rejeição: Total do vOutro difere do somatório dos itens"},
    {noteAddsUp, "vNF", nullptr, Items::All, 610,
     "Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."},
    {paymentsCover, nullptr, nullptr, Items::All, 865,
     "Rejeição: Total dos pagamentos menor que o total da nota"},
    {changeGiven, nullptr, nullptr, Items::All, 866,
     "Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o "
     "total da nota"},
    {changeRight, nullptr, nullptr, Items::All, 869, "Rejeição: Valor do troco incorreto"},
};

} // namespace

std::optional<ProtocolOutcome> brokenTotalRule(const xmlNode *nfe) {
  const xmlNode *inf = elementAt(nfe, "infNFe");
  const Document doc{elementAt(inf, "total/ICMSTot"), elementAt(inf, "pag"),
                     elementsNamed(inf, "det")};
  for (const TotalRule &rule : rules)
    if (!rule.holds(doc, rule))
      return ProtocolOutcome{rule.cStat, rule.xMotivo, false};
  return std::nullopt;
}

} // namespace sefazsim
