/*
 * Holds the details that only some products have. TProd carries one TveicProd and one TComb by
 * value, and keeps medicines and weapons in lists, so every item has the vehicle and fuel structs
 * even when it is neither. The types are plain data filled by TNFeR::lerProd, except for
 * CombDescricao, which works from the tpComb held at the moment of the call.
 */
#pragma once

#include "base/Collection.h"
#include "base/Currency.h"
#include "base/DateTime.h"
#include "nfe_engine/NFeEnums.h"

#include <QString>

namespace tarvio::nfe_engine {

// Product-specific groups of an item: vehicles, medicines, weapons and fuels.

struct TveicProd {
  TnfTipoOperacao tpOP = TnfTipoOperacao::toVendaConcessionaria;
  QString chassi;
  QString cCor;
  QString xCor;
  QString pot;
  QString Cilin;
  QString pesoL;
  QString pesoB;
  QString nSerie;
  // Text rather than a number because the codes have a leading zero, as in "03", which
  // CombDescricao needs to find the row.
  QString tpComb;
  QString nMotor;
  QString CMT;
  QString dist;
  int anoMod = 0;
  int anoFab = 0;
  QString tpPint;
  int tpVeic = 0;
  int espVeic = 0;
  QString VIN;
  TnfCondicaoVeiculo condVeic = TnfCondicaoVeiculo::cvAcabado;
  QString cMod;
  QString cCorDENATRAN;
  int lota = 0;
  int tpRest = 0;

  // Description of the fuel type code (DENATRAN table); empty for an unknown code.
  QString CombDescricao() const;
};

struct TmedCollectionItem {
  QString cProdANVISA;
  QString xMotivoIsencao;
  QString nLote;
  base::Currency qLote;
  // The reader leaves the date alone when its element is absent, so 0 stands for a date that was
  // not read.
  base::TDateTime dFab = 0;
  base::TDateTime dVal = 0;
  base::Currency vPMC;
};
using TmedCollection = base::Collection<TmedCollectionItem>;

struct TarmaCollectionItem {
  TnfTipoArma tpArma = TnfTipoArma::taUsoPermitido;
  QString nSerie;
  QString nCano;
  QString descr;
};
using TarmaCollection = base::Collection<TarmaCollectionItem>;

struct TCIDE {
  base::Currency qBCProd;
  base::Currency vAliqProd;
  base::Currency vCIDE;
};

struct TICMSComb {
  base::Currency vBCICMS;
  base::Currency vICMS;
  base::Currency vBCICMSST;
  base::Currency vICMSST;
};

struct TICMSInter {
  base::Currency vBCICMSSTDest;
  base::Currency vICMSSTDest;
};

struct TICMSCons {
  base::Currency vBCICMSSTCons;
  base::Currency vICMSSTCons;
  QString UFcons;
};

// Start and end readings of the meter of one fuel nozzle. The volume that passed is vEncFin less
// vEncIni: 1500 less 1450 is 50. Both readings are stored and the difference is not.
struct Tencerrante {
  int nBico = 0;
  int nBomba = 0;
  int nTanque = 0;
  base::Currency vEncIni;
  base::Currency vEncFin;
};

// A fuel with several origins takes one item for each origComb element, in document order.
struct TorigCombCollectionItem {
  TindImport indImport = TindImport::iiNacional;
  int cUFOrig = 0;
  base::Currency pOrig;
};
using TorigCombCollection = base::Collection<TorigCombCollectionItem>;

struct TComb {
  // Stays 0 when the item has no comb group.
  int cProdANP = 0;
  base::Currency pMixGN;
  QString descANP;
  base::Currency pGLP;
  base::Currency pGNn;
  base::Currency pGNi;
  base::Currency vPart;
  QString CODIF;
  base::Currency qTemp;
  QString UFcons;
  TCIDE CIDE;
  TICMSComb ICMS;
  TICMSInter ICMSInter;
  TICMSCons ICMSCons;
  Tencerrante encerrante;
  base::Currency pBio;
  TorigCombCollection origComb;
};

} // namespace tarvio::nfe_engine
