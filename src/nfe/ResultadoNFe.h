#pragma once

#include <QString>

namespace tarvio::data {
class TMD_CRM;
class TMemTable;
} // namespace tarvio::data

namespace tarvio::nfe {

// The texts of a failed NF-e in ErrosGerais.Motivo: the reason, then this heading and the
// product code of every item of the NF-e, one a line.
inline const QString kProdutosComProblemas = QStringLiteral("Produtos com problemas:\r\r");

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
