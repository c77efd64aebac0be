#pragma once

#include <QApplication>

namespace tarvio::app::testing {

// The one QApplication of the test program, created on first use, offscreen unless the
// environment chose a platform. It is never destroyed: tearing it down among the exit handlers
// would run after parts of Qt Gui are gone.
inline QApplication &qtApp() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "app_tests";
  static char *argv[] = {name, nullptr};
  static QApplication *app = new QApplication(argc, argv);
  return *app;
}

} // namespace tarvio::app::testing
