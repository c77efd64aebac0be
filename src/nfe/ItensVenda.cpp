/*
 * Copies sale items into and between memory tables by column name, one appended row per item, and
 * empties such tables.
 */
#include "nfe/ItensVenda.h"

#include "data/TMemTable.h"

#include <QStringList>

namespace tarvio::nfe {

namespace {

// Columns whose values are moved as numbers; a null among them arrives as 0.
bool moveComoNumero(const QString &coluna) {
  static const QStringList numericas = {QStringLiteral("AliquotaIPI"),
                                        QStringLiteral("AliquotaICMS"), QStringLiteral("ValorIPI"),
                                        QStringLiteral("ValorICMS")};
  return numericas.contains(coluna, Qt::CaseInsensitive);
}

} // namespace

void copiarItem(data::TDataSet &item, data::TMemTable &destino) {
  destino.Append();
  for (int i = 0; i < destino.FieldCount(); ++i) {
    data::TField &campo = destino.Fields(i);
    // FindField gives null for a column the item lacks, which is then skipped.
    const data::TField *origem = item.FindField(campo.FieldName());
    if (!origem)
      continue;
    if (moveComoNumero(campo.FieldName()))
      campo.setAsFloat(origem->AsFloat());
    else
      campo.setAsString(origem->AsString());
  }
  destino.Post();
}

void copiarItens(data::TMemTable &origem, data::TMemTable &destino) {
  // A closed source counts as having no rows, and destino is left untouched.
  if (!origem.Active())
    return;
  for (origem.First(); !origem.Eof(); origem.Next()) {
    destino.Append();
    // The loop follows the columns of destino, so each of them must exist in origem. Values move
    // untyped, with no trip through text.
    for (int i = 0; i < destino.FieldCount(); ++i)
      destino.Fields(i).setValue(origem.FieldByName(destino.Fields(i).FieldName()).Value());
    destino.Post();
  }
}

void esvaziarItens(data::TMemTable &tabela, const std::function<void()> &processEvents) {
  if (!tabela.Active())
    return;
  tabela.First();
  // Delete leaves the table on a remaining row, so no Next is needed. Emptiness is tested again on
  // each turn, because processEvents may run other code between deletions.
  while (!tabela.IsEmpty()) {
    processEvents();
    tabela.Delete();
  }
}

} // namespace tarvio::nfe
