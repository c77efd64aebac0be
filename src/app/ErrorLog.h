#pragma once

#include <QString>

namespace tarvio::app {

// The log of errors that ended a cycle, one line each, stamped with the date and time, so an
// unattended run leaves a trace after the error box was closed.
class ErrorLog {
public:
  // The program's log file, "C:\Kolt80\Tarvio\Tarvio.log" under the data root.
  static QString defaultPath();

  explicit ErrorLog(QString path) : path_(std::move(path)) {}
  const QString &path() const { return path_; }

  // Appends "DD/MM/YYYY hh:nn:ss message", the message's line breaks turned into spaces. Creates
  // the folder when missing; a log that cannot be written is not an error of the cycle.
  void write(const QString &message) const;

private:
  QString path_;
};

} // namespace tarvio::app
