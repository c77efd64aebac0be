#include "nfe/StatusNFe.h"

#include <algorithm>
#include <iterator>

namespace tarvio::nfe {

namespace {

struct StatusConhecido {
  int cStat;
  DecisaoStatus decisao;
};

// 110, 301 and 302 deny the use of an NF-e that the authority keeps: its number is consumed as
// for an authorised one.
constexpr StatusConhecido kStatus[] = {
    {100, DecisaoStatus::Autorizada},  {110, DecisaoStatus::Autorizada},
    {301, DecisaoStatus::Autorizada},  {302, DecisaoStatus::Autorizada},
    {204, DecisaoStatus::NumeroUsado}, {539, DecisaoStatus::NumeroUsado},
};

} // namespace

DecisaoStatus decidirStatus(int cStat) {
  if (cStat < 1)
    return DecisaoStatus::SemResposta;
  const auto s = std::find_if(std::begin(kStatus), std::end(kStatus),
                              [cStat](const StatusConhecido &k) { return k.cStat == cStat; });
  return s == std::end(kStatus) ? DecisaoStatus::Rejeitada : s->decisao;
}

} // namespace tarvio::nfe
