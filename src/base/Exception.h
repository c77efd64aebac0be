#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvio::base {

// The system's errors carry their Portuguese text unchanged; what() gives it as UTF-8.
class Exception : public std::exception {
public:
  explicit Exception(QString message);

  const QString &message() const noexcept { return message_; }
  const char *what() const noexcept override { return utf8_.constData(); }

private:
  QString message_;
  QByteArray utf8_;
};

// Errors of the NF-e document engine.
class EDFeException : public Exception {
public:
  using Exception::Exception;
};

class ENFeException : public EDFeException {
public:
  using EDFeException::EDFeException;
};

} // namespace tarvio::base
