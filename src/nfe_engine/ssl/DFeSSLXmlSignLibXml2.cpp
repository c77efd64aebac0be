/*
 * Signs an XML document with an enveloped XMLDSig signature and validates documents against an XSD
 * schema. Signing reads the reference Id from the raw text, parses it, drops an earlier signature,
 * digests the canonical content, appends a signature template, fills it in and writes the tree
 * back as one line. The order matters: the digest must be taken before the new signature enters
 * the tree, and SignedInfo can be signed only once its digest is in place. Digests, signature
 * values and the certificate text come from the owning facade.
 */
#include "nfe_engine/ssl/DFeSSLXmlSignLibXml2.h"

#include "base/CFree.h"
#include "base/Exception.h"
#include "nfe_engine/ssl/DFeSSL.h"
#include "nfe_engine/ssl/LibXml2Support.h"
#include "nfe_engine/ssl/SchemaCache.h"
#include "nfe_engine/ssl/SignatureTemplate.h"
#include "nfe_engine/ssl/XmlDSigIdentifiers.h"
#include "nfe_engine/ssl/XmlDeclaration.h"
#include "platform/DataRoot.h"

#include <QFileInfo>
#include <libxml/xmlsave.h>

namespace tarvio::nfe_engine {

namespace {

using base::EDFeException;

// Without an error kept from libxml2 the result is the fixed sentence alone.
QString parseFailure(const libxml2::LastError &error) {
  const QString message = QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
  return error.present ? message + u' ' + error.text : message;
}

// Both parts are UTF-8 bytes, the form in which libxml2 holds names, so isSignature compares them
// with a node directly.
struct SignatureName {
  QByteArray local;
  QByteArray ns;
};

// Where the value of the first `name =` at or after `from` begins (past the quote), `name`
// standing after a blank; -1 when there is none or no quote follows.
qsizetype attributeValue(const QString &text, const QString &name, qsizetype from) {
  for (qsizetype at = text.indexOf(name, from); at >= 0; at = text.indexOf(name, at + 1)) {
    // The blank keeps longer names from matching: looking for Id in <a cId="1" Id="x">, the hit
    // inside cId follows a "c" and is passed over.
    if (at == 0 || !text.at(at - 1).isSpace())
      continue;
    qsizetype i = at + name.size();
    while (i < text.size() && text.at(i).isSpace())
      ++i;
    if (i >= text.size() || text.at(i) != u'=')
      continue;
    ++i;
    while (i < text.size() && text.at(i).isSpace())
      ++i;
    // This is the index of the first non-blank character after the equals sign, and it can equal
    // the size of the text. Callers check the range and the quote themselves and read from the
    // next index.
    return i;
  }
  return -1;
}

// "prefix:Name" with the prefix declared in the selection namespaces; unprefixed or undeclared
// names are looked for in the XMLDSig namespace.
SignatureName signatureName(const OpcoesAssinatura &opcoes) {
  if (opcoes.SignatureNode.isEmpty())
    return {"Signature", xmldsig::kNamespace};
  // Everything before the last colon is the prefix: "ds:Signature" splits into "ds" and
  // "Signature", and a name without a colon has an empty prefix, which skips the lookup.
  const QString prefix = opcoes.SignatureNode.section(u':', 0, -2);
  const QString local = opcoes.SignatureNode.section(u':', -1);
  // The added blank lets a declaration at the very start of the list pass attributeValue's rule
  // that a name stands after a blank.
  const QString declarations = u' ' + opcoes.SelectionNamespaces;
  const qsizetype open =
      prefix.isEmpty() ? -1 : attributeValue(declarations, QStringLiteral("xmlns:") + prefix, 0);
  const bool quoted = open >= 0 && open < declarations.size() &&
                      (declarations.at(open) == u'"' || declarations.at(open) == u'\'');
  // For xmlns:ds="urn:x" behind the added blank, open is 10 and close stops at 16, so the five
  // characters from 11 on are the URI. A value that never closes falls back to the XMLDSig
  // namespace.
  qsizetype close = open + 1;
  while (quoted && close < declarations.size() && declarations.at(close) != u'"' &&
         declarations.at(close) != u'\'')
    ++close;
  const QByteArray ns = quoted && close < declarations.size()
                            ? declarations.mid(open + 1, close - open - 1).toUtf8()
                            : QByteArray(xmldsig::kNamespace);
  return {local.toUtf8(), ns};
}

// The Id of the element to sign, read from the text: the first `attr=` after "<docElement".
QString referenceUri(const QString &text, const QString &docElement, const QString &attr) {
  // A missing element or attribute gives an empty URI, which makes Assinar digest the whole
  // document instead of one element.
  const qsizetype start = text.indexOf(u'<' + docElement);
  if (start < 0)
    return {};
  const qsizetype open = attributeValue(text, attr, start);
  if (open < 0)
    return {};
  // Only a double quote is accepted here, while signatureName takes either kind.
  if (open >= text.size() || text.at(open) != u'"')
    throw EDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
  const qsizetype close = text.indexOf(u'"', open + 1);
  if (close < 0)
    throw EDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
  return text.mid(open + 1, close - open - 1);
}

// The namespace has to match as well as the local name, so a Signature element in another
// namespace, or in none, stays in the document.
bool isSignature(const xmlNode *node, const SignatureName &name) {
  return node->type == XML_ELEMENT_NODE &&
         name.local == reinterpret_cast<const char *>(node->name) && node->ns != nullptr &&
         name.ns == reinterpret_cast<const char *>(node->ns->href);
}

// A signature from an earlier run sits after the signed element (or among the root's children).
void removeSignature(xmlNode *root, xmlNode *signedNode, const SignatureName &name) {
  xmlNode *node = signedNode ? signedNode->next : root->children;
  for (; node != nullptr; node = node->next) {
    if (!isSignature(node, name))
      continue;
    // xmlFreeNode does not detach a node, so unlinking comes first. The return matters too, since
    // the loop step would read `next` from freed memory; one call therefore removes at most one
    // signature.
    xmlUnlinkNode(node);
    xmlFreeNode(node);
    return;
  }
}

xmlNode *appendSignature(xmlDoc *doc, xmlNode *docNode, const QByteArray &templateText) {
  libxml2::LastError error;
  const libxml2::DocPtr wrapper = libxml2::parse("<w>" + templateText + "</w>", error);
  xmlNode *signature =
      wrapper ? xmlFirstElementChild(xmlDocGetRootElement(wrapper.get())) : nullptr;
  if (!signature)
    throw EDFeException(parseFailure(error));
  // The deep copy belongs to `doc` and so survives the wrapper document, which is freed on return.
  // It becomes the last child of docNode.
  xmlNode *copy = xmlDocCopyNode(signature, doc, 1);
  xmlAddChild(docNode, copy);
  return copy;
}

xmlNode *requireElement(xmlNode *from, const char *name) {
  xmlNode *node = libxml2::findElement(from, QLatin1String(name));
  if (!node)
    throw EDFeException(QStringLiteral("Node ") + QLatin1String(name) +
                        QStringLiteral(" não encontrado"));
  return node;
}

// xmlNodeSetContentLen does not escape its input. The callers pass Base64, which holds neither "&"
// nor "<"; other text would need escaping first.
void setText(xmlNode *node, const QByteArray &text) {
  xmlNodeSetContentLen(node, reinterpret_cast<const xmlChar *>(text.constData()),
                       static_cast<int>(text.size()));
}

// Empty elements as start and end tag, as the NF-e layout writes them.
QByteArray dumpNode(xmlNode *node) {
  const base::CPtr<xmlBuffer, xmlBufferFree> buffer(xmlBufferCreate());
  {
    // Closing the save context flushes it into the buffer, so the inner scope has to end before
    // the buffer is read. Without a format option no indentation is added, which would change the
    // signed content.
    const base::CPtr<xmlSaveCtxt, xmlSaveClose> save(
        xmlSaveToBuffer(buffer.get(), "UTF-8", XML_SAVE_NO_EMPTY | XML_SAVE_NO_DECL));
    xmlSaveTree(save.get(), node);
  }
  return QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buffer.get())),
                    xmlBufferLength(buffer.get()));
}

// One line of text. A line break inside the root element is written as a character reference,
// so the parsed content, and with it the signature, stays as it was signed; elsewhere line
// breaks only separate top-level nodes and are dropped.
QByteArray serialiseOnOneLine(xmlDoc *doc) {
  const QByteArray version = doc->version ? reinterpret_cast<const char *>(doc->version) : "1.0";
  QByteArray out = "<?xml version=\"" + version + "\" encoding=\"UTF-8\"?>";
  for (xmlNode *node = doc->children; node != nullptr; node = node->next) {
    QByteArray text = dumpNode(node);
    // For example, a text of "x", line feed, "y" inside the root comes out as x&#10;y, while the
    // line feed that ends a top-level comment disappears.
    if (node->type == XML_ELEMENT_NODE)
      text.replace('\n', "&#10;");
    out += text.replace('\n', QByteArray()).replace('\r', QByteArray());
  }
  return out;
}

} // namespace

QString TDFeSSLXmlSignLibXml2::Assinar(const QString &ConteudoXML, const QString &docElement,
                                       const QString &infElement, const OpcoesAssinatura &opcoes) {
  const bool declarationAdded = !declaresUtf8(ConteudoXML);
  // The declaration is put in front only for the work in between; the flag makes the last step
  // take it off again.
  const QString text =
      declarationAdded ? kDeclaracaoUtf8 + withoutXmlDeclaration(ConteudoXML) : ConteudoXML;
  const QString uri = referenceUri(text, docElement,
                                   opcoes.IdAttr.isEmpty() ? QStringLiteral("Id") : opcoes.IdAttr);

  libxml2::LastError error;
  const libxml2::DocPtr doc = libxml2::parse(text.toUtf8(), error);
  if (!doc)
    throw EDFeException(parseFailure(error));
  xmlNode *root = xmlDocGetRootElement(doc.get());
  if (!root)
    throw EDFeException(QStringLiteral("Erro: Falha ao localizar o nó Raiz"));
  xmlNode *signedNode = libxml2::findElement(root, infElement);
  // An old signature has to go before canonicalisation, or signing a document with an empty URI a
  // second time would digest the old signature too.
  removeSignature(root, signedNode, signatureName(opcoes));

  // A missing element is an error only when there is an Id to refer to; with an empty URI the
  // whole document is digested and signedNode is not needed.
  if (!uri.isEmpty() && !signedNode)
    throw EDFeException(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
  // The bytes are taken while the tree has no new signature, which is what a verifier gets after
  // applying the enveloped-signature transform.
  const QByteArray canonical = uri.isEmpty() ? libxml2::canonicalDocument(doc.get())
                                             : libxml2::canonicalSubtree(doc.get(), signedNode);

  xmlNode *docNode = libxml2::findElement(root, docElement);
  if (!docNode)
    throw EDFeException(QStringLiteral("Nenhum elemento encontrado"));
  xmlNode *signature = appendSignature(doc.get(), docNode,
                                       signatureTemplate(uri, ssl_.SSLDgst, opcoes, nomeClasse()));

  // DigestValue lies inside SignedInfo, so it must be filled before SignedInfo is canonicalised
  // and signed below; changing it later would invalidate the signature.
  setText(requireElement(signature, "DigestValue"),
          ssl_.CalcHash(canonical, ssl_.SSLDgst, false, TSSLHashOutput::outBase64));
  xmlNode *signedInfo = requireElement(signature, "SignedInfo");
  xmlNode *signatureValue = requireElement(signature, "SignatureValue");
  setText(signatureValue, ssl_.CalcHash(libxml2::canonicalDetached(signedInfo), ssl_.SSLDgst, true,
                                        TSSLHashOutput::outBase64));
  // The certificate lies outside SignedInfo, so filling it in after signing leaves the signature
  // value valid.
  setText(requireElement(signature, "X509Certificate"),
          ssl_.DadosCertificado().DER64base.toLatin1());

  const QString signedText = QString::fromUtf8(serialiseOnOneLine(doc.get()));
  return declarationAdded ? withoutXmlDeclaration(signedText) : signedText;
}

// A missing schema raises before the document is looked at. From there on each failure returns
// false with a message: parsing first, then loading the schema, then validation.
bool TDFeSSLXmlSignLibXml2::Validar(const QString &ConteudoXML, const QString &ArqSchema,
                                    QString &MsgErro) {
  MsgErro.clear();
  if (ArqSchema.trimmed().isEmpty())
    throw EDFeException(QStringLiteral("Arquivo de Schema não especificado"));
  const QString path = QFileInfo(platform::mapPath(ArqSchema)).absoluteFilePath();
  if (!QFileInfo(path).isFile())
    throw EDFeException(QStringLiteral("Arquivo \r\n") + path +
                        QStringLiteral("\r\nNão encontrado"));

  libxml2::LastError error;
  const libxml2::DocPtr doc = libxml2::parse(ConteudoXML.toUtf8(), error);
  if (!doc) {
    MsgErro = parseFailure(error);
    return false;
  }
  // The shared pointer is held until the method returns, because the validation context uses the
  // schema without owning it.
  const std::shared_ptr<xmlSchema> schema = SchemaCache::instance().schema(path, MsgErro);
  if (!schema)
    return false;
  const base::CPtr<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt> ctxt(
      xmlSchemaNewValidCtxt(schema.get()));
  if (!ctxt) {
    MsgErro = QStringLiteral("Erro: Não foi possivel criar um contexto para o Schema");
    return false;
  }
  libxml2::LastError last;
  // The lambda captures nothing, so it converts to the C callback type, and `last` reaches it
  // through the user pointer. Each report overwrites the one before, so with several errors
  // MsgErro gets the last.
  xmlSchemaSetValidStructuredErrors(
      ctxt.get(),
      [](void *keep, xmlErrorPtr e) { static_cast<libxml2::LastError *>(keep)->keep(*e); }, &last);
  // Zero means valid; a positive code for an invalid document and -1 for an internal error both
  // continue below. The general message serves when no error was reported.
  if (xmlSchemaValidateDoc(ctxt.get(), doc.get()) == 0)
    return true;
  MsgErro = last.present ? last.text
                         : QStringLiteral("Erro indefinido, ao validar o Documento com o Schema");
  return false;
}

} // namespace tarvio::nfe_engine
