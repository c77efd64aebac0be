#include "nfe_engine/NFeR.h"

#include "base/Exception.h"
#include "nfe_engine/NFeCamposIde.h"
#include "nfe_engine/NFeCamposParticipantes.h"
#include "nfe_engine/NFeCamposTotal.h"
#include "nfe_engine/NFeRCampos.h"
#include "nfe_engine/XmlArvore.h"

namespace tarvio::nfe_engine {

using namespace leitura;

namespace {

[[noreturn]] void grupoAusente(const char *grupo) {
  throw base::EDFeException(
      QStringLiteral("Grupo <%1> não encontrado no XML").arg(QLatin1String(grupo)));
}

void lerLocal(const TXmlNo &no, TLocal &l) {
  lerDocumento(no, l.CNPJCPF);
  lerCampos(no, l, campos::kLocal);
  ler(no, u"IE", l.IE);
}

void lerVeiculo(const TXmlNo &no, TveicTransp &v) {
  ler(no, u"placa", v.placa);
  ler(no, u"UF", v.UF);
  ler(no, u"RNTC", v.RNTC);
}

} // namespace

void TNFeR::LerXml(const QString &xml) {
  const TXmlNo raiz = LerArvoreXml(xml);
  const TXmlNo *nfe = &raiz;
  if (raiz.nome == QLatin1String("nfeProc")) {
    nfe = raiz.filho(u"NFe");
    if (const TXmlNo *prot = raiz.filho(u"protNFe"))
      lerProtNFe(*prot);
  }
  if (nfe == nullptr || nfe->nome != QLatin1String("NFe"))
    grupoAusente("NFe");
  const TXmlNo *inf = nfe->filho(u"infNFe");
  if (inf == nullptr)
    grupoAusente("infNFe");
  lerInfNFe(*inf);
  if (const TXmlNo *supl = nfe->filho(u"infNFeSupl")) {
    ler(*supl, u"qrCode", NFe->infNFeSupl.qrCode);
    ler(*supl, u"urlChave", NFe->infNFeSupl.urlChave);
  }
  if (const TXmlNo *assinatura = nfe->filho(u"Signature"))
    lerSignature(*assinatura);
}

void TNFeR::lerInfNFe(const TXmlNo &inf) {
  NFe->infNFe.ID = inf.atributo(u"Id");
  const QString versao = inf.atributo(u"versao");
  bool ok = false;
  NFe->infNFe.Versao = versao.toDouble(&ok);
  if (!ok)
    valorInvalido(u"infNFe versao", versao);
  const TXmlNo *ide = inf.filho(u"ide");
  if (ide == nullptr)
    grupoAusente("ide");
  lerIde(*ide);
  const TXmlNo *emitente = inf.filho(u"emit");
  if (emitente == nullptr)
    grupoAusente("emit");
  lerEmit(*emitente);
  if (const TXmlNo *avulsa = inf.filho(u"avulsa"))
    lerAvulsa(*avulsa);
  if (const TXmlNo *dest = inf.filho(u"dest"))
    lerDest(*dest);
  if (const TXmlNo *retirada = inf.filho(u"retirada"))
    lerLocal(*retirada, NFe->Retirada);
  if (const TXmlNo *entrega = inf.filho(u"entrega"))
    lerLocal(*entrega, NFe->Entrega);
  for (const TXmlNo *aut : inf.filhosChamados(u"autXML"))
    lerDocumento(*aut, NFe->autXML.New().CNPJCPF);
  for (const TXmlNo *det : inf.filhosChamados(u"det"))
    lerDet(*det);
  if (const TXmlNo *total = inf.filho(u"total"))
    lerTotal(*total);
  if (const TXmlNo *transp = inf.filho(u"transp"))
    lerTransp(*transp);
  if (const TXmlNo *cobr = inf.filho(u"cobr"))
    lerCobr(*cobr);
  if (const TXmlNo *pag = inf.filho(u"pag"))
    lerPag(*pag);
  if (const TXmlNo *intermed = inf.filho(u"infIntermed")) {
    ler(*intermed, u"CNPJ", NFe->infIntermed.CNPJ);
    ler(*intermed, u"idCadIntTran", NFe->infIntermed.idCadIntTran);
  }
  if (const TXmlNo *adic = inf.filho(u"infAdic"))
    lerInfAdic(*adic);
  if (const TXmlNo *exporta = inf.filho(u"exporta")) {
    ler(*exporta, u"UFSaidaPais", NFe->exporta.UFSaidaPais);
    ler(*exporta, u"xLocExporta", NFe->exporta.xLocExporta);
    ler(*exporta, u"xLocDespacho", NFe->exporta.xLocDespacho);
  }
  if (const TXmlNo *compra = inf.filho(u"compra")) {
    ler(*compra, u"xNEmp", NFe->compra.xNEmp);
    ler(*compra, u"xPed", NFe->compra.xPed);
    ler(*compra, u"xCont", NFe->compra.xCont);
  }
  if (const TXmlNo *cana = inf.filho(u"cana"))
    lerCana(*cana);
  if (const TXmlNo *resp = inf.filho(u"infRespTec")) {
    TinfRespTec &r = NFe->infRespTec;
    ler(*resp, u"CNPJ", r.CNPJ);
    ler(*resp, u"xContato", r.xContato);
    ler(*resp, u"email", r.email);
    ler(*resp, u"fone", r.fone);
    ler(*resp, u"idCSRT", r.idCSRT);
    ler(*resp, u"hashCSRT", r.hashCSRT);
  }
}

void TNFeR::lerIde(const TXmlNo &no) {
  TIde &ide = NFe->Ide;
  lerCampos(no, ide, campos::kIdeEmissao);
  lerCampos(no, ide, campos::kIdeSaida);
  ide.hSaiEnt = ide.dSaiEnt;
  lerCampos(no, ide, campos::kIdeOperacao);
  lerCampos(no, ide, campos::kIdeContingencia);
  for (const TXmlNo *refNo : no.filhosChamados(u"NFref")) {
    TNFrefCollectionItem &ref = ide.NFref.New();
    ler(*refNo, u"refNFe", ref.refNFe);
    ler(*refNo, u"refNFeSig", ref.refNFeSig);
    ler(*refNo, u"refCTe", ref.refCTe);
    if (const TXmlNo *nf = refNo->filho(u"refNF")) {
      ler(*nf, u"cUF", ref.RefNF.cUF);
      ler(*nf, u"AAMM", ref.RefNF.AAMM);
      ler(*nf, u"CNPJ", ref.RefNF.CNPJ);
      ler(*nf, u"mod", ref.RefNF.modelo);
      ler(*nf, u"serie", ref.RefNF.serie);
      ler(*nf, u"nNF", ref.RefNF.nNF);
    }
    if (const TXmlNo *nfp = refNo->filho(u"refNFP")) {
      ler(*nfp, u"cUF", ref.RefNFP.cUF);
      ler(*nfp, u"AAMM", ref.RefNFP.AAMM);
      lerDocumento(*nfp, ref.RefNFP.CNPJCPF);
      ler(*nfp, u"IE", ref.RefNFP.IE);
      ler(*nfp, u"mod", ref.RefNFP.modelo);
      ler(*nfp, u"serie", ref.RefNFP.serie);
      ler(*nfp, u"nNF", ref.RefNFP.nNF);
    }
    if (const TXmlNo *ecf = refNo->filho(u"refECF")) {
      lerCodigo(*ecf, u"mod", ref.RefECF.modelo);
      ler(*ecf, u"nECF", ref.RefECF.nECF);
      ler(*ecf, u"nCOO", ref.RefECF.nCOO);
    }
  }
}

void TNFeR::lerEmit(const TXmlNo &no) {
  TEmit &e = NFe->Emit;
  lerDocumento(no, e.CNPJCPF);
  lerCampos(no, e, campos::kEmitNome);
  if (const TXmlNo *ender = no.filho(u"enderEmit"))
    lerCampos(*ender, e.EnderEmit, campos::kEnderEmit);
  ler(no, u"IE", e.IE);
  lerCampos(no, e, campos::kEmitInscricoes);
  lerCampos(no, e, campos::kEmitCNAE);
  lerCampos(no, e, campos::kEmitRegime);
}

void TNFeR::lerAvulsa(const TXmlNo &no) { lerCampos(no, NFe->Avulsa, campos::kAvulsa); }

void TNFeR::lerDest(const TXmlNo &no) {
  TDest &d = NFe->Dest;
  lerDocumento(no, d.CNPJCPF);
  lerCampos(no, d, campos::kDestEstrangeiro);
  ler(no, u"xNome", d.xNome);
  if (const TXmlNo *ender = no.filho(u"enderDest"))
    lerCampos(*ender, d.EnderDest, campos::kEnderDest);
  lerCampos(no, d, campos::kDestIndicadorIE);
  ler(no, u"IE", d.IE);
  lerCampos(no, d, campos::kDestSuframa);
  lerCampos(no, d, campos::kDestContato);
}

void TNFeR::lerTotal(const TXmlNo &no) {
  TTotal &t = NFe->Total;
  if (const TXmlNo *icms = no.filho(u"ICMSTot"))
    lerCampos(*icms, t.ICMSTot, campos::kICMSTot);
  if (const TXmlNo *iss = no.filho(u"ISSQNtot")) {
    lerCampos(*iss, t.ISSQNtot, campos::kISSQNtot);
    t.ISSQNtot.cRegTrib = TnfRegTribISSQN::RTISSNenhum;
    lerCodigo(*iss, u"cRegTrib", t.ISSQNtot.cRegTrib);
  }
  if (const TXmlNo *ret = no.filho(u"retTrib"))
    lerCampos(*ret, t.retTrib, campos::kRetTrib);
}

void TNFeR::lerTransp(const TXmlNo &no) {
  TTransp &t = NFe->Transp;
  lerCodigo(no, u"modFrete", t.modFrete);
  if (const TXmlNo *tr = no.filho(u"transporta")) {
    lerDocumento(*tr, t.Transporta.CNPJCPF);
    ler(*tr, u"xNome", t.Transporta.xNome);
    ler(*tr, u"IE", t.Transporta.IE);
    ler(*tr, u"xEnder", t.Transporta.xEnder);
    ler(*tr, u"xMun", t.Transporta.xMun);
    ler(*tr, u"UF", t.Transporta.UF);
  }
  if (const TXmlNo *ret = no.filho(u"retTransp")) {
    ler(*ret, u"vServ", t.retTransp.vServ);
    ler(*ret, u"vBCRet", t.retTransp.vBCRet);
    ler(*ret, u"pICMSRet", t.retTransp.pICMSRet);
    ler(*ret, u"vICMSRet", t.retTransp.vICMSRet);
    ler(*ret, u"CFOP", t.retTransp.CFOP);
    ler(*ret, u"cMunFG", t.retTransp.cMunFG);
  }
  if (const TXmlNo *veic = no.filho(u"veicTransp"))
    lerVeiculo(*veic, t.veicTransp);
  for (const TXmlNo *reboque : no.filhosChamados(u"reboque"))
    lerVeiculo(*reboque, t.Reboque.New());
  ler(no, u"vagao", t.vagao);
  ler(no, u"balsa", t.balsa);
  for (const TXmlNo *volNo : no.filhosChamados(u"vol")) {
    TVolCollectionItem &vol = t.Vol.New();
    ler(*volNo, u"qVol", vol.qVol);
    ler(*volNo, u"esp", vol.esp);
    ler(*volNo, u"marca", vol.marca);
    ler(*volNo, u"nVol", vol.nVol);
    ler(*volNo, u"pesoL", vol.pesoL);
    ler(*volNo, u"pesoB", vol.pesoB);
    for (const TXmlNo *lacre : volNo->filhosChamados(u"lacres"))
      ler(*lacre, u"nLacre", vol.Lacres.New().nLacre);
  }
}

void TNFeR::lerCobr(const TXmlNo &no) {
  TCobr &c = NFe->Cobr;
  if (const TXmlNo *fat = no.filho(u"fat")) {
    ler(*fat, u"nFat", c.Fat.nFat);
    ler(*fat, u"vOrig", c.Fat.vOrig);
    ler(*fat, u"vDesc", c.Fat.vDesc);
    ler(*fat, u"vLiq", c.Fat.vLiq);
  }
  for (const TXmlNo *dupNo : no.filhosChamados(u"dup")) {
    TDupCollectionItem &dup = c.Dup.New();
    ler(*dupNo, u"nDup", dup.nDup);
    lerData(*dupNo, u"dVenc", dup.dVenc);
    ler(*dupNo, u"vDup", dup.vDup);
  }
}

void TNFeR::lerPag(const TXmlNo &no) {
  for (const TXmlNo *det : no.filhosChamados(u"detPag")) {
    TpagCollectionItem &p = NFe->pag.New();
    lerCodigo(*det, u"indPag", p.indPag);
    lerCodigo(*det, u"tPag", p.tPag);
    ler(*det, u"xPag", p.xPag);
    ler(*det, u"vPag", p.vPag);
    lerData(*det, u"dPag", p.dPag);
    ler(*det, u"CNPJPag", p.CNPJPag);
    ler(*det, u"UFPag", p.UFPag);
    if (const TXmlNo *card = det->filho(u"card")) {
      lerCodigo(*card, u"tpIntegra", p.tpIntegra);
      ler(*card, u"CNPJ", p.CNPJ);
      lerCodigo(*card, u"tBand", p.tBand);
      ler(*card, u"cAut", p.cAut);
      ler(*card, u"CNPJReceb", p.CNPJReceb);
      ler(*card, u"idTermPag", p.idTermPag);
    }
  }
  ler(no, u"vTroco", NFe->pag.vTroco);
}

void TNFeR::lerInfAdic(const TXmlNo &no) {
  TInfAdic &a = NFe->InfAdic;
  ler(no, u"infAdFisco", a.infAdFisco);
  ler(no, u"infCpl", a.infCpl);
  for (const TXmlNo *obs : no.filhosChamados(u"obsCont")) {
    TobsContCollectionItem &item = a.obsCont.New();
    item.xCampo = obs->atributo(u"xCampo");
    ler(*obs, u"xTexto", item.xTexto);
  }
  for (const TXmlNo *obs : no.filhosChamados(u"obsFisco")) {
    TobsFiscoCollectionItem &item = a.obsFisco.New();
    item.xCampo = obs->atributo(u"xCampo");
    ler(*obs, u"xTexto", item.xTexto);
  }
  for (const TXmlNo *proc : no.filhosChamados(u"procRef")) {
    TprocRefCollectionItem &item = a.procRef.New();
    ler(*proc, u"nProc", item.nProc);
    lerCodigo(*proc, u"indProc", item.indProc);
    lerCodigo(*proc, u"tpAto", item.tpAto);
  }
}

void TNFeR::lerCana(const TXmlNo &no) {
  TCana &c = NFe->cana;
  ler(no, u"safra", c.safra);
  ler(no, u"ref", c.ref);
  for (const TXmlNo *dia : no.filhosChamados(u"forDia")) {
    TForDiaCollectionItem &item = c.fordia.New();
    const QString numero = dia->atributo(u"dia");
    bool ok = false;
    item.dia = numero.toInt(&ok);
    if (!ok)
      valorInvalido(u"forDia dia", numero);
    ler(*dia, u"qtde", item.qtde);
  }
  ler(no, u"qTotMes", c.qTotMes);
  ler(no, u"qTotAnt", c.qTotAnt);
  ler(no, u"qTotGer", c.qTotGer);
  for (const TXmlNo *ded : no.filhosChamados(u"deduc")) {
    TDeducCollectionItem &item = c.deduc.New();
    ler(*ded, u"xDed", item.xDed);
    ler(*ded, u"vDed", item.vDed);
  }
  ler(no, u"vFor", c.vFor);
  ler(no, u"vTotDed", c.vTotDed);
  ler(no, u"vLiqFor", c.vLiqFor);
}

void TNFeR::lerSignature(const TXmlNo &no) {
  TSignature &s = NFe->signature;
  if (const TXmlNo *info = no.filho(u"SignedInfo")) {
    if (const TXmlNo *ref = info->filho(u"Reference")) {
      s.URI = ref->atributo(u"URI");
      ler(*ref, u"DigestValue", s.DigestValue);
    }
  }
  ler(no, u"SignatureValue", s.SignatureValue);
  if (const TXmlNo *key = no.filho(u"KeyInfo"))
    if (const TXmlNo *x509 = key->filho(u"X509Data"))
      ler(*x509, u"X509Certificate", s.X509Certificate);
}

void TNFeR::lerProtNFe(const TXmlNo &prot) {
  TProcNFe &p = NFe->procNFe;
  p.Versao = prot.atributo(u"versao");
  const TXmlNo *inf = prot.filho(u"infProt");
  if (inf == nullptr)
    grupoAusente("infProt");
  lerCodigo(*inf, u"tpAmb", p.tpAmb);
  ler(*inf, u"verAplic", p.verAplic);
  ler(*inf, u"chNFe", p.chNFe);
  lerDataHora(*inf, u"dhRecbto", p.dhRecbto);
  ler(*inf, u"nProt", p.nProt);
  ler(*inf, u"digVal", p.digVal);
  ler(*inf, u"cStat", p.cStat);
  ler(*inf, u"xMotivo", p.xMotivo);
  ler(*inf, u"cMsg", p.cMsg);
  ler(*inf, u"xMsg", p.xMsg);
}

} // namespace tarvio::nfe_engine
