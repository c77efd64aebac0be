#include "app/DialogNotice.h"

#include <QMessageBox>

namespace tarvio::app {

void DialogNotice::show(const QString &text, Kind kind) {
  // The texts break lines with a carriage return alone, which a Qt label does not.
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(kind == Kind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QStringLiteral("Tarvio"), shown, QMessageBox::Ok);
  box.exec();
}

} // namespace tarvio::app
