#pragma once

#include "base/CFree.h"

#include <QByteArray>
#include <QString>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace tarvio::nfe_engine::libxml2 {

using DocPtr = base::CPtr<xmlDoc, xmlFreeDoc>;

// `xmlFree` is a variable of libxml2, not a function, so what it allocated for us is released
// through this one.
template <typename T> void freeMemory(T *memory) { xmlFree(memory); }
template <typename T> using MemoryPtr = base::CPtr<T, freeMemory<T>>;

// Initialises the library once per process, under a lock.
void initialise();

// The one way libxml2 errors become text: message + " --> " + code + " - " + where it happened
// (the element's path, or the line for a parse error).
QString errorText(const xmlError &error);

// An error kept past the callback that reported it; libxml2 reuses its own copy.
struct LastError {
  bool present = false;
  QString text;
  void keep(const xmlError &error);
};

// Parses UTF-8 text. No network access, no external DTD, and entities are left as references:
// a document from outside must not make us read files. Null on failure, with the error in
// `error`.
DocPtr parse(const QByteArray &utf8, LastError &error);

// Canonical XML 1.0 without comments of the subtree at `apex`, with the namespaces and xml:
// attributes in scope there, as a same-document reference sees it.
QByteArray canonicalSubtree(xmlDoc *doc, xmlNode *apex);
QByteArray canonicalDocument(xmlDoc *doc);
// The same text as canonicalSubtree for `element`, computed on a copy in a document of its own
// that carries the namespaces and xml: attributes in scope: the cost of a small element stays
// small, however large the document around it.
QByteArray canonicalDetached(xmlNode *element);

// The first element with this local name at or under `from`, in document order.
xmlNode *findElement(xmlNode *from, const QString &name);

QString textOf(const xmlChar *text);

} // namespace tarvio::nfe_engine::libxml2
