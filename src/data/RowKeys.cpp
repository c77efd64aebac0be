#include "data/RowKeys.h"

namespace tarvio::data {

namespace {

RowKeyTable upperCased(std::initializer_list<std::pair<const char *, QStringList>> entries) {
  RowKeyTable table;
  for (const auto &[name, columns] : entries)
    table.insert(QString::fromLatin1(name).toUpper(), columns);
  return table;
}

} // namespace

// No key: Servicos and Customizacao (only their first row is read), CtrlBoleto,
// VendasArqTXTBoleto, VendasArqPDFBoleto and CRM VendasChaveProtNFe (rows are only appended),
// CadTransportadora (rows are only inserted). Editing one of them raises an error.
const RowKeyTable &crmRowKeys() {
  static const RowKeyTable keys = upperCased({
      {"Vendas", {"NumeroVenda"}},
      {"VendasVendedor", {"NumeroVenda"}},
      // NumeroLanc orders the items of a sale and tells apart two items of the same product,
      // which (NumeroVenda, CodGrupo, CodProduto) would not.
      {"VendasItens", {"NumeroVenda", "NumeroLanc"}},
      {"CadProdutosSomaEnt", {"CodGrupo", "CodProduto"}},
      {"CadProdutosFat", {"CodEmpresa", "CodGrupo", "CodProduto"}},
      {"VendasLogMov", {"NumeroVenda"}},
      {"ErrosGerais", {"NumeroVenda", "CodEmpresa"}},
      {"NFNaoEmitidas", {"NumeroVenda", "CodEmpresa"}},
      {"CadClientes", {"CodCliente"}},
      {"CadClientesEnt", {"CodCliente"}},
      {"CadClientesCob", {"CodCliente"}},
      {"CadClientesComodFerandi", {"CodCliente", "NumLancamento"}},
      {"VendasTransp", {"NumeroVenda", "CodEmpresa"}},
      {"VendasFatura", {"NumeroVenda", "CodEmpresa"}},
      {"VendasDet", {"NumeroVenda"}},
      {"VendasDadosAdicionais", {"NumeroVenda"}},
      {"VendasXMLNFe", {"CodEmpresa", "NumeroNFe"}},
      {"CtrlFaturamento", {"NumeroVenda", "CodEmpresa", "NumeroFat"}},
  });
  return keys;
}

const RowKeyTable &koltRowKeys() {
  static const RowKeyTable keys = upperCased({
      {"CadEmpresas", {"CodEmpresa"}},
      {"NumeroNF", {"CodEmpresa"}},
      // The sale and customer numbers the generators assign identify the rows; the lookups by
      // (CodEmpresa, NumeroNFe) and CPF_CNPJ find them but need not be unique in the ERP.
      {"Vendas", {"NumeroVenda"}},
      {"CadClientes", {"CodCliente"}},
      {"VendasItens", {"NumeroVenda", "NumeroLanc"}},
      {"VendasCodFiscalOP", {"NumeroVenda"}},
      {"VendasChaveProtNFe", {"NumeroVenda"}},
      {"VendasDadosAdicionais", {"NumeroVenda"}},
      // A sale has one row per instalment.
      {"VendasFatura", {"NumeroVenda", "NumeroFat"}},
      {"VendasFaturaFormaPagto", {"NumeroVenda"}},
      {"VendasTransp", {"NumeroVenda"}},
      {"VendasXMLNFe", {"NumeroVenda"}},
      {"CadClientesEnt", {"CodCliente"}},
      {"CtrlFaturamento", {"NumeroVenda", "CodEmpresa", "NumeroFat"}},
      {"ContaCorrente",
       {"CodEmpresa", "DataVencto", "NumDocumento", "Credito", "NumeroVenda", "NumeroCli"}},
      {"ConfigBoletos", {"IDPK"}},
      {"NatOperacao", {"CodFiscalOP"}},
      {"TabelaCEST", {"NCM"}},
      {"TabelaIBPT", {"Codigo"}},
      {"TabelaICMS", {"UF"}},
  });
  return keys;
}

} // namespace tarvio::data
