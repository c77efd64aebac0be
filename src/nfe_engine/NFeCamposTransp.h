/*
 * Describes the elements of the transp group as constant tables, one row per element: its
 * identifier and tag, data type, size limits, whether it is mandatory, the member that holds the
 * value, a description and, for some, a check. The tables are split wherever something else has to
 * come between two elements, so code that uses them must take them in identifier order, from X02
 * to X34. Each alias names the record and the member types its rows may point to; a row for a
 * member of another type needs that type in the alias first.
 */
#pragma once

#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/NFeTransp.h"
#include "nfe_engine/Validacoes.h"

namespace tarvio::nfe_engine::campos {

// The transp group. The carrier's CNPJ/CPF and its state registration, whose form hangs on the
// value, are written by hand between these rows.

using TCampoTransp = TCampoGrupo<TTransp, QString, TnfModalidadeFrete>;
using TCampoTransporta = TCampoGrupo<TTransporta, QString>;
using TCampoRetTransp = TCampoGrupo<TretTransp, int, QString, base::Currency>;
using TCampoVeiculo = TCampoGrupo<TveicTransp, QString>;
using TCampoVol = TCampoGrupo<TVolCollectionItem, int, QString, base::Currency>;
using TCampoLacre = TCampoGrupo<TLacresCollectionItem, QString>;

// Stands alone because the carrier's elements come next, although vagao and balsa belong to the
// same record. The size of 1 fits the codes of TnfModalidadeFrete, for example 9 for mfSemFrete,
// whose ordinal is 5.
inline constexpr TCampoTransp kTranspModalidade[] = {
    {u"X02", u"modFrete", T::tcStr, 1, 1, kObr, &TTransp::modFrete, u"Modalidade do frete"},
};

// transporta, written when any of its elements is set
inline constexpr TCampoTransporta kTransportaNome[] = {
    {u"X06", u"xNome", T::tcStr, 1, 60, kOpc, &TTransporta::xNome, u"Razão Social ou nome"},
};
// A table of its own, so that this one element can be handled by its value between the name and
// the address.
inline constexpr TCampoTransporta kTransportaIE[] = {
    {u"X07", u"IE", T::tcStr, 2, 14, kOpc, &TTransporta::IE,
     u"Inscrição Estadual do Transportador"},
};
// The municipality is given here by name; the withholding table below takes a seven-digit code
// instead and checks it with ValidarMunicipio.
inline constexpr TCampoTransporta kTransportaEndereco[] = {
    {u"X08", u"xEnder", T::tcStr, 1, 60, kOpc, &TTransporta::xEnder, u"Endereço Completo"},
    {u"X09", u"xMun", T::tcStr, 1, 60, kOpc, &TTransporta::xMun, u"Nome do município"},
};
// Written and checked once set.
inline constexpr TCampoTransporta kTransportaUF[] = {
    {u"X10", u"UF", T::tcStr, 1, 2, kOpc, &TTransporta::UF, u"Sigla da UF", ValidarUF},
};

// Written when any of its amounts, the CFOP or the municipality is set.
inline constexpr TCampoRetTransp kRetTransp[] = {
    {u"X12", u"vServ", T::tcDe2, 1, 15, kObr, &TretTransp::vServ, u"Valor do Serviço"},
    {u"X13", u"vBCRet", T::tcDe2, 1, 15, kObr, &TretTransp::vBCRet, u"BC da Retenção do ICMS"},
    {u"X14", u"pICMSRet", T::tcDe2, 1, 5, kObr, &TretTransp::pICMSRet, u"Alíquota da Retenção"},
    {u"X15", u"vICMSRet", T::tcDe2, 1, 15, kObr, &TretTransp::vICMSRet, u"Valor do ICMS Retido"},
    {u"X16", u"CFOP", T::tcEsp, 4, 4, kObr, &TretTransp::CFOP, u"CFOP", {}, TFormaCampo::Digitos},
    {u"X17", u"cMunFG", T::tcStr, 7, 7, kObr, &TretTransp::cMunFG,
     u"Código do município de ocorrência do fato gerador do ICMS do transporte", ValidarMunicipio},
};

// veicTransp and each reboque
inline constexpr TCampoVeiculo kVeiculo[] = {
    {u"X19", u"placa", T::tcStr, 6, 7, kObr, &TveicTransp::placa, u"Placa do Veículo"},
    {u"X20", u"UF", T::tcStr, 2, 2, kOpc, &TveicTransp::UF, u"Sigla da UF", ufOpcionalValida},
    {u"X21", u"RNTC", T::tcStr, 1, 20, kOpc, &TveicTransp::RNTC,
     u"Registro Nacional de Transportador de Carga (ANTT)"},
};
// Both rows point into TTransp itself, not into a vehicle record, and follow the vehicles because
// X25a and X25b come after X21.
inline constexpr TCampoTransp kTranspIdentificacao[] = {
    {u"X25a", u"vagao", T::tcStr, 1, 20, kOpc, &TTransp::vagao, u"Identificação do vagão"},
    {u"X25b", u"balsa", T::tcStr, 1, 20, kOpc, &TTransp::balsa, u"Identificação da balsa"},
};

// Applied to one volume item at a time. Only the quantity is mandatory. The two weights use tcDe3,
// unlike the tcDe2 amounts of the withholding table.
inline constexpr TCampoVol kVol[] = {
    {u"X27", u"qVol", T::tcInt, 1, 15, kObr, &TVolCollectionItem::qVol,
     u"Quantidade de volumes transportados"},
    {u"X28", u"esp", T::tcStr, 1, 60, kOpc, &TVolCollectionItem::esp,
     u"Espécie dos volumes transportados"},
    {u"X29", u"marca", T::tcStr, 1, 60, kOpc, &TVolCollectionItem::marca,
     u"Marca dos volumes transportados"},
    {u"X30", u"nVol", T::tcStr, 1, 60, kOpc, &TVolCollectionItem::nVol,
     u"Numeração dos volumes transportados"},
    {u"X31", u"pesoL", T::tcDe3, 1, 15, kOpc, &TVolCollectionItem::pesoL, u"Peso Líquido (em kg)"},
    {u"X32", u"pesoB", T::tcDe3, 1, 15, kOpc, &TVolCollectionItem::pesoB, u"Peso Bruto (em kg)"},
};
// The number is the only element of a seal, so it is mandatory: a seal item without it would have
// nothing to state.
inline constexpr TCampoLacre kLacre[] = {
    {u"X34", u"nLacre", T::tcStr, 1, 60, kObr, &TLacresCollectionItem::nLacre,
     u"Número dos Lacres"},
};

} // namespace tarvio::nfe_engine::campos
