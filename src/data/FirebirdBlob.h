#pragma once

#include "data/FirebirdHandles.h"

#include <QByteArray>

namespace tarvio::data::firebird {

// The whole content of a blob.
QByteArray readBlob(Transaction &transaction, ISC_QUAD id);

// A new blob holding the bytes; its id goes into the parameter that stores it.
ISC_QUAD writeBlob(Transaction &transaction, const QByteArray &bytes);

} // namespace tarvio::data::firebird
