/*
 * Carries a signal from the handler to the event loop through a pipe. The handler finds the live
 * object's token and write end in two process-wide atomics; they are set before the handlers are
 * installed and cleared only after the previous ones are back.
 */
#include "app/TerminationSignals.h"

#include "app/StopToken.h"

#include <fcntl.h>
#include <unistd.h>

namespace tarvio::app {

namespace {

// What the handler reaches; one set of handlers per process.
std::atomic<StopToken *> handlerToken{nullptr};
std::atomic<int> handlerPipe{-1};

void onTerminationSignal(int) {
  // write() may change errno, which the interrupted code may be about to read.
  const int saved = errno;
  if (StopToken *token = handlerToken.load())
    token->request();
  const char byte = 1;
  if (const int fd = handlerPipe.load(); fd >= 0) [[maybe_unused]]
    const ssize_t written = ::write(fd, &byte, 1);
  errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(StopToken &token, std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {
  // Non-blocking, so a full pipe cannot stall the handler and the drain loop ends once the pipe is
  // empty. Without a pipe the token is still set, but onSignal is not called.
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
    pipe_[0] = pipe_[1] = -1;
  handlerToken.store(&token);
  handlerPipe.store(pipe_[1]);
  if (pipe_[0] >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
      char drained[16];
      // Signals that piled up are drained together and lead to one call.
      while (::read(pipe_[0], drained, sizeof drained) > 0) {
      }
      if (onSignal_)
        onSignal_();
    });
  }
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, &previousTerm_);
  ::sigaction(SIGINT, &action, &previousInt_);
}

TerminationSignals::~TerminationSignals() {
  ::sigaction(SIGTERM, &previousTerm_, nullptr);
  ::sigaction(SIGINT, &previousInt_, nullptr);
  handlerPipe.store(-1);
  handlerToken.store(nullptr);
  notifier_.reset();
  for (const int fd : pipe_)
    if (fd >= 0)
      ::close(fd);
}

} // namespace tarvio::app
