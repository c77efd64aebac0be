#pragma once

namespace tarvio::nfe {

// What an answer of the authority means for the NF-e.
enum class DecisaoStatus {
  Autorizada,  // the NF-e exists at the authority (authorised or its use denied)
  NumeroUsado, // the number was already used: the next one is taken
  Rejeitada,   // the reason is recorded, the number stays free
  SemResposta, // no answer recorded: the fate of the NF-e is unknown
};

DecisaoStatus decidirStatus(int cStat);

} // namespace tarvio::nfe
