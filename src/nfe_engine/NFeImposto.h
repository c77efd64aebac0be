/*
 * Holds the taxes of one item, one struct for each tax group, gathered by value in TImposto.
 * TNFeR::lerImposto hands each group found in the XML to its struct. No flag records whether a
 * group was present: a missing PIS group, for example, looks like a TPIS with CST pis01 and
 * untouched amounts.
 */
#pragma once

#include "base/Currency.h"
#include "nfe_engine/NFeEnums.h"
#include "nfe_engine/NFeICMS.h"

#include <QString>

namespace tarvio::nfe_engine {

struct TIPI {
  QString clEnq;
  QString CNPJProd;
  QString cSelo;
  int qSelo = 0;
  QString cEnq; // legal framework code, three digits
  // Read from IPITrib or, failing that, from IPINT. With neither element in the XML it stays at
  // ipi00.
  TnfCstIpi CST = TnfCstIpi::ipi00;
  base::Currency vBC;
  base::Currency qUnid;
  base::Currency vUnid;
  base::Currency pIPI;
  base::Currency vIPI;
};

struct TII {
  base::Currency vBc;
  base::Currency vDespAdu;
  base::Currency vII;
  base::Currency vIOF;
};

// Both forms of the rate sit side by side: base and percentage in vBC and pPIS, or quantity and
// amount per unit in qBCProd and vAliqProd. The reader looks for all of them in the one sub-group,
// and those not written keep their defaults.
struct TPIS {
  TnfCstPis CST = TnfCstPis::pis01;
  base::Currency vBC;
  base::Currency pPIS;
  base::Currency vPIS;
  base::Currency qBCProd;
  base::Currency vAliqProd;
};

struct TPISST {
  base::Currency vBc;
  base::Currency pPis;
  base::Currency qBCProd;
  base::Currency vAliqProd;
  base::Currency vPIS;
  // An absent element leaves ispNenhum in place, so the value does not default to either answer.
  TIndSomaPISST indSomaPISST = TIndSomaPISST::ispNenhum;
};

struct TCOFINS {
  TnfCstCofins CST = TnfCstCofins::cof01;
  base::Currency vBC;
  base::Currency pCOFINS;
  base::Currency vCOFINS;
  base::Currency vBCProd;
  base::Currency vAliqProd;
  base::Currency qBCProd;
};

struct TCOFINSST {
  base::Currency vBC;
  base::Currency pCOFINS;
  base::Currency qBCProd;
  base::Currency vAliqProd;
  base::Currency vCOFINS;
  TIndSomaCOFINSST indSomaCOFINSST = TIndSomaCOFINSST::iscNenhum;
};

struct TISSQN {
  base::Currency vBC;
  base::Currency vAliq;
  base::Currency vISSQN;
  int cMunFG = 0;
  QString cListServ;
  TnfISSQNcSitTrib cSitTrib = TnfISSQNcSitTrib::ISSQNcSitTribVazio;
  base::Currency vDeducao;
  base::Currency vOutro;
  base::Currency vDescIncond;
  base::Currency vDescCond;
  TnfindISSRet indISSRet = TnfindISSRet::iirSim;
  base::Currency vISSRet;
  TnfindISS indISS = TnfindISS::iiExigivel;
  QString cServico;
  int cMun = 0;
  int cPais = 0;
  QString nProcesso;
  TnfindIncentivo indIncentivo = TnfindIncentivo::iiSim;
};

struct TICMSUFDest {
  base::Currency vBCUFDest;
  base::Currency vBCFCPUFDest;
  base::Currency pFCPUFDest;
  base::Currency pICMSUFDest;
  base::Currency pICMSInter;
  base::Currency pICMSInterPart;
  base::Currency vFCPUFDest;
  base::Currency vICMSUFDest;
  base::Currency vICMSUFRemet;
};

struct TImposto {
  base::Currency vTotTrib; // approximate total of taxes of the item
  TICMS ICMS;
  TIPI IPI;
  TII II;
  TPIS PIS;
  TPISST PISST;
  TCOFINS COFINS;
  TCOFINSST COFINSST;
  TISSQN ISSQN;
  TICMSUFDest ICMSUFDest;
};

} // namespace tarvio::nfe_engine
