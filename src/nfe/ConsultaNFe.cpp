/*
 * Builds a new query, binds its values, opens it and passes ownership to the caller. If a step
 * throws, the unique_ptr frees the query.
 */
#include "nfe/ConsultaNFe.h"

namespace tarvio::nfe {

std::unique_ptr<data::TQuery> abrirConsulta(data::TConnection &conexao, const QString &nome,
                                            std::initializer_list<const char *> linhas,
                                            const QVariantList &parametros) {
  auto q = std::make_unique<data::TQuery>(conexao, nome);
  for (const char *linha : linhas)
    q->SQL.Add(QString::fromUtf8(linha));
  // Value 0 goes to Par0, value 1 to Par1; this must come after all lines are added and before
  // Open reads the values.
  for (qsizetype i = 0; i < parametros.size(); ++i)
    q->ParamByName(QStringLiteral("Par%1").arg(i)).setValue(parametros[i]);
  q->Open();
  return q;
}

} // namespace tarvio::nfe
