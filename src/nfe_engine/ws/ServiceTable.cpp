/*
 * Finds the address, namespace and SOAP action of a web service in an ini table and settles the
 * version its messages use. carregarParamsServicos supplies the lines that the ServiceTable
 * constructor parses. LerServicoDeParams then looks in the section for model, state and
 * environment, and follows "Usar" entries from section to section until one yields an address.
 * That address must be https, and a schema file found for the service has the last word on the
 * version.
 */
#include "nfe_engine/ws/ServiceTable.h"

#include "base/Exception.h"
#include "nfe_engine/SchemasNFe.h"
#include "nfe_engine/ws/ServiceVersion.h"
#include "platform/DataRoot.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tarvio::nfe_engine {
namespace {

QStringList readLines(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// Only TLS reaches an authority: the document, the certificate's identity and the answers travel
// on this connection, and a plain address in an edited table must not silently expose them.
void checkHttps(const QString &section, const QString &service, const QString &url) {
  if (url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
    return;
  throw base::EDFeException(QStringLiteral("Endereço do serviço \"") + service +
                            QStringLiteral("\" na sessão \"") + section +
                            QStringLiteral("\" recusado: só endereços https são aceitos: ") + url);
}

// The schema that decides the version of each service's messages.
struct ServiceSchema {
  const char *service;
  const char *schema;
};
constexpr ServiceSchema serviceSchemas[] = {
    {"NfeAutorizacao", "Nfe"},
    {"NfeRetAutorizacao", "retEnviNFe"},
    {"NfeConsultaProtocolo", "consSitNFe"},
};

// A service without an entry gives an empty name, and LerServicoDeParams then keeps the version
// found in the table.
QString schemaOfService(const QString &service) {
  for (const ServiceSchema &entry : serviceSchemas)
    if (service.compare(QLatin1String(entry.service), Qt::CaseInsensitive) == 0)
      return QLatin1String(entry.schema);
  return QString();
}

// The version of the file the folder holds for the schema (name + "_v" + version + ".xsd").
std::optional<double> schemaFileVersion(TSchemasNFe &schemas, const QString &folder,
                                        const QString &schema, double version) {
  const QFileInfo file(schemas.Localizar(folder, schema, version));
  if (!file.exists())
    return std::nullopt;
  const QString name = file.fileName();
  // The schema name and "_v" go from the front and ".xsd" from the end: "Nfe_v4.00.xsd" with
  // schema "Nfe" loses 5 characters, then 4, and "4.00" is left to read. A remainder that is no
  // number gives nullopt, as a missing file does.
  return readVersion(name.mid(schema.size() + 2).chopped(4));
}

} // namespace

QStringList carregarParamsServicos(const QString &iniServicos, const QString &resourceName) {
  const QString external = iniServicos.trimmed();
  if (external.isEmpty())
    return readLines(QStringLiteral(":/") + resourceName);
  const QString path = platform::mapPath(external);
  // readLines turns a failed open into an empty list, so the file is opened here first to get the
  // system's reason for the message.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw base::EDFeException(QStringLiteral("Tabela de serviços ") + path +
                              QStringLiteral(" não pôde ser lida: ") + file.errorString() +
                              QStringLiteral(". A tabela embutida não é usada em seu lugar."));
  return readLines(path);
}

ServiceTable::ServiceTable(const QStringList &lines, QString resourceName)
    : ini_(lines), resourceName_(std::move(resourceName)) {}

void ServiceTable::LerServicoChaveDeParams(const QString &NomeSessao, const QString &NomeServico,
                                           double &Versao, QString &URL) const {
  // The exact key is the capitalised name plus two decimals, such as "NFEAUTORIZACAO_4.00"; a hit
  // leaves Versao as requested.
  URL = ini_.ReadString(NomeSessao, NomeServico.toUpper() + QLatin1Char('_') + versionText(Versao));
  if (!URL.isEmpty())
    return;

  const QString prefix = NomeServico.toUpper() + QLatin1Char('_');
  const int wanted = versionHundredths(Versao);
  int best = -1;
  QString bestKey;
  for (const QString &key : ini_.ReadSection(NomeSessao)) {
    if (!key.toUpper().startsWith(prefix))
      continue;
    // With 4.00 requested and keys for 2.00, 3.10 and 5.00, wanted is 400: 200 is taken, 310
    // replaces it, 500 is above the limit, and Versao becomes 3.1. Of two keys equal in hundredths
    // the first stays, and a suffix that is no number is passed over.
    const auto keyVersion = readVersion(key.mid(prefix.size()));
    if (!keyVersion || versionHundredths(*keyVersion) > wanted ||
        versionHundredths(*keyVersion) <= best)
      continue;
    best = versionHundredths(*keyVersion);
    bestKey = key;
  }
  if (best >= 0) {
    URL = ini_.ReadString(NomeSessao, bestKey);
    Versao = best / 100.0;
    return;
  }
  // Versao becomes 0 even when the bare name is absent too, so a caller that goes on to another
  // section must restore it first.
  URL = ini_.ReadString(NomeSessao, NomeServico);
  Versao = 0;
}

// The WSDL and SoapAction entries hold names of other sections, where the service is looked up by
// the same version rules. The version found there is dropped, since the address decides it. A
// section without these entries leaves the outputs as they were.
void ServiceTable::readSectionNaming(const QString &section, const QString &service, double version,
                                     QString &Servico, QString &SoapAction) const {
  const QString wsdl = ini_.ReadString(section, QStringLiteral("WSDL"));
  if (!wsdl.isEmpty()) {
    double ignored = version;
    LerServicoChaveDeParams(wsdl, service, ignored, Servico);
  }
  const QString action = ini_.ReadString(section, QStringLiteral("SoapAction"));
  if (!action.isEmpty()) {
    double ignored = version;
    LerServicoChaveDeParams(action, service, ignored, SoapAction);
  }
}

void ServiceTable::LerServicoDeParams(TSchemasNFe &schemas, const QString &pastaSchemas,
                                      const QString &ModeloDFe, const QString &UF,
                                      TnfTipoAmbiente TipoAmbiente, const QString &NomeServico,
                                      double &Versao, QString &URL, QString &Servico,
                                      QString &SoapAction) const {
  if (ModeloDFe.isEmpty())
    throw base::EDFeException(QStringLiteral("ModeloDFe não pode ser vazio"));
  if (UF.isEmpty())
    throw base::EDFeException(QStringLiteral("UF não pode ser vazia"));

  // Kept because each lookup overwrites Versao, while every section has to be searched for the
  // version first asked for.
  const double requested = Versao;
  URL.clear();
  Servico.clear();
  SoapAction.clear();
  const QChar ambiente =
      TipoAmbiente == TnfTipoAmbiente::taProducao ? QLatin1Char('P') : QLatin1Char('H');
  QString section = ModeloDFe + QLatin1Char('_') + UF + QLatin1Char('_') + ambiente;
  LerServicoChaveDeParams(section, NomeServico, Versao, URL);
  readSectionNaming(section, NomeServico, requested, Servico, SoapAction);

  QSet<QString> visited;
  while (URL.isEmpty()) {
    const QString inFile = QStringLiteral("\" no arquivo \"") + resourceName_ + QLatin1Char('"');
    // Names are compared in capitals, so a change of case does not hide a loop. If A uses B and B
    // uses A, the third pass finds A already visited and throws instead of running forever.
    if (visited.contains(section.toUpper()))
      throw base::EDFeException(QStringLiteral("Redirecionamento circular detectado: Sessão \"") +
                                section + inFile);
    visited.insert(section.toUpper());
    if (!ini_.SectionExists(section))
      throw base::EDFeException(QStringLiteral("Sessão \"") + section +
                                QStringLiteral("\", não encontrada no arquivo \"") + resourceName_ +
                                QLatin1Char('"'));
    const QString usar = ini_.ReadString(section, QStringLiteral("Usar"));
    if (usar.isEmpty())
      throw base::EDFeException(QStringLiteral("URL para o serviço \"") + NomeServico +
                                QStringLiteral("\" não encontrada na sessão \"") + section +
                                inFile);
    section = usar;
    Versao = requested;
    LerServicoChaveDeParams(section, NomeServico, Versao, URL);
    // Naming follows the redirect as well: a later section that has its own entries replaces what
    // an earlier one gave.
    readSectionNaming(section, NomeServico, requested, Servico, SoapAction);
  }

  // Checked after the redirects, so the message names the section that really supplied the
  // address.
  checkHttps(section, NomeServico, URL);
  const QString schema = schemaOfService(NomeServico);
  if (schema.isEmpty())
    return;
  // The search uses the requested version, not the one the table gave, so an address listed under
  // 3.10 can still carry messages of a 4.00 schema.
  if (const auto found = schemaFileVersion(schemas, pastaSchemas, schema, requested))
    Versao = *found;
}

} // namespace tarvio::nfe_engine
