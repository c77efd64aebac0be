#pragma once

#include "base/CFree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sefazsim {

using XmlDocPtr = tarvio::base::CPtr<xmlDoc, xmlFreeDoc>;
using SchemaPtr = tarvio::base::CPtr<xmlSchema, xmlSchemaFree>;
// `xmlFree` is a variable of libxml2, not a function, so it is called through this one.
inline void freeXmlText(xmlChar *text) { xmlFree(text); }
using XmlTextPtr = tarvio::base::CPtr<xmlChar, freeXmlText>;

inline const char *const nfeNamespace = "http://www.portalfiscal.inf.br/nfe";
inline const char *const dsigNamespace = "http://www.w3.org/2000/09/xmldsig#";
inline const char *const soap12Namespace = "http://www.w3.org/2003/05/soap-envelope";
inline const char *const wsdlPrefix = "http://www.portalfiscal.inf.br/nfe/wsdl/";

// Parses without network access and without entity expansion of outside resources.
XmlDocPtr parseXml(const std::string &text);

// The first element child of node with this local name (any namespace when ns is null).
xmlNode *childElement(const xmlNode *node, const char *name, const char *ns = nullptr);
// The first element below node (depth first) with this local name and namespace.
xmlNode *findElement(xmlNode *node, const char *name, const char *ns);
xmlNode *firstElementChild(const xmlNode *node);
// The element at a path of local names in the NF-e namespace below node, "*" standing for the
// first element child whatever its name ("imposto/ICMS/*/vBC"); null when absent.
const xmlNode *elementAt(const xmlNode *node, std::string_view path);
// Every element child of node with this local name in the NF-e namespace, in order.
std::vector<const xmlNode *> elementsNamed(const xmlNode *node, std::string_view name);
std::string textOf(const xmlNode *node);
std::string attribute(const xmlNode *node, const char *name);
// The text of a child element, empty when absent.
std::string childText(const xmlNode *node, const char *name);

// The element copied into a document of its own, with the namespaces it uses.
XmlDocPtr documentOf(const xmlNode *element);

// "&", "<", ">" and '"' escaped for element text and attribute values.
std::string escapeXml(const std::string &text);

// The first validation error, empty when the document is valid.
std::string validate(xmlSchema *schema, xmlDoc *doc);
SchemaPtr loadSchema(const std::string &path);

} // namespace sefazsim
