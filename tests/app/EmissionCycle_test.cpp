/*
 * Tests EmissionCycle on its own, with fakes and a fixed clock, by calling FormShow, runTimer1 and
 * Timer2Timer directly instead of waiting for timers. Timer1 starts a cycle and Timer2 counts down
 * a pause, and outside a running step at most one of them is enabled. The shared trail shows the
 * order of steps, while notice and log show how an error ends the cycle. The last tests cover the
 * summary, which is worked out from outcome records read before and after the processing.
 */
#include "app/EmissionCycle.h"

#include "CycleFakes.h"
#include "FixedClock.h"
#include "RecordingNotice.h"
#include "TempDir.h"
#include "app/ErrorLog.h"
#include "platform/Clock.h"
#include "platform/DataRoot.h"
#include "platform/Notice.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tarvio::app;
using namespace tarvio::app::testing;
using tarvio::platform::ScopedClock;
using tarvio::testing::FixedClock;

namespace {

class EmissionCycleTest : public ::testing::Test {
protected:
  tarvio::testing::TempRoot root;
  // Expected times come from this moment: three minutes later is 10:01:30, and log lines start
  // with 15/03/2024 09:58:30.
  FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(9, 58, 30))};
  // Declared after the clock it takes, so it is destroyed before it.
  ScopedClock scopedClock{clock};
  Trail trail;
  FakeCycleDatabase database{trail};
  FakeView view{trail};
  FakeVendas vendas{trail};
  FakePedidos pedidos{trail};
  tarvio::testing::RecordingNotice notice;
  ErrorLog log{root.path() + "/erros.log"};
  EmissionCycle cycle{database, view, vendas, pedidos, notice, log};

  // Calls the handler directly, so the ticks take no time and arrive even if Timer2 is disabled;
  // tests check the Enabled flags themselves.
  void countDown(int ticks) {
    for (int i = 0; i < ticks; ++i)
      cycle.Timer2Timer();
  }
};

TEST_F(EmissionCycleTest, FormShowCreatesTheOutputFoldersAndStartsTheCycleTimer) {
  // Both timers start in the opposite of the expected state, so the checks below prove that
  // FormShow sets each of them.
  cycle.Timer1.setEnabled(false);
  cycle.Timer2.setEnabled(true);

  cycle.FormShow();

  EXPECT_TRUE(QDir(root.path() + "/C/Kolt80/Tarvio/XML").exists());
  EXPECT_TRUE(cycle.Timer1.Enabled());
  EXPECT_EQ(cycle.Timer1.Interval(), 1000);
  EXPECT_FALSE(cycle.Timer2.Enabled());
  EXPECT_EQ(view.label3, "");
  EXPECT_EQ(trail.events, QStringList({"showWaitMessage", "Label3=", "closeWaitMessage"}));
  EXPECT_EQ(cycle.state(), CycleState::Waiting);
}

TEST_F(EmissionCycleTest, FormShowFailureStopsBothTimersAndSaysSo) {
  // Setting Label3 happens while the wait message is up, so the error strikes between showing and
  // closing it.
  view.onLabel3 = [] { throw tarvio::base::Exception("falha"); };

  cycle.FormShow();

  EXPECT_FALSE(cycle.Timer1.Enabled());
  EXPECT_FALSE(cycle.Timer2.Enabled());
  // The wait message is closed on failure too; otherwise it would stay on the screen.
  EXPECT_EQ(trail.events.last(), "closeWaitMessage");
  ASSERT_EQ(notice.shown.size(), 1);
  // The user sees this fixed text and not the message of the exception.
  EXPECT_EQ(notice.shown[0],
            "Não foi possível abrir o banco de dados ADT!\r\rFeche esse aplicativo "
            "e abra-o novamente.");
}

TEST_F(EmissionCycleTest, ACycleWalksItsStepsInOrderAndWaitsThreeMinutes) {
  database.sales = true;
  database.orders = true;

  ASSERT_TRUE(cycle.runTimer1());

  // The order matters: the pause check precedes any change, stale claims are released before the
  // selection that should find them, and orders are selected after the sales are processed because
  // both use one dataset.
  EXPECT_EQ(trail.events,
            QStringList({"servicePaused", "Label3=Emitindo notas fiscais...", "openKoltTables",
                         "releaseStaleClaims", "ResolverPendentes", "selectPendingSales",
                         "ProcessarNotaFiscalBoleto", "Label3=Emitindo boletos dos pedidos...",
                         "selectPendingOrders", "ProcessaBoletoPedido", "closeCrmDatasets",
                         "emptyMemoryTables", "Label3=Próxima emissão às 10:01:30"}));
  EXPECT_TRUE(cycle.Timer1.Enabled());
  // 180000 ms are the three minutes that separate 09:58:30 from the 10:01:30 shown in Label3.
  EXPECT_EQ(cycle.Timer1.Interval(), 180000);
  EXPECT_FALSE(cycle.Timer2.Enabled());
  EXPECT_FALSE(view.label1Visible);
  EXPECT_FALSE(view.label2Visible);
  EXPECT_EQ(cycle.state(), CycleState::Waiting);
}

TEST_F(EmissionCycleTest, EmptySelectionsCallNoProcessing) {
  struct Case {
    bool sales, orders;
    QStringList called;
  };
  const Case cases[] = {
      {false, false, {}},
      {false, true, {"ProcessaBoletoPedido"}},
      {true, false, {"ProcessarNotaFiscalBoleto"}},
  };
  for (const Case &c : cases) {
    // The same cycle and trail serve all rows, so events of the previous row have to go first.
    trail.events.clear();
    database.sales = c.sales;
    database.orders = c.orders;
    ASSERT_TRUE(cycle.runTimer1());
    // Both processing methods have Process in their name and no other event does, so the filter
    // leaves just those calls.
    QStringList called = trail.events.filter("Process");
    EXPECT_EQ(called, c.called) << c.sales << c.orders;
    EXPECT_TRUE(trail.events.contains("Label3=Emitindo boletos dos pedidos..."));
    EXPECT_TRUE(trail.events.last().startsWith("Label3=Próxima emissão às "));
  }
}

TEST_F(EmissionCycleTest, PauseTouchesNothingAndCountsDownFrom60) {
  database.paused = true;
  // Text left by an earlier cycle; a pause has to clear it, since the time it announces no longer
  // holds.
  view.label3 = "Próxima emissão às 09:55:30";

  ASSERT_TRUE(cycle.runTimer1());

  // No table is opened, no claim released and no clean-up done, because the pause returns right
  // after the check.
  EXPECT_EQ(trail.events, QStringList({"servicePaused", "Label3="}));
  EXPECT_EQ(cycle.ContadorRetomada, 60);
  EXPECT_FALSE(cycle.Timer1.Enabled());
  // Already set while Timer1 is off, so the next check comes one second after the countdown ends
  // and not after three minutes.
  EXPECT_EQ(cycle.Timer1.Interval(), 1000);
  EXPECT_TRUE(cycle.Timer2.Enabled());
  EXPECT_TRUE(view.label1Visible);
  EXPECT_TRUE(view.label2Visible);
  EXPECT_EQ(cycle.state(), CycleState::Paused);

  // 60 less 59 leaves 1, so Timer2 is still counting; the tick after it reaches 0 and swaps the
  // timers.
  countDown(59);
  EXPECT_EQ(view.label2, "Retomar em: 1 segundos...");
  EXPECT_TRUE(cycle.Timer2.Enabled());
  EXPECT_FALSE(cycle.Timer1.Enabled());

  countDown(1);
  // The counter drops before the text is written, so the texts run from 59 to 0, which makes 60 of
  // them.
  EXPECT_EQ(view.label2Texts.first(), "Retomar em: 59 segundos...");
  EXPECT_EQ(view.label2Texts.last(), "Retomar em: 0 segundos...");
  EXPECT_EQ(view.label2Texts.size(), 60);
  EXPECT_FALSE(cycle.Timer2.Enabled());
  EXPECT_TRUE(cycle.Timer1.Enabled());
  EXPECT_EQ(cycle.Timer1.Interval(), 1000);
  // The labels stay as they are until the next check.
  EXPECT_TRUE(view.label1Visible);
  EXPECT_TRUE(view.label2Visible);
}

TEST_F(EmissionCycleTest, StillPausedAtTheNextCheckRestartsTheCountdownFrom60) {
  database.paused = true;
  ASSERT_TRUE(cycle.runTimer1());
  countDown(60);

  ASSERT_TRUE(cycle.runTimer1());
  // The finished countdown left the counter at 0; a further paused check has to set it again.
  EXPECT_EQ(cycle.ContadorRetomada, 60);
  EXPECT_TRUE(cycle.Timer2.Enabled());
  countDown(1);
  EXPECT_EQ(view.label2, "Retomar em: 59 segundos...");

  // With the single tick above this completes the second countdown of 60, and the next check finds
  // the pause lifted.
  countDown(59);
  database.paused = false;
  ASSERT_TRUE(cycle.runTimer1());
  EXPECT_FALSE(view.label1Visible);
  EXPECT_FALSE(view.label2Visible);
  // Resuming clears the text as well as hiding the labels, so no old countdown shows at the next
  // pause.
  EXPECT_EQ(view.label2, "");
  EXPECT_TRUE(trail.events.last().startsWith("Label3=Próxima emissão às "));
  EXPECT_EQ(cycle.Timer1.Interval(), 180000);
  EXPECT_EQ(cycle.state(), CycleState::Waiting);
}

TEST_F(EmissionCycleTest, AnErrorStopsTheCycleShowsItOnceAndLogsIt) {
  struct Case {
    QString failAt;
    bool pedidosFail;
    QString message;
  };
  const Case cases[] = {
      {"selectPendingSales", false, "Erro de banco em selectPendingSales"},
      {"servicePaused", false, "Erro de banco em servicePaused"},
      {"", true, "Falha no boleto do pedido"},
  };
  for (const Case &c : cases) {
    trail.events.clear();
    notice.shown.clear();
    // The whole file is compared below, so the line of the previous case must not remain.
    QFile::remove(log.path());
    // A new cycle starts each case with its own timers and state, since the previous one ended
    // Stopped.
    EmissionCycle fresh{database, view, vendas, pedidos, notice, log};
    database.failAt = c.failAt;
    // Needed by the third case: without pending orders the order processing would not be called
    // and could not fail.
    database.orders = true;
    pedidos.fail = c.pedidosFail;

    EXPECT_FALSE(fresh.runTimer1());

    EXPECT_EQ(notice.shown, QStringList{c.message});
    EXPECT_FALSE(fresh.Timer1.Enabled());
    EXPECT_FALSE(fresh.Timer2.Enabled());
    EXPECT_EQ(fresh.state(), CycleState::Stopped);
    // An error skips the closing steps too, so tables can stay filled until the next
    // openKoltTables.
    EXPECT_FALSE(trail.events.contains("closeCrmDatasets")) << c.message.toStdString();
    QFile file(log.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "15/03/2024 09:58:30 " + c.message + "\n");
  }
}

} // namespace

// The summary counts what the outcome records say changed during the processing: a sale with a
// new key is invoiced, one left with an error row or given a new rejection failed (an error row
// from an earlier cycle that is still there counts, a rejection from an earlier cycle does not),
// and only new boletos count.
TEST_F(EmissionCycleTest, TheSummaryCountsTheOutcomeRecordsTheProcessingWrote) {
  database.sales = true;
  // These numbers count as sales only; orders stays false, so the summary shows no pedidos
  // although the fake would return the same list.
  database.selection = {11, 12, 13, 14, 15};
  // These three records exist before the processing: an old error still counts against 12, while
  // the old rejection of 13 and the two old boletos of 14 add nothing.
  database.records[12].erros = 1;
  database.records[13].rejeicoes = 1;
  database.records[14].boletos = 2;
  // Sales 11 and 13 gain a key and are invoiced. 15 gains a key and a rejection and counts as
  // failed, not invoiced, so with 12 there are two failures. The three boletos are those of 11.
  vendas.during = [this] {
    database.records[11].chaves = 1;
    database.records[11].boletos = 3;
    database.records[13].chaves = 1;
    database.records[15].chaves = 1;
    database.records[15].rejeicoes = 1;
  };

  ASSERT_TRUE(cycle.runTimer1());

  EXPECT_EQ(view.summaries,
            QStringList({"Resumo do ciclo: vendas 5 (faturadas 2, com falha 2), pedidos 0, "
                         "boletos 3"}));
}

TEST_F(EmissionCycleTest, ACycleWithNothingPendingStillEndsWithItsSummary) {
  ASSERT_TRUE(cycle.runTimer1());
  // An empty selection still gives one line with zeros, so a cycle that ran can be told from one
  // that stopped.
  EXPECT_EQ(view.summaries, QStringList({"Resumo do ciclo: vendas 0 (faturadas 0, com falha 0), "
                                         "pedidos 0, boletos 0"}));
}
