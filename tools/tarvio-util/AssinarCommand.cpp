// tarvio-util assinar: signs an NF-e file as the program does, with a certificate of a store
// folder chosen by serial number. The password comes only from the environment, so it never
// shows in the process list or in a shell history.
#include "ArquivoEntrada.h"
#include "UtilCommand.h"

#include "base/Exception.h"
#include "nfe_engine/ssl/DFeSSL.h"
#include "platform/DataRoot.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace tarvio::util {

namespace {

constexpr auto kPasswordVariable = "TARVIO_CERT_SENHA";

// An empty saida stands for standard output, and an empty pasta is passed on as it is.
struct AssinarArgs {
  QString serie;
  QString pasta;
  QString entrada;
  QString saida;
};

// Takes one or two file names, with options anywhere among them. An option that lacks its value
// falls through to the "--" test and is refused; a repeated option keeps its last value.
bool parseArgs(QStringList args, AssinarArgs &out) {
  QStringList files;
  while (!args.isEmpty()) {
    const QString arg = args.takeFirst();
    if (arg == QLatin1String("--serie") && !args.isEmpty())
      out.serie = args.takeFirst();
    else if (arg == QLatin1String("--certificados") && !args.isEmpty())
      out.pasta = args.takeFirst();
    else if (arg.startsWith(QLatin1String("--")))
      return false;
    else
      files << arg;
  }
  if (out.serie.isEmpty() || files.isEmpty() || files.size() > 2)
    return false;
  out.entrada = files.at(0);
  // Unlike at, value gives an empty string when there is no second name.
  out.saida = files.value(1);
  return true;
}

// Matches only a 14-digit CNPJ as the first element of emit; otherwise the result is empty.
QString emitenteCnpj(const QString &xml) {
  static const QRegularExpression cnpj(QStringLiteral(R"(<emit>\s*<CNPJ>(\d{14})</CNPJ>)"));
  return cnpj.match(xml).captured(1);
}

int assinar(const AssinarArgs &args, QTextStream &err) {
  // Tested before the input is read. A variable that is set but empty passes.
  if (!qEnvironmentVariableIsSet(kPasswordVariable)) {
    err << "Defina a senha do certificado na variável de ambiente " << kPasswordVariable << "\n";
    return 2;
  }
  const QString xml = LerArquivoXml(args.entrada);

  // Set before the engine is used, because the default certificate folder lies under the data
  // root.
  platform::DataRoot::set(platform::DataRoot::resolve());
  nfe_engine::TDFeSSL ssl;
  ssl.setSSLLib(nfe_engine::TSSLLib::libWinCrypt);
  ssl.storeFolder = args.pasta;
  ssl.setNumeroSerie(args.serie);
  ssl.setSenha(qEnvironmentVariable(kPasswordVariable));
  // Comes before the signature, so a refusal thrown here leaves the output untouched.
  ssl.ValidarCNPJCertificado(emitenteCnpj(xml));
  const QByteArray signedXml = ssl.Assinar(xml, "NFe", "infNFe").toUtf8();

  // Opened only once the signature exists: a failure to sign does not truncate an existing file,
  // and the output may be the input file, which is already in memory.
  QFile output(args.saida);
  const bool opened = args.saida.isEmpty()
                          ? output.open(stdout, QIODevice::WriteOnly)
                          : output.open(QIODevice::WriteOnly | QIODevice::Truncate);
  // A write that takes fewer bytes than given counts as a failure.
  if (!opened || output.write(signedXml) != signedXml.size()) {
    err << "Erro ao gravar " << (args.saida.isEmpty() ? QStringLiteral("a saída") : args.saida)
        << "\n";
    return 1;
  }
  return 0;
}

// Returns 2 for wrong usage or a missing password variable and 1 for an engine or file error.
int run(const QStringList &arguments) {
  QTextStream err(stderr);
  AssinarArgs args;
  if (!parseArgs(arguments, args)) {
    err << "Uso: tarvio-util assinar --serie NUMERO [--certificados PASTA] ENTRADA.xml "
           "[SAIDA.xml]\n";
    return 2;
  }
  try {
    return assinar(args, err);
  } catch (const base::Exception &e) {
    err << e.message() << "\n";
    return 1;
  }
}

// The initialiser is what registers the command, as the program starts; nothing else refers to
// this variable.
const bool registered = registerCommand(
    {QStringLiteral("assinar"),
     QStringLiteral("  assinar --serie NUMERO [--certificados PASTA] ENTRADA.xml [SAIDA.xml]\n"
                    "      assina a NF-e com o certificado de número de série NUMERO da pasta de\n"
                    "      certificados (padrão: <raiz>/Certificados/My); a senha vem da variável\n"
                    "      de ambiente TARVIO_CERT_SENHA; sem SAIDA, o XML assinado vai para a\n"
                    "      saída padrão"),
     &run});

} // namespace

} // namespace tarvio::util
