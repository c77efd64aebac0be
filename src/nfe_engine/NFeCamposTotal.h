/*
 * Describes the totals of the document as three constant tables: goods and ICMS, services under
 * ISSQN, and withheld taxes. Each row binds a tag, its format and its limits to a member of the
 * matching struct, and the row order is the element order. Tags such as vBC, vPIS, vCOFINS and
 * vOutro occur in both of the first two tables with different meanings; the pointer type keeps
 * them apart, as a member of one struct cannot be put in the table of the other. In the service
 * table dCompet is required although the amounts are optional, so the date is demanded only once
 * some service amount causes the group to be written.
 */
#pragma once

#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/NFeTotal.h"

namespace tarvio::nfe_engine::campos {

using TCampoICMSTot = TCampoGrupo<TICMSTot, base::Currency>;
using TCampoISSQNtot = TCampoGrupo<TISSQNtot, base::Currency, base::TDateTime>;
using TCampoRetTrib = TCampoGrupo<TretTrib, base::Currency>;

// The rows share one format, two decimal places and a width of 1 to 15, and differ in the
// occurrence flag. The classic totals, from vBC to vNF, are required, so they are part of the
// group even for a document without, say, freight or IPI. The interstate sharing amounts, the
// single-phase ICMS fields and vTotTrib are optional. The qBCMono, qBCMonoReten and qBCMonoRet
// rows hold quantities, not money, yet use two places here, unlike the item quantities with four.
// The IDs have gaps, for example from W04a to W04c, so a new field must be placed by its position
// in the layout and not by counting.
inline constexpr TCampoICMSTot kICMSTot[] = {
    {u"W03", u"vBC", T::tcDe2, 1, 15, kObr, &TICMSTot::vBC, u"Base de Cálculo do ICMS"},
    {u"W04", u"vICMS", T::tcDe2, 1, 15, kObr, &TICMSTot::vICMS, u"Valor Total do ICMS"},
    {u"W04a", u"vICMSDeson", T::tcDe2, 1, 15, kObr, &TICMSTot::vICMSDeson,
     u"Valor Total do ICMS desonerado"},
    {u"W04c", u"vFCPUFDest", T::tcDe2, 1, 15, kOpc, &TICMSTot::vFCPUFDest,
     u"Valor total do ICMS relativo ao FCP da UF de destino"},
    {u"W04e", u"vICMSUFDest", T::tcDe2, 1, 15, kOpc, &TICMSTot::vICMSUFDest,
     u"Valor total do ICMS de partilha para a UF do destinatário"},
    {u"W04g", u"vICMSUFRemet", T::tcDe2, 1, 15, kOpc, &TICMSTot::vICMSUFRemet,
     u"Valor total do ICMS de partilha para a UF do remetente"},
    {u"W04h", u"vFCP", T::tcDe2, 1, 15, kObr, &TICMSTot::vFCP, u"Valor Total do FCP"},
    {u"W05", u"vBCST", T::tcDe2, 1, 15, kObr, &TICMSTot::vBCST, u"Base de Cálculo do ICMS ST"},
    {u"W06", u"vST", T::tcDe2, 1, 15, kObr, &TICMSTot::vST, u"Valor Total do ICMS ST"},
    {u"W06a", u"vFCPST", T::tcDe2, 1, 15, kObr, &TICMSTot::vFCPST,
     u"Valor Total do FCP retido por substituição tributária"},
    {u"W06b", u"vFCPSTRet", T::tcDe2, 1, 15, kObr, &TICMSTot::vFCPSTRet,
     u"Valor Total do FCP retido anteriormente por ST"},
    {u"W06c", u"qBCMono", T::tcDe2, 1, 15, kOpc, &TICMSTot::qBCMono,
     u"Quantidade tributada do ICMS monofásico próprio"},
    {u"W06d", u"vICMSMono", T::tcDe2, 1, 15, kOpc, &TICMSTot::vICMSMono,
     u"Valor total do ICMS monofásico próprio"},
    {u"W06e", u"qBCMonoReten", T::tcDe2, 1, 15, kOpc, &TICMSTot::qBCMonoReten,
     u"Quantidade tributada do ICMS monofásico sujeito a retenção"},
    {u"W06f", u"vICMSMonoReten", T::tcDe2, 1, 15, kOpc, &TICMSTot::vICMSMonoReten,
     u"Valor total do ICMS monofásico sujeito a retenção"},
    {u"W06g", u"qBCMonoRet", T::tcDe2, 1, 15, kOpc, &TICMSTot::qBCMonoRet,
     u"Quantidade tributada do ICMS monofásico retido anteriormente"},
    {u"W06h", u"vICMSMonoRet", T::tcDe2, 1, 15, kOpc, &TICMSTot::vICMSMonoRet,
     u"Valor do ICMS monofásico retido anteriormente"},
    {u"W07", u"vProd", T::tcDe2, 1, 15, kObr, &TICMSTot::vProd,
     u"Valor Total dos produtos e serviços"},
    {u"W08", u"vFrete", T::tcDe2, 1, 15, kObr, &TICMSTot::vFrete, u"Valor Total do Frete"},
    {u"W09", u"vSeg", T::tcDe2, 1, 15, kObr, &TICMSTot::vSeg, u"Valor Total do Seguro"},
    {u"W10", u"vDesc", T::tcDe2, 1, 15, kObr, &TICMSTot::vDesc, u"Valor Total do Desconto"},
    {u"W11", u"vII", T::tcDe2, 1, 15, kObr, &TICMSTot::vII, u"Valor Total do II"},
    {u"W12", u"vIPI", T::tcDe2, 1, 15, kObr, &TICMSTot::vIPI, u"Valor Total do IPI"},
    {u"W12a", u"vIPIDevol", T::tcDe2, 1, 15, kObr, &TICMSTot::vIPIDevol,
     u"Valor Total do IPI devolvido"},
    {u"W13", u"vPIS", T::tcDe2, 1, 15, kObr, &TICMSTot::vPIS, u"Valor do PIS"},
    {u"W14", u"vCOFINS", T::tcDe2, 1, 15, kObr, &TICMSTot::vCOFINS, u"Valor da COFINS"},
    {u"W15", u"vOutro", T::tcDe2, 1, 15, kObr, &TICMSTot::vOutro, u"Outras Despesas acessórias"},
    {u"W16", u"vNF", T::tcDe2, 1, 15, kObr, &TICMSTot::vNF, u"Valor Total da NF-e"},
    {u"W16a", u"vTotTrib", T::tcDe2, 1, 15, kOpc, &TICMSTot::vTotTrib,
     u"Valor aproximado total de tributos"},
};

// Written when any of the service amounts is positive; cRegTrib, written by hand after these,
// is left out when none is set.
inline constexpr TCampoISSQNtot kISSQNtot[] = {
    {u"W18", u"vServ", T::tcDe2, 1, 15, kOpc, &TISSQNtot::vServ,
     u"Valor Total dos Serviços sob não-incidência ou não tributados pelo ICMS"},
    {u"W19", u"vBC", T::tcDe2, 1, 15, kOpc, &TISSQNtot::vBC, u"Base de Cálculo do ISS"},
    {u"W20", u"vISS", T::tcDe2, 1, 15, kOpc, &TISSQNtot::vISS, u"Valor Total do ISS"},
    {u"W21", u"vPIS", T::tcDe2, 1, 15, kOpc, &TISSQNtot::vPIS, u"Valor do PIS sobre serviços"},
    {u"W22", u"vCOFINS", T::tcDe2, 1, 15, kOpc, &TISSQNtot::vCOFINS,
     u"Valor da COFINS sobre serviços"},
    {u"W22a", u"dCompet", T::tcDat, 10, 10, kObr, &TISSQNtot::dCompet,
     u"Data da prestação do serviço"},
    {u"W22b", u"vDeducao", T::tcDe2, 1, 15, kOpc, &TISSQNtot::vDeducao,
     u"Valor total dedução para redução da Base de Cálculo"},
    {u"W22c", u"vOutro", T::tcDe2, 1, 15, kOpc, &TISSQNtot::vOutro,
     u"Valor total outras retenções"},
    {u"W22d", u"vDescIncond", T::tcDe2, 1, 15, kOpc, &TISSQNtot::vDescIncond,
     u"Valor total desconto incondicionado"},
    {u"W22e", u"vDescCond", T::tcDe2, 1, 15, kOpc, &TISSQNtot::vDescCond,
     u"Valor total desconto condicionado"},
    {u"W22f", u"vISSRet", T::tcDe2, 1, 15, kOpc, &TISSQNtot::vISSRet, u"Valor total retenção ISS"},
};

// Written when any of the withheld amounts is positive.
inline constexpr TCampoRetTrib kRetTrib[] = {
    {u"W24", u"vRetPIS", T::tcDe2, 1, 15, kOpc, &TretTrib::vRetPIS, u"Valor Retido de PIS"},
    {u"W25", u"vRetCOFINS", T::tcDe2, 1, 15, kOpc, &TretTrib::vRetCOFINS,
     u"Valor Retido de COFINS"},
    {u"W26", u"vRetCSLL", T::tcDe2, 1, 15, kOpc, &TretTrib::vRetCSLL, u"Valor Retido de CSLL"},
    {u"W27", u"vBCIRRF", T::tcDe2, 1, 15, kOpc, &TretTrib::vBCIRRF, u"Base de Cálculo do IRRF"},
    {u"W28", u"vIRRF", T::tcDe2, 1, 15, kOpc, &TretTrib::vIRRF, u"Valor Retido do IRRF"},
    {u"W29", u"vBCRetPrev", T::tcDe2, 1, 15, kOpc, &TretTrib::vBCRetPrev,
     u"Base de Cálculo da Retenção da Previdência Social"},
    {u"W30", u"vRetPrev", T::tcDe2, 1, 15, kOpc, &TretTrib::vRetPrev,
     u"Valor da Retenção da Previdência Social"},
};

} // namespace tarvio::nfe_engine::campos
