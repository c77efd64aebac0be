/*
 * Recomputes the totals of an NF-e from its items and lists every disagreement as a rejection
 * text. nfeTotalRuleViolations parses the XML into a tree, then checks item products, the invoice
 * total, the table of summed fields and the payments, in that order, which is also the order of
 * the result. Amounts are read through valor(), where anything absent counts as zero, and compared
 * through difere(), which holds the tolerance. A new summed field normally needs only a row in
 * kSomas, unless items keep it in an unusual place.
 */
#include "NFeTotalRules.h"

#include "base/Currency.h"
#include "nfe_engine/XmlArvore.h"

#include <cstdlib>
#include <vector>

namespace tarvio::testing {

namespace {

using base::Currency;
using nfe_engine::TXmlNo;

// A null element or an empty field gives zero, so callers can pass the result of a failed lookup
// straight in.
Currency valor(const TXmlNo *no, QStringView campo) {
  if (no == nullptr)
    return {};
  const QString texto = no->textoDe(campo);
  return texto.isEmpty() ? Currency() : Currency::fromText(texto);
}

bool difere(Currency a, Currency b) { return std::llabs((a - b).raw()) > 100; }

// The element of the item's tax group that holds a field: ICMS and IPI have one sub-group each.
const TXmlNo *subgrupo(const TXmlNo *imposto, QStringView grupo) {
  // Takes the first child whatever its name, so ICMS00 or any other variant is read the same way.
  const TXmlNo *g = imposto ? imposto->filho(grupo) : nullptr;
  return g && !g->filhos.empty() ? &g->filhos.front() : nullptr;
}

// One row per total: campo is the field's name in ICMSTot and, except for vST, in the item too.
// PIS and COFINS are also valid groups and are read like ICMS.
struct RegraSoma {
  const char *campo;
  const char *grupo; // where the item holds it: "prod", "ICMS", "IPI", "II", "det"
  const char *cStat;
  const char *xMotivo;
};

// clang-format off
constexpr RegraSoma kSomas[] = {
  {"vBC", "ICMS", "531", "Rejeição: Total da BC ICMS difere do somatório dos itens"},
  {"vICMS", "ICMS", "532", "Rejeição: Total do ICMS difere do somatório dos itens"},
  {"vICMSDeson", "ICMS", "795", "Rejeição: Total do ICMS desonerado difere do somatório dos itens"},
  {"vFCP", "ICMS", "861", "Rejeição: Total do FCP difere do somatório dos itens"},
  {"vBCST", "ICMS", "533", "Rejeição: Total da BC ICMS-ST difere do somatório dos itens"},
  {"vST", "ICMS", "534", "Rejeição: Total do ICMS-ST difere do somatório dos itens"},
  {"vFCPST", "ICMS", "862", "Rejeição: Total do FCP ST difere do somatório dos itens"},
  {"vFCPSTRet", "ICMS", "863", "Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos itens"},
  {"vProd", "prod", "564", "Rejeição: Total do Produto / Serviço difere do somatório dos itens"},
  {"vFrete", "prod", "535", "Rejeição: Total do Frete difere do somatório dos itens"},
  {"vSeg", "prod", "536", "Rejeição: Total do Seguro difere do somatório dos itens"},
  {"vDesc", "prod", "537", "Rejeição: Total do Desconto difere do somatório dos itens"},
  {"vII", "II", "601", "Rejeição: Total do II difere do somatório dos itens"},
  {"vIPI", "IPI", "538", "Rejeição: Total do IPI difere do somatório dos itens"},
  {"vIPIDevol", "det", "864", "Rejeição: Total do IPI devolvido difere do somatório dos itens"},
  {"vPIS", "PIS", "602", "Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS"},
  {"vCOFINS", "COFINS", "603", "Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS"},
  {"vOutro", "prod", "604", "Rejeição: Total do vOutro difere do somatório dos itens"},
};
// clang-format on

// The item's value of a field: ICMS/IPI/PIS/COFINS through their sub-group, vST as vICMSST.
Currency valorDoItem(const TXmlNo &det, const RegraSoma &r) {
  const QString grupo = QLatin1String(r.grupo);
  const TXmlNo *prod = det.filho(u"prod");
  const TXmlNo *imposto = det.filho(u"imposto");
  if (grupo == u"prod") {
    // An item whose indTot is not 1 adds nothing to the vProd sum, though its freight, insurance,
    // discount and other costs still count.
    if (QLatin1String(r.campo) == u"vProd" && prod && prod->textoDe(u"indTot") != u"1")
      return {};
    return valor(prod, QString::fromLatin1(r.campo));
  }
  // Returned IPI sits outside imposto, in the item's own impostoDevol element.
  if (grupo == u"det")
    return valor(det.filho(u"impostoDevol") ? det.filho(u"impostoDevol")->filho(u"IPI") : nullptr,
                 QString::fromLatin1(r.campo));
  if (grupo == u"II")
    return valor(imposto ? imposto->filho(u"II") : nullptr, QString::fromLatin1(r.campo));
  // IPITrib is looked up by name because other fields can come before it in IPI, so the first
  // child would not do. An item without it adds zero.
  if (grupo == u"IPI") {
    const TXmlNo *ipi = imposto ? imposto->filho(u"IPI") : nullptr;
    return valor(ipi ? ipi->filho(u"IPITrib") : nullptr, u"vIPI");
  }
  // ICMS, PIS and COFINS end here. The total calls the field vST, while the item calls it vICMSST.
  const QString campo =
      QLatin1String(r.campo) == u"vST" ? QStringLiteral("vICMSST") : QString::fromLatin1(r.campo);
  return valor(subgrupo(imposto, grupo), campo);
}

QString regra(const char *cStat, const char *xMotivo) {
  return QString::fromLatin1(cStat) + QStringLiteral(" - ") + QString::fromUtf8(xMotivo);
}

} // namespace

QStringList nfeTotalRuleViolations(const QString &xml) {
  const TXmlNo raiz = nfe_engine::LerArvoreXml(xml);
  // Accepts a bare NFe or one directly inside a wrapper element. The pointers below all lead into
  // raiz, which must outlive them.
  const TXmlNo *nfe = raiz.nome == u"NFe" ? &raiz : raiz.filho(u"NFe");
  const TXmlNo *inf = nfe ? nfe->filho(u"infNFe") : nullptr;
  // With no infNFe there is nothing to add up, so this is the only entry returned.
  if (inf == nullptr)
    return {QStringLiteral("225 - Rejeição: Falha no Schema XML da NFe")};
  const std::vector<const TXmlNo *> dets = inf->filhosChamados(u"det");
  const TXmlNo *total = inf->filho(u"total") ? inf->filho(u"total")->filho(u"ICMSTot") : nullptr;
  QStringList violacoes;

  for (const TXmlNo *det : dets) {
    const TXmlNo *prod = det->filho(u"prod");
    const Currency q = valor(prod, u"qCom");
    const Currency u = valor(prod, u"vUnCom");
    // Reported once per failing item, so the same text can appear several times.
    if (difere(valor(prod, u"vProd"), q * u))
      violacoes << regra("629", "Rejeição: Valor do Produto difere do produto Valor Unitário de "
                                "Comercialização e Quantidade Comercial");
  }

  // A single item with indDeduzDeson switches the source from the total to the items. With two
  // items of 5.00 each, marked 1 and 0, 5.00 is deducted; if neither carries the field, the
  // total's vICMSDeson is deducted.
  Currency desonDeduzido;
  bool algumIndicador = false;
  for (const TXmlNo *det : dets) {
    const TXmlNo *icms = subgrupo(det->filho(u"imposto"), u"ICMS");
    if (icms && icms->tem(u"indDeduzDeson")) {
      algumIndicador = true;
      if (icms->textoDe(u"indDeduzDeson") == u"1")
        desonDeduzido += valor(icms, u"vICMSDeson");
    }
  }
  if (!algumIndicador)
    desonDeduzido = valor(total, u"vICMSDeson");
  const auto t = [&](QStringView campo) { return valor(total, campo); };
  // For example, vProd 100.00, vDesc 10.00, vST 5.00 and vFrete 8.00 give 103.00. vICMS, vPIS and
  // vCOFINS are not terms of this sum.
  const Currency esperado = t(u"vProd") - t(u"vDesc") - desonDeduzido + t(u"vST") + t(u"vFCPST") +
                            t(u"vFrete") + t(u"vSeg") + t(u"vOutro") + t(u"vII") + t(u"vIPI") +
                            t(u"vIPIDevol");
  if (difere(t(u"vNF"), esperado))
    violacoes << regra("610", "Rejeição: Total da NF difere do somatório dos Valores compõe o "
                              "valor Total da NF.");

  for (const RegraSoma &r : kSomas) {
    Currency soma;
    for (const TXmlNo *det : dets)
      soma += valorDoItem(*det, r);
    if (difere(t(QString::fromLatin1(r.campo)), soma))
      violacoes << regra(r.cStat, r.xMotivo);
  }

  const TXmlNo *pag = inf->filho(u"pag");
  if (pag != nullptr) {
    Currency pago;
    bool semPagamento = false;
    for (const TXmlNo *det : pag->filhosChamados(u"detPag")) {
      // One payment of type 90 turns the comparison off for the whole invoice.
      semPagamento = semPagamento || det->textoDe(u"tPag") == u"90";
      pago += valor(det, u"vPag");
    }
    // Change is not income: 50.00 paid with 2.00 of vTroco matches a vNF of 48.00.
    pago -= valor(pag, u"vTroco");
    if (!semPagamento && difere(pago, t(u"vNF")))
      violacoes << regra("767", "Rejeição: NF-e com somatório dos pagamentos diferente do total "
                                "da Nota Fiscal");
  }
  return violacoes;
}

} // namespace tarvio::testing
