#pragma once

#include <QString>
#include <libxml/xmlschemas.h>

#include <memory>

namespace tarvio::nfe_engine {

// Compiled XSD schemas, one per file for the life of the process: compiling the NF-e schema set
// costs far more than validating a document against it. A schema file whose date or size
// changes is compiled again (the files it includes are not watched). Safe to call from several
// threads.
class SchemaCache {
public:
  static SchemaCache &instance();

  // Null on failure, with the message of the failed step in `message`.
  std::shared_ptr<xmlSchema> schema(const QString &absolutePath, QString &message);

private:
  SchemaCache() = default;
};

} // namespace tarvio::nfe_engine
