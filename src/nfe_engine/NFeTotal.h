/*
 * Plain value holders for the totals of a document, grouped under TTotal by kind of tax. Nothing
 * here adds up or checks the amounts, so whoever fills them must keep them consistent with the
 * items.
 */
#pragma once

#include "base/Currency.h"
#include "base/DateTime.h"
#include "nfe_engine/NFeEnums.h"

namespace tarvio::nfe_engine {

struct TICMSTot {
  base::Currency vBC;
  base::Currency vICMS;
  base::Currency vICMSDeson;
  base::Currency vFCPUFDest;
  base::Currency vICMSUFDest;
  base::Currency vICMSUFRemet;
  base::Currency vFCP;
  base::Currency vBCST;
  base::Currency vST;
  base::Currency vFCPST;
  base::Currency vFCPSTRet;
  base::Currency vProd;
  base::Currency vFrete;
  base::Currency vSeg;
  base::Currency vDesc;
  base::Currency vII;
  base::Currency vIPI;
  base::Currency vIPIDevol;
  base::Currency vPIS;
  base::Currency vCOFINS;
  base::Currency vOutro;
  base::Currency vNF;
  base::Currency vTotTrib;
  base::Currency vICMSMono;
  base::Currency vICMSMonoReten;
  base::Currency vICMSMonoRet;
  base::Currency qBCMono;
  base::Currency qBCMonoReten;
  base::Currency qBCMonoRet;
};

// Repeats the names vBC, vPIS, vCOFINS and vOutro of TICMSTot, but as separate amounts: setting
// one leaves the other untouched.
struct TISSQNtot {
  base::Currency vServ;
  base::Currency vBC;
  base::Currency vISS;
  base::Currency vPIS;
  base::Currency vCOFINS;
  base::TDateTime dCompet = 0;
  base::Currency vDeducao;
  base::Currency vOutro;
  base::Currency vDescIncond;
  base::Currency vDescCond;
  base::Currency vISSRet;
  // Starts at a real enumerator, so the value alone can't show whether a regime was ever set.
  TnfRegTribISSQN cRegTrib = TnfRegTribISSQN::RTISSMicroempresaMunicipal;
};

struct TretTrib {
  base::Currency vRetPIS;
  base::Currency vRetCOFINS;
  base::Currency vRetCSLL;
  base::Currency vBCIRRF;
  base::Currency vIRRF;
  base::Currency vBCRetPrev;
  base::Currency vRetPrev;
};

struct TTotal {
  TICMSTot ICMSTot;
  TISSQNtot ISSQNtot;
  TretTrib retTrib;
};

} // namespace tarvio::nfe_engine
