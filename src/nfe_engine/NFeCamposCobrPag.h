/*
 * Constant tables that describe, element by element, how the billing and payment groups of an
 * invoice look: ID, element name, format, shortest and longest length, whether the element is
 * required, the member with the value and a description. A row holds no value, only a pointer to a
 * member of the group's struct, so one table serves all items of a list. The aliases list the
 * value types those members may have. A payment is spread over several tables because its
 * establishment and card elements depend on conditions of their own, apart from those of the
 * payment itself.
 */
#pragma once

#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/NFeCobrPag.h"

namespace tarvio::nfe_engine::campos {

using TCampoFat = TCampoGrupo<TFat, QString, base::Currency>;
using TCampoDup = TCampoGrupo<TDupCollectionItem, QString, base::TDateTime, base::Currency>;
using TCampoDetPag =
    TCampoGrupo<TpagCollectionItem, QString, base::Currency, base::TDateTime, TnfIndicadorPagamento,
                TnfFormaPagamento, TtpIntegra, TnfBandeiraCartao>;
using TCampoPag = TCampoGrupo<TpagCollection, base::Currency>;

// The invoice's elements are required from layout 4.00 on unless the options say otherwise.
template <int O>
inline constexpr TCampoFat kFatDe[] = {
    {u"Y03", u"nFat", T::tcStr, 1, 60, O, &TFat::nFat, u"Número da fatura"},
    {u"Y04", u"vOrig", T::tcDe2, 1, 15, O, &TFat::vOrig, u"Valor Original da Fatura"},
    {u"Y05", u"vDesc", T::tcDe2, 1, 15, O, &TFat::vDesc, u"Valor do desconto"},
    {u"Y06", u"vLiq", T::tcDe2, 1, 15, O, &TFat::vLiq, u"Valor Líquido da Fatura"},
};
// Up to 120.
inline constexpr TCampoDup kDup[] = {
    {u"Y08", u"nDup", T::tcStr, 1, 60, kObr, &TDupCollectionItem::nDup, u"Número da duplicata"},
    {u"Y09", u"dVenc", T::tcDat, 10, 10, kObr, &TDupCollectionItem::dVenc, u"Data de vencimento"},
    {u"Y10", u"vDup", T::tcDe2, 1, 15, kObr, &TDupCollectionItem::vDup, u"Valor da duplicata"},
};

// detPag, up to 100
inline constexpr TCampoDetPag kDetPag[] = {
    {u"YA01b", u"indPag", T::tcStr, 1, 1, kOpc, &TpagCollectionItem::indPag,
     u"Indicador da Forma de Pagamento"},
    {u"YA02", u"tPag", T::tcStr, 2, 2, kObr, &TpagCollectionItem::tPag, u"Forma de Pagamento"},
    {u"YA02a", u"xPag", T::tcStr, 2, 60, kOpc, &TpagCollectionItem::xPag,
     u"Descrição do Meio de Pagamento"},
    {u"YA03", u"vPag", T::tcDe2, 1, 15, kObr, &TpagCollectionItem::vPag, u"Valor do Pagamento"},
    {u"YA03a", u"dPag", T::tcDat, 10, 10, kOpc, &TpagCollectionItem::dPag, u"Data do Pagamento"},
};
// Written, both of them, once either is set.
inline constexpr TCampoDetPag kPagEstabelecimento[] = {
    {u"YA03b", u"CNPJPag", T::tcStr, 14, 14, kObr, &TpagCollectionItem::CNPJPag,
     u"CNPJ transacional do pagamento"},
    {u"YA03c", u"UFPag", T::tcStr, 2, 2, kObr, &TpagCollectionItem::UFPag,
     u"UF do CNPJ do estabelecimento onde o pagamento foi processado"},
};
// card, written when the kind of integration is given
inline constexpr TCampoDetPag kCartao[] = {
    {u"YA04a", u"tpIntegra", T::tcStr, 1, 1, kObr, &TpagCollectionItem::tpIntegra,
     u"Tipo de Integração para pagamento"},
    {u"YA05", u"CNPJ", T::tcStr, 14, 14, kOpc, &TpagCollectionItem::CNPJ,
     u"CNPJ da instituição de pagamento"},
    {u"YA06", u"tBand", T::tcStr, 2, 2, kOpc, &TpagCollectionItem::tBand,
     u"Bandeira da operadora de cartão"},
    {u"YA07", u"cAut", T::tcStr, 1, 128, kOpc, &TpagCollectionItem::cAut,
     u"Número de autorização da operação"},
    {u"YA07a", u"CNPJReceb", T::tcStr, 14, 14, kOpc, &TpagCollectionItem::CNPJReceb,
     u"CNPJ do beneficiário do pagamento"},
    {u"YA07b", u"idTermPag", T::tcStr, 0, 40, kOpc, &TpagCollectionItem::idTermPag,
     u"Identificador do terminal de pagamento"},
};
// The change is a member of the payment collection, not of a single payment, which is why it has
// an alias of its own. Two payments of 60.00 towards 100.00 give one vTroco of 20.00 for the whole
// group, not one in each detPag. It is optional, whereas each payment must have its vPag.
inline constexpr TCampoPag kTroco[] = {
    {u"YA09", u"vTroco", T::tcDe2, 1, 15, kOpc, &TpagCollection::vTroco, u"Valor do troco"},
};

} // namespace tarvio::nfe_engine::campos
