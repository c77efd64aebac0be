#pragma once

#include "nfe_engine/NFe.h"

#include <QString>

namespace tarvio::nfe_engine {

struct TXmlNo;

// Reads the XML of an NF-e (alone or inside nfeProc) back into a document: the inverse of TNFeW.
// Malformed input never crashes it: it throws EDFeException naming the element at fault.
class TNFeR {
public:
  explicit TNFeR(TNFe &nfe) : NFe(&nfe) {}

  TNFe *NFe;

  void LerXml(const QString &xml);

private:
  void lerInfNFe(const TXmlNo &inf);
  void lerIde(const TXmlNo &ide);
  void lerEmit(const TXmlNo &emit);
  void lerAvulsa(const TXmlNo &avulsa);
  void lerDest(const TXmlNo &dest);
  void lerDet(const TXmlNo &det);
  void lerProd(const TXmlNo &prod, TProd &p);
  void lerImposto(const TXmlNo &imposto, TImposto &imp);
  void lerICMS(const TXmlNo &icms, TICMS &i);
  void lerTotal(const TXmlNo &total);
  void lerTransp(const TXmlNo &transp);
  void lerCobr(const TXmlNo &cobr);
  void lerPag(const TXmlNo &pag);
  void lerInfAdic(const TXmlNo &infAdic);
  void lerCana(const TXmlNo &cana);
  void lerSignature(const TXmlNo &signature);
  void lerProtNFe(const TXmlNo &prot);
};

} // namespace tarvio::nfe_engine
