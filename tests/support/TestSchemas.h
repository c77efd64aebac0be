#pragma once

#include <QString>

namespace tarvio::testing {

// The folder of the official NF-e 4.00 schemas: $TARVIO_SCHEMAS, else
// $TARVIO_SHARED_DIR/schemas/PL_009_V4, else the shared folder the build was configured with.
// Empty when none holds nfe_v4.00.xsd; schemasMissingMessage() then says where to put them.
QString schemasFolder();
QString schemasMissingMessage();

} // namespace tarvio::testing
