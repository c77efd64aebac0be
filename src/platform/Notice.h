#pragma once

#include <QString>
#include <QStringList>

namespace tarvio::platform {

// Message boxes of the program: a dialog in the window, a log line when headless.
class Notice {
public:
  enum class Kind { Information, Error };
  virtual ~Notice() = default;
  virtual void show(const QString &text, Kind kind) = 0;
};

// Writes each notice as a line on standard error.
class LogNotice final : public Notice {
public:
  void show(const QString &text, Kind kind) override;
};

} // namespace tarvio::platform
