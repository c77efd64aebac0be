#pragma once

#include "data/TQuery.h"

#include <QVariantList>

#include <initializer_list>

namespace tarvio::boleto {

// Closes the query, gives it the lines of a statement and the values of :Par0, :Par1, … in
// order: the way every statement of the boleto and replication units is built.
void prepararConsulta(data::TQuery &query, std::initializer_list<const char *> linhas,
                      const QVariantList &valores = {});

// Prepares and opens a select; true when it returned a row.
bool abrirConsulta(data::TQuery &query, std::initializer_list<const char *> linhas,
                   const QVariantList &valores = {});

// Prepares and runs a statement that returns no rows.
void executarComando(data::TQuery &query, std::initializer_list<const char *> linhas,
                     const QVariantList &valores = {});

} // namespace tarvio::boleto
