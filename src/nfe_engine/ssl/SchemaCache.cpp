/*
 * Hands out compiled libxml2 schemas from a process-wide table keyed by path. One mutex covers
 * both lookup and compilation, so two threads cannot compile the same file at once, though a
 * caller wanting another schema waits too.
 */
#include "nfe_engine/ssl/SchemaCache.h"

#include "base/CFree.h"
#include "nfe_engine/ssl/LibXml2Support.h"

#include <QDateTime>
#include <QFileInfo>

#include <map>
#include <mutex>

namespace tarvio::nfe_engine {

namespace {

struct Entry {
  QDateTime modified;
  qint64 size = 0;
  std::shared_ptr<xmlSchema> schema;
};

std::mutex &cacheLock() {
  static std::mutex lock;
  return lock;
}

std::map<QString, Entry> &entries() {
  static std::map<QString, Entry> table;
  return table;
}

// Swallows the parser's detailed errors; the caller gets the fixed message set in compile.
void ignoreError(void *, xmlErrorPtr) {}

std::shared_ptr<xmlSchema> compile(const QString &path, QString &message) {
  const base::CPtr<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt> ctxt(
      xmlSchemaNewParserCtxt(QFile::encodeName(path).constData()));
  if (!ctxt) {
    message =
        QStringLiteral("Error: não foi possivel criar um contexto de validação para o Schema");
    return nullptr;
  }
  xmlSchemaSetParserStructuredErrors(ctxt.get(), ignoreError, nullptr);
  xmlSchema *schema = xmlSchemaParse(ctxt.get());
  if (!schema) {
    message = QStringLiteral("Erro: Schema inválido");
    return nullptr;
  }
  // The last holder frees the schema, so one replaced in the table stays valid for a validation
  // still using it.
  return std::shared_ptr<xmlSchema>(schema, xmlSchemaFree);
}

} // namespace

SchemaCache &SchemaCache::instance() {
  static SchemaCache cache;
  return cache;
}

std::shared_ptr<xmlSchema> SchemaCache::schema(const QString &absolutePath, QString &message) {
  libxml2::initialise();
  const QFileInfo file(absolutePath);
  const QDateTime modified = file.lastModified();
  const std::lock_guard guard(cacheLock());
  Entry &entry = entries()[absolutePath];
  if (entry.schema && entry.modified == modified && entry.size == file.size())
    return entry.schema;
  // A failed compilation stores null, so the next call tries again even if the file has not
  // changed.
  entry.schema = compile(absolutePath, message);
  entry.modified = modified;
  entry.size = file.size();
  return entry.schema;
}

} // namespace tarvio::nfe_engine
