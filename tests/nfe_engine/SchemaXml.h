/*
 * Checks an XML string against an XSD file by calling libxml2 directly and returns the problems as
 * text, where an empty string means valid. ErrosDeSchema resolves a file name in the folder
 * PastaSchemas picks and hands over to ErrosDeSchemaArquivo, which loads the schema, parses the
 * document and validates one against the other. A missing schema, a schema that does not parse and
 * a malformed document each return a text of their own, so a caller needs only to test for
 * emptiness.
 */
#pragma once

// Validation of written XML with libxml2's own schema validator, independent of the engine.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <memory>

namespace tarvio::nfe_engine::teste {

// The official schema folder: $TARVIO_SCHEMAS, else <shared>/schemas/PL_009_V4.
inline QString PastaSchemas() {
  // A variable that is set but empty counts as unset, here and for the shared folder below.
  const QString explicita = qEnvironmentVariable("TARVIO_SCHEMAS");
  if (!explicita.isEmpty())
    return explicita;
  QString shared = qEnvironmentVariable("TARVIO_SHARED_DIR");
  if (shared.isEmpty())
    shared = QStringLiteral(TARVIO_DEFAULT_SHARED_DIR);
  return shared + QStringLiteral("/schemas/PL_009_V4");
}

struct LiberaDoc {
  void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct LiberaParser {
  void operator()(xmlSchemaParserCtxt *c) const { xmlSchemaFreeParserCtxt(c); }
};
struct LiberaSchema {
  void operator()(xmlSchema *s) const { xmlSchemaFree(s); }
};
struct LiberaValidacao {
  void operator()(xmlSchemaValidCtxt *c) const { xmlSchemaFreeValidCtxt(c); }
};

// libxml2 ends its messages with a newline, so the text is trimmed before the line number is
// added; each error then takes one line.
inline void ColetarErro(void *destino, xmlError *erro) {
  auto *texto = static_cast<QString *>(destino);
  *texto += QString::fromUtf8(erro->message).trimmed() + QStringLiteral(" (linha ") +
            QString::number(erro->line) + QStringLiteral(")\n");
}

// Empty when `xml` is valid against the schema file `caminho`; the validator's messages otherwise.
inline QString ErrosDeSchemaArquivo(const QString &xml, const QString &caminho) {
  if (!QFile::exists(caminho))
    return QStringLiteral("schema %1 not found: put the official NF-e 4.00 schemas in "
                          "../shared/schemas/PL_009_V4 or name their folder in TARVIO_SCHEMAS")
        .arg(caminho);
  QString erros;
  const QByteArray arquivoUtf8 = caminho.toUtf8();
  std::unique_ptr<xmlSchemaParserCtxt, LiberaParser> parser(
      xmlSchemaNewParserCtxt(arquivoUtf8.constData()));
  std::unique_ptr<xmlSchema, LiberaSchema> schema(xmlSchemaParse(parser.get()));
  if (!schema)
    return QStringLiteral("schema %1 did not parse").arg(caminho);
  const QByteArray bytes = xml.toUtf8();
  std::unique_ptr<xmlDoc, LiberaDoc> doc(
      xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), "nfe.xml", "UTF-8", 0));
  if (!doc)
    return QStringLiteral("document is not well-formed");
  // Declared after the schema it refers to, so it is destroyed first.
  std::unique_ptr<xmlSchemaValidCtxt, LiberaValidacao> validacao(
      xmlSchemaNewValidCtxt(schema.get()));
  // The C callback cannot capture, so the address of erros travels as the user pointer and comes
  // back as the first argument.
  xmlSchemaSetValidStructuredErrors(
      validacao.get(), [](void *d, xmlError *e) { ColetarErro(d, e); }, &erros);
  // The result is non-zero both for an invalid document and for an internal error. If no message
  // was collected, a fixed word keeps the failure from looking like success.
  if (xmlSchemaValidateDoc(validacao.get(), doc.get()) != 0 && erros.isEmpty())
    erros = QStringLiteral("invalid");
  return erros;
}

// The same against a file of the official folder.
inline QString ErrosDeSchema(const QString &xml, const QString &arquivo) {
  return ErrosDeSchemaArquivo(xml, PastaSchemas() + QLatin1Char('/') + arquivo);
}

} // namespace tarvio::nfe_engine::teste
