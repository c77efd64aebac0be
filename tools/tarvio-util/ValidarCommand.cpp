// tarvio-util validar: checks an XML file against the published schemas the way the program
// does before transmitting, printing libxml2's message on failure.
#include "ArquivoEntrada.h"
#include "SchemaFolder.h"
#include "UtilCommand.h"

#include "base/Exception.h"
#include "nfe_engine/ssl/DFeSSL.h"
#include "platform/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>

namespace tarvio::util {

namespace {

// A schema given here wins and pasta is then not consulted; with both empty, the default folder is
// searched.
struct ValidarArgs {
  QString pasta;
  QString schema;
  QString arquivo;
};

bool parseArgs(QStringList args, ValidarArgs &out) {
  while (!args.isEmpty()) {
    const QString arg = args.takeFirst();
    // An option that comes last has no value to take, so it falls through to the "--" branch and
    // parsing fails.
    if (arg == QLatin1String("--schemas") && !args.isEmpty())
      out.pasta = args.takeFirst();
    else if (arg == QLatin1String("--schema") && !args.isEmpty())
      out.schema = args.takeFirst();
    else if (arg.startsWith(QLatin1String("--")) || !out.arquivo.isEmpty())
      return false;
    else
      out.arquivo = arg;
  }
  return !out.arquivo.isEmpty();
}

// The schema of a document is named after its root element and the layout version, which sits
// on the root or, for an NF-e, on infNFe: "nfe_v4.00.xsd", "procNFe_v4.00.xsd".
QString schemaName(const QString &xml) {
  QXmlStreamReader reader(xml);
  QString root;
  // Nothing is skipped, so each pass goes one level deeper through first children, and the search
  // ends at the first closing tag. NFe without versao leads to infNFe with "4.00", giving
  // "NFe_v4.00.xsd"; an nfeProc with its own versao stops at once, giving "procNFe_v4.00.xsd".
  while (reader.readNextStartElement()) {
    if (root.isEmpty())
      root = reader.name().toString();
    const QString versao = reader.attributes().value(QLatin1String("versao")).toString();
    if (!versao.isEmpty())
      return (root == QLatin1String("nfeProc") ? QStringLiteral("procNFe") : root) +
             QStringLiteral("_v") + versao + QStringLiteral(".xsd");
  }
  return {};
}

// QDir name filters ignore case by default, so "NFe_v4.00.xsd" finds "nfe_v4.00.xsd" even where
// file names are case-sensitive. With no match, the path is built from the name as asked.
QString schemaIn(const QString &folder, const QString &name) {
  const QStringList found = QDir(folder).entryList({name}, QDir::Files);
  return QDir(folder).filePath(found.isEmpty() ? name : found.first());
}

int validar(const ValidarArgs &args, QTextStream &out, QTextStream &err) {
  const QString xml = LerArquivoXml(args.arquivo);
  QString schema = args.schema;
  if (schema.isEmpty()) {
    const QString name = schemaName(xml);
    schema = name.isEmpty()
                 ? QString()
                 : schemaIn(args.pasta.isEmpty() ? defaultSchemaFolder() : args.pasta, name);
  }
  nfe_engine::TDFeSSL ssl;
  ssl.setSSLXmlSignLib(nfe_engine::TSSLXmlSignLib::xsLibXml2);
  QString message;
  // A relative path is resolved against the current directory. An empty one, left when no versao
  // was found, stays empty because Qt does not define absoluteFilePath for it.
  if (!schema.isEmpty())
    schema = QFileInfo(schema).absoluteFilePath();
  if (!ssl.Validar(xml, schema, message)) {
    err << message << "\n";
    return 1;
  }
  out << "XML válido: " << args.arquivo << "\n";
  return 0;
}

// Exit status is 0 for a valid document, 1 for a failed validation or a base::Exception, and 2 for
// bad arguments.
int run(const QStringList &arguments) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  ValidarArgs args;
  if (!parseArgs(arguments, args)) {
    err << "Uso: tarvio-util validar [--schemas PASTA | --schema ARQUIVO.xsd] ARQUIVO.xml\n";
    return 2;
  }
  try {
    return validar(args, out, err);
  } catch (const base::Exception &e) {
    err << e.message() << "\n";
    return 1;
  }
}

// Initialising this constant makes the registration happen; its value is not read here.
const bool registered = registerCommand(
    {QStringLiteral("validar"),
     QStringLiteral("  validar [--schemas PASTA | --schema ARQUIVO.xsd] ARQUIVO.xml\n"
                    "      valida o XML contra o schema do seu leiaute (nfe_v4.00.xsd para uma\n"
                    "      NF-e) na pasta de schemas (padrão: $TARVIO_SCHEMAS ou\n"
                    "      C:\\Kolt80\\Schemas\\V400 sob a raiz de dados)"),
     &run});

} // namespace

} // namespace tarvio::util
