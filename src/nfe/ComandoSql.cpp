/*
 * Reloads a reusable query with new text and values. Clearing SQL re-parses an empty text, which
 * drops the old parameters and their values.
 */
#include "nfe/ComandoSql.h"

#include "data/TQuery.h"

namespace tarvio::nfe {

void prepararSql(data::TQuery &query, std::initializer_list<const char *> linhas,
                 const QVariantList &valores) {
  query.Close();
  query.SQL.Clear();
  for (const char *linha : linhas)
    query.SQL.Add(QString::fromUtf8(linha));
  // Values follow the lines because parameters exist only once their markers are parsed; a value
  // without a marker throws.
  for (int i = 0; i < valores.size(); ++i)
    query.ParamByName(QStringLiteral("Par%1").arg(i)).setValue(valores[i]);
}

} // namespace tarvio::nfe
