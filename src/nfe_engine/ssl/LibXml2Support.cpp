/*
 * Wraps libxml2 for parsing, canonicalisation, element lookup and error texts. Parsing yields an
 * owned document or null with the error turned into text at once. The three canonical forms end in
 * one call that differs only in which nodes are visible; the detached form first rebuilds the
 * inherited context on a copy. Failures to canonicalise raise, while a failed lookup returns null.
 */
#include "nfe_engine/ssl/LibXml2Support.h"

#include "base/Exception.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>

#include <mutex>

namespace tarvio::nfe_engine::libxml2 {

namespace {

using OutputBufferPtr = base::CPtr<xmlOutputBuffer, xmlOutputBufferClose>;
using ParserCtxtPtr = base::CPtr<xmlParserCtxt, xmlFreeParserCtxt>;

// Errors reach us through the contexts; nothing goes to standard error.
void ignoreError(void *, xmlErrorPtr) {}

// A node belongs to the subset when it, or the element owning an attribute or a namespace, lies
// under the apex.
int insideApex(void *apex, xmlNode *node, xmlNode *parent) {
  // libxml2 passes a namespace declaration cast to a node, and that structure has no parent link,
  // so the climb starts at the owning element. Attributes do have one and start at themselves.
  xmlNode *n = node != nullptr && node->type == XML_NAMESPACE_DECL ? parent : node;
  for (; n != nullptr; n = n->parent)
    if (n == apex)
      return 1;
  return 0;
}

QByteArray canonical(xmlDoc *doc, xmlC14NIsVisibleCallback visible, void *apex) {
  // Without an encoder the buffer keeps the UTF-8 that canonical XML prescribes. A null `visible`
  // includes the whole document, and the 0 leaves comments out.
  const OutputBufferPtr out(xmlAllocOutputBuffer(nullptr));
  if (!out || xmlC14NExecute(doc, visible, apex, XML_C14N_1_0, nullptr, 0, out.get()) < 0)
    throw base::EDFeException(QStringLiteral("Erro ao aplicar transformação C14N"));
  return QByteArray(reinterpret_cast<const char *>(xmlOutputBufferGetContent(out.get())),
                    static_cast<qsizetype>(xmlOutputBufferGetSize(out.get())));
}

// Checking the node before its children, depth first, gives document order. Only the local name
// counts, whatever the namespace, and `from` must not be null.
xmlNode *findByName(xmlNode *from, const QByteArray &name) {
  if (from->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char *>(from->name))
    return from;
  for (xmlNode *child = from->children; child != nullptr; child = child->next)
    if (xmlNode *found = findByName(child, name))
      return found;
  return nullptr;
}

// The type check is needed because libxml2 names its text nodes "text", which would otherwise
// equal an element of that name.
bool sameName(const xmlNode *a, const xmlNode *b) {
  return b->type == XML_ELEMENT_NODE && xmlStrEqual(a->name, b->name);
}

// "/NFe/infNFe/det[3]/prod": local names, with the position among same-named siblings when
// there are several; libxml2's own path turns default-namespace elements into "*".
QString elementPath(const xmlNode *node) {
  QString path;
  for (; node != nullptr && node->type == XML_ELEMENT_NODE; node = node->parent) {
    // The position is one plus the same-named siblings before the node; the look ahead only
    // decides whether a first one needs its index. Of three det elements the second has one before
    // it and becomes det[2], the first becomes det[1], and a lone det gets no index.
    int position = 1;
    bool repeated = false;
    for (const xmlNode *s = node->prev; s != nullptr; s = s->prev)
      if (sameName(node, s))
        ++position;
    for (const xmlNode *s = node->next; s != nullptr && !repeated; s = s->next)
      repeated = sameName(node, s);
    QString step = u'/' + textOf(node->name);
    if (position > 1 || repeated)
      step += u'[' + QString::number(position) + u']';
    path.prepend(step);
  }
  return path;
}

} // namespace

void initialise() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetStructuredErrorFunc(nullptr, ignoreError);
  });
}

QString textOf(const xmlChar *text) {
  return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

QString errorText(const xmlError &error) {
  const auto *node = static_cast<const xmlNode *>(error.node);
  const QString where = node != nullptr && node->type == XML_ELEMENT_NODE
                            ? elementPath(node)
                            : QStringLiteral("linha ") + QString::number(error.line);
  // libxml2 ends its messages with a line break, which trimming removes so that the whole text
  // stays on one line.
  return textOf(reinterpret_cast<const xmlChar *>(error.message)).trimmed() +
         QStringLiteral(" --> ") + QString::number(error.code) + QStringLiteral(" - ") + where;
}

// The text is built here because the message and the node belong to libxml2 and may be gone later.
// A further call replaces the earlier error.
void LastError::keep(const xmlError &error) {
  present = true;
  text = errorText(error);
}

DocPtr parse(const QByteArray &utf8, LastError &error) {
  initialise();
  const ParserCtxtPtr ctxt(xmlNewParserCtxt());
  if (!ctxt)
    return nullptr;
  // NOCDATA turns CDATA sections into plain text nodes, the form canonical XML gives them anyway.
  const int options = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  DocPtr doc(xmlCtxtReadMemory(ctxt.get(), utf8.constData(), static_cast<int>(utf8.size()), nullptr,
                               "UTF-8", options));
  if (doc && ctxt->wellFormed)
    return doc;
  // When no error was recorded `error` stays as it was, so callers must test the null result and
  // not `present`.
  if (const xmlError *last = xmlCtxtGetLastError(ctxt.get()); last && last->code != 0)
    error.keep(*last);
  return nullptr;
}

QByteArray canonicalSubtree(xmlDoc *doc, xmlNode *apex) { return canonical(doc, insideApex, apex); }

QByteArray canonicalDocument(xmlDoc *doc) { return canonical(doc, nullptr, nullptr); }

QByteArray canonicalDetached(xmlNode *element) {
  const DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
  xmlNode *copy = doc ? xmlDocCopyNode(element, doc.get(), 1) : nullptr;
  if (!copy)
    throw base::EDFeException(QStringLiteral("Erro ao aplicar transformação C14N"));
  // From here the document owns the copy and frees it with itself, also when a later step raises.
  xmlDocSetRootElement(doc.get(), copy);
  // The list runs from the element outwards with the nearest declaration of a prefix, and prefixes
  // the copy already resolves are skipped, so inner bindings win. Only the array is ours to free;
  // its entries belong to the source tree.
  if (const MemoryPtr<xmlNs *> inScope{xmlGetNsList(element->doc, element)})
    for (xmlNs **ns = inScope.get(); *ns != nullptr; ++ns)
      if (xmlSearchNs(doc.get(), copy, (*ns)->prefix) == nullptr)
        xmlNewNs(copy, (*ns)->href, (*ns)->prefix);
  // Inclusive canonical XML carries the xml: attributes of the ancestors down to the apex.
  for (xmlNode *up = element->parent; up != nullptr && up->type == XML_ELEMENT_NODE;
       up = up->parent)
    for (xmlAttr *attr = up->properties; attr != nullptr; attr = attr->next) {
      // Climbing outwards and skipping names already present lets the nearest value win: with
      // xml:lang "pt" on the parent and "en" above it, the copy gets "pt".
      if (attr->ns == nullptr || !xmlStrEqual(attr->ns->href, XML_XML_NAMESPACE) ||
          xmlHasNsProp(copy, attr->name, XML_XML_NAMESPACE) != nullptr)
        continue;
      const MemoryPtr<xmlChar> value(xmlNodeGetContent(reinterpret_cast<xmlNode *>(attr)));
      xmlSetNsProp(copy, xmlSearchNsByHref(doc.get(), copy, XML_XML_NAMESPACE), attr->name,
                   value.get());
    }
  return canonicalDocument(doc.get());
}

// The null check allows chaining on a missing root and keeps findByName's precondition.
xmlNode *findElement(xmlNode *from, const QString &name) {
  return from ? findByName(from, name.toUtf8()) : nullptr;
}

} // namespace tarvio::nfe_engine::libxml2
