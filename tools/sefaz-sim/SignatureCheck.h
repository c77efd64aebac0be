#pragma once

#include <libxml/tree.h>

#include <string>

namespace sefazsim {

// Checks the enveloped signature of one NFe element as the authority does: the digest of the
// canonical infNFe (Canonical XML 1.0) against DigestValue, then the RSA signature of the
// canonical SignedInfo with the key of the certificate in KeyInfo. Empty when it holds, else why.
std::string checkSignature(xmlNode *nfe);

// The DigestValue written in the NFe's signature.
std::string digestValueOf(xmlNode *nfe);

} // namespace sefazsim
