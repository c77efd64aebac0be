/*
 * Describes the ICMS group of an item as data: short runs of element rows, a set of condition
 * bits, and two tables that join them into one row per tax situation. A row is keyed by its CST
 * or, in the simplified regime, its CSOSN; it names the sub-group and lists up to eight runs, each
 * with the mask that decides whether it is written. The order of the runs, and of the rows inside
 * a run, is the order of the elements, so neither can be rearranged for tidiness. Many runs are
 * shared, and an edit to one reaches each situation that lists it.
 */
#pragma once

#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/NFeICMS.h"

#include <array>
#include <cstdint>
#include <span>

namespace tarvio::nfe_engine::campos {

using TCampoICMS = TCampoGrupo<TICMS, base::Currency, QString, TnfOrigemMercadoria, TnfCSTIcms,
                               TnfCSOSNIcms, TnfDeterminacaoBaseIcms, TnfDeterminacaoBaseIcmsST,
                               TnfMotivoDesoneracaoICMS, TIndicadorEx, TmotRedAdRem>;

// The runs of elements the ICMS sub-groups are made of.
inline constexpr TCampoICMS kOrigemCST[] = {
    {u"N11", u"orig", T::tcStr, 1, 1, kObr, &TICMS::orig, u"Origem da mercadoria"},
    {u"N12", u"CST", T::tcStr, 2, 2, kObr, &TICMS::CST, u"Tributação do ICMS"},
};
// The simplified regime has codes of three digits, kept in another member than the two-digit CST,
// so the two cannot share one opening run.
inline constexpr TCampoICMS kOrigemCSOSN[] = {
    {u"N11", u"orig", T::tcStr, 1, 1, kObr, &TICMS::orig, u"Origem da mercadoria"},
    {u"N12a", u"CSOSN", T::tcStr, 3, 3, kObr, &TICMS::CSOSN,
     u"Código de Situação da Operação - Simples Nacional"},
};
// Differs from the run above only in making orig optional. Its counterpart in the situation table
// is origemOpcional, which is true for 102, 103, 300, 400 and 900.
inline constexpr TCampoICMS kOrigemOpcionalCSOSN[] = {
    {u"N11", u"orig", T::tcStr, 1, 1, kOpc, &TICMS::orig, u"Origem da mercadoria"},
    {u"N12a", u"CSOSN", T::tcStr, 3, 3, kObr, &TICMS::CSOSN,
     u"Código de Situação da Operação - Simples Nacional"},
};

// These four rows stand alone because several runs repeat them in different positions. Each run
// takes a copy at compile time, so an edit here changes all of those runs together; a run that
// needs another ID, format or length has to spell out its own row.
inline constexpr TCampoICMS kCampoModBC = {
    u"N13", u"modBC", T::tcStr,      1,
    1,      kObr,     &TICMS::modBC, u"Modalidade de determinação da BC do ICMS"};
inline constexpr TCampoICMS kCampoVBC = {u"N15", u"vBC", T::tcDe2,    1,
                                         15,     kObr,   &TICMS::vBC, u"Valor da BC do ICMS"};
inline constexpr TCampoICMS kCampoPICMS = {u"N16", u"pICMS", T::tcDe4ou2,   1,
                                           7,      kObr,     &TICMS::pICMS, u"Alíquota do imposto"};
// The same row closes the deferral run of CST 51, where it follows the deferred amount and so
// holds what is left of the tax, not the tax on the whole operation.
inline constexpr TCampoICMS kCampoVICMS = {u"N17", u"vICMS", T::tcDe2,      1,
                                           15,     kObr,     &TICMS::vICMS, u"Valor do ICMS"};

// A run of one row for CST 51, where the modality depends on ModBC while the elements after it are
// written regardless. Inside kDiferimento it could not have a condition of its own.
inline constexpr TCampoICMS kModBC[] = {kCampoModBC};
// Own operation without any reduction of the base, as in CST 00 and 10.
inline constexpr TCampoICMS kProprio[] = {kCampoModBC, kCampoVBC, kCampoPICMS, kCampoVICMS};
// For CST 20 and 70. The reduction is required and comes before the base; in kProprioOutros it is
// optional and comes after, so the two differ in order and not just in the required flag.
inline constexpr TCampoICMS kProprioReduzido[] = {
    kCampoModBC,
    {u"N14", u"pRedBC", T::tcDe4ou2, 1, 7, kObr, &TICMS::pRedBC, u"Percentual da Redução de BC"},
    kCampoVBC,
    kCampoPICMS,
    kCampoVICMS,
};
// CST 90, the partition of CST 90 and CSOSN 900: the reduction follows the base.
inline constexpr TCampoICMS kProprioOutros[] = {
    kCampoModBC,
    kCampoVBC,
    {u"N14", u"pRedBC", T::tcDe4ou2, 1, 7, kOpc, &TICMS::pRedBC, u"Percentual da Redução de BC"},
    kCampoPICMS,
    kCampoVICMS,
};
// Ordered like kProprioOutros, but the reduction has the fixed two-decimal format and a longest
// length of 5 instead of 7. Only cstPart10 uses it; cstPart90 takes kProprioOutros.
inline constexpr TCampoICMS kProprioPartilha[] = {
    kCampoModBC,
    kCampoVBC,
    {u"N14", u"pRedBC", T::tcDe2, 1, 5, kOpc, &TICMS::pRedBC, u"Percentual da Redução de BC"},
    kCampoPICMS,
    kCampoVICMS,
};
// Shows the tax before and after deferral: with vICMSOp 180.00 and pDif 50, vICMSDif is 90.00 and
// the closing vICMS is the remaining 90.00. The elements from vICMSOp to vICMSDif therefore have
// to stay between the rate and vICMS.
inline constexpr TCampoICMS kDiferimento[] = {
    {u"N14", u"pRedBC", T::tcDe4ou2, 1, 7, kObr, &TICMS::pRedBC, u"Percentual da Redução de BC"},
    {u"N14a", u"cBenefRBC", T::tcStr, 8, 10, kOpc, &TICMS::cBenefRBC,
     u"Código de Benefício Fiscal na UF aplicado ao item quando houver RBC"},
    kCampoVBC,
    kCampoPICMS,
    {u"N16a", u"vICMSOp", T::tcDe2, 1, 15, kObr, &TICMS::vICMSOp, u"Valor do ICMS da Operação"},
    {u"N16b", u"pDif", T::tcDe4ou2, 1, 7, kObr, &TICMS::pDif, u"Percentual do diferimento"},
    {u"N16c", u"vICMSDif", T::tcDe2, 1, 15, kObr, &TICMS::vICMSDif, u"Valor do ICMS diferido"},
    kCampoVICMS,
};

// CST 00 has no element for the fund's base. Its condition, FCPSemBase, leaves the base out as
// well: an item with only vBCFCP set gets no fund run here, while the same item under CST 10 does.
inline constexpr TCampoICMS kFCPSemBase[] = {
    {u"N17b", u"pFCP", T::tcDe4, 1, 7, kObr, &TICMS::pFCP,
     u"Percentual do Fundo de Combate à Pobreza (FCP)"},
    {u"N17c", u"vFCP", T::tcDe2, 1, 15, kObr, &TICMS::vFCP,
     u"Valor do Fundo de Combate à Pobreza (FCP)"},
};
// The parameter puts the same required or optional flag on all three rows, so both forms keep
// identical IDs, formats and order. The flag matters because the FCP condition holds as soon as
// one of the three values is present, and the other two may then be zero.
template <int O>
inline constexpr TCampoICMS kFCPDe[] = {
    {u"N17a", u"vBCFCP", T::tcDe2, 1, 15, O, &TICMS::vBCFCP, u"Valor da Base de Cálculo do FCP"},
    {u"N17b", u"pFCP", T::tcDe4, 1, 7, O, &TICMS::pFCP,
     u"Percentual do Fundo de Combate à Pobreza (FCP)"},
    {u"N17c", u"vFCP", T::tcDe2, 1, 15, O, &TICMS::vFCP,
     u"Valor do Fundo de Combate à Pobreza (FCP)"},
};
// The fund on the ST base, built like kFCPDe but on members of its own, so an item can have both
// the own and the ST fund, as CST 10 and 70 allow.
template <int O>
inline constexpr TCampoICMS kFCPSTDe[] = {
    {u"N23a", u"vBCFCPST", T::tcDe2, 1, 15, O, &TICMS::vBCFCPST,
     u"Valor da Base de Cálculo do FCP retido por ST"},
    {u"N23b", u"pFCPST", T::tcDe4, 1, 7, O, &TICMS::pFCPST, u"Percentual do FCP retido por ST"},
    {u"N23d", u"vFCPST", T::tcDe2, 1, 15, O, &TICMS::vFCPST, u"Valor do FCP retido por ST"},
};
// The fund withheld in an earlier operation. Its members are separate from those of kFCPSTDe,
// which belong to the current one.
template <int O>
inline constexpr TCampoICMS kFCPSTRetDe[] = {
    {u"N27a", u"vBCFCPSTRet", T::tcDe2, 1, 15, O, &TICMS::vBCFCPSTRet,
     u"Valor da Base de Cálculo do FCP retido anteriormente"},
    {u"N27b", u"pFCPSTRet", T::tcDe4, 1, 7, O, &TICMS::pFCPSTRet,
     u"Percentual do FCP retido anteriormente por ST"},
    {u"N27d", u"vFCPSTRet", T::tcDe2, 1, 15, O, &TICMS::vFCPSTRet,
     u"Valor do FCP retido anteriormente por ST"},
};
// Comes after kFCP in CST 51 and has its own condition, so either run can appear without the
// other. The effective amount is optional even when the deferral is written.
inline constexpr TCampoICMS kFCPDiferido[] = {
    {u"N17d", u"pFCPDif", T::tcDe4, 1, 7, kObr, &TICMS::pFCPDif,
     u"Percentual do diferimento do FCP"},
    {u"N17e", u"vFCPDif", T::tcDe2, 1, 15, kObr, &TICMS::vFCPDif, u"Valor do FCP diferido"},
    {u"N17f", u"vFCPEfet", T::tcDe2, 1, 15, kOpc, &TICMS::vFCPEfet, u"Valor efetivo do FCP"},
};

// The margin is a rate like the others, or two places wide (CST 90, partition).
template <TnfTipoCampo TipoMVA, int MaxMVA>
inline constexpr TCampoICMS kSTDe[] = {
    {u"N18", u"modBCST", T::tcStr, 1, 1, kObr, &TICMS::modBCST,
     u"Modalidade de determinação da BC do ICMS ST"},
    {u"N19", u"pMVAST", TipoMVA, 1, MaxMVA, kOpc, &TICMS::pMVAST,
     u"Percentual da margem de valor Adicionado do ICMS ST"},
    {u"N20", u"pRedBCST", T::tcDe4ou2, 1, 7, kOpc, &TICMS::pRedBCST,
     u"Percentual da Redução de BC do ICMS ST"},
    {u"N21", u"vBCST", T::tcDe2, 1, 15, kObr, &TICMS::vBCST, u"Valor da BC do ICMS ST"},
    {u"N22", u"pICMSST", T::tcDe4ou2, 1, 7, kObr, &TICMS::pICMSST,
     u"Alíquota do imposto do ICMS ST"},
    {u"N23", u"vICMSST", T::tcDe2, 1, 15, kObr, &TICMS::vICMSST, u"Valor do ICMS ST"},
};
// The names below are references, not copies. Declared with plain auto, an array would decay to a
// pointer and lose its length, and could no longer turn into the span a TParteICMS holds; as a
// reference it still gives a span of all six rows.
inline constexpr auto &kST = kSTDe<T::tcDe4ou2, 7>;
// Used by CST 90 and by cstPart90. The partition row for CST 10 takes kST.
inline constexpr auto &kSTMargemDuasCasas = kSTDe<T::tcDe2, 5>;
// The required form, for CST 10, 20, 51 and 70.
inline constexpr auto &kFCP = kFCPDe<kObr>;
// Only CST 90 takes the optional form.
inline constexpr auto &kFCPOpcional = kFCPDe<kOpc>;
inline constexpr auto &kFCPST = kFCPSTDe<kObr>;
// For CST 90 and cstPart90. CSOSN 900 writes the required form, although its condition, ST with
// FCPST, is the same.
inline constexpr auto &kFCPSTOpcional = kFCPSTDe<kOpc>;
// For CST 60 and CSOSN 500; the repass rows use the optional form below.
inline constexpr auto &kFCPSTRet = kFCPSTRetDe<kObr>;
inline constexpr auto &kFCPSTRetOpcional = kFCPSTRetDe<kOpc>;

// Relief of the own operation; the IDs differ in the sub-group of CST 40, 41 and 50.
inline constexpr TCampoICMS kDesoneracao[] = {
    {u"N28a", u"vICMSDeson", T::tcDe2, 1, 15, kObr, &TICMS::vICMSDeson,
     u"Valor do ICMS desonerado"},
    {u"N27.1", u"motDesICMS", T::tcStr, 1, 2, kObr, &TICMS::motDesICMS,
     u"Motivo da desoneração do ICMS"},
};
// Kept apart from the relief itself because it also needs Versao4. Joined to kDesoneracao, it
// would either appear in earlier layouts too or hold the relief back from them.
inline constexpr TCampoICMS kDeducaoDesoneracao[] = {
    {u"N28b", u"indDeduzDeson", T::tcStr, 1, 1, kOpc, &TICMS::indDeduzDeson,
     u"Indica se o valor do ICMS desonerado é deduzido"},
};
// Reads the same two members as kDesoneracao; only the IDs are different. A change of format or
// length in one of the two normally belongs in the other as well.
inline constexpr TCampoICMS kDesoneracao40[] = {
    {u"N13a", u"vICMSDeson", T::tcDe2, 1, 15, kObr, &TICMS::vICMSDeson,
     u"Valor do ICMS desonerado"},
    {u"N13b", u"motDesICMS", T::tcStr, 1, 2, kObr, &TICMS::motDesICMS,
     u"Motivo da desoneração do ICMS"},
};
// Split from kDesoneracao40 for the same layout condition as its counterpart above.
inline constexpr TCampoICMS kDeducaoDesoneracao40[] = {
    {u"N13c", u"indDeduzDeson", T::tcStr, 1, 1, kOpc, &TICMS::indDeduzDeson,
     u"Indica se o valor do ICMS desonerado é deduzido"},
};
// Relief of the ST amount, with an amount and a reason separate from those of the own operation,
// so CST 70 and 90 can write both. The DesoneracaoST bit already includes layout 4.00, so the rows
// that use it do not add Versao4.
inline constexpr TCampoICMS kDesoneracaoST[] = {
    {u"N33a", u"vICMSSTDeson", T::tcDe2, 1, 15, kObr, &TICMS::vICMSSTDeson,
     u"Valor do ICMS-ST desonerado"},
    {u"N33b", u"motDesICMSST", T::tcStr, 1, 2, kObr, &TICMS::motDesICMSST,
     u"Motivo da desoneração do ICMS-ST"},
};
// Closes the rows of CST 60, CSOSN 500 and the repass. All four elements are required, also when
// option 906 and not a value of the item brings the run in.
inline constexpr TCampoICMS kEfetivo[] = {
    {u"N34", u"pRedBCEfet", T::tcDe4, 1, 7, kObr, &TICMS::pRedBCEfet,
     u"Percentual de redução da base de cálculo efetiva"},
    {u"N35", u"vBCEfet", T::tcDe2, 1, 15, kObr, &TICMS::vBCEfet,
     u"Valor da base de cálculo efetiva"},
    {u"N36", u"pICMSEfet", T::tcDe4, 1, 7, kObr, &TICMS::pICMSEfet, u"Alíquota do ICMS efetiva"},
    {u"N37", u"vICMSEfet", T::tcDe2, 1, 15, kObr, &TICMS::vICMSEfet, u"Valor do ICMS efetivo"},
};

// ST withheld earlier (CST 60, CSOSN 500): the rate's ID differs between the two.
inline constexpr TCampoICMS kRetidoBase[] = {
    {u"N26", u"vBCSTRet", T::tcDe2, 1, 15, kObr, &TICMS::vBCSTRet,
     u"Valor da BC do ICMS ST retido"},
};
// The rate sits between the withheld base and amount but exists only from layout 4.00 on. That is
// why the withheld data are cut into several runs: the base and the amount keep the bare Retido
// condition.
inline constexpr TCampoICMS kRetidoAliquota60[] = {
    {u"N26a", u"pST", T::tcDe4, 1, 7, kObr, &TICMS::pST,
     u"Alíquota suportada pelo Consumidor Final"},
};
// Identical to the run above except for the ID.
inline constexpr TCampoICMS kRetidoAliquota500[] = {
    {u"N26.1", u"pST", T::tcDe4, 1, 7, kObr, &TICMS::pST,
     u"Alíquota suportada pelo Consumidor Final"},
};
// One row in two forms, because option 938 makes the element required. Each situation lists both
// forms next to each other under opposite conditions, so at most one of them is written.
template <int O>
inline constexpr TCampoICMS kSubstitutoDe[] = {
    {u"N26b", u"vICMSSubstituto", T::tcDe2, 1, 15, O, &TICMS::vICMSSubstituto,
     u"Valor do ICMS próprio do Substituto"},
};
// Must come after the rate and the substitute's amount, hence a run apart from kRetidoBase.
inline constexpr TCampoICMS kRetidoValor[] = {
    {u"N27", u"vICMSSTRet", T::tcDe2, 1, 15, kObr, &TICMS::vICMSSTRet, u"Valor do ICMS ST retido"},
};

// Repass of ST withheld earlier (ICMSST).
inline constexpr TCampoICMS kRepasseBase[] = {
    {u"N26", u"vBCSTRet", T::tcDe2, 1, 15, kObr, &TICMS::vBCSTRet,
     u"Valor do BC do ICMS ST retido na UF remetente"},
};
// Here both elements switch together between required and optional, so one run is enough. In CST
// 60 the rate stays required either way and only vICMSSubstituto switches, which takes two runs.
template <int O>
inline constexpr TCampoICMS kRepasseAliquotaDe[] = {
    {u"N26a", u"pST", T::tcDe4, 1, 7, O, &TICMS::pST, u"Alíquota suportada pelo Consumidor Final"},
    {u"N26b", u"vICMSSubstituto", T::tcDe2, 1, 15, O, &TICMS::vICMSSubstituto,
     u"Valor do ICMS próprio do Substituto"},
};
// Same element and member as kRetidoValor, with a description that names the sending state.
inline constexpr TCampoICMS kRepasseValor[] = {
    {u"N27", u"vICMSSTRet", T::tcDe2, 1, 15, kObr, &TICMS::vICMSSTRet,
     u"Valor do ICMS ST retido na UF remetente"},
};
// The destination state's part, written without condition and after any withheld fund, which
// separates it from kRepasseValor.
inline constexpr TCampoICMS kRepasseDestino[] = {
    {u"N31", u"vBCSTDest", T::tcDe2, 1, 15, kObr, &TICMS::vBCSTDest,
     u"Valor da BC do ICMS ST da UF destino"},
    {u"N32", u"vICMSSTDest", T::tcDe2, 1, 15, kObr, &TICMS::vICMSSTDest,
     u"Valor do ICMS ST da UF destino"},
};

// N25 stands before N24: the position in the table sets the order, not the number of the ID.
// Sorting the rows by ID would swap the two elements.
inline constexpr TCampoICMS kPartilha[] = {
    {u"N25", u"pBCOp", T::tcDe4ou2, 1, 7, kObr, &TICMS::pBCOp,
     u"Percentual da BC operação própria"},
    {u"N24", u"UFST", T::tcStr, 2, 2, kObr, &TICMS::UFST, u"UF para qual é devido o ICMS ST"},
};

// Single-phase fuel taxation.
inline constexpr TCampoICMS kMonofasico[] = {
    {u"N37a", u"qBCMono", T::tcDe4, 1, 15, kObr, &TICMS::qBCMono, u"Quantidade tributada"},
    {u"N37b", u"adRemICMS", T::tcDe4, 1, 5, kObr, &TICMS::adRemICMS, u"Alíquota ad rem do imposto"},
    {u"N37c", u"vICMSMono", T::tcDe2, 1, 15, kObr, &TICMS::vICMSMono, u"Valor do ICMS próprio"},
};
// CST 15 writes this right after kMonofasico. The quantity, rate and amount have members of their
// own, so the taxed and the withheld figures stay apart.
inline constexpr TCampoICMS kMonofasicoRetencao[] = {
    {u"N37d", u"qBCMonoReten", T::tcDe4, 1, 15, kObr, &TICMS::qBCMonoReten,
     u"Quantidade tributada sujeita a retenção"},
    {u"N37e", u"adRemICMSReten", T::tcDe4, 1, 5, kObr, &TICMS::adRemICMSReten,
     u"Alíquota ad rem do imposto com retenção"},
    {u"N37f", u"vICMSMonoReten", T::tcDe2, 1, 15, kObr, &TICMS::vICMSMonoReten,
     u"Valor do ICMS com retenção"},
};
// Both rows are required because the whole run depends on ReducaoAdRem: a percentage is not
// written without its reason.
inline constexpr TCampoICMS kReducaoAdRem[] = {
    {u"N37g", u"pRedAdRem", T::tcDe2, 1, 5, kObr, &TICMS::pRedAdRem,
     u"Percentual de redução do valor da alíquota ad rem"},
    {u"N37h", u"motRedAdRem", T::tcStr, 1, 1, kObr, &TICMS::motRedAdRem,
     u"Motivo da redução do ad rem"},
};
// CST 53 needs the quantity only; the other elements are optional. It shares adRemICMS and
// vICMSMono with kMonofasico, where they are required, and pDif with kDiferimento, where that
// member has another ID and format. It therefore cannot be put together from those runs.
inline constexpr TCampoICMS kMonofasicoDiferido[] = {
    {u"N37a", u"qBCMono", T::tcDe4, 1, 15, kObr, &TICMS::qBCMono, u"Quantidade tributada"},
    {u"N37b", u"adRemICMS", T::tcDe4, 1, 5, kOpc, &TICMS::adRemICMS, u"Alíquota ad rem do imposto"},
    {u"N37i", u"vICMSMonoOp", T::tcDe2, 1, 15, kOpc, &TICMS::vICMSMonoOp,
     u"Valor do ICMS da operação"},
    {u"N37j", u"pDif", T::tcDe4, 1, 7, kOpc, &TICMS::pDif, u"Percentual do diferimento"},
    {u"N37k", u"vICMSMonoDif", T::tcDe2, 1, 15, kOpc, &TICMS::vICMSMonoDif,
     u"Valor do ICMS diferido"},
    {u"N37c", u"vICMSMono", T::tcDe2, 1, 15, kOpc, &TICMS::vICMSMono,
     u"Valor do ICMS próprio devido"},
};
// CST 61 consists of this run alone, on members separate from both the taxed and the retained
// figures.
inline constexpr TCampoICMS kMonofasicoRetido[] = {
    {u"N37l", u"qBCMonoRet", T::tcDe4, 1, 15, kObr, &TICMS::qBCMonoRet,
     u"Quantidade tributada retida anteriormente"},
    {u"N37m", u"adRemICMSRet", T::tcDe4, 1, 5, kObr, &TICMS::adRemICMSRet,
     u"Alíquota ad rem do imposto retido anteriormente"},
    {u"N37n", u"vICMSMonoRet", T::tcDe2, 1, 15, kObr, &TICMS::vICMSMonoRet,
     u"Valor do ICMS retido anteriormente"},
};

// CSOSN 101 and 201 write the credit without condition, so even a zero rate keeps the run. In
// CSOSN 900 it depends on CreditoSN.
inline constexpr TCampoICMS kCreditoSN[] = {
    {u"N29", u"pCredSN", T::tcDe4ou2, 1, 7, kObr, &TICMS::pCredSN,
     u"Alíquota aplicável de cálculo do crédito (Simples Nacional)"},
    {u"N30", u"vCredICMSSN", T::tcDe2, 1, 15, kObr, &TICMS::vCredICMSSN,
     u"Valor crédito do ICMS que pode ser aproveitado"},
};

// When a run is written: every condition of its mask must hold for the item.
namespace quando {
// Bits to be joined with |. The enum is unscoped with a fixed uint32_t, so a joined mask fits
// TParteICMS::quando without a cast. For example, Retido | Versao4 | Livre938 is 512 + 1 + 2048 =
// 2561, and all three must hold. There is no way to say "or" inside a mask: alternatives need a
// bit of their own, as FCP has, or two parts with opposite bits, as Forcado938 and Livre938 have.
// Sempre has no bits and so asks for nothing.
enum : uint32_t {
  Sempre = 0,
  Versao4 = 1u << 0,       // layout 4.00
  FCP = 1u << 1,           // 4.00 and a poverty-fund base, rate or amount
  FCPSemBase = 1u << 2,    // 4.00 and a poverty-fund rate or amount
  FCPST = 1u << 3,         // 4.00 and an FCP-ST base, rate or amount
  FCPSTRet = 1u << 4,      // 4.00 and an FCP-ST withheld earlier
  FCPDiferido = 1u << 5,   // 4.00 and a deferred FCP
  Desoneracao = 1u << 6,   // a relief amount
  DesoneracaoST = 1u << 7, // 4.00 and an ST relief amount
  Efetivo = 1u << 8,       // effective ICMS, or option 906 for a final consumer
  Retido = 1u << 9,        // ST withheld earlier, or option 938
  Forcado938 = 1u << 10,   // option 938
  Livre938 = 1u << 11,     // not option 938
  ModBC = 1u << 12,        // a base modality set
  Proprio = 1u << 13,      // own base or amount
  ST = 1u << 14,           // ST base or amount
  Partilha = 1u << 15,     // a partition state or share
  ReducaoAdRem = 1u << 16, // a reduction of the ad rem rate
  CreditoSN = 1u << 17,    // a credit rate of the simplified regime
};
} // namespace quando

// One run and its condition. The span does not own the rows, so it must point to an array with
// static storage, as the runs above are. Rows that list fewer than eight parts leave the rest at
// these defaults: a mask that always holds over an empty span, which adds no element. An unused
// slot is thus recognised by its empty span and not by its mask.
struct TParteICMS {
  uint32_t quando = quando::Sempre;
  std::span<const TCampoICMS> campos;
};
using TPartesICMS = std::array<TParteICMS, 8>;

// One row per tax situation: its sub-group and the runs it is written with, in order.
struct TSituacaoCST {
  // The key of the row. The sub-group name cannot serve as one, since CST 40, 41 and 50 all give
  // ICMS40. The origin and the situation code are not among the parts; they have runs of their own
  // at the top.
  TnfCSTIcms cst;
  const char16_t *grupo;
  TPartesICMS partes;
};
// Like TSituacaoCST, with a flag for the form of the opening run: true goes with
// kOrigemOpcionalCSOSN, false with kOrigemCSOSN.
struct TSituacaoCSOSN {
  TnfCSOSNIcms csosn;
  const char16_t *grupo;
  bool origemOpcional;
  TPartesICMS partes;
};

namespace q = quando;
using S = TnfCSTIcms;
using SN = TnfCSOSNIcms;

// Shared by CST 40, 41 and 50. Without a relief amount neither mask holds and the parts add
// nothing.
inline constexpr TPartesICMS kPartes40 = {
    {{q::Desoneracao, kDesoneracao40}, {q::Desoneracao | q::Versao4, kDeducaoDesoneracao40}}};
// With ST withheld earlier, layout 4.00 and option 938 off, this gives vBCSTRet, pST, an optional
// vICMSSubstituto and vICMSSTRet. Before 4.00 only vBCSTRet and vICMSSTRet remain of these. Option
// 938 satisfies Retido by itself and also selects the required form of vICMSSubstituto.
inline constexpr TPartesICMS kPartesRetido60 = {
    {{q::Retido, kRetidoBase},
     {q::Retido | q::Versao4, kRetidoAliquota60},
     {q::Retido | q::Versao4 | q::Forcado938, kSubstitutoDe<kObr>},
     {q::Retido | q::Versao4 | q::Livre938, kSubstitutoDe<kOpc>},
     {q::Retido, kRetidoValor},
     {q::FCPSTRet, kFCPSTRet},
     {q::Efetivo, kEfetivo}}};
// Unlike CST 60, the withheld base and amount do not depend on Retido: a repass always has them.
// The destination's amounts come after the withheld fund and before the effective tax.
inline constexpr TPartesICMS kPartesRepasse = {
    {{q::Sempre, kRepasseBase},
     {q::Versao4 | q::Forcado938, kRepasseAliquotaDe<kObr>},
     {q::Versao4 | q::Livre938, kRepasseAliquotaDe<kOpc>},
     {q::Sempre, kRepasseValor},
     {q::FCPSTRet, kFCPSTRetOpcional},
     {q::Sempre, kRepasseDestino},
     {q::Efetivo, kEfetivo}}};
// Own and ST runs appear only when they have values, whereas cstPart10 writes both without
// condition. FCPST is joined with ST so that the fund never appears without the ST run it belongs
// to.
inline constexpr TPartesICMS kPartesPartilha90 = {{{q::Proprio, kProprioOutros},
                                                   {q::ST, kSTMargemDuasCasas},
                                                   {q::ST | q::FCPST, kFCPSTOpcional},
                                                   {q::Partilha, kPartilha}}};

// Seven parts is the longest row at present, out of eight; a ninth would not compile until
// TPartesICMS grows. Where one run appears under several situations, compare the masks too: kFCPST
// hangs on FCPST alone in CST 10, 30 and 70, because ST is written there in any case, while CST 90
// asks for ST as well. Relief and its deduction indicator are always neighbours, in that order.
inline constexpr TSituacaoCST kSituacoesCST[] = {
    {S::cst00, u"ICMS00", {{{q::Sempre, kProprio}, {q::FCPSemBase, kFCPSemBase}}}},
    {S::cst10,
     u"ICMS10",
     {{{q::Sempre, kProprio},
       {q::FCP, kFCP},
       {q::Sempre, kST},
       {q::FCPST, kFCPST},
       {q::DesoneracaoST, kDesoneracaoST}}}},
    {S::cst20,
     u"ICMS20",
     {{{q::Sempre, kProprioReduzido},
       {q::FCP, kFCP},
       {q::Desoneracao, kDesoneracao},
       {q::Desoneracao | q::Versao4, kDeducaoDesoneracao}}}},
    {S::cst30,
     u"ICMS30",
     {{{q::Sempre, kST},
       {q::FCPST, kFCPST},
       {q::Desoneracao, kDesoneracao},
       {q::Desoneracao | q::Versao4, kDeducaoDesoneracao}}}},
    {S::cst40, u"ICMS40", kPartes40},
    {S::cst41, u"ICMS40", kPartes40},
    {S::cst50, u"ICMS40", kPartes40},
    {S::cst51,
     u"ICMS51",
     {{{q::ModBC, kModBC},
       {q::Sempre, kDiferimento},
       {q::FCP, kFCP},
       {q::FCPDiferido, kFCPDiferido}}}},
    {S::cst60, u"ICMS60", kPartesRetido60},
    {S::cst70,
     u"ICMS70",
     {{{q::Sempre, kProprioReduzido},
       {q::FCP, kFCP},
       {q::Sempre, kST},
       {q::FCPST, kFCPST},
       {q::Desoneracao, kDesoneracao},
       {q::Desoneracao | q::Versao4, kDeducaoDesoneracao},
       {q::DesoneracaoST, kDesoneracaoST}}}},
    {S::cst80, u"ICMS80", {}},
    {S::cst81, u"ICMS81", {}},
    {S::cst90,
     u"ICMS90",
     {{{q::Proprio, kProprioOutros},
       {q::Proprio | q::FCP, kFCPOpcional},
       {q::ST, kSTMargemDuasCasas},
       {q::ST | q::FCPST, kFCPSTOpcional},
       {q::Desoneracao, kDesoneracao},
       {q::Desoneracao | q::Versao4, kDeducaoDesoneracao},
       {q::DesoneracaoST, kDesoneracaoST}}}},
    {S::cstPart10,
     u"ICMSPart",
     {{{q::Sempre, kProprioPartilha},
       {q::Sempre, kST},
       {q::FCPST, kFCPST},
       {q::Partilha, kPartilha}}}},
    {S::cstPart90, u"ICMSPart", kPartesPartilha90},
    {S::cstRep41, u"ICMSST", kPartesRepasse},
    {S::cstRep60, u"ICMSST", kPartesRepasse},
    {S::cst02, u"ICMS02", {{{q::Sempre, kMonofasico}}}},
    {S::cst15,
     u"ICMS15",
     {{{q::Sempre, kMonofasico},
       {q::Sempre, kMonofasicoRetencao},
       {q::ReducaoAdRem, kReducaoAdRem}}}},
    {S::cst53, u"ICMS53", {{{q::Sempre, kMonofasicoDiferido}}}},
    {S::cst61, u"ICMS61", {{{q::Sempre, kMonofasicoRetido}}}},
};

// Shared by CSOSN 202 and 203, which also share a sub-group. CSOSN 201 has the same two parts
// followed by the credit.
inline constexpr TPartesICMS kPartesSN202 = {{{q::Sempre, kST}, {q::FCPST, kFCPST}}};

// Codes 102, 103, 300 and 400 share ICMSSN102 and have no parts. CSOSN 500 repeats the parts of
// CST 60 with its own ID for the rate, so a change to the withheld elements usually concerns both
// rows.
inline constexpr TSituacaoCSOSN kSituacoesCSOSN[] = {
    {SN::csosn101, u"ICMSSN101", false, {{{q::Sempre, kCreditoSN}}}},
    {SN::csosn102, u"ICMSSN102", true, {}},
    {SN::csosn103, u"ICMSSN102", true, {}},
    {SN::csosn300, u"ICMSSN102", true, {}},
    {SN::csosn400, u"ICMSSN102", true, {}},
    {SN::csosn201,
     u"ICMSSN201",
     false,
     {{{q::Sempre, kST}, {q::FCPST, kFCPST}, {q::Sempre, kCreditoSN}}}},
    {SN::csosn202, u"ICMSSN202", false, kPartesSN202},
    {SN::csosn203, u"ICMSSN202", false, kPartesSN202},
    {SN::csosn500,
     u"ICMSSN500",
     false,
     {{{q::Retido, kRetidoBase},
       {q::Retido | q::Versao4, kRetidoAliquota500},
       {q::Retido | q::Versao4 | q::Forcado938, kSubstitutoDe<kObr>},
       {q::Retido | q::Versao4 | q::Livre938, kSubstitutoDe<kOpc>},
       {q::Retido, kRetidoValor},
       {q::FCPSTRet, kFCPSTRet},
       {q::Efetivo, kEfetivo}}}},
    {SN::csosn900,
     u"ICMSSN900",
     true,
     {{{q::Proprio, kProprioOutros},
       {q::ST, kST},
       {q::ST | q::FCPST, kFCPST},
       {q::CreditoSN, kCreditoSN}}}},
};

} // namespace tarvio::nfe_engine::campos
