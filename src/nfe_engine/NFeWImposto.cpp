/*
 * Writes the tax group of one invoice item. gerarImposto opens "imposto", decides whether the item
 * is a service or goods, and calls one method per tax; every call appends to the same output, so
 * the call order is the element order. Each method opens its group with grupo, writes tables of
 * fields with campos and closes the group with the same name after a slash. Situation codes, or
 * sums of the filled fields, choose between a rate form and a quantity form. Filling both forms
 * raises an alert, and writing goes on.
 */
#include "nfe_engine/NFeW.h"

#include "nfe_engine/NFeCamposImposto.h"
#include "nfe_engine/NFeEnumCodes.h"

#include <array>
#include <span>

namespace tarvio::nfe_engine {

namespace {

using base::Currency;

// These four codes lead to the IPITrib form. Any other code leads to IPINT, which holds the CST
// alone, or to no IPI group at all.
bool ipiTributado(TnfCstIpi cst) {
  return cst == TnfCstIpi::ipi00 || cst == TnfCstIpi::ipi49 || cst == TnfCstIpi::ipi50 ||
         cst == TnfCstIpi::ipi99;
}

const QString kConjuntoIPI = QStringLiteral(
    "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>");
const QString kConjuntoPIS = QStringLiteral("As TAG <vBC> e <pPIS> não podem ser informadas em "
                                            "conjunto com as TAG <qBCProd> e <vAliqProd>");
const QString kConjuntoCOFINS = QStringLiteral("As TAG <vBC> e <pCOFINS> não podem ser informadas "
                                               "em conjunto com as TAG <qBCProd> e <vAliqProd>");

// Which PIS/COFINS sub-group a situation code takes.
enum class FormaContribuicao { Aliq, Qtde, NT, Outr };

// Compares the code as a number, so leading zeros do not matter: "01" gives Aliq, "03" Qtde, "06"
// NT and "49" Outr. Text that is not a number makes toInt return 0, which also ends in Outr.
FormaContribuicao formaContribuicao(const QString &cst) {
  const int n = cst.toInt();
  if (n == 1 || n == 2)
    return FormaContribuicao::Aliq;
  if (n == 3)
    return FormaContribuicao::Qtde;
  if (n >= 4 && n <= 9)
    return FormaContribuicao::NT;
  return FormaContribuicao::Outr;
}

} // namespace

void TNFeW::gerarImposto(TDetCollectionItem &item) {
  TImposto &imp = item.Imposto;
  grupo(QStringLiteral("imposto"), u"M01");
  campos(imp, campos::kImpostoTributos);
  // A filled cSitTrib marks a service; when versao(4.00) holds, a filled cListServ is enough. A
  // service gets IPI and ISSQN but neither ICMS nor II.
  const bool servico = imp.ISSQN.cSitTrib != TnfISSQNcSitTrib::ISSQNcSitTribVazio ||
                       (versao(4.00) && !imp.ISSQN.cListServ.isEmpty());
  if (servico) {
    gerarIPI(imp.IPI);
    gerarISSQN(imp.ISSQN);
  } else {
    gerarICMS(imp.ICMS);
    gerarIPI(imp.IPI);
    gerarII(imp.II, item.Prod.CFOP);
  }
  gerarPIS(imp.PIS);
  gerarPISST(imp.PISST);
  gerarCOFINS(imp.COFINS);
  gerarCOFINSST(imp.COFINSST);
  // Only pICMSInterPart is looked at: while it is not positive, other values filled in ICMSUFDest
  // are not written.
  if (positivo(imp.ICMSUFDest.pICMSInterPart))
    gerarICMSUFDest(imp.ICMSUFDest);
  grupo(QStringLiteral("/imposto"));
}

// Takes the group by non-const reference because a blank cEnq is filled in on the item itself.
void TNFeW::gerarIPI(TIPI &ipi) {
  if (NFe->Ide.modelo != 55)
    return;
  // With the option off, an untaxed code leaves no trace of IPI in the item.
  if (!ipiTributado(ipi.CST) && !Opcoes.GerarTagIPIparaNaoTributado)
    return;
  const Currency zero;
  // Code ipi00 with a blank cEnq and every amount at zero is taken as no IPI data. This must be
  // tested before cEnq gets its default, since afterwards it would no longer be blank. Another
  // taxed code, such as ipi50, is written even with zero amounts.
  if (ipi.cEnq.trimmed().isEmpty() && ipi.CST == TnfCstIpi::ipi00 && ipi.vBC == zero &&
      ipi.qUnid == zero && ipi.vUnid == zero && ipi.pIPI == zero && ipi.vIPI == zero)
    return;
  if (ipi.cEnq.trimmed().isEmpty())
    ipi.cEnq = QStringLiteral("999");
  grupo(QStringLiteral("IPI"), u"O01");
  campos(ipi, campos::kIPIEnquadramento);
  if (!ipiTributado(ipi.CST)) {
    grupo(QStringLiteral("IPINT"), u"O08");
    campos(ipi, campos::kIPICST);
    grupo(QStringLiteral("/IPINT"));
  } else {
    grupo(QStringLiteral("IPITrib"), u"O07");
    campos(ipi, campos::kIPICST);
    // The sum picks the form: qUnid 10 with vUnid 2.50 gives 12.50 and the unit fields, while zero
    // in both gives the vBC and pIPI pair. If vBC or pIPI is filled as well, the unit form still
    // wins and the alert is raised.
    if (ipi.qUnid + ipi.vUnid <= zero) {
      campos(ipi, campos::kIPIAliquota);
    } else {
      if (ipi.vBC + ipi.pIPI > zero)
        alerta("O07", "IPITrib", "IPI tributado", kConjuntoIPI);
      campos(ipi, campos::kIPIUnidade);
    }
    campos(ipi, campos::kIPIValor);
    grupo(QStringLiteral("/IPITrib"));
  }
  grupo(QStringLiteral("/IPI"));
}

// One positive amount is enough to write the group. A CFOP starting with 3, such as 3102, forces
// it even when all four amounts are zero.
void TNFeW::gerarII(const TII &ii, const QString &CFOP) {
  if (!positivo(ii.vBc) && !positivo(ii.vDespAdu) && !positivo(ii.vII) && !positivo(ii.vIOF) &&
      !CFOP.startsWith(QLatin1Char('3')))
    return;
  grupo(QStringLiteral("II"), u"P01");
  campos(ii, campos::kII);
  grupo(QStringLiteral("/II"));
}

// Writes PIS for model 55 only. The CST selects exactly one subgroup, whose name is reused with a
// slash to close it.
void TNFeW::gerarPIS(const TPIS &pis) {
  if (NFe->Ide.modelo != 55)
    return;
  // Both arrays are indexed by the value of FormaContribuicao, so they must keep the order of its
  // enumerators: Qtde is 1 and gives "PISQtde" with Q03. Reordering one side alone would write the
  // wrong subgroup.
  static constexpr std::array<const char *, 4> kSubgrupos = {"PISAliq", "PISQtde", "PISNT",
                                                             "PISOutr"};
  static constexpr std::array<QStringView, 4> kIds = {u"Q02", u"Q03", u"Q04", u"Q05"};
  const FormaContribuicao forma = formaContribuicao(Codigo(pis.CST));
  const auto n = static_cast<std::size_t>(forma);
  const QString subgrupo = QLatin1String(kSubgrupos[n]);
  grupo(QStringLiteral("PIS"), u"Q01");
  grupo(subgrupo, kIds[n]);
  campos(pis, campos::kPISCST);
  // Under Outr the code does not settle the form, so the fields do: qBCProd 5 plus vAliqProd 0.10
  // is above zero and selects quantity. With both at zero the rate form is used.
  const bool porQuantidade =
      forma == FormaContribuicao::Qtde ||
      (forma == FormaContribuicao::Outr && pis.qBCProd + pis.vAliqProd > Currency());
  if (forma == FormaContribuicao::Outr && porQuantidade && pis.vBC + pis.pPIS > Currency())
    alerta("Q05", "PISOutr", "PIS outras operações", kConjuntoPIS);
  // NT closes with the CST alone, without base, rate or value.
  if (forma != FormaContribuicao::NT) {
    if (porQuantidade)
      campos(pis, campos::kPISQuantidade);
    else
      campos(pis, campos::kPISAliquota);
    campos(pis, campos::kPISValor);
  }
  grupo(QLatin1Char('/') + subgrupo);
  grupo(QStringLiteral("/PIS"));
}

// Has no situation code and no model test: the two sums alone decide, and when both are zero
// nothing is written.
void TNFeW::gerarPISST(const TPISST &st) {
  const bool aliquota = st.vBc + st.pPis > Currency();
  const bool quantidade = st.qBCProd + st.vAliqProd > Currency();
  if (aliquota && quantidade)
    alerta("R01", "PISST", "PIS ST", kConjuntoPIS);
  // Wraps either field table in the same group, so the value and the field tied to version 4.00
  // follow in the same order for both forms.
  auto gerar = [&](std::span<const campos::TCampoPISST> forma) {
    grupo(QStringLiteral("PISST"), u"R01");
    campos(st, forma);
    campos(st, campos::kPISSTValor);
    if (versao(4.00))
      campos(st, campos::kPISSTSoma);
    grupo(QStringLiteral("/PISST"));
  };
  if (aliquota)
    gerar(campos::kPISSTAliquota);
  if (quantidade)
    gerar(campos::kPISSTQuantidade);
}

// Follows the same steps as gerarPIS with its own tables and ids, so a change to the choice of
// form usually concerns both methods.
void TNFeW::gerarCOFINS(const TCOFINS &cofins) {
  if (NFe->Ide.modelo != 55)
    return;
  // Indexed by FormaContribuicao, like the arrays in gerarPIS.
  static constexpr std::array<const char *, 4> kSubgrupos = {"COFINSAliq", "COFINSQtde", "COFINSNT",
                                                             "COFINSOutr"};
  static constexpr std::array<QStringView, 4> kIds = {u"S02", u"S03", u"S04", u"S05"};
  const FormaContribuicao forma = formaContribuicao(Codigo(cofins.CST));
  const auto n = static_cast<std::size_t>(forma);
  const QString subgrupo = QLatin1String(kSubgrupos[n]);
  grupo(QStringLiteral("COFINS"), u"S01");
  grupo(subgrupo, kIds[n]);
  campos(cofins, campos::kCOFINSCST);
  const bool porQuantidade =
      forma == FormaContribuicao::Qtde ||
      (forma == FormaContribuicao::Outr && cofins.qBCProd + cofins.vAliqProd > Currency());
  if (forma == FormaContribuicao::Outr && porQuantidade && cofins.vBC + cofins.pCOFINS > Currency())
    alerta("S05", "COFINSOutr", "COFINS outras operações", kConjuntoCOFINS);
  if (forma != FormaContribuicao::NT) {
    if (porQuantidade)
      campos(cofins, campos::kCOFINSQuantidade);
    else
      campos(cofins, campos::kCOFINSAliquota);
    campos(cofins, campos::kCOFINSValor);
  }
  grupo(QLatin1Char('/') + subgrupo);
  grupo(QStringLiteral("/COFINS"));
}

void TNFeW::gerarCOFINSST(const TCOFINSST &st) {
  const bool aliquota = st.vBC + st.pCOFINS > Currency();
  const bool quantidade = st.qBCProd + st.vAliqProd > Currency();
  if (aliquota && quantidade)
    alerta("T01", "COFINSST", "COFINS ST", kConjuntoCOFINS);
  auto gerar = [&](std::span<const campos::TCampoCOFINSST> forma) {
    grupo(QStringLiteral("COFINSST"), u"T01");
    campos(st, forma);
    campos(st, campos::kCOFINSSTValor);
    if (versao(4.00))
      campos(st, campos::kCOFINSSTSoma);
    grupo(QStringLiteral("/COFINSST"));
  };
  if (aliquota)
    gerar(campos::kCOFINSSTAliquota);
  if (quantidade)
    gerar(campos::kCOFINSSTQuantidade);
}

// Writes unconditionally; the test on pICMSInterPart is made by gerarImposto.
void TNFeW::gerarICMSUFDest(const TICMSUFDest &u) {
  grupo(QStringLiteral("ICMSUFDest"), u"NA01");
  campos(u, campos::kICMSUFDest);
  grupo(QStringLiteral("/ICMSUFDest"));
}

void TNFeW::gerarISSQN(const TISSQN &s) {
  grupo(QStringLiteral("ISSQN"), u"U01");
  campos(s, campos::kISSQN);
  grupo(QStringLiteral("/ISSQN"));
}

} // namespace tarvio::nfe_engine
