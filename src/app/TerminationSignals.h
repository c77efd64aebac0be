#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <signal.h>

namespace tarvio::app {

class StopToken;

// SIGTERM and SIGINT while this object lives: the handler only sets the stop token and writes a
// byte to a pipe (all a signal handler may safely do); the pipe wakes the event loop, which calls
// onSignal once it is back in control, that is between cycles. A cycle under way checks the token
// itself and ends at its next safe point. The previous handlers come back on destruction.
class TerminationSignals {
public:
  TerminationSignals(StopToken &token, std::function<void()> onSignal);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals &) = delete;
  TerminationSignals &operator=(const TerminationSignals &) = delete;

private:
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> onSignal_;
  struct sigaction previousTerm_ {};
  struct sigaction previousInt_ {};
};

} // namespace tarvio::app
