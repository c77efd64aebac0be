#include "app/CycleDataModules.h"

#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_KOLT.h"
#include "data/SalesStates.h"

#include <initializer_list>

namespace tarvio::app {

namespace {

void setText(data::TQuery &query, std::initializer_list<const char *> lines) {
  query.SQL.Clear();
  for (const char *line : lines)
    query.SQL.Add(QString::fromUtf8(line));
}

} // namespace

CycleDataModules::CycleDataModules(data::TMD_CRM &crm, data::TMD_KOLT &kolt,
                                   std::function<void()> processEvents)
    : crm_(crm), kolt_(kolt), processEvents_(std::move(processEvents)) {}

bool CycleDataModules::servicePaused() {
  setText(crm_.Query2, {"SELECT *", "FROM Servicos"});
  crm_.Query2.Open();
  // An empty table reads as an empty value: running.
  return crm_.Query2.FieldByName(QStringLiteral("Tarvio")).AsString() == data::crm::ServicoPausado;
}

void CycleDataModules::openKoltTables() {
  kolt_.TbCadEmpresas.Open();
  kolt_.TbNumeroNF.Open();
  for (data::TMemTable *table : {&kolt_.FDMemTable3, &kolt_.FDMemTable4}) {
    table->Open();
    if (!table->IsEmpty())
      table->EmptyDataSet();
  }
}

void CycleDataModules::releaseStaleClaims() {
  setText(crm_.Query1, {"UPDATE Vendas", "SET Status  = :Par0", "WHERE", "Status = :Par1"});
  crm_.Query1.ParamByName(QStringLiteral("Par0"))
      .setAsInteger(data::crm::LiberarReservasAntigas.to);
  crm_.Query1.ParamByName(QStringLiteral("Par1"))
      .setAsInteger(data::crm::LiberarReservasAntigas.from);
  crm_.Query1.ExecSQL();
}

bool CycleDataModules::selectPendingSales() {
  data::TQuery &q = crm_.QyVendas;
  setText(q, {"SELECT *", "FROM Vendas", "WHERE", "(Situacao = :Par0 or Situacao = :Par1) and",
              "Status   = :Par2", "Order By NumeroVenda"});
  q.ParamByName(QStringLiteral("Par0")).setAsString(data::crm::SituacaoPNF);
  q.ParamByName(QStringLiteral("Par1")).setAsString(data::crm::SituacaoPNFC);
  q.ParamByName(QStringLiteral("Par2")).setAsInteger(data::crm::StatusLivre);
  q.Open();
  return !q.IsEmpty();
}

bool CycleDataModules::selectPendingOrders() {
  data::TQuery &q = crm_.QyVendas;
  setText(q, {"SELECT *", "FROM Vendas", "WHERE", "Situacao = :Par0 and", "Status   = :Par1",
              "Order By NumeroVenda"});
  q.ParamByName(QStringLiteral("Par0")).setAsString(data::crm::SituacaoPDB);
  q.ParamByName(QStringLiteral("Par1")).setAsInteger(data::crm::StatusLivre);
  q.Open();
  return !q.IsEmpty();
}

void CycleDataModules::closeCrmDatasets() {
  for (data::TDataSet *d : std::initializer_list<data::TDataSet *>{
           &crm_.QyVendasVendedor, &crm_.TbCadProdutosSomaEnt, &crm_.Query1, &crm_.Query2,
           &crm_.Query3, &crm_.Query4, &crm_.Query5, &crm_.Query6, &crm_.QyVendas,
           &crm_.QyCadClientes})
    d->Close();
}

void CycleDataModules::emptyMemoryTables() {
  for (data::TMemTable *table : {&kolt_.FDMemTable3, &kolt_.FDMemTable4, &kolt_.FDMemVendasItens}) {
    if (!table->Active())
      continue;
    table->First();
    while (!table->IsEmpty()) {
      processEvents_();
      table->Delete();
    }
  }
  for (data::TDataSet *d : std::initializer_list<data::TDataSet *>{
           &kolt_.FDMemTable3, &kolt_.FDMemTable4, &kolt_.FDMemVendasItens, &kolt_.TbCadEmpresas,
           &kolt_.TbNumeroNF})
    d->Close();
}

} // namespace tarvio::app
