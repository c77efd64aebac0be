/*
 * Looks for the NF-e schemas in a list of folders and returns the first that fits. The error
 * message is built from the same list, so it names exactly the places searched.
 */
#include "TestSchemas.h"

#include <QDir>
#include <QFileInfo>

namespace tarvio::testing {

namespace {

// Unset or empty variables add nothing. The folder fixed at build time comes last, so the list is
// never empty.
QStringList candidates() {
  QStringList folders;
  if (const QString schemas = qEnvironmentVariable("TARVIO_SCHEMAS"); !schemas.isEmpty())
    folders << schemas;
  if (const QString shared = qEnvironmentVariable("TARVIO_SHARED_DIR"); !shared.isEmpty())
    folders << QDir(shared).filePath("schemas/PL_009_V4");
  folders << QDir(QStringLiteral(TARVIO_DEFAULT_SHARED_DIR)).filePath("schemas/PL_009_V4");
  return folders;
}

} // namespace

QString schemasFolder() {
  // A configured folder without this file is passed over, and the search goes on with the next
  // candidate.
  for (const QString &folder : candidates())
    if (QFileInfo(QDir(folder).filePath("nfe_v4.00.xsd")).isFile())
      return QDir(folder).absolutePath();
  return {};
}

QString schemasMissingMessage() {
  return QStringLiteral("The NF-e 4.00 schemas (nfe_v4.00.xsd and the files it includes) were "
                        "not found in any of: ") +
         candidates().join(QStringLiteral(", ")) +
         QStringLiteral(". Put the published PL_009_V4 files in shared/schemas/PL_009_V4 beside "
                        "the repository, or name their folder in TARVIO_SCHEMAS.");
}

} // namespace tarvio::testing
