/*
 * Holds the table of named scenarios and copies the row asked for into a Scenario. A row joins
 * what is decided about an NF-e with how the transport misbehaves and how many receipt queries
 * wait first, so a new scenario needs only a new row.
 */
#include "SimScenario.h"

namespace sefazsim {

std::atomic<bool> faultsHealed{false};

namespace {

struct ScenarioRow {
  const char *name;
  int cStat;
  const char *xMotivo;
  bool withProtocol;
  TransportFault fault;
  int defaultPending;
};

// The authorities' published status texts.
constexpr ScenarioRow scenarios[] = {
    {"100", 100, "Autorizado o uso da NF-e", true, TransportFault::None, 0},
    {"110", 110, "Uso Denegado", true, TransportFault::None, 0},
    {"204", 204, "Rejeição: Duplicidade de NF-e", false, TransportFault::None, 0},
    {"225", 225, "Rejeição: Falha no Schema XML da NFe", false, TransportFault::None, 0},
    {"301", 301, "Uso Denegado: Irregularidade fiscal do emitente", true, TransportFault::None, 0},
    {"302", 302, "Uso Denegado: Irregularidade fiscal do destinatário", true, TransportFault::None,
     0},
    {"539", 539, "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso", false,
     TransportFault::None, 0},
    {"105", 100, "Autorizado o uso da NF-e", true, TransportFault::None, 2},
    {"500", 100, "Autorizado o uso da NF-e", true, TransportFault::Http500, 0},
    {"atraso", 100, "Autorizado o uso da NF-e", true, TransportFault::Delay, 0},
    {"queda", 100, "Autorizado o uso da NF-e", true, TransportFault::Drop, 0},
    {"malformada", 100, "Autorizado o uso da NF-e", true, TransportFault::Malformed, 0},
};

} // namespace

// The name is not always the status: "105" gives cStat 100 after 2 pending answers, and "queda"
// gives 100 with a dropped transport. A match sets every field of the scenario, so nothing of an
// earlier one remains; an unknown name leaves it untouched.
bool scenarioByName(const std::string &name, Scenario &scenario) {
  for (const ScenarioRow &row : scenarios) {
    if (name != row.name)
      continue;
    scenario.outcome = {row.cStat, row.xMotivo, row.withProtocol};
    scenario.fault = row.fault;
    scenario.defaultPending = row.defaultPending;
    return true;
  }
  return false;
}

} // namespace sefazsim
