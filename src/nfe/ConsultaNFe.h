#pragma once

#include "data/TQuery.h"

#include <QVariantList>
#include <initializer_list>
#include <memory>

namespace tarvio::nfe {

// A query of the builder's own, opened on `conexao`: its lines joined by line breaks and
// :Par0, :Par1, … taking `parametros` in order. The scratch queries of the data modules stay free
// for the per-sale processing that runs the builder.
std::unique_ptr<data::TQuery> abrirConsulta(data::TConnection &conexao, const QString &nome,
                                            std::initializer_list<const char *> linhas,
                                            const QVariantList &parametros);

} // namespace tarvio::nfe
