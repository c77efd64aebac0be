#pragma once

#include "SimScenario.h"
#include "SoapMessage.h"

#include <string>

namespace sefazsim {

struct SimOptions {
  std::string host = "127.0.0.1";
  int port = 0; // 0: any free port, printed at start
  std::string certFile, keyFile, clientCaFile, schemasDir;
  std::string scenarioName = "100";
  Scenario scenario;
  std::string reason;       // replaces the scenario's xMotivo
  int pending = -1;         // receipt queries answered 105 first; -1: the scenario's default
  int delayMs = 15000;      // how long "atraso" holds each answer back
  std::string faultService; // the service the transport fault hits; empty: every service
  AnswerStyle answerStyle = AnswerStyle::Plain;
  bool wrongDigest = false; // protocols carry a digVal that is not the NF-e's
  std::string tlsVersion;   // "1.2" or "1.3" to allow only that version
  std::string keptLog;      // file getting a line per NF-e the authority keeps; empty: none
};

// Reads the command line; false with the reason when it is not usable.
bool parseOptions(int argc, char **argv, SimOptions &options, std::string &problem);

extern const char *const usage;

} // namespace sefazsim
