#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace tarvio::app {

// What the CRM's outcome records hold for one sale or order: NF-e keys (VendasChaveProtNFe),
// rejections (NFNaoEmitidas), error rows (ErrosGerais) and boletos (CtrlBoleto).
struct OutcomeRecords {
  int chaves = 0;
  int rejeicoes = 0;
  int erros = 0;
  int boletos = 0;
};

// By NumeroVenda; a number without records reads as all zero.
using OutcomesBySale = QMap<int, OutcomeRecords>;

// One cycle in figures. The counts come from the outcome records the processing wrote, read
// before and after it for the rows the cycle selected, so they agree with what the CRM shows
// whatever unit wrote them.
struct CycleSummary {
  int vendas = 0;    // pending sales selected
  int faturadas = 0; // sales with a new NF-e key and no failure
  int comFalha = 0;  // sales left with an error row or given a new rejection
  int pedidos = 0;   // orders waiting for boletos selected
  int boletos = 0;   // boletos made for those sales and orders

  void addSales(const OutcomesBySale &before, const OutcomesBySale &after);
  void addOrders(const OutcomesBySale &before, const OutcomesBySale &after);
};

// "Resumo do ciclo: vendas 12 (faturadas 10, com falha 2), pedidos 3, boletos 9"
QString summaryLine(const CycleSummary &summary);

} // namespace tarvio::app
