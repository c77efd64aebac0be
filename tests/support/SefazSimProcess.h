#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tarvio::testing {

class TestCertificates;

// How the SEFAZ test double is to answer (its command-line options).
struct SefazSimScenario {
  QString scenario = QStringLiteral("100"); // 100 110 204 225 301 302 539 105 500 atraso queda
  QString reason{};                         // replaces the scenario's xMotivo
  int pending = -1;                         // receipt queries answered 105 first
  int delayMs = -1;                         // how long "atraso" holds answers back
  QString faultService{};                   // the service a transport fault hits; empty: all
  QString answerStyle{};                    // plain, prefixed or escaped
  bool wrongDigest = false;
  QString tls{};     // "1.2" or "1.3" to allow only that version
  int port = 0;      // 0: any free port
  QString keptLog{}; // file for a line "KEY CSTAT NPROT" per NF-e the double keeps
};

// The SEFAZ test double (tools/sefaz-sim) running on 127.0.0.1 for one test, with the server
// certificate of the test CA and client certificates required from that CA. The program is
// $TARVIO_SEFAZ_SIM, else tools/sefaz-sim/sefaz-sim of the build tree the test runs from.
class SefazSimProcess {
public:
  SefazSimProcess(const TestCertificates &certificates, const SefazSimScenario &scenario = {});
  ~SefazSimProcess();
  SefazSimProcess(const SefazSimProcess &) = delete;
  SefazSimProcess &operator=(const SefazSimProcess &) = delete;

  bool started() const { return port_ > 0; }
  QString error() const { return error_; }

  // "https://127.0.0.1:<port>/ws/" + service, e.g. url("NFeAutorizacao4").
  QString url(const QString &service) const;
  int port() const { return port_; }

  // The requests answered so far, one line each: milliseconds since start, service, status.
  QStringList requests();

  static QString programPath();

private:
  QProcess process_;
  int port_ = 0;
  QString error_;
  QStringList requests_;
};

} // namespace tarvio::testing
