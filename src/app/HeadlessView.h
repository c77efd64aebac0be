#pragma once

#include "app/MenuPrincipalView.h"

#include <QString>
#include <functional>

namespace tarvio::app {

// Receives one line of text; the headless run writes them on standard output.
using LineSink = std::function<void(const QString &)>;
LineSink standardOutput();

// The main window when there is none: each new status line and the start of a pause become a
// line of the run's output, and so does the summary at the end of each cycle. The countdown is not
// written, a line a second would drown the rest.
class HeadlessView final : public MenuPrincipalView {
public:
  explicit HeadlessView(LineSink out) : out_(std::move(out)) {}

  void showWaitMessage() override {}
  void closeWaitMessage() override {}
  void setLabel1Visible(bool visible) override;
  void setLabel2Visible(bool) override {}
  void setLabel2Text(const QString &) override {}
  void setLabel3Text(const QString &text) override;
  void repaintLabel3() override {}
  void selectionChanged() override {}
  void showCycleSummary(const QString &line) override { out_(line); }
  void processEvents() override {}

private:
  LineSink out_;
  bool paused_ = false;
};

} // namespace tarvio::app
