#pragma once

#include <QString>

namespace tarvio::app {

// What the emission cycle changes on the main window. The window implements it with widgets; the
// headless runner writes the status line to the log.
class MenuPrincipalView {
public:
  virtual ~MenuPrincipalView() = default;

  // The wait message "Aguarde, abrindo banco de dados..." while the window comes up.
  virtual void showWaitMessage() = 0;
  virtual void closeWaitMessage() = 0;

  // Label1: the fixed pause message; Label2: the pause countdown; Label3: the status line.
  virtual void setLabel1Visible(bool visible) = 0;
  virtual void setLabel2Visible(bool visible) = 0;
  virtual void setLabel2Text(const QString &text) = 0;
  virtual void setLabel3Text(const QString &text) = 0;
  virtual void repaintLabel3() = 0;
  // The grid follows QyVendas; told when the selection was opened or closed.
  virtual void selectionChanged() = 0;
  // The figures of a cycle that ran ("Resumo do ciclo: ..."), once at its end.
  virtual void showCycleSummary(const QString &line) = 0;
  // Lets the window handle pending messages (repaint, move, minimise) during long loops.
  virtual void processEvents() = 0;
};

} // namespace tarvio::app
