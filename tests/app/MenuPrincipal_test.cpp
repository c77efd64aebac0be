/*
 * Checks the main window and the wait message as real Qt widgets, first alone and then driven by
 * an emission cycle over test databases. The standalone tests show a widget, let Qt deliver its
 * events and then compare geometry, fonts and texts. The fixture tests wire the form to a dataset
 * model and to the cycle: showing the form runs the cycle's start-up, dataset moves reach the grid
 * through the form's calls, and the cycle writes its status back to the labels.
 */
#include "app/MenuPrincipal.h"

#include "CycleDatabaseFixture.h"
#include "CycleFakes.h"
#include "QtApp.h"
#include "app/CycleDataModules.h"
#include "app/DataSetModel.h"
#include "app/EmissionCycle.h"
#include "app/ErrorLog.h"
#include "app/MensagemEspera.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <gtest/gtest.h>

using namespace tarvio::app;
using namespace tarvio::app::testing;

namespace {

// Widgets nested in panels report positions relative to their parent, so the top-left corner is
// mapped to the window to make the rectangles comparable.
QRect inWindow(const QWidget *w, const QWidget *window) {
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

TEST(MenuPrincipal, LayoutOfTheMainWindow) {
  qtApp();
  TMenuPrincipalForm1 form;
  form.show();
  QApplication::processEvents();

  EXPECT_EQ(form.windowTitle(), "Tarvio - FB");
  EXPECT_EQ(form.size(), QSize(807, 487));
  // Equal limits mean the user cannot resize the window.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(form.font().family(), "Tahoma");
  EXPECT_EQ(form.font().pointSize(), 8);

  const QRect panel1 = inWindow(form.Panel1, &form);
  const QRect panel2 = inWindow(form.Panel2, &form);
  EXPECT_EQ(panel2.height(), 41);
  // QRect::bottom() is top + height - 1, so the last row of a 487-pixel window is 486; with height
  // 41 the panel starts at 446 and Panel1 ends at 445.
  EXPECT_EQ(panel2.bottom(), 486);
  EXPECT_EQ(panel2.width(), 807);
  EXPECT_EQ(panel1.top(), 0);
  EXPECT_EQ(panel1.bottom() + 1, panel2.top());

  const QRect label3 = inWindow(form.Label3, &form);
  const QRect grid = inWindow(form.DBGrid1, &form);
  const QRect memo = inWindow(form.Memo1, &form);
  EXPECT_LE(label3.bottom(), grid.top());
  // Leaves room for at most two lines of text.
  EXPECT_LE(label3.height(), 2 * form.Label3->fontMetrics().height());
  EXPECT_LE(grid.bottom(), memo.top());
  EXPECT_EQ(memo.height(), 141);
  EXPECT_EQ(memo.bottom() + 1, panel1.bottom()); // inside the panel's bevel
  EXPECT_GT(grid.height(), 200);
  EXPECT_EQ(form.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);

  // isHidden() reads the label's own hidden state, whereas isVisible() would also depend on its
  // ancestors.
  EXPECT_TRUE(form.Label1->isHidden());
  EXPECT_TRUE(form.Label2->isHidden());
  EXPECT_EQ(form.Label1->text(), "Serviço paralizado pelo usuário...");
  EXPECT_TRUE(form.Label1->font().bold());
  EXPECT_EQ(form.Label1->font().pointSize(), 10);
  EXPECT_EQ(form.Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(form.Label2->text(), "Label2");

  // The labels are measured only after being shown and after events have run, since a layout skips
  // hidden widgets.
  form.setLabel1Visible(true);
  form.setLabel2Visible(true);
  form.setLabel2Text("Retomar em: 59 segundos...");
  QApplication::processEvents();
  const QRect label1 = inWindow(form.Label1, &form);
  const QRect label2 = inWindow(form.Label2, &form);
  EXPECT_EQ(label1.left(), 10);
  // One pixel of tolerance absorbs the integer rounding of center().
  EXPECT_NEAR(label1.center().y(), panel2.center().y(), 1);
  EXPECT_NEAR(label2.center().y(), panel2.center().y(), 1);
  EXPECT_GT(label2.left(), 807 / 2);
  EXPECT_LE(label2.right(), 807 - 1);
}

TEST(MenuPrincipal, TheWaitMessage) {
  qtApp();
  QPointer<TMensagemEsperaForm1> wait = new TMensagemEsperaForm1();
  wait->show();
  QApplication::processEvents();

  EXPECT_EQ(wait->size(), QSize(392, 48));
  EXPECT_TRUE(wait->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(wait->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(wait->windowTitle(), "Mensagem em Espera");
  EXPECT_EQ(wait->Label1->text(), "Aguarde, abrindo banco de dados...");
  EXPECT_EQ(wait->Label1->font().pointSize(), 14);
  EXPECT_TRUE(wait->Label1->font().bold());
  EXPECT_EQ(wait->Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(wait->Label1->alignment(), Qt::AlignCenter);
  // A 3-pixel margin on every side: 392 - 6 = 386 and 48 - 6 = 42.
  EXPECT_EQ(wait->Label1->geometry(), QRect(3, 3, 386, 42));

  wait->close();
  // The window deletes itself on close through a deferred delete, which processEvents() does not
  // deliver here, so it is sent explicitly; the QPointer then turns null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(wait.isNull());
}

// Declaration order matters: the application must exist before the form, and the cycle comes last
// because it holds on to the members above it.
class MenuPrincipalOnDatabases : public CycleDatabaseTest {
protected:
  QApplication &app = qtApp();
  TMenuPrincipalForm1 form;
  DataSetModel DataSource1{crm.QyVendas};
  Trail trail;
  CycleDataModules database{crm, kolt, [this] { form.processEvents(); }};
  FakeVendas vendas{trail};
  FakePedidos pedidos{trail};
  ErrorLog log{root.path() + "/erros.log"};
  EmissionCycle cycle{database, form, vendas, pedidos, notice, log};

  MenuPrincipalOnDatabases() {
    form.setDataSource(&DataSource1);
    form.setFormShowHandler([this] { cycle.FormShow(); });
  }
  // DataSource1 is declared after the form and so destroyed before it; detaching it first keeps
  // the form from holding a dead model.
  ~MenuPrincipalOnDatabases() override { form.setDataSource(nullptr); }
};

TEST_F(MenuPrincipalOnDatabases, ShowingTheWindowStartsTheCycleTimerAndClearsTheStatusLine) {
  // Switched off first so that finding it enabled below proves that showing the window did it.
  cycle.Timer1.setEnabled(false);
  form.show();

  EXPECT_EQ(form.Label3->text(), "");
  EXPECT_TRUE(cycle.Timer1.Enabled());
  EXPECT_TRUE(QDir(root.path() + "/C/Kolt80/Tarvio/XML").exists());
  for (QWidget *w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<TMensagemEsperaForm1 *>(w) && w->isVisible());
}

TEST_F(MenuPrincipalOnDatabases, TheGridShowsTheSelectionAndFollowsTheRowBeingProcessed) {
  addVenda(71, "PNF", 0);
  addVenda(72, "PNFC", 0);
  form.show();

  ASSERT_TRUE(database.selectPendingSales());
  // The query was run directly, outside the cycle, so the form has to be told that the dataset
  // changed.
  form.selectionChanged();
  ASSERT_EQ(DataSource1.rowCount(), 2);
  ASSERT_EQ(DataSource1.columnCount(), crm.QyVendas.FieldCount());
  EXPECT_EQ(DataSource1.headerData(0, Qt::Horizontal).toString().toUpper(), "NUMEROVENDA");
  EXPECT_EQ(DataSource1.index(1, 0).data().toString(), "72");
  EXPECT_EQ(DataSource1.index(1, 1).data().toString(), "PNFC");
  EXPECT_EQ(form.DBGrid1->currentIndex().row(), 0);

  // Next() moves the dataset's cursor from row 0 to row 1; the grid is checked after
  // processEvents(), the call the data modules also make through their callback.
  crm.QyVendas.Next();
  form.processEvents();
  EXPECT_EQ(form.DBGrid1->currentIndex().row(), 1);
  EXPECT_EQ(DataSource1.headerData(1, Qt::Vertical).toString(), "▶");

  database.closeCrmDatasets();
  form.selectionChanged();
  EXPECT_EQ(DataSource1.rowCount(), 0);
  EXPECT_EQ(DataSource1.columnCount(), 0);
}

TEST_F(MenuPrincipalOnDatabases, TheMemoStaysEmptyWhateverTheCycleDoes) {
  addVenda(81, "PNF", 0);
  addVenda(82, "PDB", 0);
  form.show();

  setServico("");
  ASSERT_TRUE(cycle.runTimer1());
  EXPECT_TRUE(form.Label3->text().startsWith("Próxima emissão às "));
  setServico("P");
  ASSERT_TRUE(cycle.runTimer1());
  EXPECT_TRUE(form.Label1->isVisible());
  EXPECT_TRUE(form.Label2->isVisible());
  EXPECT_EQ(form.Label3->text(), "");
  // Calls the countdown handler directly instead of waiting for the timer; one tick after the
  // pause leaves 59 seconds.
  cycle.Timer2Timer();
  EXPECT_EQ(form.Label2->text(), "Retomar em: 59 segundos...");

  // Checked last, so it covers the normal run, the paused run and the countdown tick.
  EXPECT_EQ(form.Memo1->toPlainText(), "");
}

} // namespace
