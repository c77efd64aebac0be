/*
 * Builds the main window and passes the emission cycle's calls on to its labels, grid and wait
 * message. The first show runs the handler given to setFormShowHandler, so that must be set before
 * the window is shown. The grid follows the data source through followDataSet, which does nothing
 * until a source is set.
 */
#include "app/MenuPrincipal.h"

#include "app/DataSetModel.h"
#include "app/MensagemEspera.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvio::app {

namespace {

constexpr int kClientWidth = 807;
constexpr int kClientHeight = 487;
constexpr int kMemoHeight = 141;
constexpr int kPanel2Height = 41;
constexpr int kLabel1LeftMargin = 10;

// A raised panel in the light 3-D colour, as the window's two containers are.
QFrame *newPanel(QWidget *parent) {
  auto *panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  panel->setAutoFillBackground(true);
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Midlight));
  panel->setPalette(p);
  return panel;
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, so the wanted ones are named; maximise
// is left out, in line with the fixed size.
TMenuPrincipalForm1::TMenuPrincipalForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Tarvio - FB"));
  setFixedSize(kClientWidth, kClientHeight);
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, p.color(QPalette::Button));
  setPalette(p);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Panel1 = newPanel(this);
  Panel2 = newPanel(this);
  Panel2->setFixedHeight(kPanel2Height);
  // Panel1 takes all the height that Panel2 leaves: 487 - 41 = 446 pixels.
  layout->addWidget(Panel1, 1);
  layout->addWidget(Panel2);
  buildPanel1();
  buildPanel2();
  // Comes last, as it hides labels that buildPanel2 creates.
  FormCreate();
}

// The wait window has no parent to delete it. If it was already freed, the QPointer is null and
// the delete does nothing.
TMenuPrincipalForm1::~TMenuPrincipalForm1() { delete MensagemEsperaForm1.data(); }

void TMenuPrincipalForm1::buildPanel1() {
  Label3 = new QLabel(QStringLiteral("Label3"), Panel1);
  DBGrid1 = new QTableView(Panel1);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 4);
  DBGrid1->verticalHeader()->setMinimumWidth(12);
  Memo1 = new QPlainTextEdit(Panel1);
  Memo1->setFixedHeight(kMemoHeight);

  // The panel's bevel already keeps the children off its edge.
  auto *layout = new QVBoxLayout(Panel1);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Label3);
  layout->addWidget(DBGrid1, 1);
  layout->addWidget(Memo1);
}

void TMenuPrincipalForm1::buildPanel2() {
  Label1 = new QLabel(QStringLiteral("Serviço paralizado pelo usuário..."), Panel2);
  Label1->setFont(QFont(QStringLiteral("Tahoma"), 10, QFont::Bold));
  QPalette red = Label1->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  Label1->setPalette(red);
  Label2 = new QLabel(QStringLiteral("Label2"), Panel2);

  // The margin counts from the panel's outer edge, bevel included.
  const int margin = kLabel1LeftMargin - Panel2->frameWidth();
  auto *layout = new QHBoxLayout(Panel2);
  // With a frame 1 pixel wide the margin is 10 - 1 = 9.
  layout->setContentsMargins(margin, 0, margin, 0);
  layout->addWidget(Label1, 0, Qt::AlignVCenter);
  layout->addStretch(1);
  layout->addWidget(Label2, 0, Qt::AlignVCenter);
}

void TMenuPrincipalForm1::FormCreate() {
  Label1->hide();
  Label2->hide();
}

void TMenuPrincipalForm1::setDataSource(DataSetModel *dataSource) {
  DataSource1 = dataSource;
  // The view does not take ownership of the model, so its owner must keep it alive while the grid
  // uses it.
  DBGrid1->setModel(dataSource);
}

void TMenuPrincipalForm1::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (shown_)
    return;
  // Qt sends a show event each time the window is shown again. The flag is set before the handler
  // runs, so a show event raised inside the handler cannot start it twice.
  shown_ = true;
  FormShow();
}

void TMenuPrincipalForm1::FormShow() {
  // Calling an empty std::function would throw.
  if (formShowHandler_)
    formShowHandler_();
}

void TMenuPrincipalForm1::showWaitMessage() {
  MensagemEsperaForm1 = new TMensagemEsperaForm1();
  MensagemEsperaForm1->show();
  // Paints at once instead of waiting for the event loop, so the text is visible while the caller
  // goes on working.
  MensagemEsperaForm1->repaint();
}

void TMenuPrincipalForm1::closeWaitMessage() {
  if (MensagemEsperaForm1)
    MensagemEsperaForm1->close();
}

void TMenuPrincipalForm1::setLabel1Visible(bool visible) { Label1->setVisible(visible); }

void TMenuPrincipalForm1::setLabel2Visible(bool visible) { Label2->setVisible(visible); }

void TMenuPrincipalForm1::setLabel2Text(const QString &text) { Label2->setText(text); }

void TMenuPrincipalForm1::setLabel3Text(const QString &text) { Label3->setText(text); }

void TMenuPrincipalForm1::repaintLabel3() { Label3->repaint(); }

void TMenuPrincipalForm1::selectionChanged() { followDataSet(Reselected::Yes); }

void TMenuPrincipalForm1::processEvents() {
  // The grid is moved to the current row first, so the events handled next already paint it there.
  followDataSet(Reselected::No);
  QApplication::processEvents();
}

// The grid shows the dataset as it stands and follows the row being processed.
void TMenuPrincipalForm1::followDataSet(Reselected reselected) {
  if (!DataSource1)
    return;
  DataSource1->refresh(reselected);
  // Read after the refresh, so that the row number fits the model's new contents. A negative row
  // means there is none to follow, and the grid's selection is left alone.
  const int row = DataSource1->currentRow();
  if (row >= 0) {
    DBGrid1->selectRow(row);
    DBGrid1->scrollTo(DataSource1->index(row, 0));
  }
}

} // namespace tarvio::app
