#pragma once

#include "SimScenario.h"
#include "SoapMessage.h"

#include <string>
#include <vector>

namespace sefazsim {

struct SimOptions {
  std::string host = "127.0.0.1";
  int port = 0; // 0: any free port, printed at start
  std::string certFile, keyFile, clientCaFile, schemasDir;
  std::string scenarioName = "100";
  Scenario scenario; // of the first name: its transport fault and pending receipts hold throughout
  // What the authority decides for each batch in turn, one per name of a list such as "539,100";
  // the last one stays.
  std::vector<ProtocolOutcome> outcomes;
  std::string reason;       // replaces the scenario's xMotivo
  int pending = -1;         // receipt queries answered 105 first; -1: the scenario's default
  int delayMs = 15000;      // how long "atraso" holds each answer back
  std::string faultService; // the service the transport fault hits; empty: every service
  AnswerStyle answerStyle = AnswerStyle::Plain;
  bool wrongDigest = false; // protocols carry a digVal that is not the NF-e's
  std::string tlsVersion;   // "1.2" or "1.3" to allow only that version
  std::string protocolLog;  // when set, one line "<key> <cStat> <nProt>" per protocol issued
};

// Reads the command line; false with the reason when it is not usable.
bool parseOptions(int argc, char **argv, SimOptions &options, std::string &problem);

extern const char *const usage;

} // namespace sefazsim
