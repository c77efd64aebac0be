#pragma once

#include "data/CharacterSet.h"
#include "data/ColumnDef.h"
#include "data/FirebirdHandles.h"

#include <QByteArray>
#include <QVariant>

namespace tarvio::data::firebird {

// What a select list item holds, from its descriptor.
ColumnDef describeColumn(const XSQLVAR &var, const CharacterSet &charset);

// The value of a fetched item: null as an invalid QVariant; exact numbers as decimal text;
// text blobs as text and other blobs as bytes, both read in full.
QVariant readValue(const XSQLVAR &var, Transaction &transaction, const CharacterSet &charset);

// Points an input descriptor at a value. Scalars are sent as text in the connection's character
// set and converted by the server to the parameter's type, so an exact number keeps every digit;
// blobs are written first and sent by id. `storage` keeps the bytes alive until the statement ran.
void bindValue(XSQLVAR &var, const QVariant &value, Transaction &transaction,
               const CharacterSet &charset, QByteArray &storage, short &indicator);

} // namespace tarvio::data::firebird
