#pragma once

#include <QString>

namespace tarvio::nfe_engine {

// The text of the first NFe element of the NF-e namespace, exactly as it stands in `xml` (so an
// nfeProc wrapper is left out), with the namespace declared on it when it was inherited. Empty
// when there is none or the text is not well-formed up to its end.
QString ExtrairNFe(const QString &xml);

// True when the root element of `xml`, after its declaration, is NFe with the NF-e namespace
// declared on it: the text is then the NFe already, and its well-formedness is left to the
// parser that reads it next. A cheap look at the first start tag, not a parse.
bool RaizNFe(const QString &xml);

} // namespace tarvio::nfe_engine
