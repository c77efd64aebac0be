/*
 * Turns status texts and pause changes into lines handed to a sink, with one sink that writes
 * UTF-8 and flushes.
 */
#include "app/HeadlessView.h"

#include <cstdio>

namespace tarvio::app {

LineSink standardOutput() {
  return [](const QString &line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
  };
}

void HeadlessView::setLabel1Visible(bool visible) {
  // Only the step from hidden to shown prints.
  if (visible && !paused_)
    out_(QStringLiteral("Serviço paralizado pelo usuário..."));
  paused_ = visible;
}

void HeadlessView::setLabel3Text(const QString &text) {
  if (!text.isEmpty())
    out_(text);
}

} // namespace tarvio::app
