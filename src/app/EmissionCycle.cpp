/*
 * Runs the invoicing work at each Timer1 tick and decides what follows. FormShow arms Timer1;
 * Timer1Timer switches it off, processes sales and then orders, and arms it again at the end. When
 * the service is paused, Timer2 counts down instead and then hands back to Timer1. runTimer1 wraps
 * the tick so that an exception stops both timers, while a direct call to Timer1Timer lets it
 * through.
 */
#include "app/EmissionCycle.h"

#include "app/CycleDatabase.h"
#include "app/ErrorLog.h"
#include "app/MenuPrincipalView.h"
#include "app/ProcessamentoPedidos.h"
#include "app/ProcessamentoVendas.h"
#include "app/StopToken.h"
#include "base/Exception.h"
#include "base/FormatSettings.h"
#include "platform/Clock.h"
#include "platform/DataRoot.h"
#include "platform/Notice.h"

#include <QDir>

namespace tarvio::app {

EmissionCycle::EmissionCycle(CycleDatabase &database, MenuPrincipalView &view,
                             ProcessamentoVendas &vendas, ProcessamentoPedidos &pedidos,
                             platform::Notice &notice, const ErrorLog &errorLog,
                             const StopToken &stop)
    : database_(database), view_(view), vendas_(vendas), pedidos_(pedidos), notice_(notice),
      errorLog_(errorLog), stop_(stop) {}

EmissionCycle::EmissionCycle(CycleDatabase &database, MenuPrincipalView &view,
                             ProcessamentoVendas &vendas, ProcessamentoPedidos &pedidos,
                             platform::Notice &notice, const ErrorLog &errorLog)
    : EmissionCycle(database, view, vendas, pedidos, notice, errorLog, StopToken::never()) {}

void EmissionCycle::FormShow() {
  view_.showWaitMessage();
  QDir().mkpath(platform::mapPath(QStringLiteral("C:\\Kolt80\\Tarvio")));
  QDir().mkpath(platform::mapPath(QStringLiteral("C:\\Kolt80\\Tarvio\\XML")));
  try {
    view_.setLabel3Text(QString());
    Timer1.setEnabled(true);
    Timer2.setEnabled(false);
    view_.closeWaitMessage();
    state_ = CycleState::Waiting;
  } catch (const std::exception &) {
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    view_.closeWaitMessage();
    state_ = CycleState::Stopped;
    notice_.show(QStringLiteral("Não foi possível abrir o banco de dados ADT!\r\rFeche esse "
                                "aplicativo e abra-o novamente."),
                 platform::Notice::Kind::Information);
  }
}

void EmissionCycle::Timer1Timer() {
  // Both timers stay off during the work, so a tick delivered while events are being processed
  // cannot start a second cycle inside this one.
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
  // Undoes the interval that enterPause may have set.
  Timer1.setInterval(kCycleInterval);
  if (stop_.requested()) {
    state_ = CycleState::Stopped;
    return;
  }
  state_ = CycleState::Cycling;

  if (database_.servicePaused()) {
    enterPause();
    return;
  }

  view_.setLabel1Visible(false);
  view_.setLabel2Visible(false);
  view_.setLabel2Text(QString());
  view_.setLabel3Text(QStringLiteral("Emitindo notas fiscais..."));
  view_.repaintLabel3();

  database_.openKoltTables();
  // Comes before the selections, which take only free rows, so that a released sale can be picked
  // up in this same cycle.
  database_.releaseStaleClaims();
  vendas_.ResolverPendentes();
  CycleSummary summary;
  const bool pendingSales = database_.selectPendingSales();
  view_.selectionChanged();
  if (pendingSales) {
    // The snapshot must be taken before processing, and the later one asks for the same numbers,
    // so the difference is what this cycle produced.
    const OutcomesBySale before = database_.outcomesOf(database_.selectedNumbers());
    vendas_.ProcessarNotaFiscalBoleto();
    summary.addSales(before, database_.outcomesOf(before.keys()));
  }

  // A stop requested during the sales skips the orders, but the closing steps and the summary
  // below still run.
  if (!stop_.requested()) {
    view_.setLabel3Text(QStringLiteral("Emitindo boletos dos pedidos..."));
    view_.repaintLabel3();
    const bool pendingOrders = database_.selectPendingOrders();
    view_.selectionChanged();
    if (pendingOrders) {
      const OutcomesBySale before = database_.outcomesOf(database_.selectedNumbers());
      pedidos_.ProcessaBoletoPedido();
      summary.addOrders(before, database_.outcomesOf(before.keys()));
    }
  }

  database_.closeCrmDatasets();
  view_.selectionChanged();
  database_.emptyMemoryTables();
  view_.showCycleSummary(summaryLine(summary));
  if (stop_.requested()) {
    state_ = CycleState::Stopped;
    return;
  }

  Timer1.setEnabled(true);
  // The interval is in milliseconds and addSecs wants seconds.
  const QDateTime next = platform::processClock().currentDateTime().addSecs(kCycleInterval / 1000);
  view_.setLabel3Text(QStringLiteral("Próxima emissão às ") +
                      base::TimeToStr(base::fromQDateTime(next)));
  view_.repaintLabel3();
  state_ = CycleState::Waiting;
}

// The service switch is on: count down, then look at it again.
void EmissionCycle::enterPause() {
  ContadorRetomada = kPauseSeconds;
  Timer2.setEnabled(true);
  view_.setLabel1Visible(true);
  view_.setLabel2Visible(true);
  view_.setLabel3Text(QString());
  // Timer1 is off at this point; the interval takes effect once Timer2Timer enables it after the
  // countdown.
  Timer1.setInterval(kPausedCheckInterval);
  state_ = CycleState::Paused;
}

void EmissionCycle::Timer2Timer() {
  // Counts down before showing, so a counter of 3 displays 2, 1 and 0, and the third tick switches
  // back to Timer1.
  --ContadorRetomada;
  view_.setLabel2Text(QStringLiteral("Retomar em: ") + QString::number(ContadorRetomada) +
                      QStringLiteral(" segundos..."));
  if (ContadorRetomada > 0)
    return;
  Timer2.setEnabled(false);
  // The next Timer1 tick reads the service switch again and either works or begins another
  // countdown.
  Timer1.setEnabled(true);
}

bool EmissionCycle::runTimer1() {
  try {
    Timer1Timer();
    return true;
  } catch (const base::Exception &e) {
    stop(e.message());
  } catch (const std::exception &e) {
    stop(QString::fromUtf8(e.what()));
  }
  return false;
}

// Both timers stay off, so no further cycle runs until the program is started again.
void EmissionCycle::stop(const QString &message) {
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
  state_ = CycleState::Stopped;
  // Logged before it is shown, because a message box blocks until the user closes it.
  errorLog_.write(message);
  notice_.show(message, platform::Notice::Kind::Error);
}

} // namespace tarvio::app
