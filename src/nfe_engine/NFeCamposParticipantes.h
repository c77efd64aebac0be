#pragma once

#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/NFeParticipantes.h"
#include "nfe_engine/Validacoes.h"

namespace tarvio::nfe_engine::campos {

// The CNPJ/CPF pairs and the state registrations, whose form and checks hang on the document and
// on the options, are written by hand between these rows.

using TCampoEmit = TCampoGrupo<TEmit, QString, TnfCRT>;
using TCampoEndereco = TCampoGrupo<TEndereco, int, QString>;
using TCampoAvulsa = TCampoGrupo<TAvulsa, QString, base::TDateTime, base::Currency>;
using TCampoDest = TCampoGrupo<TDest, QString, TnfindIEDest>;
using TCampoLocal = TCampoGrupo<TLocal, int, QString>;

inline bool paisValido(int cPais) { return cPais == 0 || ValidarCodigoPais(cPais); }

// emit, after the CNPJ/CPF
inline constexpr TCampoEmit kEmitNome[] = {
    {u"C03", u"xNome", T::tcStr, 2, 60, kObr, &TEmit::xNome, u"Razão Social ou Nome do emitente"},
    {u"C04", u"xFant", T::tcStr, 1, 60, kOpc, &TEmit::xFant, u"Nome fantasia"},
};
// after the IE
inline constexpr TCampoEmit kEmitInscricoes[] = {
    {u"C18", u"IEST", T::tcStr, 2, 14, kOpc, &TEmit::IEST, u"IE do Substituto Tributário"},
    {u"C19", u"IM", T::tcStr, 1, 15, kOpc, &TEmit::IM,
     u"Inscrição Municipal do Prestador de Serviço"},
};
// Written with an IM only.
inline constexpr TCampoEmit kEmitCNAE[] = {
    {u"C20", u"CNAE", T::tcStr, 7, 7, kOpc, &TEmit::CNAE, u"CNAE fiscal"},
};
inline constexpr TCampoEmit kEmitRegime[] = {
    {u"C21", u"CRT", T::tcStr, 1, 1, kObr, &TEmit::CRT, u"Código de Regime Tributário"},
};

inline constexpr TCampoEndereco kEnderEmit[] = {
    {u"C06", u"xLgr", T::tcStr, 2, 60, kObr, &TEndereco::xLgr, u"Logradouro"},
    {u"C07", u"nro", T::tcStr, 1, 60, kObr, &TEndereco::nro, u"Número"},
    {u"C08", u"xCpl", T::tcStr, 1, 60, kOpc, &TEndereco::xCpl, u"Complemento"},
    {u"C09", u"xBairro", T::tcStr, 2, 60, kObr, &TEndereco::xBairro, u"Bairro"},
    {u"C10", u"cMun", T::tcInt, 1, 7, kObr, &TEndereco::cMun, u"Código do município",
     ValidarMunicipio},
    {u"C11", u"xMun", T::tcStr, 2, 60, kObr, &TEndereco::xMun, u"Nome do município"},
    {u"C12", u"UF", T::tcStr, 2, 2, kObr, &TEndereco::UF, u"Sigla da UF", ValidarUF},
    {u"C13", u"CEP", T::tcInt, 8, 8, kObr, &TEndereco::CEP, u"Código do CEP"},
    {u"C14", u"cPais", T::tcInt, 4, 4, kOpc, &TEndereco::cPais, u"Código do País"},
    {u"C15", u"xPais", T::tcStr, 1, 60, kOpc, &TEndereco::xPais, u"Nome do País"},
    {u"C16", u"fone", T::tcStr, 6, 14, kOpc, &TEndereco::fone, u"Telefone"},
};

// An address abroad carries the placeholders of the layout in cMun, xMun and UF.
inline constexpr TCampoEndereco kEnderDest[] = {
    {u"E06", u"xLgr", T::tcStr, 2, 60, kObr, &TEndereco::xLgr, u"Logradouro"},
    {u"E07", u"nro", T::tcStr, 1, 60, kObr, &TEndereco::nro, u"Número"},
    {u"E08", u"xCpl", T::tcStr, 1, 60, kOpc, &TEndereco::xCpl, u"Complemento"},
    {u"E09", u"xBairro", T::tcStr, 1, 60, kObr, &TEndereco::xBairro, u"Bairro"},
    {u"E10", u"cMun", T::tcInt, 1, 7, kObr, &TEndereco::cMun, u"Código do município",
     ValidarMunicipio},
    {u"E11", u"xMun", T::tcStr, 2, 60, kObr, &TEndereco::xMun, u"Nome do município"},
    {u"E12", u"UF", T::tcStr, 2, 2, kObr, &TEndereco::UF, u"Sigla da UF", ValidarUF},
    {u"E13", u"CEP", T::tcInt, 8, 8, kOpc, &TEndereco::CEP, u"Código do CEP"},
    {u"E14", u"cPais", T::tcInt, 2, 4, kOpc, &TEndereco::cPais, u"Código do País", paisValido},
    {u"E15", u"xPais", T::tcStr, 2, 60, kOpc, &TEndereco::xPais, u"Nome do País"},
    {u"E16", u"fone", T::tcStr, 6, 14, kOpc, &TEndereco::fone, u"Telefone"},
};

inline constexpr TCampoAvulsa kAvulsa[] = {
    {u"D02", u"CNPJ", T::tcStr, 14, 14, kObr, &TAvulsa::CNPJ, u"CNPJ do órgão emitente"},
    {u"D03", u"xOrgao", T::tcStr, 1, 60, kObr, &TAvulsa::xOrgao, u"Órgão emitente"},
    {u"D04", u"matr", T::tcStr, 1, 60, kObr, &TAvulsa::matr, u"Matrícula do agente do Fisco"},
    {u"D05", u"xAgente", T::tcStr, 1, 60, kObr, &TAvulsa::xAgente, u"Nome do agente do Fisco"},
    {u"D06", u"fone", T::tcStr, 6, 14, kOpc, &TAvulsa::fone, u"Telefone"},
    {u"D07", u"UF", T::tcStr, 2, 2, kObr, &TAvulsa::UF, u"Sigla da UF", ValidarUF},
    {u"D08", u"nDAR", T::tcStr, 1, 60, kOpc, &TAvulsa::nDAR,
     u"Número do Documento de Arrecadação de Receita"},
    {u"D09", u"dEmi", T::tcDat, 10, 10, kOpc, &TAvulsa::dEmi, u"Data de emissão do DAR"},
    {u"D10", u"vDAR", T::tcDe2, 1, 15, kOpc, &TAvulsa::vDAR, u"Valor Total constante no DAR"},
    {u"D11", u"repEmi", T::tcStr, 1, 60, kObr, &TAvulsa::repEmi, u"Repartição Fiscal emitente"},
    {u"D12", u"dPag", T::tcDat, 10, 10, kOpc, &TAvulsa::dPag, u"Data de pagamento do DAR"},
};

// dest: written instead of the CNPJ/CPF for a buyer abroad
inline constexpr TCampoDest kDestEstrangeiro[] = {
    {u"E03a", u"idEstrangeiro", T::tcStr, 0, 20, kObr, &TDest::idEstrangeiro,
     u"Identificação do destinatário no caso de comprador estrangeiro"},
};
// The name, replaced in the test environment and optional for model 65, is written by hand
// before the address.
inline constexpr TCampoDest kDestIndicadorIE[] = {
    {u"E16a", u"indIEDest", T::tcStr, 1, 1, kObr, &TDest::indIEDest,
     u"Indicador da IE do destinatário"},
};
// after the IE; the SUFRAMA registration is checked when the options ask for it
inline constexpr TCampoDest kDestSuframa[] = {
    {u"E18", u"ISUF", T::tcStr, 8, 9, kOpc, &TDest::ISUF, u"Inscrição na SUFRAMA"},
};
inline constexpr TCampoDest kDestContato[] = {
    {u"E18a", u"IM", T::tcStr, 1, 15, kOpc, &TDest::IM,
     u"Inscrição Municipal do Tomador do Serviço"},
    {u"E19", u"email", T::tcStr, 1, 60, kOpc, &TDest::Email, u"Email"},
};

// Pick-up (F) and delivery (G) places share one layout: the IDs here follow the group's letter.
// The CNPJ/CPF comes before, the IE after; an address abroad carries the placeholders.
inline constexpr TCampoLocal kLocal[] = {
    {u"02b", u"xNome", T::tcStr, 2, 60, kOpc, &TLocal::xNome, u"Razão Social ou Nome"},
    {u"03", u"xLgr", T::tcStr, 2, 60, kObr, &TLocal::xLgr, u"Logradouro"},
    {u"04", u"nro", T::tcStr, 1, 60, kObr, &TLocal::nro, u"Número"},
    {u"05", u"xCpl", T::tcStr, 1, 60, kOpc, &TLocal::xCpl, u"Complemento"},
    {u"06", u"xBairro", T::tcStr, 1, 60, kObr, &TLocal::xBairro, u"Bairro"},
    {u"07", u"cMun", T::tcInt, 1, 7, kObr, &TLocal::cMun, u"Código do município", ValidarMunicipio},
    {u"08", u"xMun", T::tcStr, 2, 60, kObr, &TLocal::xMun, u"Nome do município"},
    {u"09", u"UF", T::tcStr, 2, 2, kObr, &TLocal::UF, u"Sigla da UF", ValidarUF},
    {u"10", u"CEP", T::tcInt, 8, 8, kOpc, &TLocal::CEP, u"Código do CEP"},
    {u"11", u"cPais", T::tcInt, 2, 4, kOpc, &TLocal::cPais, u"Código do País", paisValido},
    {u"12", u"xPais", T::tcStr, 2, 60, kOpc, &TLocal::xPais, u"Nome do País"},
    {u"13", u"fone", T::tcStr, 6, 14, kOpc, &TLocal::fone, u"Telefone"},
    {u"14", u"email", T::tcStr, 1, 60, kOpc, &TLocal::Email, u"Email"},
};

} // namespace tarvio::nfe_engine::campos
