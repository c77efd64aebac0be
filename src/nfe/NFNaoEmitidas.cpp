/*
 * Records why a sale got no NF-e from a company and marks its items as not issued. NFNaoEmitidas
 * is searched by sale and company: the first failure appends a row, and later ones add their text
 * to its Motivo. Query5 serves the lookups in the sale's tables, Query4 the row being written.
 */
#include "nfe/NFNaoEmitidas.h"

#include "data/ModuloDados_CRM.h"
#include "data/SalesStates.h"
#include "nfe/ComandoSql.h"

namespace tarvio::nfe {

namespace {

const QString kMotivo = QStringLiteral("Motivo");

// A column of the first row of a query of the sale; null when there is none.
QVariant daVenda(data::TQuery &q, std::initializer_list<const char *> sql, int numeroVenda,
                 const char *coluna) {
  prepararSql(q, sql, {numeroVenda});
  q.Open();
  // The value is copied before Close, since the field's row ends with the query.
  const QVariant valor = q.IsEmpty() ? QVariant() : q.FieldByName(QLatin1String(coluna)).Value();
  q.Close();
  return valor;
}

} // namespace

void registrarNaoEmitida(data::TMD_CRM &crm, int numeroVenda, int numeroCli, int codEmpresa,
                         const QString &motivo, const std::vector<ItemDaNFe> &itens) {
  data::TQuery &aux = crm.Query5;
  const QVariant dataSaida =
      daVenda(aux, {"SELECT DataSaida FROM Vendas", "WHERE", "NumeroVenda = :Par0"}, numeroVenda,
              "DataSaida");
  const QVariant vendedor = daVenda(aux, {"SELECT * from vendasvendedor where numerovenda = :Par0"},
                                    numeroVenda, "Vendedor");
  const QVariant usuario =
      daVenda(aux, {"SELECT * FROM VendasLogMov", "WHERE", "NumeroVenda = :Par0"}, numeroVenda,
              "NomeUsuario");

  const QString texto = motivo + QLatin1Char('\r') + produtosComProblemas(itens);
  data::TQuery &q = crm.Query4;
  prepararSql(
      q,
      {"SELECT *", "FROM NFNaoEmitidas", "WHERE", "NumeroVenda = :Par0 and", "CodEmpresa  = :Par1"},
      {numeroVenda, codEmpresa});
  q.Open();
  if (q.IsEmpty()) {
    q.Append();
    q.FieldByName(QStringLiteral("NumeroVenda")).setAsInteger(numeroVenda);
    q.FieldByName(QStringLiteral("NumeroCli")).setAsInteger(numeroCli);
    q.FieldByName(QStringLiteral("CodEmpresa")).setAsInteger(codEmpresa);
    q.FieldByName(kMotivo).setAsString(texto);
  } else {
    q.Edit();
    // Earlier reasons are kept. After reason A and then B, the column holds A, its products, B and
    // its products, separated by carriage returns.
    q.FieldByName(kMotivo).setAsString(q.FieldByName(kMotivo).AsString() + QLatin1Char('\r') +
                                       texto);
  }
  // Written for new and existing rows alike, so a repeated failure refreshes them; a sale without
  // the source row stores null.
  q.FieldByName(QStringLiteral("DataSaida")).setValue(dataSaida);
  q.FieldByName(QStringLiteral("Vendedor")).setValue(vendedor);
  q.FieldByName(QStringLiteral("NomeUsuario")).setValue(usuario);
  q.Post();
  q.Close();
  // The items are marked after Post, so an error while storing the reason leaves them unmarked.
  marcarItens(crm, numeroVenda, itens, data::crm::EmitiuNFeNao);
}

} // namespace tarvio::nfe
