#include "app/CycleDataModules.h"

#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_KOLT.h"
#include "data/SalesStates.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <initializer_list>

namespace tarvio::app {

namespace {

void setText(data::TQuery &query, std::initializer_list<const char *> lines) {
  query.SQL.Clear();
  for (const char *line : lines)
    query.SQL.Add(QString::fromUtf8(line));
}

// The CRM tables whose rows record what became of a sale or order, with the count each feeds.
struct OutcomeTable {
  const char *name;
  int OutcomeRecords::*count;
};

const OutcomeTable kOutcomeTables[] = {
    {"VendasChaveProtNFe", &OutcomeRecords::chaves},
    {"NFNaoEmitidas", &OutcomeRecords::rejeicoes},
    {"ErrosGerais", &OutcomeRecords::erros},
    {"CtrlBoleto", &OutcomeRecords::boletos},
};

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

// Another copy of the program attached to the same CRM database (a second workstation on the
// server) may hold a claim at this moment, and nothing in the row tells a live claim from one an
// interrupted run left. Releasing it would let both copies invoice the sale, so the release runs
// only while no other copy is attached; claims of a crashed copy are released by the next cycle
// that finds itself alone. The server lists the client program of each attachment.
bool CycleDataModules::otherCopyAttached() {
  // Other connections of this same process are not another copy.
  const data::ResultSet rows =
      crm_.ZConnection1.execute(QStringLiteral("SELECT MON$REMOTE_PROCESS FROM MON$ATTACHMENTS "
                                               "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION and "
                                               "(MON$REMOTE_PID is null or MON$REMOTE_PID <> ?)"),
                                {static_cast<qint64>(QCoreApplication::applicationPid())});
  const QString self = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return std::any_of(rows.rows.cbegin(), rows.rows.cend(), [&self](const QVariantList &row) {
    const QString program =
        row[0].toString().trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    return !program.isEmpty() &&
           QFileInfo(program).completeBaseName().compare(self, Qt::CaseInsensitive) == 0;
  });
}

void CycleDataModules::releaseStaleClaims() {
  if (otherCopyAttached())
    return;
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

QList<int> CycleDataModules::selectedNumbers() {
  data::TQuery &q = crm_.QyVendas;
  QList<int> numbers;
  for (q.First(); !q.Eof(); q.Next())
    numbers.append(q.FieldByName(QStringLiteral("NumeroVenda")).AsInteger());
  q.First();
  return numbers;
}

// One grouped count per table over the range of the numbers, whatever their count; numbers in
// the range that were not asked for are left out.
OutcomesBySale CycleDataModules::outcomesOf(const QList<int> &numbers) {
  OutcomesBySale outcomes;
  if (numbers.isEmpty())
    return outcomes;
  for (const int n : numbers)
    outcomes.insert(n, OutcomeRecords{});
  const auto [lowest, highest] = std::minmax_element(numbers.cbegin(), numbers.cend());
  for (const OutcomeTable &table : kOutcomeTables) {
    const data::ResultSet rows = crm_.ZConnection1.execute(
        QStringLiteral("SELECT NumeroVenda, COUNT(*) FROM %1 WHERE NumeroVenda BETWEEN ? AND ? "
                       "GROUP BY NumeroVenda")
            .arg(QLatin1String(table.name)),
        {*lowest, *highest});
    for (const QVariantList &row : rows.rows) {
      const auto it = outcomes.find(row[0].toInt());
      if (it != outcomes.end())
        it.value().*(table.count) = row[1].toInt();
    }
  }
  return outcomes;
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
