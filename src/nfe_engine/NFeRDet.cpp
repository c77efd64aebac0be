#include "nfe_engine/NFeR.h"

#include "nfe_engine/NFeCamposICMS.h"
#include "nfe_engine/NFeRCampos.h"
#include "nfe_engine/XmlArvore.h"

namespace tarvio::nfe_engine {

using namespace leitura;
using base::Currency;

namespace {

constexpr std::pair<const char16_t *, Currency TICMSUFDest::*> kICMSUFDest[] = {
    {u"vBCUFDest", &TICMSUFDest::vBCUFDest},      {u"vBCFCPUFDest", &TICMSUFDest::vBCFCPUFDest},
    {u"pFCPUFDest", &TICMSUFDest::pFCPUFDest},    {u"pICMSUFDest", &TICMSUFDest::pICMSUFDest},
    {u"pICMSInter", &TICMSUFDest::pICMSInter},    {u"pICMSInterPart", &TICMSUFDest::pICMSInterPart},
    {u"vFCPUFDest", &TICMSUFDest::vFCPUFDest},    {u"vICMSUFDest", &TICMSUFDest::vICMSUFDest},
    {u"vICMSUFRemet", &TICMSUFDest::vICMSUFRemet}};

// The only element child of a group, such as the sub-group inside ICMS or PIS.
const TXmlNo *subgrupo(const TXmlNo &no) {
  return no.filhos.empty() ? nullptr : &no.filhos.front();
}

void lerIPI(const TXmlNo &no, TIPI &ipi) {
  ler(no, u"CNPJProd", ipi.CNPJProd);
  ler(no, u"cSelo", ipi.cSelo);
  ler(no, u"qSelo", ipi.qSelo);
  ler(no, u"cEnq", ipi.cEnq);
  const TXmlNo *trib = no.filho(u"IPITrib");
  if (trib == nullptr)
    trib = no.filho(u"IPINT");
  if (trib == nullptr)
    return;
  lerCodigo(*trib, u"CST", ipi.CST);
  ler(*trib, u"vBC", ipi.vBC);
  ler(*trib, u"pIPI", ipi.pIPI);
  ler(*trib, u"qUnid", ipi.qUnid);
  ler(*trib, u"vUnid", ipi.vUnid);
  ler(*trib, u"vIPI", ipi.vIPI);
}

template <typename T, typename CST>
void lerContribuicao(const TXmlNo &no, T &destino, CST T::*cst, Currency T::*aliquota,
                     Currency T::*valor, const char16_t *tagAliquota, const char16_t *tagValor) {
  const TXmlNo *sub = subgrupo(no);
  if (sub == nullptr)
    return;
  lerCodigo(*sub, u"CST", destino.*cst);
  ler(*sub, u"vBC", destino.vBC);
  ler(*sub, QStringView(tagAliquota), destino.*aliquota);
  ler(*sub, u"qBCProd", destino.qBCProd);
  ler(*sub, u"vAliqProd", destino.vAliqProd);
  ler(*sub, QStringView(tagValor), destino.*valor);
}

} // namespace

void TNFeR::lerDet(const TXmlNo &det) {
  TDetCollectionItem &item = NFe->Det.New();
  const QString nItem = det.atributo(u"nItem");
  bool ok = false;
  item.Prod.nItem = nItem.toInt(&ok);
  if (!ok)
    valorInvalido(u"det nItem", nItem);
  if (const TXmlNo *prod = det.filho(u"prod"))
    lerProd(*prod, item.Prod);
  if (const TXmlNo *imposto = det.filho(u"imposto"))
    lerImposto(*imposto, item.Imposto);
  if (const TXmlNo *devol = det.filho(u"impostoDevol")) {
    ler(*devol, u"pDevol", item.pDevol);
    if (const TXmlNo *ipi = devol->filho(u"IPI"))
      ler(*ipi, u"vIPIDevol", item.vIPIDevol);
  }
  ler(det, u"infAdProd", item.infAdProd);
  if (const TXmlNo *obs = det.filho(u"obsItem")) {
    if (const TXmlNo *cont = obs->filho(u"obsCont")) {
      item.obsCont.xCampo = cont->atributo(u"xCampo");
      ler(*cont, u"xTexto", item.obsCont.xTexto);
    }
    if (const TXmlNo *fisco = obs->filho(u"obsFisco")) {
      item.obsFisco.xCampo = fisco->atributo(u"xCampo");
      ler(*fisco, u"xTexto", item.obsFisco.xTexto);
    }
  }
}

void TNFeR::lerProd(const TXmlNo &no, TProd &p) {
  ler(no, u"cProd", p.cProd);
  ler(no, u"cEAN", p.cEAN);
  ler(no, u"cBarra", p.cBarra);
  ler(no, u"xProd", p.xProd);
  ler(no, u"NCM", p.NCM);
  for (const TXmlNo *nve : no.filhosChamados(u"NVE"))
    p.NVE.New().NVE = nve->texto;
  ler(no, u"CEST", p.CEST);
  lerCodigo(no, u"indEscala", p.indEscala);
  ler(no, u"CNPJFab", p.CNPJFab);
  ler(no, u"cBenef", p.cBenef);
  for (const TXmlNo *credNo : no.filhosChamados(u"gCred")) {
    TCredPresumidoCollectionItem &cred = p.CredPresumido.New();
    ler(*credNo, u"cCredPresumido", cred.cCredPresumido);
    ler(*credNo, u"pCredPresumido", cred.pCredPresumido);
    ler(*credNo, u"vCredPresumido", cred.vCredPresumido);
  }
  ler(no, u"EXTIPI", p.EXTIPI);
  ler(no, u"CFOP", p.CFOP);
  ler(no, u"uCom", p.uCom);
  ler(no, u"qCom", p.qCom);
  ler(no, u"vUnCom", p.vUnCom);
  ler(no, u"vProd", p.vProd);
  ler(no, u"cEANTrib", p.cEANTrib);
  ler(no, u"cBarraTrib", p.cBarraTrib);
  ler(no, u"uTrib", p.uTrib);
  ler(no, u"qTrib", p.qTrib);
  ler(no, u"vUnTrib", p.vUnTrib);
  ler(no, u"vFrete", p.vFrete);
  ler(no, u"vSeg", p.vSeg);
  ler(no, u"vDesc", p.vDesc);
  ler(no, u"vOutro", p.vOutro);
  lerCodigo(no, u"indTot", p.IndTot);
  for (const TXmlNo *diNo : no.filhosChamados(u"DI")) {
    TDICollectionItem &di = p.DI.New();
    ler(*diNo, u"nDI", di.nDi);
    lerData(*diNo, u"dDI", di.dDi);
    ler(*diNo, u"xLocDesemb", di.xLocDesemb);
    ler(*diNo, u"UFDesemb", di.UFDesemb);
    lerData(*diNo, u"dDesemb", di.dDesemb);
    lerCodigo(*diNo, u"tpViaTransp", di.tpViaTransp);
    ler(*diNo, u"vAFRMM", di.vAFRMM);
    lerCodigo(*diNo, u"tpIntermedio", di.tpIntermedio);
    lerDocumento(*diNo, di.CNPJ);
    ler(*diNo, u"UFTerceiro", di.UFTerceiro);
    ler(*diNo, u"cExportador", di.cExportador);
    for (const TXmlNo *adiNo : diNo->filhosChamados(u"adi")) {
      TAdiCollectionItem &adi = di.adi.New();
      ler(*adiNo, u"nAdicao", adi.nAdicao);
      ler(*adiNo, u"nSeqAdic", adi.nSeqAdi);
      ler(*adiNo, u"cFabricante", adi.cFabricante);
      ler(*adiNo, u"vDescDI", adi.vDescDI);
      ler(*adiNo, u"nDraw", adi.nDraw);
    }
  }
  for (const TXmlNo *expNo : no.filhosChamados(u"detExport")) {
    TdetExportCollectionItem &exp = p.detExport.New();
    ler(*expNo, u"nDraw", exp.nDraw);
    if (const TXmlNo *ind = expNo->filho(u"exportInd")) {
      ler(*ind, u"nRE", exp.nRE);
      ler(*ind, u"chNFe", exp.chNFe);
      ler(*ind, u"qExport", exp.qExport);
    }
  }
  ler(no, u"xPed", p.xPed);
  ler(no, u"nItemPed", p.nItemPed);
  ler(no, u"nFCI", p.nFCI);
  for (const TXmlNo *rNo : no.filhosChamados(u"rastro")) {
    TRastroCollectionItem &r = p.rastro.New();
    ler(*rNo, u"nLote", r.nLote);
    ler(*rNo, u"qLote", r.qLote);
    lerData(*rNo, u"dFab", r.dFab);
    lerData(*rNo, u"dVal", r.dVal);
    ler(*rNo, u"cAgreg", r.cAgreg);
  }
  if (const TXmlNo *v = no.filho(u"veicProd")) {
    TveicProd &veic = p.veicProd;
    lerCodigo(*v, u"tpOp", veic.tpOP);
    ler(*v, u"chassi", veic.chassi);
    ler(*v, u"cCor", veic.cCor);
    ler(*v, u"xCor", veic.xCor);
    ler(*v, u"pot", veic.pot);
    ler(*v, u"cilin", veic.Cilin);
    ler(*v, u"pesoL", veic.pesoL);
    ler(*v, u"pesoB", veic.pesoB);
    ler(*v, u"nSerie", veic.nSerie);
    ler(*v, u"tpComb", veic.tpComb);
    ler(*v, u"nMotor", veic.nMotor);
    ler(*v, u"CMT", veic.CMT);
    ler(*v, u"dist", veic.dist);
    ler(*v, u"anoMod", veic.anoMod);
    ler(*v, u"anoFab", veic.anoFab);
    ler(*v, u"tpPint", veic.tpPint);
    ler(*v, u"tpVeic", veic.tpVeic);
    ler(*v, u"espVeic", veic.espVeic);
    ler(*v, u"VIN", veic.VIN);
    lerCodigo(*v, u"condVeic", veic.condVeic);
    ler(*v, u"cMod", veic.cMod);
    ler(*v, u"cCorDENATRAN", veic.cCorDENATRAN);
    ler(*v, u"lota", veic.lota);
    ler(*v, u"tpRest", veic.tpRest);
  }
  for (const TXmlNo *mNo : no.filhosChamados(u"med")) {
    TmedCollectionItem &m = p.med.New();
    ler(*mNo, u"cProdANVISA", m.cProdANVISA);
    ler(*mNo, u"xMotivoIsencao", m.xMotivoIsencao);
    ler(*mNo, u"vPMC", m.vPMC);
  }
  for (const TXmlNo *aNo : no.filhosChamados(u"arma")) {
    TarmaCollectionItem &a = p.arma.New();
    lerCodigo(*aNo, u"tpArma", a.tpArma);
    ler(*aNo, u"nSerie", a.nSerie);
    ler(*aNo, u"nCano", a.nCano);
    ler(*aNo, u"descr", a.descr);
  }
  if (const TXmlNo *c = no.filho(u"comb")) {
    TComb &comb = p.comb;
    ler(*c, u"cProdANP", comb.cProdANP);
    ler(*c, u"descANP", comb.descANP);
    ler(*c, u"pGLP", comb.pGLP);
    ler(*c, u"pGNn", comb.pGNn);
    ler(*c, u"pGNi", comb.pGNi);
    ler(*c, u"vPart", comb.vPart);
    ler(*c, u"CODIF", comb.CODIF);
    ler(*c, u"qTemp", comb.qTemp);
    ler(*c, u"UFCons", comb.UFcons);
    if (const TXmlNo *cide = c->filho(u"CIDE")) {
      ler(*cide, u"qBCProd", comb.CIDE.qBCProd);
      ler(*cide, u"vAliqProd", comb.CIDE.vAliqProd);
      ler(*cide, u"vCIDE", comb.CIDE.vCIDE);
    }
    if (const TXmlNo *enc = c->filho(u"encerrante")) {
      ler(*enc, u"nBico", comb.encerrante.nBico);
      ler(*enc, u"nBomba", comb.encerrante.nBomba);
      ler(*enc, u"nTanque", comb.encerrante.nTanque);
      ler(*enc, u"vEncIni", comb.encerrante.vEncIni);
      ler(*enc, u"vEncFin", comb.encerrante.vEncFin);
    }
    ler(*c, u"pBio", comb.pBio);
    for (const TXmlNo *oNo : c->filhosChamados(u"origComb")) {
      TorigCombCollectionItem &o = comb.origComb.New();
      lerCodigo(*oNo, u"indImport", o.indImport);
      ler(*oNo, u"cUFOrig", o.cUFOrig);
      ler(*oNo, u"pOrig", o.pOrig);
    }
  }
  ler(no, u"nRECOPI", p.nRECOPI);
}

void TNFeR::lerImposto(const TXmlNo &no, TImposto &imp) {
  ler(no, u"vTotTrib", imp.vTotTrib);
  if (const TXmlNo *icms = no.filho(u"ICMS"))
    lerICMS(*icms, imp.ICMS);
  if (const TXmlNo *ipi = no.filho(u"IPI"))
    lerIPI(*ipi, imp.IPI);
  if (const TXmlNo *ii = no.filho(u"II")) {
    ler(*ii, u"vBC", imp.II.vBc);
    ler(*ii, u"vDespAdu", imp.II.vDespAdu);
    ler(*ii, u"vII", imp.II.vII);
    ler(*ii, u"vIOF", imp.II.vIOF);
  }
  if (const TXmlNo *pis = no.filho(u"PIS"))
    lerContribuicao(*pis, imp.PIS, &TPIS::CST, &TPIS::pPIS, &TPIS::vPIS, u"pPIS", u"vPIS");
  for (const TXmlNo *st : no.filhosChamados(u"PISST")) {
    ler(*st, u"vBC", imp.PISST.vBc);
    ler(*st, u"pPIS", imp.PISST.pPis);
    ler(*st, u"qBCProd", imp.PISST.qBCProd);
    ler(*st, u"vAliqProd", imp.PISST.vAliqProd);
    ler(*st, u"vPIS", imp.PISST.vPIS);
    lerCodigo(*st, u"indSomaPISST", imp.PISST.indSomaPISST);
  }
  if (const TXmlNo *cofins = no.filho(u"COFINS"))
    lerContribuicao(*cofins, imp.COFINS, &TCOFINS::CST, &TCOFINS::pCOFINS, &TCOFINS::vCOFINS,
                    u"pCOFINS", u"vCOFINS");
  for (const TXmlNo *st : no.filhosChamados(u"COFINSST")) {
    ler(*st, u"vBC", imp.COFINSST.vBC);
    ler(*st, u"pCOFINS", imp.COFINSST.pCOFINS);
    ler(*st, u"qBCProd", imp.COFINSST.qBCProd);
    ler(*st, u"vAliqProd", imp.COFINSST.vAliqProd);
    ler(*st, u"vCOFINS", imp.COFINSST.vCOFINS);
    lerCodigo(*st, u"indSomaCOFINSST", imp.COFINSST.indSomaCOFINSST);
  }
  if (const TXmlNo *uf = no.filho(u"ICMSUFDest"))
    lerTabela(*uf, imp.ICMSUFDest, kICMSUFDest);
  if (const TXmlNo *iss = no.filho(u"ISSQN")) {
    TISSQN &s = imp.ISSQN;
    ler(*iss, u"vBC", s.vBC);
    ler(*iss, u"vAliq", s.vAliq);
    ler(*iss, u"vISSQN", s.vISSQN);
    ler(*iss, u"cMunFG", s.cMunFG);
    ler(*iss, u"cListServ", s.cListServ);
    ler(*iss, u"vDeducao", s.vDeducao);
    ler(*iss, u"vOutro", s.vOutro);
    ler(*iss, u"vDescIncond", s.vDescIncond);
    ler(*iss, u"vDescCond", s.vDescCond);
    ler(*iss, u"vISSRet", s.vISSRet);
    lerCodigo(*iss, u"indISS", s.indISS);
    ler(*iss, u"cServico", s.cServico);
    ler(*iss, u"cMun", s.cMun);
    ler(*iss, u"cPais", s.cPais);
    ler(*iss, u"nProcesso", s.nProcesso);
    lerCodigo(*iss, u"indIncentivo", s.indIncentivo);
  }
}

void TNFeR::lerICMS(const TXmlNo &no, TICMS &i) {
  const TXmlNo *sub = subgrupo(no);
  if (sub == nullptr)
    return;
  const QString nome = sub->nome;
  i.orig = TnfOrigemMercadoria::oeVazio;
  lerCampos(*sub, i, campos::kOrigemCST);
  lerCampos(*sub, i, campos::kOrigemCSOSN);
  // Partition and repass share their codes with plain situations; the sub-group tells them apart.
  if (nome == QLatin1String("ICMSPart"))
    i.CST = i.CST == TnfCSTIcms::cst90 ? TnfCSTIcms::cstPart90 : TnfCSTIcms::cstPart10;
  else if (nome == QLatin1String("ICMSST"))
    i.CST = i.CST == TnfCSTIcms::cst60 ? TnfCSTIcms::cstRep60 : TnfCSTIcms::cstRep41;
  if (nome == QLatin1String("ICMS51") && !sub->tem(u"modBC"))
    i.modBC = TnfDeterminacaoBaseIcms::dbiNenhum;
  // Every run of the situation's row: the inverse of the writer, whichever runs were written.
  auto lerPartes = [&](const campos::TPartesICMS &partes) {
    for (const campos::TParteICMS &parte : partes)
      lerCampos(*sub, i, parte.campos);
  };
  if (!sub->tem(u"CST")) {
    for (const campos::TSituacaoCSOSN &s : campos::kSituacoesCSOSN)
      if (s.csosn == i.CSOSN)
        lerPartes(s.partes);
    return;
  }
  for (const campos::TSituacaoCST &s : campos::kSituacoesCST)
    if (s.cst == i.CST)
      lerPartes(s.partes);
}

} // namespace tarvio::nfe_engine
