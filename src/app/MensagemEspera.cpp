/*
 * Builds the small wait window and makes it delete itself when closed. closeEvent sets the delete
 * attribute before the base handler runs, and Qt acts on it once the close is accepted, so the
 * window must be created with new.
 */
#include "app/MensagemEspera.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace tarvio::app {

TMensagemEsperaForm1::TMensagemEsperaForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Label1(new QLabel(QStringLiteral("Aguarde, abrindo banco de dados..."), this)) {
  setWindowTitle(QStringLiteral("Mensagem em Espera"));
  // Closing it must never look like closing the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(392, 48);
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, background.color(QPalette::Highlight));
  setPalette(background);

  QFont font(QStringLiteral("Tahoma"), 14, QFont::Bold);
  Label1->setFont(font);
  Label1->setAlignment(Qt::AlignCenter);
  QPalette text = Label1->palette();
  text.setColor(QPalette::WindowText, Qt::white);
  Label1->setPalette(text);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->addWidget(Label1);

  // On a 1920x1080 screen at the origin, the centres are (959, 539) and (195, 23), which puts the
  // window at (764, 516). Without a screen the position is left to the system.
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

void TMensagemEsperaForm1::closeEvent(QCloseEvent *event) {
  FormClose();
  QWidget::closeEvent(event);
}

void TMensagemEsperaForm1::FormClose() { setAttribute(Qt::WA_DeleteOnClose); }

} // namespace tarvio::app
