/*
 * Checks how edits, inserts and deletes made through TQuery and TTable reach the database, reading
 * the outcome back with separate SQL. A change goes through Edit, Insert or Delete, and Post finds
 * an edited row again by its key values. The cases cover tables with a primary key, a table found
 * by other columns, a key generated by the database and a table with no key. When the key does not
 * point to exactly one row, the call throws, and a failed Post keeps the dataset in edit mode.
 */
#include "data/RowWriter.h"

#include "DataTestFixtures.h"
#include "data/DatabaseError.h"
#include "data/TQuery.h"
#include "data/TTable.h"

using namespace tarvio::data;
using tarvio::testing::DatabaseTest;

namespace {

class RowWriting : public DatabaseTest {
protected:
  // Formats each row as venda/empresa:motivo, such as "1/4:a". Sorting by the two numbers makes
  // the list independent of the order in which the rows are stored.
  QStringList motivos() {
    QStringList m;
    for (const QVariantList &row :
         crm.execute("SELECT NumeroVenda, CodEmpresa, Motivo FROM ErrosGerais ORDER BY 1, 2").rows)
      m << QStringLiteral("%1/%2:%3")
               .arg(row[0].toInt())
               .arg(row[1].toInt())
               .arg(row[2].toString());
    return m;
  }
};

} // namespace

TEST_F(RowWriting, EditOfATableWithoutPrimaryKeyChangesThatRowOnly) {
  // ErrosGerais has no primary key: its rows are found by (NumeroVenda, CodEmpresa).
  for (const auto &[venda, empresa] : {std::pair{1, 3}, {1, 4}, {2, 3}})
    crm.execute("INSERT INTO ErrosGerais (NumeroVenda, CodEmpresa, Motivo) VALUES (?, ?, 'a')",
                {venda, empresa});
  TQuery q(crm, "Query6");
  q.SQL.Add("SELECT *");
  q.SQL.Add("FROM ErrosGerais");
  q.SQL.Add("WHERE");
  q.SQL.Add("NumeroVenda = :Par0");
  q.SQL.Add("Order By CodEmpresa");
  q.ParamByName("Par0").setAsInteger(1);
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  // Ordered by CodEmpresa, the second row is 1/4. A write that used NumeroVenda alone would also
  // change 1/3.
  q.Next();
  q.Edit();
  q.FieldByName("Motivo").setAsString(q.FieldByName("Motivo").AsString() + "\rsegunda");
  q.Post();
  EXPECT_EQ(motivos(), (QStringList{"1/3:a", "1/4:a\rsegunda", "2/3:a"}));
}

TEST_F(RowWriting, ItemsOfTheSameProductAreToldApartByTheirNumber) {
  for (int lanc : {1, 2})
    crm.execute("INSERT INTO VendasItens (NumeroVenda, NumeroLanc, CodGrupo, CodProduto) "
                "VALUES (5, ?, 'G', 'P')",
                {lanc});
  TQuery q(crm, "Query2");
  q.SQL.Add("SELECT * FROM VendasItens WHERE NumeroVenda = :Par0 Order By NumeroLanc");
  q.ParamByName("Par0").setAsInteger(5);
  q.Open();
  q.Last();
  q.Edit();
  q.FieldByName("EmitiuNFe").setAsString("N");
  q.First(); // moving posts the pending change
  // EmitiuNFe was not given on insert, so a null in the first item proves that the write stayed on
  // NumeroLanc 2.
  const ResultSet r = crm.execute("SELECT NumeroLanc, EmitiuNFe FROM VendasItens ORDER BY 1");
  EXPECT_TRUE(r.rows[0][1].isNull());
  EXPECT_EQ(r.rows[1][1], "N");
}

TEST_F(RowWriting, KeyThatMatchesSeveralRowsChangesNothing) {
  for (int i = 0; i < 2; ++i)
    crm.execute("INSERT INTO ErrosGerais (NumeroVenda, CodEmpresa, Motivo) VALUES (9, 3, 'x')");
  TQuery q(crm, "Query6");
  q.SQL.Add("SELECT * FROM ErrosGerais");
  q.Open();
  q.Edit();
  q.FieldByName("Motivo").setAsString("changed");
  try {
    q.Post();
    FAIL() << "posted an ambiguous row";
  } catch (const EDatabaseError &e) {
    // The two inserted rows have the same NumeroVenda and CodEmpresa, so the key finds 2 rows and
    // neither text may change.
    EXPECT_EQ(e.message(), "A chave da linha corresponde a 2 linhas; nada foi alterado");
  }
  // The failed Post keeps the pending change, so the caller can still correct or cancel it.
  EXPECT_EQ(q.State(), TDataSetState::dsEdit);
  EXPECT_EQ(motivos(), (QStringList{"9/3:x", "9/3:x"}));
  // Cancel leaves edit mode before Delete is tried. Delete meets the same two rows and must refuse
  // as well, so both remain.
  q.Cancel();
  EXPECT_THROW(q.Delete(), EDatabaseError);
  EXPECT_EQ(motivos().size(), 2);
}

TEST_F(RowWriting, RowChangedByAnotherProgramIsReportedNotLost) {
  crm.execute("INSERT INTO VendasLogMov (NumeroVenda, NomeUsuario) VALUES (3, 'ANA')");
  TQuery q(crm, "Query3");
  q.SQL.Add("SELECT * FROM VendasLogMov WHERE NumeroVenda = 3");
  q.Open();
  // The row disappears after the query has loaded it. The query still shows its copy, but at Post
  // the key matches nothing, and that must raise an error and not pass as a successful update.
  crm.execute("DELETE FROM VendasLogMov");
  q.Edit();
  q.FieldByName("NomeUsuario").setAsString("BIA");
  EXPECT_THROW(q.Post(), EDatabaseError);
}

TEST_F(RowWriting, TableWithoutAnyKeyCannotBeEdited) {
  crm.execute("INSERT INTO Servicos (Tarvio) VALUES ('P')");
  TTable t(crm, "TbServicos", "Servicos");
  t.Open();
  // Edit and the setter work without a key, because the row is looked up in the database only at
  // Post.
  t.Edit();
  t.FieldByName("Tarvio").setAsString("X");
  EXPECT_THROW(t.Post(), EDatabaseError);
  EXPECT_EQ(scalar(crm, "SELECT Tarvio FROM Servicos"), "P");
}

TEST_F(RowWriting, InsertedRowGetsTheGeneratedKeyAndCanBeEditedAtOnce) {
  TQuery q(kolt, "QyVendas");
  q.SQL.Add("SELECT * FROM Vendas WHERE (CodEmpresa) = :Par0 and (NumeroNFe) = :Par1");
  q.ParamByName("Par0").setAsInteger(3);
  q.ParamByName("Par1").setAsInteger(125);
  q.Open();
  ASSERT_TRUE(q.IsEmpty());
  q.Insert();
  q.FieldByName("CodEmpresa").setAsInteger(3);
  q.FieldByName("NumeroNFe").setAsInteger(125);
  q.FieldByName("Situacao").setAsString("NF");
  q.Post();
  // NumeroVenda was never set. Post brings the generated value back into the current row without a
  // new Open.
  EXPECT_EQ(q.FieldByName("NumeroVenda").AsInteger(), 1);
  // This second edit depends on that value, since the row is found by NumeroVenda. The single row
  // at the end shows that the second Post updated and did not insert again.
  q.Edit();
  q.FieldByName("Status").setAsInteger(1);
  q.Post();
  const ResultSet r = kolt.execute("SELECT NumeroVenda, Status, Situacao FROM Vendas");
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0], (QVariantList{1, 1, QStringLiteral("NF")}));
}

TEST_F(RowWriting, DeleteRemovesTheCurrentRowOnly) {
  for (int n : {1, 2, 3})
    crm.execute("INSERT INTO VendasLogMov (NumeroVenda, NomeUsuario) VALUES (?, 'U')", {n});
  TQuery q(crm, "Query3");
  q.SQL.Add("SELECT * FROM VendasLogMov ORDER BY NumeroVenda");
  q.Open();
  q.Next();
  q.Delete();
  EXPECT_EQ(q.RecordCount(), 2);
  // After the delete the cursor stands on the row that followed, so it moves from 2 to 3.
  EXPECT_EQ(q.FieldByName("NumeroVenda").AsInteger(), 3);
  EXPECT_EQ(scalar(crm, "SELECT LIST(NumeroVenda) FROM (SELECT NumeroVenda FROM VendasLogMov "
                        "ORDER BY 1)"),
            "1,3");
}

TEST_F(RowWriting, WholeTableIsSortedAndSearchedInMemory) {
  // The rows go in as 4, 3, 1, so finding 1 first shows that the table is sorted by the CodEmpresa
  // given to it.
  for (int n : {4, 3, 1})
    kolt.execute("INSERT INTO NumeroNF (CodEmpresa, NumeroNF) VALUES (?, ?)", {n, n * 100});
  TTable t(kolt, "TbNumeroNF", "NumeroNF", "CodEmpresa");
  t.Open();
  EXPECT_EQ(t.FieldByName("CodEmpresa").AsInteger(), 1);
  ASSERT_TRUE(t.Locate("CodEmpresa", {3}));
  EXPECT_EQ(t.FieldByName("NumeroNF").AsInteger(), 300);
  // A search that finds nothing leaves the cursor where it was, on 3. The edit below relies on
  // this: row 3 goes from 300 to 125 and row 4 keeps 400.
  EXPECT_FALSE(t.Locate("CodEmpresa", {5}));
  EXPECT_EQ(t.FieldByName("CodEmpresa").AsInteger(), 3);
  t.Edit();
  t.FieldByName("NumeroNF").setAsInteger(125);
  t.Post();
  EXPECT_EQ(scalar(kolt, "SELECT NumeroNF FROM NumeroNF WHERE CodEmpresa = 3").toInt(), 125);
  EXPECT_EQ(scalar(kolt, "SELECT NumeroNF FROM NumeroNF WHERE CodEmpresa = 4").toInt(), 400);
}
