/*
 * Gives the table and generator names one spelling each, in a namespace per database. Several
 * names occur in both, such as Vendas and CadClientes, so code must take the name from the
 * namespace of the connection it uses. The lists in RowKeys.cpp repeat these names as plain text,
 * so a renamed table has to be changed there as well.
 */
#pragma once

#include <QLatin1String>

// Tables and generators of the two databases the program works on. Both belong to other
// applications: the program never creates or alters them.

namespace tarvio::data::crm {

inline constexpr QLatin1String Servicos("Servicos");
inline constexpr QLatin1String Vendas("Vendas");
inline constexpr QLatin1String VendasVendedor("VendasVendedor");
inline constexpr QLatin1String VendasItens("VendasItens");
inline constexpr QLatin1String CadProdutosSomaEnt("CadProdutosSomaEnt");
inline constexpr QLatin1String CadProdutosFat("CadProdutosFat");
inline constexpr QLatin1String VendasLogMov("VendasLogMov");
inline constexpr QLatin1String ErrosGerais("ErrosGerais");
inline constexpr QLatin1String NFNaoEmitidas("NFNaoEmitidas");
inline constexpr QLatin1String CadClientes("CadClientes");
inline constexpr QLatin1String CadClientesEnt("CadClientesEnt");
inline constexpr QLatin1String CadClientesCob("CadClientesCob");
inline constexpr QLatin1String CadClientesComodFerandi("CadClientesComodFerandi");
inline constexpr QLatin1String VendasTransp("VendasTransp");
// The fallback key differs between the databases: here NumeroVenda with CodEmpresa, in kolt
// NumeroVenda with NumeroFat.
inline constexpr QLatin1String VendasFatura("VendasFatura");
inline constexpr QLatin1String VendasDet("VendasDet");
inline constexpr QLatin1String VendasDadosAdicionais("VendasDadosAdicionais");
// crmRowKeys has no entry for this table, while koltRowKeys identifies its namesake by
// NumeroVenda.
inline constexpr QLatin1String VendasChaveProtNFe("VendasChaveProtNFe");
inline constexpr QLatin1String VendasXMLNFe("VendasXMLNFe");
inline constexpr QLatin1String CtrlFaturamento("CtrlFaturamento");
// This table and the two after it have no fallback key. Without a primary key RowWriter can still
// insert into them, but an update or delete throws.
inline constexpr QLatin1String CtrlBoleto("CtrlBoleto");
inline constexpr QLatin1String VendasArqTXTBoleto("VendasArqTXTBoleto");
inline constexpr QLatin1String VendasArqPDFBoleto("VendasArqPDFBoleto");

} // namespace tarvio::data::crm

namespace tarvio::data::kolt {

inline constexpr QLatin1String CadEmpresas("CadEmpresas");
inline constexpr QLatin1String NumeroNF("NumeroNF");
inline constexpr QLatin1String Customizacao("Customizacao");
inline constexpr QLatin1String Vendas("Vendas");
inline constexpr QLatin1String VendasItens("VendasItens");
inline constexpr QLatin1String VendasCodFiscalOP("VendasCodFiscalOP");
inline constexpr QLatin1String VendasChaveProtNFe("VendasChaveProtNFe");
inline constexpr QLatin1String VendasDadosAdicionais("VendasDadosAdicionais");
inline constexpr QLatin1String VendasFatura("VendasFatura");
inline constexpr QLatin1String VendasFaturaFormaPagto("VendasFaturaFormaPagto");
inline constexpr QLatin1String VendasTransp("VendasTransp");
// Found by NumeroVenda here, but by CodEmpresa and NumeroNFe in the crm table of the same name.
inline constexpr QLatin1String VendasXMLNFe("VendasXMLNFe");
inline constexpr QLatin1String CadClientes("CadClientes");
inline constexpr QLatin1String CadClientesEnt("CadClientesEnt");
inline constexpr QLatin1String CadTransportadora("CadTransportadora");
inline constexpr QLatin1String CtrlFaturamento("CtrlFaturamento");
// Its fallback key has six columns, and a dataset that edits it without a primary key must select
// all six, or whereRow throws.
inline constexpr QLatin1String ContaCorrente("ContaCorrente");
inline constexpr QLatin1String ConfigBoletos("ConfigBoletos");
inline constexpr QLatin1String NatOperacao("NatOperacao");
inline constexpr QLatin1String TabelaCEST("TabelaCEST");
inline constexpr QLatin1String TabelaIBPT("TabelaIBPT");
inline constexpr QLatin1String TabelaICMS("TabelaICMS");

// Generators whose current values the insert hooks read (increment 0, never advanced here).
inline constexpr QLatin1String gen_cadclientes_id("gen_cadclientes_id");
// Firebird generators stand outside transactions, so the value read may already include numbers
// taken by inserts that are uncommitted or were rolled back.
inline constexpr QLatin1String gen_vendas_id("gen_vendas_id");

} // namespace tarvio::data::kolt
