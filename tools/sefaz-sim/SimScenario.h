#pragma once

#include <atomic>
#include <string>

namespace sefazsim {

// What the authority decides about each NF-e of a batch.
struct ProtocolOutcome {
  int cStat = 100;
  std::string xMotivo;
  bool withProtocol = true; // authorised and denied NF-e get a protocol number; rejections none
};

// How requests to the faulty service are spoiled.
enum class TransportFault { None, Http500, Delay, Drop, Malformed };

struct Scenario {
  ProtocolOutcome outcome;
  TransportFault fault = TransportFault::None;
  int defaultPending = 0; // receipt queries answered 105 before the batch is processed
};

// Set by SIGUSR1: the transport fault and the pending receipts of the scenario end, so a test can
// let the program find the authority sound again without losing what it has authorised.
extern std::atomic<bool> faultsHealed;

// The scenario of a name ("100", "110", "204", "225", "301", "302", "539", "105", "500",
// "atraso", "queda", "malformada"); false for an unknown name.
bool scenarioByName(const std::string &name, Scenario &scenario);

} // namespace sefazsim
