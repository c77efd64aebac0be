/*
 * Carries out the cycle's database steps on two data modules that it borrows by reference, so both
 * must outlive it.
 */
#pragma once

#include "app/CycleDatabase.h"

#include <functional>

namespace tarvio::data {
class TMD_CRM;
class TMD_KOLT;
} // namespace tarvio::data

namespace tarvio::app {

// The cycle's steps on MD_CRM and MD_KOLT.
class CycleDataModules final : public CycleDatabase {
public:
  // processEvents runs before each row deletion in emptyMemoryTables and is called without a test,
  // so it must not be empty.
  CycleDataModules(data::TMD_CRM &crm, data::TMD_KOLT &kolt, std::function<void()> processEvents);

  bool servicePaused() override;
  void openKoltTables() override;
  void releaseStaleClaims() override;
  bool selectPendingSales() override;
  bool selectPendingOrders() override;
  QList<int> selectedNumbers() override;
  OutcomesBySale outcomesOf(const QList<int> &numbers) override;
  void closeCrmDatasets() override;
  void emptyMemoryTables() override;

private:
  bool otherCopyAttached();

  data::TMD_CRM &crm_;
  data::TMD_KOLT &kolt_;
  std::function<void()> processEvents_;
};

} // namespace tarvio::app
