/*
 * Checks how parseCommandLine turns an argument list into RunOptions, and that a bad argument
 * comes back as text in the error field of the result. Tables of cases are run with the program
 * name put in front, as in a real argument list, and the version switch is checked together with
 * the shape of versionText.
 */
#include "app/CommandLine.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tarvio::app;

TEST(CommandLine, RunModes) {
  struct Case {
    QStringList args;
    RunMode mode;
    bool once;
    QString root;
    bool help;
  };
  // With no arguments the mode is Window, once is off and the root is empty. The two rows with
  // --headless and --root give them in opposite orders, so order must not matter.
  const Case cases[] = {
      {{}, RunMode::Window, false, "", false},
      {{"--headless"}, RunMode::Headless, false, "", false},
      {{"--once"}, RunMode::Window, true, "", false},
      {{"--headless", "--once", "--root", "demo-root"},
       RunMode::Headless,
       true,
       "demo-root",
       false},
      {{"--root", "/srv/tarvio", "--headless"}, RunMode::Headless, false, "/srv/tarvio", false},
      {{"--help"}, RunMode::Window, false, "", true},
  };
  for (const Case &c : cases) {
    const RunOptions o = parseCommandLine(QStringList{"tarvio"} + c.args);
    const QString label = c.args.join(' ');
    EXPECT_EQ(o.error, "") << label.toStdString();
    EXPECT_EQ(o.mode, c.mode) << label.toStdString();
    EXPECT_EQ(o.once, c.once) << label.toStdString();
    EXPECT_EQ(o.root, c.root) << label.toStdString();
    EXPECT_EQ(o.help, c.help) << label.toStdString();
  }
}

// An empty value after --root counts as a missing one, and a bare word is refused like an unknown
// switch.
TEST(CommandLine, UnusableArgumentsAreErrors) {
  const std::pair<QStringList, QString> cases[] = {
      {{"--root"}, "--root precisa de uma pasta"},
      {{"--root", ""}, "--root precisa de uma pasta"},
      {{"--onse"}, "opção desconhecida: --onse"},
      {{"demo-root"}, "opção desconhecida: demo-root"},
  };
  for (const auto &[args, error] : cases)
    EXPECT_EQ(parseCommandLine(QStringList{"tarvio"} + args).error, error);
}

// The package and the program report the same version: the project's, set in CMakeLists.txt.
TEST(CommandLine, VersionSwitchPrintsTheProjectVersion) {
  const RunOptions o = parseCommandLine({"tarvio", "--version"});
  EXPECT_EQ(o.error, "");
  EXPECT_TRUE(o.version);
  EXPECT_FALSE(parseCommandLine({"tarvio", "--headless"}).version);
  // Two or more numeric parts match, such as 1.2 or 1.2.3; a suffix after them does not.
  EXPECT_TRUE(QRegularExpression("^tarvio \\d+\\.\\d+(\\.\\d+)*$").match(versionText()).hasMatch())
      << versionText().toStdString();
}
