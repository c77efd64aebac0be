#pragma once

#include "app/DataSetModel.h"
#include "app/MenuPrincipalView.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QTableView;

namespace tarvio::app {

class TMensagemEsperaForm1;

// The main window: a status line, the grid of the rows being processed and the pause strip. It
// only shows what the emission cycle does; closing it ends the program.
class TMenuPrincipalForm1 : public QWidget, public MenuPrincipalView {
  Q_OBJECT

public:
  explicit TMenuPrincipalForm1(QWidget *parent = nullptr);
  ~TMenuPrincipalForm1() override;

  // Binds the grid to QyVendas once the data modules exist.
  void setDataSource(DataSetModel *dataSource);
  // Called on the first show, after the data modules were created.
  void setFormShowHandler(std::function<void()> handler) { formShowHandler_ = std::move(handler); }

  QFrame *Panel1;
  QLabel *Label3;
  QTableView *DBGrid1;
  QPlainTextEdit *Memo1;
  QFrame *Panel2;
  QLabel *Label1;
  QLabel *Label2;

  void showWaitMessage() override;
  void closeWaitMessage() override;
  void setLabel1Visible(bool visible) override;
  void setLabel2Visible(bool visible) override;
  void setLabel2Text(const QString &text) override;
  void setLabel3Text(const QString &text) override;
  void repaintLabel3() override;
  void selectionChanged() override;
  // The window shows no summary: its status line and grid are all it has, and Memo1 stays empty.
  void showCycleSummary(const QString &) override {}
  void processEvents() override;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void FormCreate();
  void FormShow();
  void buildPanel1();
  void buildPanel2();
  void followDataSet(Reselected reselected);

  DataSetModel *DataSource1 = nullptr;
  QPointer<TMensagemEsperaForm1> MensagemEsperaForm1;
  std::function<void()> formShowHandler_;
  bool shown_ = false;
};

} // namespace tarvio::app
