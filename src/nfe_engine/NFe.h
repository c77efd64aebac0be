#pragma once

#include "nfe_engine/NFeAdicionais.h"
#include "nfe_engine/NFeCobrPag.h"
#include "nfe_engine/NFeDet.h"
#include "nfe_engine/NFeIde.h"
#include "nfe_engine/NFeParticipantes.h"
#include "nfe_engine/NFeProcNFe.h"
#include "nfe_engine/NFeSignature.h"
#include "nfe_engine/NFeTotal.h"
#include "nfe_engine/NFeTransp.h"

#include <QString>

namespace tarvio::nfe_engine {

// One NF-e (model 55, layout 4.00) in memory. It holds values only: it checks nothing and
// computes nothing. Every group is a member by value, so none is ever missing; copying the
// document copies every group and collection.
class TNFe {
public:
  TInfNFe infNFe;
  TIde Ide;
  TEmit Emit;
  TAvulsa Avulsa;
  TDest Dest;
  TRetirada Retirada;
  TEntrega Entrega;
  TautXMLCollection autXML;
  TDetCollection Det;
  TTotal Total;
  TTransp Transp;
  TCobr Cobr;
  TpagCollection pag;
  TinfIntermed infIntermed;
  TInfAdic InfAdic;
  TExporta exporta;
  TCompra compra;
  TCana cana;
  TinfNFeSupl infNFeSupl;
  TSignature signature;
  TProcNFe procNFe;
  TinfRespTec infRespTec;

  void Assign(const TNFe &source) { *this = source; }
  // Replaces the whole document with the one in the NF-e (or nfeProc) XML text. Throws
  // EDFeException naming the element when the text is not a readable NF-e; the document is
  // left unchanged then.
  void SetXMLString(const QString &xml);
};

} // namespace tarvio::nfe_engine
