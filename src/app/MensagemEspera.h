#pragma once

#include <QWidget>

class QLabel;

namespace tarvio::app {

// The wait message shown while the main window comes up: borderless, always on top, centred.
// Closing it frees it.
class TMensagemEsperaForm1 : public QWidget {
  Q_OBJECT

public:
  explicit TMensagemEsperaForm1(QWidget *parent = nullptr);

  QLabel *Label1;

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void FormClose();
};

} // namespace tarvio::app
