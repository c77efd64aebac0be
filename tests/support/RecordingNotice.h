#pragma once

#include "platform/Notice.h"

#include <QStringList>

namespace tarvio::testing {

// Keeps the notices for a test to read.
class RecordingNotice final : public platform::Notice {
public:
  void show(const QString &text, Kind kind) override { shown.append(text); }
  QStringList shown;
};

} // namespace tarvio::testing
