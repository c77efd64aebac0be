/*
 * Copies the model's enabled state and interval to a QTimer at each notification, and once at
 * construction for a model already enabled.
 */
#include "app/TimerBinding.h"

namespace tarvio::app {

TimerBinding::TimerBinding(CycleTimer &model, std::function<void()> handler) : model_(model) {
  QObject::connect(&timer_, &QTimer::timeout, std::move(handler));
  model_.setListener([this] { follow(); });
  follow();
}

// The listener captures this, so it must be removed first.
TimerBinding::~TimerBinding() { model_.setListener({}); }

void TimerBinding::follow() {
  if (!model_.Enabled()) {
    timer_.stop();
    return;
  }
  timer_.start(model_.Interval());
}

} // namespace tarvio::app
