#pragma once

#include "platform/Notice.h"

namespace tarvio::app {

// The standard message box of the window: a plain one for messages, an error box for errors.
class DialogNotice final : public platform::Notice {
public:
  void show(const QString &text, Kind kind) override;
};

} // namespace tarvio::app
