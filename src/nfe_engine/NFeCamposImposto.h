/*
 * Constant tables for an item's taxes other than ICMS, for the returned IPI and for the item's
 * additional information. Most taxes are cut into a situation code, two alternative ways of
 * calculation and the resulting amount, so that the same pieces can be put together differently
 * for each sub-group. A rate on a base and an amount per quantity are alternatives, each complete
 * with two required rows. Unlike the ICMS tables, these have no masks: a row alone does not tell
 * when it is written.
 */
#pragma once

#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/NFeDet.h"
#include "nfe_engine/NFeImposto.h"
#include "nfe_engine/Validacoes.h"

namespace tarvio::nfe_engine::campos {

// The taxes of an item besides ICMS, and the returned IPI. Which sub-group and which runs a
// situation is written with is decided in code: the rows only say how each element looks.

using TCampoImposto = TCampoGrupo<TImposto, base::Currency>;
using TCampoIPI = TCampoGrupo<TIPI, int, QString, base::Currency, TnfCstIpi>;
using TCampoII = TCampoGrupo<TII, base::Currency>;
using TCampoPIS = TCampoGrupo<TPIS, base::Currency, TnfCstPis>;
using TCampoPISST = TCampoGrupo<TPISST, base::Currency, TIndSomaPISST>;
using TCampoCOFINS = TCampoGrupo<TCOFINS, base::Currency, TnfCstCofins>;
using TCampoCOFINSST = TCampoGrupo<TCOFINSST, base::Currency, TIndSomaCOFINSST>;
using TCampoICMSUFDest = TCampoGrupo<TICMSUFDest, base::Currency>;
using TCampoISSQN = TCampoGrupo<TISSQN, int, QString, base::Currency, TnfindISS, TnfindIncentivo>;
using TCampoDet = TCampoGrupo<TDetCollectionItem, QString, base::Currency>;

// An element of the tax group itself, not of one of the taxes in it, hence the alias on TImposto.
// Being optional, it can be left out when there is no total.
inline constexpr TCampoImposto kImpostoTributos[] = {
    {u"M02", u"vTotTrib", T::tcDe2, 1, 15, kOpc, &TImposto::vTotTrib,
     u"Valor aproximado total de tributos"},
};

// IPI; an empty cEnq is written as 999.
inline constexpr TCampoIPI kIPIEnquadramento[] = {
    {u"O03", u"CNPJProd", T::tcStr, 14, 14, kOpc, &TIPI::CNPJProd,
     u"CNPJ do produtor da mercadoria"},
    {u"O04", u"cSelo", T::tcStr, 1, 60, kOpc, &TIPI::cSelo, u"Código do selo de controle IPI"},
    {u"O05", u"qSelo", T::tcInt, 1, 12, kOpc, &TIPI::qSelo, u"Quantidade de selo de controle"},
    {u"O06", u"cEnq", T::tcStr, 3, 3, kObr, &TIPI::cEnq, u"Código de Enquadramento Legal do IPI"},
};
// The only element of IPINT, the first of IPITrib.
inline constexpr TCampoIPI kIPICST[] = {
    {u"O09", u"CST", T::tcStr, 2, 2, kObr, &TIPI::CST, u"Código da situação tributária do IPI"},
};
// IPITrib: a rate on a base, or an amount per unit, then the tax.
inline constexpr TCampoIPI kIPIAliquota[] = {
    {u"O10", u"vBC", T::tcDe2, 1, 15, kObr, &TIPI::vBC, u"Valor da BC do IPI"},
    {u"O13", u"pIPI", T::tcDe4ou2, 1, 7, kObr, &TIPI::pIPI, u"Alíquota do IPI"},
};
// The alternative to kIPIAliquota: a tax of 0.50 per unit on 200 units is described by qUnid 200
// and vUnid 0.50, and the resulting 100.00 goes in vIPI. Quantity and unit amount have four
// decimals, so small amounts per unit keep their precision.
inline constexpr TCampoIPI kIPIUnidade[] = {
    {u"O11", u"qUnid", T::tcDe4, 1, 16, kObr, &TIPI::qUnid, u"Quantidade total na unidade padrão"},
    {u"O12", u"vUnid", T::tcDe4, 1, 15, kObr, &TIPI::vUnid, u"Valor por Unidade Tributável"},
};
// Separate because it closes IPITrib after either way of calculation. Put into both runs, it would
// have to be kept equal in two places.
inline constexpr TCampoIPI kIPIValor[] = {
    {u"O14", u"vIPI", T::tcDe2, 1, 15, kObr, &TIPI::vIPI, u"Valor do IPI"},
};

// All four amounts are required, so a zero is still an element of the group. The member behind vBC
// is spelled vBc in TII; the name in the XML comes from the row's text, not from the member.
inline constexpr TCampoII kII[] = {
    {u"P02", u"vBC", T::tcDe2, 1, 15, kObr, &TII::vBc, u"Valor BC do Imposto de Importação"},
    {u"P03", u"vDespAdu", T::tcDe2, 1, 15, kObr, &TII::vDespAdu, u"Valor despesas aduaneiras"},
    {u"P04", u"vII", T::tcDe2, 1, 15, kObr, &TII::vII, u"Valor Imposto de Importação"},
    {u"P05", u"vIOF", T::tcDe2, 1, 15, kObr, &TII::vIOF,
     u"Valor Imposto sobre Operações Financeiras"},
};

// PIS: the situation code opens each sub-group; a rate on a base or a rate per quantity follows,
// then the tax (not in PISNT).
inline constexpr TCampoPIS kPISCST[] = {
    {u"Q06", u"CST", T::tcStr, 2, 2, kObr, &TPIS::CST, u"Código de Situação Tributária do PIS"},
};
// A rate in percent: 1.65 on a base of 1000.00 gives a vPIS of 16.50. The amount itself stands in
// kPISValor.
inline constexpr TCampoPIS kPISAliquota[] = {
    {u"Q07", u"vBC", T::tcDe2, 1, 15, kObr, &TPIS::vBC, u"Valor da Base de Cálculo do PIS"},
    {u"Q08", u"pPIS", T::tcDe4ou2, 1, 7, kObr, &TPIS::pPIS, u"Alíquota do PIS (em percentual)"},
};
// A rate in money per unit sold. It uses the four-decimal format throughout, where the percentage
// above uses tcDe4ou2.
inline constexpr TCampoPIS kPISQuantidade[] = {
    {u"Q10", u"qBCProd", T::tcDe4, 1, 16, kObr, &TPIS::qBCProd, u"Quantidade Vendida"},
    {u"Q11", u"vAliqProd", T::tcDe4, 1, 15, kObr, &TPIS::vAliqProd, u"Alíquota do PIS (em reais)"},
};
// Has the ID Q09 but is written after Q10 and Q11 when the tax goes by quantity. The order of the
// pieces counts, not that of the IDs.
inline constexpr TCampoPIS kPISValor[] = {
    {u"Q09", u"vPIS", T::tcDe2, 1, 15, kObr, &TPIS::vPIS, u"Valor do PIS"},
};

// PISST: one group per form that has values; the indicator from layout 4.00 on.
inline constexpr TCampoPISST kPISSTAliquota[] = {
    {u"R02", u"vBC", T::tcDe2, 1, 15, kObr, &TPISST::vBc, u"Valor da Base de Cálculo do PIS"},
    {u"R03", u"pPIS", T::tcDe4ou2, 1, 7, kObr, &TPISST::pPis, u"Alíquota do PIS (em percentual)"},
};
// Both ways of calculation can have values in the same PISST, and each then gets a group of its
// own. The runs therefore have to be complete by themselves, without leaning on a row of the
// other.
inline constexpr TCampoPISST kPISSTQuantidade[] = {
    {u"R04", u"qBCProd", T::tcDe4, 1, 16, kObr, &TPISST::qBCProd, u"Quantidade Vendida"},
    {u"R05", u"vAliqProd", T::tcDe4, 1, 15, kObr, &TPISST::vAliqProd,
     u"Alíquota do PIS (em reais)"},
};
// Ends each PISST group, ahead of the indicator. TPISST has one vPIS for both ways of calculation,
// so two groups would carry the same amount.
inline constexpr TCampoPISST kPISSTValor[] = {
    {u"R06", u"vPIS", T::tcDe2, 1, 15, kObr, &TPISST::vPIS, u"Valor do PIS"},
};
// A run of its own because of its layout condition: as a row of kPISSTValor it would go along with
// the amount in earlier layouts too.
inline constexpr TCampoPISST kPISSTSoma[] = {
    {u"R07", u"indSomaPISST", T::tcStr, 1, 1, kOpc, &TPISST::indSomaPISST,
     u"Indica se o valor do PISST compõe o valor total da NF-e"},
};

// COFINS and COFINSST, laid out as PIS and PISST.
inline constexpr TCampoCOFINS kCOFINSCST[] = {
    {u"S06", u"CST", T::tcStr, 2, 2, kObr, &TCOFINS::CST,
     u"Código de Situação Tributária da COFINS"},
};
// The counterpart of kPISAliquota, with the same formats and lengths. A change to one of them
// usually concerns the other.
inline constexpr TCampoCOFINS kCOFINSAliquota[] = {
    {u"S07", u"vBC", T::tcDe2, 1, 15, kObr, &TCOFINS::vBC, u"Valor da Base de Cálculo da COFINS"},
    {u"S08", u"pCOFINS", T::tcDe4ou2, 1, 7, kObr, &TCOFINS::pCOFINS,
     u"Alíquota da COFINS (em percentual)"},
};
// Here the IDs S09 and S10 come before S11 of the amount, so the ID order and the written order
// agree, unlike in PIS.
inline constexpr TCampoCOFINS kCOFINSQuantidade[] = {
    {u"S09", u"qBCProd", T::tcDe4, 1, 16, kObr, &TCOFINS::qBCProd, u"Quantidade Vendida"},
    {u"S10", u"vAliqProd", T::tcDe4, 1, 15, kObr, &TCOFINS::vAliqProd,
     u"Alíquota da COFINS (em reais)"},
};
// Comes after whichever run of the two above applies; a sub-group without calculation leaves it
// out with them.
inline constexpr TCampoCOFINS kCOFINSValor[] = {
    {u"S11", u"vCOFINS", T::tcDe2, 1, 15, kObr, &TCOFINS::vCOFINS, u"Valor da COFINS"},
};

// Reads TCOFINSST, not TCOFINS, even though the element names are the same. The tax on the item
// itself and its ST form are thus independent of each other.
inline constexpr TCampoCOFINSST kCOFINSSTAliquota[] = {
    {u"T02", u"vBC", T::tcDe2, 1, 15, kObr, &TCOFINSST::vBC, u"Valor da Base de Cálculo da COFINS"},
    {u"T03", u"pCOFINS", T::tcDe4ou2, 1, 7, kObr, &TCOFINSST::pCOFINS,
     u"Alíquota da COFINS (em percentual)"},
};
// The second way of calculation, with its own group when it has values, as in PISST.
inline constexpr TCampoCOFINSST kCOFINSSTQuantidade[] = {
    {u"T04", u"qBCProd", T::tcDe4, 1, 16, kObr, &TCOFINSST::qBCProd, u"Quantidade Vendida"},
    {u"T05", u"vAliqProd", T::tcDe4, 1, 15, kObr, &TCOFINSST::vAliqProd,
     u"Alíquota da COFINS (em reais)"},
};
// One member serves both ways of calculation, as vPIS does in TPISST.
inline constexpr TCampoCOFINSST kCOFINSSTValor[] = {
    {u"T06", u"vCOFINS", T::tcDe2, 1, 15, kObr, &TCOFINSST::vCOFINS, u"Valor da COFINS"},
};
// Kept apart from the amount for the same layout condition as kPISSTSoma, and optional like it.
inline constexpr TCampoCOFINSST kCOFINSSTSoma[] = {
    {u"T07", u"indSomaCOFINSST", T::tcStr, 1, 1, kOpc, &TCOFINSST::indSomaCOFINSST,
     u"Indica se o valor da COFINS ST compõe o valor total da NF-e"},
};

// Written when the partition share is positive.
inline constexpr TCampoICMSUFDest kICMSUFDest[] = {
    {u"NA03", u"vBCUFDest", T::tcDe2, 1, 15, kObr, &TICMSUFDest::vBCUFDest,
     u"Valor da BC do ICMS na UF do destinatário"},
    {u"NA04", u"vBCFCPUFDest", T::tcDe2, 1, 15, kObr, &TICMSUFDest::vBCFCPUFDest,
     u"Valor da BC FCP na UF do destinatário"},
    {u"NA05", u"pFCPUFDest", T::tcDe4, 1, 7, kObr, &TICMSUFDest::pFCPUFDest,
     u"Percentual do ICMS relativo ao FCP na UF de destino"},
    {u"NA07", u"pICMSUFDest", T::tcDe4, 1, 7, kObr, &TICMSUFDest::pICMSUFDest,
     u"Alíquota interna da UF do destinatário"},
    {u"NA09", u"pICMSInter", T::tcDe2, 1, 5, kObr, &TICMSUFDest::pICMSInter,
     u"Alíquota interestadual das UF envolvidas"},
    {u"NA11", u"pICMSInterPart", T::tcDe4, 1, 7, kObr, &TICMSUFDest::pICMSInterPart,
     u"Percentual provisório de partilha entre os Estados"},
    {u"NA13", u"vFCPUFDest", T::tcDe2, 1, 15, kObr, &TICMSUFDest::vFCPUFDest,
     u"Valor do ICMS relativo ao FCP da UF de destino"},
    {u"NA15", u"vICMSUFDest", T::tcDe2, 1, 15, kObr, &TICMSUFDest::vICMSUFDest,
     u"Valor do ICMS de partilha para a UF do destinatário"},
    {u"NA17", u"vICMSUFRemet", T::tcDe2, 1, 15, kObr, &TICMSUFDest::vICMSUFRemet,
     u"Valor do ICMS de partilha para a UF do remetente"},
};

// A service item carries ISSQN in place of ICMS and II.
inline constexpr TCampoISSQN kISSQN[] = {
    {u"U02", u"vBC", T::tcDe2, 1, 15, kObr, &TISSQN::vBC, u"Valor da Base de Cálculo do ISSQN"},
    {u"U03", u"vAliq", T::tcDe4ou2, 1, 7, kObr, &TISSQN::vAliq, u"Alíquota do ISSQN"},
    {u"U04", u"vISSQN", T::tcDe2, 1, 15, kObr, &TISSQN::vISSQN, u"Valor do ISSQN"},
    {u"U05", u"cMunFG", T::tcInt, 7, 7, kObr, &TISSQN::cMunFG,
     u"Código do município de ocorrência do fato gerador do ISSQN", ValidarMunicipio},
    {u"U06", u"cListServ", T::tcStr, 5, 5, kObr, &TISSQN::cListServ, u"Item da Lista de Serviços"},
    {u"U07", u"vDeducao", T::tcDe2, 1, 15, kOpc, &TISSQN::vDeducao,
     u"Valor dedução para redução da Base de Cálculo"},
    {u"U08", u"vOutro", T::tcDe2, 1, 15, kOpc, &TISSQN::vOutro, u"Valor outras retenções"},
    {u"U09", u"vDescIncond", T::tcDe2, 1, 15, kOpc, &TISSQN::vDescIncond,
     u"Valor desconto incondicionado"},
    {u"U10", u"vDescCond", T::tcDe2, 1, 15, kOpc, &TISSQN::vDescCond,
     u"Valor desconto condicionado"},
    {u"U11", u"vISSRet", T::tcDe2, 1, 15, kOpc, &TISSQN::vISSRet, u"Valor retenção ISS"},
    {u"U12", u"indISS", T::tcStr, 1, 1, kObr, &TISSQN::indISS,
     u"Indicador da exigibilidade do ISS"},
    {u"U13", u"cServico", T::tcStr, 1, 20, kOpc, &TISSQN::cServico,
     u"Código do serviço prestado dentro do município"},
    {u"U14", u"cMun", T::tcInt, 1, 7, kOpc, &TISSQN::cMun,
     u"Código do Município de incidência do imposto"},
    {u"U15", u"cPais", T::tcInt, 1, 4, kOpc, &TISSQN::cPais,
     u"Código do País onde o serviço foi prestado"},
    {u"U16", u"nProcesso", T::tcStr, 1, 30, kOpc, &TISSQN::nProcesso,
     u"Número do processo judicial ou administrativo de suspensão da exigibilidade"},
    {u"U17", u"indIncentivo", T::tcStr, 1, 1, kObr, &TISSQN::indIncentivo,
     u"Indicador de incentivo Fiscal"},
};

// impostoDevol, written when a share is returned: the share, then vIPIDevol inside its IPI group.
inline constexpr TCampoDet kDevolucao[] = {
    {u"U51", u"pDevol", T::tcDe2, 1, 5, kObr, &TDetCollectionItem::pDevol,
     u"Percentual da mercadoria devolvida"},
};
// Belongs to an inner IPI group, not beside pDevol, so it needs a run of its own: the group has to
// be opened between the two. Both values are members of the item itself and not of its TIPI, so
// the returned tax does not mix with the IPI charged on the item.
inline constexpr TCampoDet kIPIDevolvido[] = {
    {u"U61", u"vIPIDevol", T::tcDe2, 1, 15, kObr, &TDetCollectionItem::vIPIDevol,
     u"Valor do IPI devolvido"},
};
// Free text on the item, written after its taxes and any returned share. It is optional, and when
// present it may have up to 500 characters.
inline constexpr TCampoDet kInfAdProd[] = {
    {u"V01", u"infAdProd", T::tcStr, 1, 500, kOpc, &TDetCollectionItem::infAdProd,
     u"Informações Adicionais do Produto"},
};

} // namespace tarvio::nfe_engine::campos
