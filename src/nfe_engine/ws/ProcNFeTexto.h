#pragma once

#include <QString>

namespace tarvio::nfe_engine {

// The nfeProc text of an authorised document: the UTF-8 declaration, nfeProc with the version
// and the NF-e namespace, the document's NFe element as it stands in `xmlNFe` (from its first
// "<NFe xmlns" to the next "</NFe>") and the protocol text unchanged.
QString GerarNFeProc(const QString &xmlNFe, const QString &xmlProt, const QString &versao);

// The text without its leading XML declaration.
QString SemDeclaracaoXML(const QString &xml);

} // namespace tarvio::nfe_engine
