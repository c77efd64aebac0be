/*
 * Checks TMemTable, a dataset held in memory, using the item columns as its layout. Rows go
 * through Append, Insert or Edit, then field setters, then Post or Cancel, as in a database query.
 * A new table is already open, and Close discards its rows.
 */
#include "data/TMemTable.h"

#include "data/DatabaseError.h"
#include "data/ItemColumns.h"

#include <gtest/gtest.h>

using namespace tarvio::data;

namespace {

void appendItem(TMemTable &t, int lanc, const QString &produto) {
  t.Append();
  t.FieldByName("NumeroVenda").setAsInteger(10);
  t.FieldByName("NumeroLanc").setAsInteger(lanc);
  t.FieldByName("CodProduto").setAsString(produto);
  t.Post();
}

// Walks from the first row to the end and leaves the cursor there, so a caller must reposition
// before using the current row.
QStringList produtos(TMemTable &t) {
  QStringList p;
  for (t.First(); !t.Eof(); t.Next())
    p << t.FieldByName("codproduto").AsString();
  return p;
}

} // namespace

TEST(TMemTable, ItemTablesHaveTheItemColumnsThenTheItemTaxValuesInOrder) {
  TMemTable t("FDMemTable3", itemColumns());
  const QStringList names = t.GetFieldNames();
  ASSERT_EQ(names.size(), 19 + extraItemColumnNames().size());
  EXPECT_EQ(names.first(), "NUMEROVENDA");
  EXPECT_EQ(names[11], "QUANTIDADE");
  EXPECT_EQ(names[18], "VALORICMS");
  EXPECT_EQ(names.mid(19), extraItemColumnNames());
  EXPECT_EQ(names.last(), "CSTIPI_NFE");
  EXPECT_TRUE(t.Active());
  EXPECT_TRUE(t.IsEmpty());
}

TEST(TMemTable, AppendInsertAndDeleteFromTheFirstRow) {
  TMemTable t("FDMemTable3", itemColumns());
  appendItem(t, 1, "A");
  appendItem(t, 2, "B");
  t.First();
  t.Next();
  // The cursor is on B, so X lands between A and B.
  t.Insert(); // before the current row
  t.FieldByName("CodProduto").setAsString("X");
  t.Post();
  EXPECT_EQ(produtos(t), (QStringList{"A", "X", "B"}));
  // Missing values are no error; they read as empty or zero.
  t.First();
  EXPECT_TRUE(t.FieldByName("Emissao").IsNull());
  EXPECT_EQ(t.FieldByName("Quantidade").AsFloat(), 0.0);
  int deleted = 0;
  // Delete makes the following row current, so the loop must not call Next, which would skip a
  // row. It ends after 3 deletions, when the table is empty.
  for (t.First(); !t.IsEmpty(); ++deleted)
    t.Delete();
  EXPECT_EQ(deleted, 3);
  EXPECT_TRUE(t.Eof());
}

TEST(TMemTable, CancelDropsTheBufferAndSettersNeedEditMode) {
  TMemTable t("FDMemVendasItens", itemColumns());
  appendItem(t, 1, "A");
  t.Edit();
  t.FieldByName("CodProduto").setAsString("changed");
  t.Cancel();
  EXPECT_EQ(t.FieldByName("CodProduto").AsString(), "A");
  t.Append();
  // Cancelling an Append removes the new row as a whole, so the count stays at 1.
  t.Cancel();
  EXPECT_EQ(t.RecordCount(), 1);
  try {
    t.FieldByName("CodProduto").setAsString("x");
    FAIL() << "changed a row without Edit";
  } catch (const EDatabaseError &e) {
    EXPECT_EQ(e.message(), "FDMemVendasItens: Dataset not in edit or insert mode");
  }
  EXPECT_THROW(t.FieldByName("Nada"), EDatabaseError);
}

TEST(TMemTable, ClosingDropsTheRowsAndAddingReopens) {
  TMemTable t("FDMemTable4", itemColumns());
  appendItem(t, 1, "A");
  t.Close();
  EXPECT_FALSE(t.Active());
  // Append opens the closed table again, and A does not come back.
  appendItem(t, 2, "B");
  EXPECT_EQ(produtos(t), QStringList{"B"});
  t.EmptyDataSet();
  EXPECT_TRUE(t.IsEmpty());
}
