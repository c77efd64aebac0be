#pragma once

#include <QString>

namespace tarvio::nfe_engine {

inline const QString kDeclaracaoUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The leading "<?xml …?>" of a text, empty when it has none.
QString xmlDeclaration(const QString &text);
QString withoutXmlDeclaration(const QString &text);
// Whether the first 50 characters declare the UTF-8 encoding.
bool declaresUtf8(const QString &text);

} // namespace tarvio::nfe_engine
