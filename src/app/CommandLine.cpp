/*
 * Turns the program's arguments into RunOptions and supplies the help and version texts.
 * parseCommandLine tries each argument against the plain switches, then against the options that
 * take a value, and rejects what neither table knows. It neither prints nor exits: a failure shows
 * only in the error field, so callers have to look at that before they act on the rest. A new
 * option needs a table row and its own line in usageText.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <iterator>

namespace tarvio::app {

namespace {

// Each switch with what it sets.
struct Switch {
  const char *name;
  void (*apply)(RunOptions &);
};

const Switch kSwitches[] = {
    {"--headless", [](RunOptions &o) { o.mode = RunMode::Headless; }},
    {"--once", [](RunOptions &o) { o.once = true; }},
    {"--check", [](RunOptions &o) { o.check = true; }},
    {"--help", [](RunOptions &o) { o.help = true; }},
    {"-h", [](RunOptions &o) { o.help = true; }},
    {"--version", [](RunOptions &o) { o.version = true; }},
};

// Options that take the next argument as their value, and the error when it is missing.
struct ValueOption {
  const char *name;
  // Pointer to the member that receives the value, so the parsing loop needs no branch for each
  // option.
  QString RunOptions::*value;
  const char *missing;
};

const ValueOption kValueOptions[] = {
    {"--root", &RunOptions::root, "--root precisa de uma pasta"},
    {"--servicos", &RunOptions::servicos, "--servicos precisa de um arquivo"},
};

// The match is exact and case-sensitive. False means that options was left untouched.
bool applySwitch(const QString &argument, RunOptions &options) {
  for (const Switch &s : kSwitches) {
    if (argument == QLatin1String(s.name)) {
      s.apply(options);
      return true;
    }
  }
  return false;
}

} // namespace

RunOptions parseCommandLine(const QStringList &arguments) {
  RunOptions options;
  // The first error ends the loop, so it is the one reported, and fields set by earlier arguments
  // keep their values.
  for (qsizetype i = 1; i < arguments.size() && options.error.isEmpty(); ++i) {
    const QString &argument = arguments[i];
    if (applySwitch(argument, options))
      continue;
    const auto option = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                     [&](const ValueOption &o) { return argument == o.name; });
    if (option != std::end(kValueOptions)) {
      QString &value = options.*(option->value);
      // The next argument is consumed whatever it looks like: "--root --once" gives the root
      // "--once" and leaves once false. A missing value and an explicitly empty one both end in
      // the option's error.
      value = i + 1 < arguments.size() ? arguments[++i] : QString();
      if (value.isEmpty())
        options.error = QString::fromUtf8(option->missing);
      continue;
    }
    options.error = QStringLiteral("opção desconhecida: ") + argument;
  }
  return options;
}

QString usageText() {
  return QStringLiteral(
      "Uso: tarvio [--headless] [--once] [--check] [--root PASTA] [--servicos ARQUIVO]\n"
      "       tarvio --version\n"
      "\n"
      "Emite as NF-e e os boletos das vendas pendentes do CRM a cada 3 minutos.\n"
      "\n"
      "  (sem opções)    abre a janela principal\n"
      "  --headless      executa o mesmo ciclo sem janela (serviço); mensagens vão para o log\n"
      "  --once          executa um único ciclo e termina: 0 se o ciclo terminou normalmente,\n"
      "                  1 se parou em um erro\n"
      "  --root PASTA    pasta que representa as unidades do Windows (C:\\Kolt80 = "
      "PASTA/C/Kolt80);\n"
      "                  sem ela vale $TARVIO_ROOT, senão $HOME/.local/share/tarvio\n"
      "  --servicos ARQUIVO  tabela de serviços (endereços da SEFAZ) no lugar da de tarvio.ini;\n"
      "                  uma tabela nomeada que não pode ser lida impede o início\n"
      "  --check         verifica a instalação (bancos, empresas, certificados, endereços,\n"
      "                  schemas), uma linha por verificação; 1 se alguma falhou\n"
      "  --version       mostra a versão do programa\n"
      "  --help          mostra esta ajuda\n");
}

// TARVIO_VERSION has to be a string literal, since it is joined to the text at compile time.
QString versionText() { return QStringLiteral("tarvio " TARVIO_VERSION); }

} // namespace tarvio::app
