#pragma once

#include "app/CycleTimer.h"

#include <QString>

namespace tarvio::platform {
class Notice;
}

namespace tarvio::app {

class CycleDatabase;
class ErrorLog;
class MenuPrincipalView;
class ProcessamentoPedidos;
class ProcessamentoVendas;
class StopToken;

enum class CycleState { Starting, Waiting, Cycling, Paused, Stopped };

// The emission cycle of the main window, apart from its widgets: the two timers, the pause
// countdown and the handlers that the timers call.
class EmissionCycle {
public:
  // stop: a requested stop ends the cycle at its next safe point and starts no other (the
  // processing units check the same token between rows).
  EmissionCycle(CycleDatabase &database, MenuPrincipalView &view, ProcessamentoVendas &vendas,
                ProcessamentoPedidos &pedidos, platform::Notice &notice, const ErrorLog &errorLog,
                const StopToken &stop);
  EmissionCycle(CycleDatabase &database, MenuPrincipalView &view, ProcessamentoVendas &vendas,
                ProcessamentoPedidos &pedidos, platform::Notice &notice, const ErrorLog &errorLog);

  CycleTimer Timer1{1000, true};  // the cycle; 1000 ms until the first cycle sets it
  CycleTimer Timer2{1000, false}; // the pause countdown
  int ContadorRetomada = 0;

  // The window's FormShow: output folders, then the timers started.
  void FormShow();
  // One cycle. Errors escape, as the cycle catches none itself.
  void Timer1Timer();
  void Timer2Timer();

  // What the application does on a Timer1 tick: the cycle, and for an error that escaped it the
  // error box, a line in the error log and the Stopped state. False when the cycle failed.
  bool runTimer1();

  CycleState state() const { return state_; }

  static constexpr int kCycleInterval = 180000;
  static constexpr int kPausedCheckInterval = 1000;
  static constexpr int kPauseSeconds = 60;

private:
  void enterPause();
  void stop(const QString &message);

  CycleDatabase &database_;
  MenuPrincipalView &view_;
  ProcessamentoVendas &vendas_;
  ProcessamentoPedidos &pedidos_;
  platform::Notice &notice_;
  const ErrorLog &errorLog_;
  const StopToken &stop_;
  CycleState state_ = CycleState::Starting;
};

} // namespace tarvio::app
