/*
 * Appends each error as one stamped line to a text file that is opened and closed on every call,
 * so nothing stays open between errors.
 */
#include "app/ErrorLog.h"

#include "base/FormatSettings.h"
#include "platform/Clock.h"
#include "platform/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tarvio::app {

QString ErrorLog::defaultPath() {
  return platform::mapPath(QStringLiteral("C:\\Kolt80\\Tarvio\\Tarvio.log"));
}

void ErrorLog::write(const QString &message) const {
  static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QFile file(path_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
    return;
  const base::TDateTime now = platform::processClock().Now();
  // The replacement works on a copy, as message is const. A run of breaks gives one space:
  // "a\r\n\r\nb" is logged as "a b".
  QString line = base::DateToStr(now) + QLatin1Char(' ') + base::TimeToStr(now) + QLatin1Char(' ') +
                 QString(message).replace(lineBreaks, QStringLiteral(" ")) + QLatin1Char('\n');
  file.write(line.toUtf8());
}

} // namespace tarvio::app
