/*
 * Describes, as compile-time tables, the fields common to an item's prod group, so that a writer
 * can walk the rows instead of coding each element. A row ties a layout ID and a tag to a type,
 * size limits, an occurrence flag and a pointer to the struct member that holds the value; some
 * rows add a check or a digits-only form. The tables are cut wherever a condition, a repeated
 * element or a specific group interrupts the run. Row order and table order both matter, because
 * the NF-e schema fixes the sequence of elements.
 */
#pragma once

#include "base/TextConversion.h"
#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/NFeProd.h"
#include "nfe_engine/Validacoes.h"

namespace tarvio::nfe_engine::campos {

// The prod group of an item without its specific groups (DI, detExport, rastro, veicProd, med,
// arma, comb), which come between these runs.

using TCampoProd =
    TCampoGrupo<TProd, QString, base::Currency, double, TnfIndEscala, TnfIndicadorTotal>;
using TCampoNVE = TCampoGrupo<TNVECollectionItem, QString>;
using TCampoCredPresumido = TCampoGrupo<TCredPresumidoCollectionItem, QString, double>;

// The writer puts "SEM GTIN" into an empty GTIN before writing it.
inline const QString kSemGTIN = QStringLiteral("SEM GTIN");
// The marker is compared exactly, including case, before the real GTIN check, which would
// otherwise be asked to judge text that is not a number. Both the commercial and the taxable GTIN
// rows use this function.
inline bool gtinValido(const QString &gtin) { return gtin == kSemGTIN || ValidarGTIN(gtin); }
// A chapter (two digits) or a full code (eight), digits only.
inline bool ncmValido(const QString &ncm) {
  // Counting the digits apart from the full length is what exposes separators and letters.
  const qsizetype digitos = base::digitsOnly(ncm).size();
  // "84" and "84713012" pass; "8471" fails with four digits, and "8471.30.12" fails because eight
  // digits stand in ten characters. An empty code has zero digits and fails too.
  return (digitos == 2 || digitos == 8) && digitos == ncm.size();
}

// cEAN is required yet has a minimum of 0, while cBarra is optional and has no check of its own,
// since it holds codes outside the GTIN standard.
inline constexpr TCampoProd kProdCodigo[] = {
    {u"I02", u"cProd", T::tcStr, 1, 60, kObr, &TProd::cProd, u"Código do produto ou serviço"},
    {u"I03", u"cEAN", T::tcStr, 0, 14, kObr, &TProd::cEAN, u"GTIN (Global Trade Item Number)",
     gtinValido},
    {u"I03a", u"cBarra", T::tcStr, 3, 30, kOpc, &TProd::cBarra,
     u"Código de barras diferente do padrão GTIN"},
};
// Replaced on the first item of a model 65 in the test environment.
inline constexpr TCampoProd kProdDescricao[] = {
    {u"I04", u"xProd", T::tcStr, 1, 120, kObr, &TProd::xProd, u"Descrição do produto ou serviço"},
};
// The limits 2 to 8 alone would admit lengths of three to seven; ncmValido closes that gap.
inline constexpr TCampoProd kProdNCM[] = {
    {u"I05", u"NCM", T::tcStr, 2, 8, kObr, &TProd::NCM, u"Código NCM", ncmValido},
};
// One element per occurrence, up to eight.
inline constexpr TCampoNVE kNVE[] = {
    {u"I05a", u"NVE", T::tcStr, 6, 6, kOpc, &TNVECollectionItem::NVE,
     u"Nomenclatura de Valor Aduaneiro e Estatística"},
};
// Written when the CEST has digits.
inline constexpr TCampoProd kProdCEST[] = {
    {u"I05c",
     u"CEST",
     T::tcStr,
     7,
     7,
     kObr,
     &TProd::CEST,
     u"Código CEST",
     {},
     TFormaCampo::Digitos},
    {u"I05d", u"indEscala", T::tcStr, 1, 1, kOpc, &TProd::indEscala,
     u"Indicador de Escala Relevante"},
    {u"I05e", u"CNPJFab", T::tcStr, 14, 14, kOpc, &TProd::CNPJFab,
     u"CNPJ do Fabricante da Mercadoria"},
};
// Kept apart from the CEST rows, although the struct is the same, so that a benefit code can be
// written for an item without a CEST.
inline constexpr TCampoProd kProdBeneficio[] = {
    {u"I05f", u"cBenef", T::tcStr, 8, 10, kOpc, &TProd::cBenef,
     u"Código de Benefício Fiscal na UF"},
};
// gCred, up to four.
inline constexpr TCampoCredPresumido kCredPresumido[] = {
    {u"I05h", u"cCredPresumido", T::tcStr, 8, 10, kObr,
     &TCredPresumidoCollectionItem::cCredPresumido,
     u"Código de Benefício Fiscal de Crédito Presumido"},
    {u"I05i", u"pCredPresumido", T::tcDe4, 1, 7, kObr,
     &TCredPresumidoCollectionItem::pCredPresumido, u"Percentual do Crédito Presumido"},
    {u"I05j", u"vCredPresumido", T::tcDe2, 1, 15, kObr,
     &TCredPresumidoCollectionItem::vCredPresumido, u"Valor do Crédito Presumido"},
};
// The empty braces in the CFOP row fill the place of the check, so that the digits-only form lands
// in the last position. Unit prices have their own decimal type and a width of 21, against 15 for
// quantities and totals. Freight, insurance, discount and other expenses are optional, whereas
// indTot is required and closes the run before DI.
inline constexpr TCampoProd kProdValores[] = {
    {u"I06", u"EXTIPI", T::tcStr, 2, 3, kOpc, &TProd::EXTIPI, u"EX_TIPI"},
    {u"I08",
     u"CFOP",
     T::tcEsp,
     4,
     4,
     kObr,
     &TProd::CFOP,
     u"Código Fiscal de Operações e Prestações",
     {},
     TFormaCampo::Digitos},
    {u"I09", u"uCom", T::tcStr, 1, 6, kObr, &TProd::uCom, u"Unidade Comercial"},
    {u"I10", u"qCom", T::tcDe4, 0, 15, kObr, &TProd::qCom, u"Quantidade Comercial"},
    {u"I10a", u"vUnCom", T::tcDe10ou4, 0, 21, kObr, &TProd::vUnCom,
     u"Valor Unitário de Comercialização"},
    {u"I11", u"vProd", T::tcDe2, 0, 15, kObr, &TProd::vProd,
     u"Valor Total Bruto dos Produtos ou Serviços"},
    {u"I12", u"cEANTrib", T::tcStr, 0, 14, kObr, &TProd::cEANTrib,
     u"GTIN (Global Trade Item Number)", gtinValido},
    {u"I12a", u"cBarraTrib", T::tcStr, 3, 30, kOpc, &TProd::cBarraTrib,
     u"Código de barras da unidade tributável"},
    {u"I13", u"uTrib", T::tcStr, 1, 6, kObr, &TProd::uTrib, u"Unidade Tributável"},
    {u"I14", u"qTrib", T::tcDe4, 0, 15, kObr, &TProd::qTrib, u"Quantidade Tributável"},
    {u"I14a", u"vUnTrib", T::tcDe10ou4, 0, 21, kObr, &TProd::vUnTrib,
     u"Valor Unitário de tributação"},
    {u"I15", u"vFrete", T::tcDe2, 0, 15, kOpc, &TProd::vFrete, u"Valor Total do Frete"},
    {u"I16", u"vSeg", T::tcDe2, 0, 15, kOpc, &TProd::vSeg, u"Valor Total do Seguro"},
    {u"I17", u"vDesc", T::tcDe2, 0, 15, kOpc, &TProd::vDesc, u"Valor do Desconto"},
    {u"I17a", u"vOutro", T::tcDe2, 0, 15, kOpc, &TProd::vOutro, u"Outras despesas acessórias"},
    {u"I17b", u"indTot", T::tcStr, 1, 1, kObr, &TProd::IndTot,
     u"Indica se valor do Item entra no valor total da NF-e"},
};
// after DI and detExport
inline constexpr TCampoProd kProdPedido[] = {
    {u"I60", u"xPed", T::tcStr, 1, 15, kOpc, &TProd::xPed, u"Número do Pedido de Compra"},
    {u"I61", u"nItemPed", T::tcStr, 1, 6, kOpc, &TProd::nItemPed, u"Item do Pedido de Compra"},
    {u"I70", u"nFCI", T::tcStr, 36, 36, kOpc, &TProd::nFCI, u"Número de controle da FCI"},
};
// Last of the group, written when set.
inline constexpr TCampoProd kProdRECOPI[] = {
    {u"LB01", u"nRECOPI", T::tcStr, 20, 20, kOpc, &TProd::nRECOPI, u"Número do RECOPI",
     ValidarNRECOPI},
};

} // namespace tarvio::nfe_engine::campos
