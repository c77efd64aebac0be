#pragma once

#include "data/TConnection.h"
#include "platform/IniFile.h"

namespace tarvio::data {

// Closes the connection and assigns, in this order, the keys Database, HostName,
// LibraryLocation, Port and Protocol of the section; a missing key reads as empty text. A Port
// that is not a decimal integer throws the conversion error, leaving the keys after it
// unassigned.
void readConnectionFile(TConnection &connection, const platform::IniFile &file,
                        const QString &section);

} // namespace tarvio::data
