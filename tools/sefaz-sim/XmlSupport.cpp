/*
 * Wraps the libxml2 calls for parsing, searching, copying and validating XML. Lookups come in two
 * kinds: childElement and findElement take an optional namespace, while elementAt and
 * elementsNamed accept only elements of the NF-e namespace. Both kinds and the text readers accept
 * a null node, so a lookup that fails can be passed straight to the next call. The nodes they
 * return still belong to the searched document. Validation takes a schema from loadSchema and
 * reports its result as text.
 */
#include "XmlSupport.h"

#include <cstring>

namespace sefazsim {
namespace {

// A null ns accepts the element in whatever namespace it has, or in none.
bool matches(const xmlNode *node, const char *name, const char *ns) {
  if (node->type != XML_ELEMENT_NODE ||
      std::strcmp(reinterpret_cast<const char *>(node->name), name) != 0)
    return false;
  if (ns == nullptr)
    return true;
  return node->ns != nullptr &&
         std::strcmp(reinterpret_cast<const char *>(node->ns->href), ns) == 0;
}

// Called for each error of a validation, with the caller's string as user. Only the first message
// is kept, without the line break libxml2 ends it with.
void collectFirstError(void *user, xmlError *error) {
  auto *message = static_cast<std::string *>(user);
  if (!message->empty() || error == nullptr || error->message == nullptr)
    return;
  *message = error->message;
  while (!message->empty() && (message->back() == '\n' || message->back() == ' '))
    message->pop_back();
}

} // namespace

XmlDocPtr parseXml(const std::string &text) {
  // The given encoding takes precedence over the one the text declares, and NONET keeps the parser
  // from fetching over the network. Text that does not parse gives a null pointer.
  return XmlDocPtr(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

xmlNode *childElement(const xmlNode *node, const char *name, const char *ns) {
  for (xmlNode *child = node ? node->children : nullptr; child; child = child->next)
    if (matches(child, name, ns))
      return child;
  return nullptr;
}

// Searches depth first in document order: each child is tested, then everything below it, before
// its next sibling. The start node itself is not tested.
xmlNode *findElement(xmlNode *node, const char *name, const char *ns) {
  for (xmlNode *child = node ? node->children : nullptr; child; child = child->next) {
    if (matches(child, name, ns))
      return child;
    if (xmlNode *below = findElement(child, name, ns))
      return below;
  }
  return nullptr;
}

xmlNode *firstElementChild(const xmlNode *node) {
  for (xmlNode *child = node ? node->children : nullptr; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE)
      return child;
  return nullptr;
}

namespace {

bool isNFeElement(const xmlNode *node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         std::strcmp(reinterpret_cast<const char *>(node->ns->href), nfeNamespace) == 0 &&
         (name == "*" || name == reinterpret_cast<const char *>(node->name));
}

} // namespace

const xmlNode *elementAt(const xmlNode *node, std::string_view path) {
  while (node != nullptr && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // Without a slash left, name is already the whole rest, and emptying the path ends the loop
    // after this step.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const xmlNode *child = node->children;
    while (child != nullptr && !isNFeElement(child, name))
      child = child->next;
    node = child;
  }
  return node;
}

std::vector<const xmlNode *> elementsNamed(const xmlNode *node, std::string_view name) {
  std::vector<const xmlNode *> found;
  for (const xmlNode *child = node ? node->children : nullptr; child; child = child->next)
    if (isNFeElement(child, name))
      found.push_back(child);
  return found;
}

std::string textOf(const xmlNode *node) {
  if (node == nullptr)
    return {};
  // libxml2 returns a newly allocated string holding the text of all descendants too; the pointer
  // frees it once it is copied.
  const XmlTextPtr content(xmlNodeGetContent(node));
  return content ? reinterpret_cast<const char *>(content.get()) : "";
}

std::string attribute(const xmlNode *node, const char *name) {
  if (node == nullptr)
    return {};
  // An absent attribute and an empty one both come out as empty text.
  const XmlTextPtr value(xmlGetProp(node, reinterpret_cast<const xmlChar *>(name)));
  return value ? reinterpret_cast<const char *>(value.get()) : "";
}

std::string childText(const xmlNode *node, const char *name) {
  return textOf(childElement(node, name));
}

XmlDocPtr documentOf(const xmlNode *element) {
  XmlDocPtr doc(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")));
  xmlNode *copy = nullptr;
  // The DOM wrapper declares on the copy only the inherited namespaces it uses, so the signed
  // elements keep their exact namespace context.
  if (xmlDOMWrapCloneNode(nullptr, element->doc, const_cast<xmlNode *>(element), &copy, doc.get(),
                          nullptr, 1, 0) != 0 ||
      copy == nullptr)
    return nullptr;
  // The clone is made for doc but is not in its tree until set as the root. From then on doc owns
  // it, independent of the source document.
  xmlDocSetRootElement(doc.get(), copy);
  return doc;
}

std::string escapeXml(const std::string &text) {
  std::string out;
  out.reserve(text.size());
  // Going through the input once keeps the ampersands written here from being escaped again. Bytes
  // of multi-byte UTF-8 characters match no case and pass unchanged.
  for (const char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

SchemaPtr loadSchema(const std::string &path) {
  const tarvio::base::CPtr<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt> parser(
      xmlSchemaNewParserCtxt(path.c_str()));
  if (!parser)
    return nullptr;
  return SchemaPtr(xmlSchemaParse(parser.get()));
}

// Empty text means valid. Any other result, an internal failure included, must yield some text,
// hence the fallback when no message was collected.
std::string validate(xmlSchema *schema, xmlDoc *doc) {
  const tarvio::base::CPtr<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt> context(
      xmlSchemaNewValidCtxt(schema));
  if (!context)
    return "no validation context";
  std::string message;
  xmlSchemaSetValidStructuredErrors(context.get(), collectFirstError, &message);
  const int result = xmlSchemaValidateDoc(context.get(), doc);
  if (result == 0)
    return {};
  return message.empty() ? std::string("invalid document") : message;
}

} // namespace sefazsim
