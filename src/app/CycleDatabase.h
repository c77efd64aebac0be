#pragma once

#include "app/CycleSummary.h"

namespace tarvio::app {

// The cycle's work on the data modules, one call per step, so the cycle's order and states can
// be followed apart from the statements themselves.
class CycleDatabase {
public:
  virtual ~CycleDatabase() = default;

  // The first row of Servicos has Tarvio = "P" exactly.
  virtual bool servicePaused() = 0;
  // TbCadEmpresas, TbNumeroNF and the company item tables opened, the item tables emptied.
  virtual void openKoltTables() = 0;
  // Status -1 -> 0 on every sale: claims left by an interrupted run are released.
  virtual void releaseStaleClaims() = 0;
  // QyVendas holds the sales waiting for an NF-e, on its first row; false when there is none.
  virtual bool selectPendingSales() = 0;
  // QyVendas holds the orders waiting for boletos, on its first row; false when there is none.
  virtual bool selectPendingOrders() = 0;
  // The NumeroVenda of every row of QyVendas, which is left on its first row again.
  virtual QList<int> selectedNumbers() = 0;
  // The outcome records of these sales or orders as the CRM holds them now.
  virtual OutcomesBySale outcomesOf(const QList<int> &numbers) = 0;
  // The CRM datasets of the cycle closed; the grid becomes empty.
  virtual void closeCrmDatasets() = 0;
  // The item tables emptied row by row, letting the window breathe, then the KOLT tables closed.
  virtual void emptyMemoryTables() = 0;
};

} // namespace tarvio::app
