#pragma once

#include "XmlSupport.h"

#include <string>

namespace sefazsim {

// How the result element carries the answer: as XML, with a namespace prefix on the result
// element, or escaped as text (some authorities answer each way).
enum class AnswerStyle { Plain, Prefixed, Escaped };

// The request message of a SOAP 1.2 envelope: the element inside nfeDadosMsg, which must be in
// the service's namespace. Null (with the reason) when the envelope is not such a request.
const xmlNode *requestMessage(xmlDoc *envelope, const std::string &service, std::string &problem);

// The SOAP 1.2 answer with the result element nfeResultMsg of the service.
std::string answerEnvelope(const std::string &service, const std::string &result,
                           AnswerStyle style);

// A SOAP 1.2 fault, as the authorities send with HTTP status 500.
std::string faultEnvelope(const std::string &reason);

} // namespace sefazsim
