/*
 * Works out a cycle's figures from outcome counts taken before and after processing. The keys of
 * the first snapshot decide which sales or orders count.
 */
#include "app/CycleSummary.h"

namespace tarvio::app {

namespace {

int newBoletos(const OutcomesBySale &before, const OutcomesBySale &after) {
  int total = 0;
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    total += after.value(it.key()).boletos - it.value().boletos;
  return total;
}

} // namespace

void CycleSummary::addSales(const OutcomesBySale &before, const OutcomesBySale &after) {
  vendas += int(before.size());
  for (auto it = before.cbegin(); it != before.cend(); ++it) {
    const OutcomeRecords now = after.value(it.key());
    // Any error row present afterwards is a failure, but rejections must have grown: going from 1
    // to 1 is none, from 1 to 2 is. A failed sale is not counted as invoiced, even with a new key.
    const bool falhou = now.erros > 0 || now.rejeicoes > it.value().rejeicoes;
    if (falhou)
      ++comFalha;
    else if (now.chaves > it.value().chaves)
      ++faturadas;
  }
  boletos += newBoletos(before, after);
}

void CycleSummary::addOrders(const OutcomesBySale &before, const OutcomesBySale &after) {
  pedidos += int(before.size());
  boletos += newBoletos(before, after);
}

QString summaryLine(const CycleSummary &s) {
  return QStringLiteral("Resumo do ciclo: vendas %1 (faturadas %2, com falha %3), pedidos %4, "
                        "boletos %5")
      .arg(s.vendas)
      .arg(s.faturadas)
      .arg(s.comFalha)
      .arg(s.pedidos)
      .arg(s.boletos);
}

} // namespace tarvio::app
