#include "app/CommandLine.h"

namespace tarvio::app {

namespace {

// Each switch with what it sets; --root takes the next argument as its value.
struct Switch {
  const char *name;
  void (*apply)(RunOptions &);
};

const Switch kSwitches[] = {
    {"--headless", [](RunOptions &o) { o.mode = RunMode::Headless; }},
    {"--once", [](RunOptions &o) { o.once = true; }},
    {"--help", [](RunOptions &o) { o.help = true; }},
    {"-h", [](RunOptions &o) { o.help = true; }},
};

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
  for (qsizetype i = 1; i < arguments.size() && options.error.isEmpty(); ++i) {
    const QString &argument = arguments[i];
    if (applySwitch(argument, options))
      continue;
    if (argument == QLatin1String("--root")) {
      options.root = i + 1 < arguments.size() ? arguments[++i] : QString();
      if (options.root.isEmpty())
        options.error = QStringLiteral("--root precisa de uma pasta");
      continue;
    }
    options.error = QStringLiteral("opção desconhecida: ") + argument;
  }
  return options;
}

QString usageText() {
  return QStringLiteral(
      "Uso: tarvio [--headless] [--once] [--root PASTA]\n"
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
      "  --help          mostra esta ajuda\n");
}

} // namespace tarvio::app
