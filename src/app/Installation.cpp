/*
 * Tells, as text, which data root, service table, schemas and certificate store a run uses. The
 * functions read the settings they are given and keep no state.
 */
#include "app/Installation.h"

#include "base/Exception.h"
#include "nfe_engine/ssl/CertificateStore.h"
#include "nfe_engine/ws/ServiceTable.h"
#include "platform/DataRoot.h"
#include "platform/InstallationSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tarvio::app {

QString serviceTableInUse(const platform::InstallationSettings &settings) {
  // A name made only of blanks counts as none, so the search goes on to the file beside the
  // executable.
  if (!settings.serviceTable.trimmed().isEmpty())
    return platform::mapPath(settings.serviceTable.trimmed());
  const QString beside =
      QCoreApplication::applicationDirPath() + QStringLiteral("/MotorNFeServicos.ini");
  return QFileInfo::exists(beside) ? beside : QStringLiteral("embutida");
}

QString serviceTableProblem(const platform::InstallationSettings &settings) {
  if (settings.serviceTable.trimmed().isEmpty())
    return QString();
  // Loading the table is the test: the reader's message becomes the result. Exceptions of other
  // types than base::Exception pass on to the caller.
  try {
    nfe_engine::carregarParamsServicos(settings.serviceTable, QStringLiteral("MotorNFeServicos"));
  } catch (const base::Exception &e) {
    return e.message();
  }
  return QString();
}

QString installationSummary(const platform::InstallationSettings &settings) {
  const QString store = nfe_engine::CertificateStore::folderOf(
      nfe_engine::TSSLStoreLocation::slCurrentUser, QStringLiteral("My"));
  return QStringLiteral("Raiz de dados: %1; tabela de serviços: %2; schemas: %3; certificados: %4")
      .arg(platform::DataRoot::get(), serviceTableInUse(settings),
           platform::mapPath(settings.schemaFolder), store);
}

} // namespace tarvio::app
