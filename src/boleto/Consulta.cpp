/*
 * Builds a statement from lines and numbered parameters, then opens or executes it on a query
 * object supplied by the caller.
 */
#include "boleto/Consulta.h"

namespace tarvio::boleto {

void prepararConsulta(data::TQuery &query, std::initializer_list<const char *> linhas,
                      const QVariantList &valores) {
  query.Close();
  query.SQL.Clear();
  for (const char *linha : linhas)
    query.SQL.Add(QString::fromUtf8(linha));
  // Runs after the SQL is in place, since the names come from it; the first value goes to :Par0.
  for (int i = 0; i < valores.size(); ++i)
    query.ParamByName(QStringLiteral("Par%1").arg(i)).setValue(valores[i]);
}

// The query stays open on its first row for the caller to read and close.
bool abrirConsulta(data::TQuery &query, std::initializer_list<const char *> linhas,
                   const QVariantList &valores) {
  prepararConsulta(query, linhas, valores);
  query.Open();
  return !query.IsEmpty();
}

void executarComando(data::TQuery &query, std::initializer_list<const char *> linhas,
                     const QVariantList &valores) {
  prepararConsulta(query, linhas, valores);
  query.ExecSQL();
}

} // namespace tarvio::boleto
