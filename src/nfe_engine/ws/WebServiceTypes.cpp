/*
 * Sorts the authorities' status codes by exact match; a code not listed gives false in each test.
 */
#include "nfe_engine/ws/WebServiceTypes.h"

namespace tarvio::nfe_engine {

bool CstatConfirmada(int cStat) { return cStat == 100 || cStat == 150; }

bool CstatProcessado(int cStat) { return cStat == 100 || cStat == 150; }

bool CstatCancelada(int cStat) {
  return cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155;
}

} // namespace tarvio::nfe_engine
