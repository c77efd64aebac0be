/*
 * Runs the SEFAZ test double as a child process and reads what it prints. The constructor checks
 * that the program and the schemas exist, starts the program and takes the port from its first
 * output line. If a step fails, port_ stays 0 and error_ holds the reason, so test started()
 * before using url(). Later output lines are request reports, which requests() collects, and the
 * destructor ends the process.
 */
#include "SefazSimProcess.h"

#include "TestCertificates.h"
#include "TestSchemas.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace tarvio::testing {

namespace {

constexpr int startTimeoutMs = 10000;

// Values left at their defaults are not passed, so the program decides them itself. For pending
// and delayMs a 0 is passed on and only a negative number is left out; port 0 is left out.
QStringList arguments(const TestCertificates &certificates, const SefazSimScenario &s) {
  QStringList args = {"--cert",      certificates.servidor().certPem,
                      "--key",       certificates.servidor().keyPem,
                      "--client-ca", certificates.caPem(),
                      "--schemas",   schemasFolder(),
                      "--scenario",  s.scenario};
  const auto add = [&](const char *option, const QString &value) {
    if (!value.isEmpty())
      args << option << value;
  };
  add("--reason", s.reason);
  add("--pending", s.pending >= 0 ? QString::number(s.pending) : QString());
  add("--delay-ms", s.delayMs >= 0 ? QString::number(s.delayMs) : QString());
  add("--fault-service", s.faultService);
  add("--answer-style", s.answerStyle);
  add("--tls", s.tls);
  add("--port", s.port > 0 ? QString::number(s.port) : QString());
  add("--kept-log", s.keptLog);
  if (s.wrongDigest)
    args << "--wrong-digest";
  return args;
}

} // namespace

QString SefazSimProcess::programPath() {
  if (const QString configured = qEnvironmentVariable("TARVIO_SEFAZ_SIM"); !configured.isEmpty())
    return configured;
  // The link target is the running test binary, so the result does not depend on the working
  // directory: a test in build/tests looks in build/tests/../tools/sefaz-sim.
  const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  return QDir(QFileInfo(exe).absolutePath()).filePath("../tools/sefaz-sim/sefaz-sim");
}

SefazSimProcess::SefazSimProcess(const TestCertificates &certificates,
                                 const SefazSimScenario &scenario) {
  const QString program = programPath();
  if (!QFileInfo(program).isExecutable()) {
    error_ = "SEFAZ test double not found at " + program +
             " (build the sefaz-sim target or name it in TARVIO_SEFAZ_SIM)";
    return;
  }
  if (schemasFolder().isEmpty()) {
    error_ = schemasMissingMessage();
    return;
  }
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start(program, arguments(certificates, scenario));
  // The second wait is for the line with the port; each wait has its own 10 seconds.
  if (!process_.waitForStarted(startTimeoutMs) || !process_.waitForReadyRead(startTimeoutMs)) {
    error_ =
        "SEFAZ test double did not start: " + QString::fromUtf8(process_.readAllStandardError());
    return;
  }
  const QString first = QString::fromUtf8(process_.readLine()).trimmed();
  const QRegularExpressionMatch match = QRegularExpression(":(\\d+)$").match(first);
  if (!match.hasMatch()) {
    error_ =
        "SEFAZ test double said: " + first + QString::fromUtf8(process_.readAllStandardError());
    return;
  }
  port_ = match.captured(1).toInt();
}

SefazSimProcess::~SefazSimProcess() {
  if (process_.state() == QProcess::NotRunning)
    return;
  process_.terminate();
  // A process that outlives terminate() by 3 seconds is killed, so it cannot hold its port for
  // later tests.
  if (!process_.waitForFinished(3000)) {
    process_.kill();
    process_.waitForFinished(3000);
  }
}

QString SefazSimProcess::url(const QString &service) const {
  return QStringLiteral("https://127.0.0.1:%1/ws/%2").arg(port_).arg(service);
}

QStringList SefazSimProcess::requests() {
  // Waits 50 ms for further output once the buffer is empty, so a request reported later appears
  // in a later call. Lines accumulate in requests_ across calls.
  while (process_.bytesAvailable() > 0 || process_.waitForReadyRead(50)) {
    while (process_.canReadLine())
      requests_.append(QString::fromUtf8(process_.readLine()).trimmed());
  }
  return requests_;
}

} // namespace tarvio::testing
