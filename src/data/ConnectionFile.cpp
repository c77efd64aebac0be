/*
 * Fills a connection object from one INI section, disconnecting it before the first setting
 * changes; nothing here connects again, so the caller has to do that once the settings are in.
 */
#include "data/ConnectionFile.h"

#include "base/FormatSettings.h"

namespace tarvio::data {

void readConnectionFile(TConnection &connection, const platform::IniFile &file,
                        const QString &section) {
  connection.Disconnect();
  connection.Database = file.ReadString(section, QStringLiteral("Database"));
  connection.HostName = file.ReadString(section, QStringLiteral("HostName"));
  connection.LibraryLocation = file.ReadString(section, QStringLiteral("LibraryLocation"));
  connection.Port = base::StrToInt(file.ReadString(section, QStringLiteral("Port")));
  connection.Protocol = file.ReadString(section, QStringLiteral("Protocol"));
}

} // namespace tarvio::data
