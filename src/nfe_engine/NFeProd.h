/*
 * Holds the prod group of one item: its codes, quantities and prices, the lists that may repeat
 * and the groups for special products. TNFeR::lerProd fills it in place. A list gets one New() for
 * each element found, so an empty list means there was none; veicProd and comb are held by value,
 * so their absence shows only as default contents.
 */
#pragma once

#include "base/Collection.h"
#include "base/Currency.h"
#include "base/DateTime.h"
#include "nfe_engine/NFeEnums.h"
#include "nfe_engine/NFeProdEspecifico.h"

#include <QString>

namespace tarvio::nfe_engine {

struct TNVECollectionItem {
  QString NVE;
};
using TNVECollection = base::Collection<TNVECollectionItem>;

struct TCredPresumidoCollectionItem {
  QString cCredPresumido;
  double pCredPresumido = 0;
  double vCredPresumido = 0;
};
using TCredPresumidoCollection = base::Collection<TCredPresumidoCollectionItem>;

struct TAdiCollectionItem {
  int nAdicao = 0;
  int nSeqAdi = 0;
  QString cFabricante;
  base::Currency vDescDI;
  QString nDraw;
};
using TAdiCollection = base::Collection<TAdiCollectionItem>;

struct TDICollectionItem {
  QString nDi;
  base::TDateTime dDi = 0;
  QString xLocDesemb;
  QString UFDesemb;
  base::TDateTime dDesemb = 0;
  TnfTipoViaTransp tpViaTransp = TnfTipoViaTransp::tvMaritima;
  base::Currency vAFRMM;
  TnfTipoIntermedio tpIntermedio = TnfTipoIntermedio::tiContaPropria;
  // Filled by lerDocumento, so it holds a CPF when the DI element carries that instead of a CNPJ.
  QString CNPJ;
  QString UFTerceiro;
  QString cExportador;
  TAdiCollection adi;
};
using TDICollection = base::Collection<TDICollectionItem>;

// Flattens two levels of the XML: detExport and the exportInd inside it are both read into this
// one item.
struct TdetExportCollectionItem {
  QString nDraw;
  QString nRE;
  QString chNFe;
  base::Currency qExport;
};
using TdetExportCollection = base::Collection<TdetExportCollectionItem>;

struct TRastroCollectionItem {
  QString nLote;
  base::Currency qLote;
  base::TDateTime dFab = 0;
  base::TDateTime dVal = 0;
  QString cAgreg;
};
using TRastroCollection = base::Collection<TRastroCollectionItem>;

struct TProd {
  QString cProd;
  // Comes from the nItem attribute of det, not from an element of prod, so lerDet sets it and
  // lerProd does not.
  int nItem = 0; // from 1
  QString cEAN;
  QString cBarra;
  QString xProd;
  QString NCM;
  TNVECollection NVE;
  QString EXTIPI;
  QString CFOP; // four digits, no punctuation
  QString uCom;
  base::Currency qCom;
  // A double, unlike the quantities and totals, because the layout allows up to ten decimals in a
  // unit price. Multiplying it by qCom is therefore not exact, and the reader takes vProd from its
  // own element instead of calculating it.
  double vUnCom = 0;
  base::Currency vProd;
  QString cEANTrib;
  QString cBarraTrib;
  QString uTrib;
  base::Currency qTrib;
  double vUnTrib = 0;
  base::Currency vFrete;
  base::Currency vSeg;
  base::Currency vDesc;
  base::Currency vOutro;
  TnfIndicadorTotal IndTot = TnfIndicadorTotal::itSomaTotalNFe;
  TDICollection DI;
  QString xPed;
  QString nItemPed;
  TdetExportCollection detExport;
  TRastroCollection rastro;
  TveicProd veicProd;
  TmedCollection med;
  TarmaCollection arma;
  TComb comb;
  QString nRECOPI;
  QString nFCI;
  QString CEST;
  TnfIndEscala indEscala = TnfIndEscala::ieNenhum;
  QString CNPJFab;
  QString cBenef;
  TCredPresumidoCollection CredPresumido;
};

} // namespace tarvio::nfe_engine
