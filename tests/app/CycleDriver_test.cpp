/*
 * Drives an EmissionCycle through CycleDriver with real timers and a running Qt event loop, while
 * database, view and processing are fakes. The timer intervals are cut to one millisecond, so the
 * tests can see within a short time which timer fires next and whether a stopped cycle stays
 * stopped.
 */
#include "app/CycleDriver.h"

#include "CycleFakes.h"
#include "QtApp.h"
#include "RecordingNotice.h"
#include "TempDir.h"
#include "app/EmissionCycle.h"
#include "app/ErrorLog.h"
#include "platform/Notice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace tarvio::app;
using namespace tarvio::app::testing;

namespace {

// Real timers with intervals shortened by the test: what runs, and what no longer runs.
class CycleDriverTest : public ::testing::Test {
protected:
  // Timers need the application object, so it comes before the other members.
  QApplication &app = qtApp();
  tarvio::testing::TempRoot root;
  Trail trail;
  FakeCycleDatabase database{trail};
  FakeView view{trail};
  FakeVendas vendas{trail};
  FakePedidos pedidos{trail};
  tarvio::testing::RecordingNotice notice;
  ErrorLog log{root.path() + "/erros.log"};
  EmissionCycle cycle{database, view, vendas, pedidos, notice, log};

  void runEventsFor(int ms) {
    QElapsedTimer t;
    t.start();
    // Keeps the loop turning for the whole time, giving a timer still armed the chance to fire.
    while (t.elapsed() < ms)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
};

TEST_F(CycleDriverTest, AStoppedCycleRunsNoMore) {
  database.failAt = "releaseStaleClaims";
  cycle.Timer1.setInterval(1);
  int cycles = 0;
  CycleDriver driver(cycle, [&](bool ok) {
    ++cycles;
    EXPECT_FALSE(ok);
  });

  // At one millisecond a timer left running would fire many times in this span, so a count of one
  // shows that it stopped.
  runEventsFor(100);

  EXPECT_EQ(cycles, 1);
  EXPECT_EQ(trail.events.count("servicePaused"), 1);
  EXPECT_EQ(notice.shown.size(), 1);
}

TEST_F(CycleDriverTest, TheCountdownTimerBringsBackTheCycleTimer) {
  database.paused = true;
  cycle.Timer1.setInterval(1);
  cycle.Timer2.setInterval(1);
  int cycles = 0;
  CycleDriver driver(cycle, [&](bool ok) {
    ++cycles;
    // Keep the checks one millisecond apart instead of one second.
    cycle.Timer1.setInterval(1);
  });

  QElapsedTimer t;
  t.start();
  // The time limit turns a countdown that never ends into a failed expectation instead of a hang.
  while (cycles < 2 && t.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);

  EXPECT_EQ(cycles, 2);
  // One full countdown lies between the two checks, so its last text appears once.
  EXPECT_EQ(view.label2Texts.count("Retomar em: 0 segundos..."), 1);
  EXPECT_EQ(trail.events.count("servicePaused"), 2);
}

} // namespace
