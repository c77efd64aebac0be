#pragma once

#include "base/Currency.h"
#include "nfe_engine/NFeEnums.h"

#include <QString>

namespace tarvio::nfe_engine {

// The ICMS of an item for every tax situation at once; the writer picks the sub-group from CST
// or CSOSN and writes only that sub-group's elements. p* are rates in percent, v* amounts, q*
// quantities.
struct TICMS {
  // own operation
  TnfOrigemMercadoria orig = TnfOrigemMercadoria::oeNacional;
  TnfCSTIcms CST = TnfCSTIcms::cst00;
  TnfCSOSNIcms CSOSN = TnfCSOSNIcms::csosnVazio;
  TnfDeterminacaoBaseIcms modBC = TnfDeterminacaoBaseIcms::dbiMargemValorAgregado;
  base::Currency pRedBC;
  base::Currency vBC;
  base::Currency pICMS;
  base::Currency vICMS;
  // tax substitution (ST), partition
  TnfDeterminacaoBaseIcmsST modBCST = TnfDeterminacaoBaseIcmsST::dbisPrecoTabelado;
  base::Currency pMVAST;
  base::Currency pRedBCST;
  base::Currency vBCST;
  base::Currency pICMSST;
  base::Currency vICMSST;
  QString UFST;
  base::Currency pBCOp;
  // ST withheld earlier
  base::Currency vBCSTRet;
  base::Currency vICMSSTRet;
  TnfMotivoDesoneracaoICMS motDesICMS = TnfMotivoDesoneracaoICMS::mdiTaxi;
  // credit under the simplified regime
  base::Currency pCredSN;
  base::Currency vCredICMSSN;
  // ST due to the destination state (repasse)
  base::Currency vBCSTDest;
  base::Currency vICMSSTDest;
  // relief, deferral
  base::Currency vICMSDeson;
  base::Currency vICMSOp;
  base::Currency pDif;
  base::Currency vICMSDif;
  // poverty fund (FCP)
  base::Currency vBCFCP;
  base::Currency pFCP;
  base::Currency vFCP;
  base::Currency vBCFCPST;
  base::Currency pFCPST;
  base::Currency vFCPST;
  base::Currency vBCFCPSTRet;
  base::Currency pFCPSTRet;
  base::Currency vFCPSTRet;
  base::Currency pST;
  // effective ICMS
  base::Currency pRedBCEfet;
  base::Currency vBCEfet;
  base::Currency pICMSEfet;
  base::Currency vICMSEfet;
  base::Currency vICMSSubstituto;
  // ST relief
  base::Currency vICMSSTDeson;
  TnfMotivoDesoneracaoICMS motDesICMSST = TnfMotivoDesoneracaoICMS::mdiTaxi;
  // FCP deferral
  base::Currency pFCPDif;
  base::Currency vFCPDif;
  base::Currency vFCPEfet;
  // single-phase fuel taxation
  base::Currency adRemICMS;
  base::Currency vICMSMono;
  base::Currency qBCMono;
  base::Currency adRemICMSReten;
  base::Currency vICMSMonoReten;
  base::Currency qBCMonoReten;
  base::Currency pRedAdRem;
  TmotRedAdRem motRedAdRem = TmotRedAdRem::motTranspColetivo;
  base::Currency vICMSMonoOp;
  base::Currency vICMSMonoDif;
  base::Currency adRemICMSRet;
  base::Currency vICMSMonoRet;
  base::Currency qBCMonoRet;
  TIndicadorEx indDeduzDeson = TIndicadorEx::tieNenhum;
  QString cBenefRBC;
};

} // namespace tarvio::nfe_engine
