/*
 * Plain value types for the last groups of a document, from the intermediary to the technical
 * contact. They check and compute nothing; TNFe holds them by value, and the field tables point at
 * their members to write and read them.
 */
#pragma once

#include "base/Collection.h"
#include "base/Currency.h"
#include "nfe_engine/NFeEnums.h"

#include <QString>

namespace tarvio::nfe_engine {

struct TinfIntermed {
  QString CNPJ;
  QString idCadIntTran;
};

// Free observations of the taxpayer and of the tax office (the same properties).
struct TobsContCollectionItem {
  QString xCampo;
  QString xTexto;
};
using TobsFiscoCollectionItem = TobsContCollectionItem;
using TobsContCollection = base::Collection<TobsContCollectionItem>;
using TobsFiscoCollection = base::Collection<TobsFiscoCollectionItem>;

// An act type of taNenhum means that no act is named, and tpAto is then not written.
struct TprocRefCollectionItem {
  QString nProc;
  TnfIndicadorProcesso indProc = TnfIndicadorProcesso::ipSEFAZ;
  TtpAto tpAto = TtpAto::taNenhum;
};
using TprocRefCollection = base::Collection<TprocRefCollectionItem>;

struct TInfAdic {
  QString infAdFisco;
  QString infCpl;
  TobsContCollection obsCont;
  TobsFiscoCollection obsFisco;
  TprocRefCollection procRef;
};

struct TExporta {
  QString UFembarq;
  QString xLocEmbarq;
  QString UFSaidaPais;
  QString xLocExporta;
  QString xLocDespacho;
};

struct TCompra {
  QString xNEmp;
  QString xPed;
  QString xCont;
};

// The day is written as an attribute, so the field table of this type covers qtde alone.
struct TForDiaCollectionItem {
  int dia = 0;
  base::Currency qtde;
};
using TForDiaCollection = base::Collection<TForDiaCollectionItem>;

struct TDeducCollectionItem {
  QString xDed;
  base::Currency vDed;
};
using TDeducCollection = base::Collection<TDeducCollectionItem>;

// The totals are independent of the collections: adding a fordia or deduc item leaves qTotMes and
// vTotDed as they were, so whoever fills the group sets them too.
struct TCana {
  QString safra;
  QString ref;
  TForDiaCollection fordia;
  double qTotMes = 0;
  double qTotAnt = 0;
  double qTotGer = 0;
  TDeducCollection deduc;
  base::Currency vFor;
  base::Currency vTotDed;
  base::Currency vLiqFor;
};

struct TinfRespTec {
  QString CNPJ;
  QString xContato;
  QString email;
  QString fone;
  int idCSRT = 0;
  QString hashCSRT;
};

// Consumer-invoice supplement; empty for model 55.
struct TinfNFeSupl {
  QString qrCode;
  QString urlChave;
};

} // namespace tarvio::nfe_engine
