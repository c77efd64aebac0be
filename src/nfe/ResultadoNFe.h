#pragma once

#include <QList>
#include <QString>
#include <vector>

namespace tarvio::data {
class TMD_CRM;
class TMemTable;
} // namespace tarvio::data

namespace tarvio::nfe {

// The texts of a failed NF-e in ErrosGerais.Motivo and NFNaoEmitidas.Motivo: the reason, then
// this heading and the product code of every item of the NF-e, one a line.
inline const QString kProdutosComProblemas = QStringLiteral("Produtos com problemas:\r\r");

// One sale item of an NF-e: its own row (NumeroLanc) and its product.
struct ItemDaNFe {
  int NumeroLanc = 0;
  QString CodProduto;
};

// The items of the NF-e in the memory table, in its order.
std::vector<ItemDaNFe> itensDaTabela(data::TMemTable &itens);
// The sale's items with these NumeroLanc, in NumeroLanc order.
std::vector<ItemDaNFe> itensDaVenda(data::TMD_CRM &crm, int numeroVenda,
                                    const QList<int> &lancamentos);

// kProdutosComProblemas and the product of each item.
QString produtosComProblemas(const std::vector<ItemDaNFe> &itens);

// EmitiuNFe of each item, found by its own NumeroLanc: looking it up by product would flag the
// first item of that product, which may belong to another NF-e, and leave this one.
void marcarItens(data::TMD_CRM &crm, int numeroVenda, const std::vector<ItemDaNFe> &itens,
                 const QString &emitiuNFe);

// A failed NF-e of company `codEmpresa`: the reason and the products are appended to the sale's
// ErrosGerais row for the company (created when there is none), then every item of the NF-e
// (`itens`) returns to EmitiuNFe "N". Gives the products text.
QString registrarFalha(data::TMD_CRM &crm, data::TMemTable &itens, int numeroVenda, int codEmpresa,
                       const QString &motivo);

// An NF-e issued: the time of issue in the sale's VendasLogMov row (a row is created with
// `nomeUsuarioVenda` when there is none), and the earlier errors of the company dropped.
void registrarSucesso(data::TMD_CRM &crm, int numeroVenda, int codEmpresa,
                      const QString &nomeUsuarioVenda);

// NomeUsuario of the sale's VendasLogMov row, read into Query3; empty when there is none.
QString nomeUsuarioDaVenda(data::TMD_CRM &crm, int numeroVenda);

} // namespace tarvio::nfe
