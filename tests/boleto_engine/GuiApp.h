#pragma once

#include <QGuiApplication>

namespace boletotest {

// The one QGuiApplication of the test program, which the PDF fonts need; created on first use,
// offscreen unless the environment chose a platform, and never destroyed (Qt Gui must outlive
// every exit handler that could still touch it).
inline QGuiApplication &guiApp() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "boleto_engine_tests";
  static char *argv[] = {name, nullptr};
  static QGuiApplication *app = new QGuiApplication(argc, argv);
  return *app;
}

} // namespace boletotest
