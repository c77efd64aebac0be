/*
 * Keeps text_ and Params in step with the SQL lines through a change handler, so opening and
 * executing both use parsed text with values in marker order.
 */
#include "data/TQuery.h"

namespace tarvio::data {

TQuery::TQuery(TConnection &connection, QString name, const QString &designText)
    : SqlDataSet(connection, name), Params(name) {
  // Must be set before the design text is added, or that text would not be parsed.
  SQL.OnChange = [this] {
    Close();
    text_ = Params.parse(SQL.Text());
  };
  if (!designText.isEmpty())
    SQL.Add(designText);
}

void TQuery::ExecSQL() {
  rowsAffected_ = static_cast<int>(Connection().execute(text_, Params.markerValues()).rowsAffected);
}

} // namespace tarvio::data
