/*
 * Runs CycleDataModules against the fixture databases, from the pause flag through claim release
 * and the two selections to the final clean-up. Rows are written with plain SQL, a method is
 * called, and the result is read back from QyVendas, the tables or the callback counter. Sales and
 * orders share the dataset QyVendas, so each selection replaces the one before it.
 */
#include "app/CycleDataModules.h"

#include "CycleDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace tarvio::app;
using namespace tarvio::app::testing;

namespace {

class CycleDataModulesTest : public CycleDatabaseTest {
protected:
  // Counts the calls of the callback handed to CycleDataModules; emptying the memory tables calls
  // it once per row.
  int breaths = 0;
  CycleDataModules database{crm, kolt, [this] { ++breaths; }};
};

TEST_F(CycleDataModulesTest, OnlyAnUpperCasePPauses) {
  const std::pair<QString, bool> cases[] = {{"P", true}, {"p", false}, {"", false}, {"PP", false}};
  for (const auto &[tarvio, paused] : cases) {
    setServico(tarvio);
    EXPECT_EQ(database.servicePaused(), paused) << tarvio.toStdString();
  }
  // With no Servicos row at all the service counts as running.
  exec("DELETE FROM Servicos");
  EXPECT_FALSE(database.servicePaused());
}

TEST_F(CycleDataModulesTest, OnlyTheFirstServicosRowCounts) {
  // The row inserted later must not undo the P of the first one.
  exec("INSERT INTO Servicos (Tarvio) VALUES ('P')");
  exec("INSERT INTO Servicos (Tarvio) VALUES ('')");
  EXPECT_TRUE(database.servicePaused());
}

TEST_F(CycleDataModulesTest, StaleClaimsAreReleasedAndSelectedAgain) {
  addVenda(5, "PNF", -1);
  addVenda(6, "PNFC", -1);
  // The claim of this row is released like the others, but PD belongs to neither selection, so 7
  // is missing from the list below.
  addVenda(7, "PD", -1);
  addVenda(8, "PNF", 0);

  database.releaseStaleClaims();

  EXPECT_EQ(statusOf("Status <> 0"), QStringList());
  ASSERT_TRUE(database.selectPendingSales());
  EXPECT_EQ(numbersOf(crm.QyVendas), QStringList({"5", "6", "8"}));
}

TEST_F(CycleDataModulesTest, PendingSalesThenOrdersInNumberOrder) {
  addVenda(30, "PNFC", 0);
  addVenda(10, "PNF", 0);
  addVenda(20, "PDB", 0);
  addVenda(15, "PD", 0);
  addVenda(12, "PNF", -1); // still claimed: not released in this test
  addVenda(25, "PDB", 0);
  addVenda(5, "PDB", 0);
  // Situacao is compared with its case: the lower-case pnf is not selected, though its status is
  // 0.
  addVenda(40, "pnf", 0);

  ASSERT_TRUE(database.selectPendingSales());
  // Checked before numbersOf, which moves the cursor to the end.
  EXPECT_EQ(crm.QyVendas.RecNo(), 1);
  EXPECT_EQ(numbersOf(crm.QyVendas), QStringList({"10", "30"}));
  // Every column of the sale is there for the grid.
  EXPECT_EQ(crm.QyVendas.FieldCount(), 9);

  ASSERT_TRUE(database.selectPendingOrders());
  EXPECT_EQ(crm.QyVendas.RecNo(), 1);
  EXPECT_EQ(numbersOf(crm.QyVendas), QStringList({"5", "20", "25"}));
}

TEST_F(CycleDataModulesTest, EmptySelectionsSayThereIsNothing) {
  addVenda(1, "PD", 0);
  EXPECT_FALSE(database.selectPendingSales());
  EXPECT_FALSE(database.selectPendingOrders());
}

TEST_F(CycleDataModulesTest, TheMemoryTablesAreEmptiedRowByRowAndEverythingClosed) {
  database.openKoltTables();
  EXPECT_TRUE(kolt.TbCadEmpresas.Active());
  EXPECT_TRUE(kolt.TbNumeroNF.Active());
  for (int i = 0; i < 3; ++i) {
    kolt.FDMemTable3.Append();
    kolt.FDMemTable3.FieldByName("NumeroVenda").setAsInteger(i);
    kolt.FDMemTable3.Post();
  }
  kolt.FDMemVendasItens.Append();
  kolt.FDMemVendasItens.Post();
  database.selectPendingSales();
  ASSERT_TRUE(crm.QyVendas.Active());

  database.closeCrmDatasets();
  database.emptyMemoryTables();

  // Three rows in FDMemTable3 and one in FDMemVendasItens make four calls.
  EXPECT_EQ(breaths, 4);
  EXPECT_FALSE(crm.QyVendas.Active());
  EXPECT_FALSE(crm.Query1.Active());
  EXPECT_FALSE(crm.Query2.Active());
  for (tarvio::data::TDataSet *d : std::initializer_list<tarvio::data::TDataSet *>{
           &kolt.FDMemTable3, &kolt.FDMemTable4, &kolt.FDMemVendasItens, &kolt.TbCadEmpresas,
           &kolt.TbNumeroNF})
    EXPECT_FALSE(d->Active()) << d->Name().toStdString();
}

TEST_F(CycleDataModulesTest, OpeningTheKoltTablesEmptiesItemsLeftByAFailedCycle) {
  // This row plays the part of one left by a cycle that stopped on an error before
  // emptyMemoryTables, so opening has to drop it.
  kolt.FDMemTable4.Append();
  kolt.FDMemTable4.Post();

  database.openKoltTables();

  EXPECT_TRUE(kolt.FDMemTable3.Active());
  EXPECT_TRUE(kolt.FDMemTable4.Active());
  EXPECT_TRUE(kolt.FDMemTable4.IsEmpty());
}

} // namespace
