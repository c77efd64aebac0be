#pragma once

#include <QVariantList>

#include <initializer_list>

namespace tarvio::data {
class TQuery;
}

namespace tarvio::nfe {

// Gives a query its text, line by line, and its values :Par0, :Par1, … in order.
void prepararSql(data::TQuery &query, std::initializer_list<const char *> linhas,
                 const QVariantList &valores = {});

} // namespace tarvio::nfe
