/*
 * Takes the request out of a parsed SOAP envelope and wraps answers and faults in a new one.
 * Requests are read from the libxml2 tree, while answers are joined as text between a shared start
 * and end. The service name, put after the WSDL prefix, gives the namespace used in both
 * directions.
 */
#include "SoapMessage.h"

namespace sefazsim {
namespace {

const std::string envelopeStart =
    std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") +
    soap12Namespace +
    "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body>";
const std::string envelopeEnd = "</soap:Body></soap:Envelope>";

} // namespace

// The returned node lies inside the envelope's tree, so the envelope must outlive it. A null
// envelope is reported like one without a Body.
const xmlNode *requestMessage(xmlDoc *envelope, const std::string &service, std::string &problem) {
  xmlNode *root = envelope ? xmlDocGetRootElement(envelope) : nullptr;
  xmlNode *body = root ? childElement(root, "Body", soap12Namespace) : nullptr;
  if (root == nullptr || body == nullptr) {
    problem = "envelope SOAP 1.2 sem soap12:Body";
    return nullptr;
  }
  const std::string expected = wsdlPrefix + service;
  xmlNode *data = childElement(body, "nfeDadosMsg", expected.c_str());
  if (data == nullptr) {
    problem = "nfeDadosMsg do namespace " + expected + " ausente";
    return nullptr;
  }
  const xmlNode *message = firstElementChild(data);
  if (message == nullptr)
    problem = "nfeDadosMsg vazio";
  return message;
}

std::string answerEnvelope(const std::string &service, const std::string &result,
                           AnswerStyle style) {
  const std::string ns = wsdlPrefix + service;
  // In the plain style the result element's namespace is the default one, so a result without its
  // own xmlns would inherit it; with the ns2 prefix it would not. The escaped style makes the
  // result mere text, which the receiver has to parse a second time.
  switch (style) {
  case AnswerStyle::Prefixed:
    return envelopeStart + "<ns2:nfeResultMsg xmlns:ns2=\"" + ns + "\">" + result +
           "</ns2:nfeResultMsg>" + envelopeEnd;
  case AnswerStyle::Escaped:
    return envelopeStart + "<nfeResultMsg xmlns=\"" + ns + "\">" + escapeXml(result) +
           "</nfeResultMsg>" + envelopeEnd;
  case AnswerStyle::Plain:
    break;
  }
  return envelopeStart + "<nfeResultMsg xmlns=\"" + ns + "\">" + result + "</nfeResultMsg>" +
         envelopeEnd;
}

std::string faultEnvelope(const std::string &reason) {
  return envelopeStart +
         "<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason>"
         "<soap:Text xml:lang=\"pt-BR\">" +
         escapeXml(reason) + "</soap:Text></soap:Reason></soap:Fault>" + envelopeEnd;
}

} // namespace sefazsim
