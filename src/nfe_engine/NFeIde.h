/*
 * Holds the identification part of an NF-e as plain values: the infNFe attributes, the ide group
 * and the earlier documents it refers to. TNFeR fills these structs in place and adds one NFref
 * item for each NFref element. An element that is absent from the XML leaves the default given
 * here, so a zero or an empty string can also mean that nothing was read.
 */
#pragma once

#include "base/Collection.h"
#include "base/DateTime.h"
#include "nfe_engine/NFeEnums.h"

#include <QString>

namespace tarvio::nfe_engine {

struct TInfNFe {
  QString ID; // "NFe" + the 44-digit access key once the writer has run
  double Versao = 0;
};

struct TRefNF {
  int cUF = 0;
  QString AAMM;
  QString CNPJ;
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
};

struct TRefNFP {
  int cUF = 0;
  QString AAMM;
  QString CNPJCPF;
  QString IE;
  QString modelo;
  int serie = 0;
  int nNF = 0;
};

struct TRefECF {
  TnfECFModRef modelo = TnfECFModRef::ECFModRefVazio;
  QString nECF;
  QString nCOO;
};

// The reader fills whichever reference form the NFref element carries. The other forms keep their
// defaults, so the contents are the only sign of which one was used.
struct TNFrefCollectionItem {
  QString refNFe;
  QString refNFeSig;
  QString refCTe;
  TRefNF RefNF;
  TRefNFP RefNFP;
  TRefECF RefECF;
};
using TNFrefCollection = base::Collection<TNFrefCollectionItem>;

struct TIde {
  int cUF = 0;
  int cNF = 0; // numeric code of the access key
  QString natOp;
  TnfIndicadorPagamento indPag = TnfIndicadorPagamento::ipVista;
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
  base::TDateTime dEmi = 0; // written as dhEmi
  base::TDateTime dSaiEnt = 0;
  // TNFeR::lerIde copies dSaiEnt here, so after reading both fields hold the full date and time.
  base::TDateTime hSaiEnt = 0;
  TnfTipoNFe tpNF = TnfTipoNFe::tnEntrada;
  TnfDestinoOperacao idDest = TnfDestinoOperacao::doInterna;
  int cMunFG = 0;
  TNFrefCollection NFref;
  TnfTipoImpressao tpImp = TnfTipoImpressao::tiSemGeracao;
  TnfTipoEmissao tpEmis = TnfTipoEmissao::teNormal;
  int cDV = 0; // check digit of the access key
  TnfTipoAmbiente tpAmb = TnfTipoAmbiente::taProducao;
  TnfFinalidadeNFe finNFe = TnfFinalidadeNFe::fnNormal;
  TnfConsumidorFinal indFinal = TnfConsumidorFinal::cfNao;
  TnfPresencaComprador indPres = TnfPresencaComprador::pcNao;
  TindIntermed indIntermed = TindIntermed::iiSemOperacao;
  TnfProcessoEmissao procEmi = TnfProcessoEmissao::peAplicativoContribuinte;
  QString verProc;
  base::TDateTime dhCont = 0;
  QString xJust;
};

} // namespace tarvio::nfe_engine
