/*
 * Plain value holders for the transport data of a document, with TTransp as the root. One vehicle
 * is held directly, while trailers and volumes are collections that may stay empty.
 */
#pragma once

#include "base/Collection.h"
#include "base/Currency.h"
#include "nfe_engine/NFeEnums.h"

#include <QString>

namespace tarvio::nfe_engine {

struct TTransporta {
  QString CNPJCPF;
  QString xNome;
  QString IE;
  QString xEnder;
  QString xMun;
  QString UF;
};

struct TretTransp {
  base::Currency vServ;
  base::Currency vBCRet;
  base::Currency pICMSRet;
  base::Currency vICMSRet;
  QString CFOP;
  int cMunFG = 0;
};

// Vehicle and trailers (the same properties).
struct TveicTransp {
  QString placa;
  QString UF;
  QString RNTC;
};
using TreboqueCollectionItem = TveicTransp;
using TreboqueCollection = base::Collection<TreboqueCollectionItem>;

struct TLacresCollectionItem {
  QString nLacre;
};
using TLacresCollection = base::Collection<TLacresCollectionItem>;

// Seals are nested per volume, not listed once for the whole transport, so a seal has to be added
// to its own volume.
struct TVolCollectionItem {
  int qVol = 0;
  QString esp;
  QString marca;
  QString nVol;
  base::Currency pesoL;
  base::Currency pesoB;
  TLacresCollection Lacres;
};
using TVolCollection = base::Collection<TVolCollectionItem>;

struct TTransp {
  // An untouched TTransp already states a freight mode; set it explicitly when another applies.
  TnfModalidadeFrete modFrete = TnfModalidadeFrete::mfContaEmitente;
  TTransporta Transporta;
  TretTransp retTransp;
  TveicTransp veicTransp;
  TVolCollection Vol;
  TreboqueCollection Reboque;
  QString vagao;
  QString balsa;
};

} // namespace tarvio::nfe_engine
