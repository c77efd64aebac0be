/*
 * Writes the ICMS group of an item from tables. The emitter's regime and the item's CST choose
 * between the CST and the CSOSN table; the matching row names the group and lists its parts. A bit
 * mask built from the item's amounts, the options and the layout version decides which parts are
 * written. The order inside a group comes from the tables, as the mask only filters.
 */
#include "nfe_engine/NFeW.h"

#include "nfe_engine/NFeCamposICMS.h"
#include "nfe_engine/NFeEnumCodes.h"

#include <utility>

namespace tarvio::nfe_engine {

namespace {

using C = TnfCSTIcms;
namespace q = campos::quando;

bool monofasico(C cst) {
  return cst == C::cst02 || cst == C::cst15 || cst == C::cst53 || cst == C::cst61;
}

} // namespace

// The CSTs accepted by monofasico keep the CST table even for crtSimplesNacional and crtMEI: a
// crtMEI emitter with cst61 goes there, and with other CSTs it goes by CSOSN.
void TNFeW::gerarICMS(const TICMS &icms) {
  grupo(QStringLiteral("ICMS"), u"N01");
  const TnfCRT crt = NFe->Emit.CRT;
  const bool simples = crt == TnfCRT::crtSimplesNacional || crt == TnfCRT::crtMEI;
  if (simples && !monofasico(icms.CST))
    gerarICMSSN(icms);
  else
    gerarICMSCST(icms);
  grupo(QStringLiteral("/ICMS"));
}

// Which runs of the situation's row this item is written with.
uint32_t TNFeW::condicoesICMS(const TICMS &i) const {
  const bool v4 = versao(4.00);
  const bool forcado938 = forcar(Opcoes.ForcarGerarTagRejeicao938);
  const bool forcado906 = forcar(Opcoes.ForcarGerarTagRejeicao906) &&
                          NFe->Ide.indFinal == TnfConsumidorFinal::cfConsumidorFinal;
  // FCP and FCPSemBase differ in the base: at 4.00, a vBCFCP of 100 with zero rate and value sets
  // only the first. Forcado938 and Livre938 exclude each other, so one of them is set in any case.
  const std::pair<bool, uint32_t> condicoes[] = {
      {v4, q::Versao4},
      {v4 && algumPositivo({i.vBCFCP, i.pFCP, i.vFCP}), q::FCP},
      {v4 && algumPositivo({i.pFCP, i.vFCP}), q::FCPSemBase},
      {v4 && algumPositivo({i.vBCFCPST, i.pFCPST, i.vFCPST}), q::FCPST},
      {v4 && algumPositivo({i.vBCFCPSTRet, i.pFCPSTRet, i.vFCPSTRet}), q::FCPSTRet},
      {v4 && algumPositivo({i.pFCPDif, i.vFCPDif, i.vFCPEfet}), q::FCPDiferido},
      {positivo(i.vICMSDeson), q::Desoneracao},
      {v4 && positivo(i.vICMSSTDeson), q::DesoneracaoST},
      {forcado906 || algumPositivo({i.pRedBCEfet, i.vBCEfet, i.pICMSEfet, i.vICMSEfet}),
       q::Efetivo},
      {forcado938 || algumPositivo({i.vBCSTRet, i.pST, i.vICMSSubstituto, i.vICMSSTRet}),
       q::Retido},
      {forcado938, q::Forcado938},
      {!forcado938, q::Livre938},
      {!Codigo(i.modBC).isEmpty(), q::ModBC},
      {algumPositivo({i.vBC, i.vICMS}), q::Proprio},
      {algumPositivo({i.vBCST, i.vICMSST}), q::ST},
      {!i.UFST.isEmpty() || i.pBCOp != base::Currency(), q::Partilha},
      {i.pRedAdRem != base::Currency(), q::ReducaoAdRem},
      {positivo(i.pCredSN), q::CreditoSN},
  };
  uint32_t valem = 0;
  for (const auto &[vale, condicao] : condicoes)
    if (vale)
      valem |= condicao;
  return valem;
}

// A part is written when all its bits are set: a mask of 6 against conditions of 2 leaves 2, not
// 6, and is skipped. A mask of 0 always passes.
void TNFeW::gerarPartesICMS(const TICMS &i, std::span<const campos::TParteICMS> partes) {
  const uint32_t valem = condicoesICMS(i);
  for (const campos::TParteICMS &parte : partes)
    if ((parte.quando & valem) == parte.quando)
      campos(i, parte.campos);
}

void TNFeW::gerarICMSCST(const TICMS &i) {
  // The first matching row ends the search; without a match nothing is written inside the ICMS
  // group.
  for (const campos::TSituacaoCST &s : campos::kSituacoesCST) {
    if (s.cst != i.CST)
      continue;
    const QString nome = QString::fromUtf16(s.grupo);
    grupo(nome, u"N02");
    campos(i, campos::kOrigemCST);
    gerarPartesICMS(i, s.partes);
    grupo(QLatin1Char('/') + nome);
    return;
  }
}

void TNFeW::gerarICMSSN(const TICMS &i) {
  for (const campos::TSituacaoCSOSN &s : campos::kSituacoesCSOSN) {
    if (s.csosn != i.CSOSN)
      continue;
    const QString nome = QString::fromUtf16(s.grupo);
    grupo(nome, u"N10c");
    // The row itself decides which origin table applies, and the origin goes out before the
    // conditional parts.
    campos(i, s.origemOpcional ? campos::kOrigemOpcionalCSOSN : campos::kOrigemCSOSN);
    gerarPartesICMS(i, s.partes);
    grupo(QLatin1Char('/') + nome);
    return;
  }
}

} // namespace tarvio::nfe_engine
