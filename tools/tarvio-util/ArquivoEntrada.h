#pragma once

#include <QString>

namespace tarvio::util {

// Reads an XML file in the encoding its declaration names (UTF-8 without one); a text that
// declared another encoding comes back with the UTF-8 declaration, since the tools write UTF-8.
// Throws base::EDFeException when the file cannot be opened, names an encoding the tools do not
// read, or does not hold valid text in it.
QString LerArquivoXml(const QString &caminho);

} // namespace tarvio::util
