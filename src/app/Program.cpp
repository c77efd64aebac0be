/*
 * Turns the command line into an exit code. Help, version and bad arguments are answered before
 * any Qt application exists; every other run sets the data root, installs the settings and, unless
 * it is only a check, takes the instance lock and builds the application objects. Control then
 * passes to a window or a headless run, both fed by the same cycle and stop token.
 */
#include "app/Program.h"

#include "app/CommandLine.h"
#include "app/CycleDriver.h"
#include "app/DialogNotice.h"
#include "app/ErrorLog.h"
#include "app/Installation.h"
#include "app/InstallationCheck.h"
#include "app/MenuPrincipal.h"
#include "app/TarvioApplication.h"
#include "app/TerminationSignals.h"
#include "base/FormatSettings.h"
#include "platform/DataRoot.h"
#include "platform/InstallationSettings.h"
#include "platform/InstanceLock.h"
#include "platform/Notice.h"
#include "platform/ProcessHardening.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace tarvio::app {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

QStringList argumentList(int argc, char **argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

void quitEventLoop() { QCoreApplication::quit(); }

// With once, the callback ends the event loop after a cycle, with an exit code taken from its
// result; otherwise the loop runs until something quits it.
int runWindow(TarvioApplication &app, bool once) {
  const TerminationSignals termination(app.stopToken(), quitEventLoop);
  CycleDriver driver(app.cycle(), [once](bool ok) {
    if (once)
      QCoreApplication::exit(ok ? 0 : kExitFailure);
  });
  app.MenuPrincipalForm1()->show();
  return QApplication::exec();
}

// SIGTERM or SIGINT: the cycle under way ends after the sale in hand, then the loop ends with 0.
int runHeadless(TarvioApplication &app, bool once) {
  const TerminationSignals termination(app.stopToken(), quitEventLoop);
  // No window is shown here to trigger FormShow through its handler, so it is called directly,
  // before the first cycle.
  app.cycle().FormShow();
  // A single run calls the cycle without entering the event loop, so a signal acts on it through
  // the stop token alone.
  if (once)
    return app.cycle().runTimer1() ? 0 : kExitFailure;
  CycleDriver driver(app.cycle());
  return QCoreApplication::exec();
}

} // namespace

int runTarvio(int argc, char **argv) {
  const RunOptions options = parseCommandLine(argumentList(argc, argv));
  if (options.help) {
    std::fputs(usageText().toUtf8().constData(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs((versionText() + QLatin1Char('\n')).toUtf8().constData(), stdout);
    return 0;
  }
  if (!options.error.isEmpty()) {
    std::fprintf(stderr, "tarvio: %s\n\n%s", options.error.toUtf8().constData(),
                 usageText().toUtf8().constData());
    return kExitUsage;
  }
  platform::disableCoreDumps();
  // A check counts as headless whatever the mode, so it also runs without a display.
  const bool headless = options.mode == RunMode::Headless || options.check;
  // Headless runs need no display; a platform chosen by the environment is kept.
  if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  // Must follow the choice of QT_QPA_PLATFORM, which Qt reads while constructing the application.
  QApplication qtApp(argc, argv);
  platform::DataRoot::set(platform::DataRoot::resolve(options.root));
  platform::InstallationSettings settings = platform::InstallationSettings::load();
  if (!options.servicos.isEmpty())
    settings.serviceTable = options.servicos;
  // A service table named on the command line has already replaced the loaded one here, so the
  // installed settings carry it.
  platform::InstallationSettings::install(settings);
  // Done before the lock is taken, so a check can run while another copy is open.
  if (options.check)
    return runInstallationCheck(standardOutput());
  std::unique_ptr<platform::Notice> notice;
  if (headless)
    notice = std::make_unique<platform::LogNotice>();
  else
    notice = std::make_unique<DialogNotice>();

  // Held until the process ends.
  platform::InstanceLock lock(platform::DataRoot::get());
  if (!lock.tryLock()) {
    notice->show(QStringLiteral("O Sistema Tarvio já está aberto!"),
                 platform::Notice::Kind::Information);
    // A second copy tells the user and ends with 0: finding the program open does not count as a
    // failure.
    return 0;
  }
  base::FormatSettings::applyBrazilian();
  const ErrorLog log(ErrorLog::defaultPath());
  // A table that was named but cannot be read must never give way to the real authorities' one.
  if (const QString problem = serviceTableProblem(settings); !problem.isEmpty()) {
    log.write(problem);
    notice->show(problem, platform::Notice::Kind::Error);
    return kExitFailure;
  }
  const QString summary = installationSummary(settings);
  log.write(summary);
  if (headless)
    standardOutput()(summary);

  TarvioApplication app(options.mode, *notice, standardOutput());
  // Must come before any use of cycle(): when the KOLT module fails, the constructor returns early
  // and the cycle is still null.
  if (app.terminateRequested())
    return kExitFailure;
  return headless ? runHeadless(app, options.once) : runWindow(app, options.once);
}

} // namespace tarvio::app
