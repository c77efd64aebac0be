/*
 * Turns the XML text of a note into the contents of the TNFe that the reader points to. LerXml
 * builds an element tree, finds NFe at the root or inside nfeProc, and passes infNFe to lerInfNFe,
 * which hands each group to its own method; field tables then pair elements with members. Values
 * go straight into the shared document and lists grow by New(). An exception therefore leaves what
 * was read so far, and a second read into the same document adds to its lists, so each read needs
 * a new TNFe.
 */
#include "nfe_engine/NFeR.h"

#include "base/Exception.h"
#include "nfe_engine/NFeCamposAdicionais.h"
#include "nfe_engine/NFeCamposCobrPag.h"
#include "nfe_engine/NFeCamposIde.h"
#include "nfe_engine/NFeCamposParticipantes.h"
#include "nfe_engine/NFeCamposTotal.h"
#include "nfe_engine/NFeCamposTransp.h"
#include "nfe_engine/NFeRCampos.h"
#include "nfe_engine/XmlArvore.h"

namespace tarvio::nfe_engine {

using namespace leitura;

namespace {

// Being noreturn, it lets callers dereference a pointer right after the null check that leads
// here.
[[noreturn]] void grupoAusente(const char *grupo) {
  throw base::EDFeException(
      QStringLiteral("Grupo <%1> não encontrado no XML").arg(QLatin1String(grupo)));
}

// Serves both retirada and entrega; the caller picks the target. The document goes through
// lerDocumento because two possible elements end in one field, while a table row is tied to a
// single tag.
void lerLocal(const TXmlNo &no, TLocal &l) {
  lerDocumento(no, l.CNPJCPF);
  lerCampos(no, l, campos::kLocal);
  ler(no, u"IE", l.IE);
}

} // namespace

void TNFeR::LerXml(const QString &xml) {
  // The tree owns the nodes that the pointers below refer to, so it has to stay alive until the
  // reading ends.
  const TXmlNo raiz = LerArvoreXml(xml);
  const TXmlNo *nfe = &raiz;
  if (raiz.nome == QLatin1String("nfeProc")) {
    // Becomes null when nfeProc holds no NFe. The check further down catches that as well as a
    // root with some other name.
    nfe = raiz.filho(u"NFe");
    // The protocol is read before the note itself, so a faulty protNFe stops the reading before
    // any group of infNFe is filled.
    if (const TXmlNo *prot = raiz.filho(u"protNFe"))
      lerProtNFe(*prot);
  }
  if (nfe == nullptr || nfe->nome != QLatin1String("NFe"))
    grupoAusente("NFe");
  const TXmlNo *inf = nfe->filho(u"infNFe");
  if (inf == nullptr)
    grupoAusente("infNFe");
  lerInfNFe(*inf);
  // infNFeSupl and Signature are siblings of infNFe, so they are looked up on the NFe node. A note
  // without them is accepted.
  if (const TXmlNo *supl = nfe->filho(u"infNFeSupl")) {
    ler(*supl, u"qrCode", NFe->infNFeSupl.qrCode);
    ler(*supl, u"urlChave", NFe->infNFeSupl.urlChave);
  }
  if (const TXmlNo *assinatura = nfe->filho(u"Signature"))
    lerSignature(*assinatura);
}

// Demands only ide and emit. Any other group may be missing, det included, and then the document
// keeps its defaults or an empty list.
void TNFeR::lerInfNFe(const TXmlNo &inf) {
  NFe->infNFe.ID = inf.atributo(u"Id");
  const QString versao = inf.atributo(u"versao");
  bool ok = false;
  // The text must be a number with a decimal point: "4.00" gives 4.0, while an empty text does not
  // convert and throws.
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
  // The item is added before its document is read, so an autXML with neither CNPJ nor CPF still
  // gives an item with an empty CNPJCPF.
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
  if (const TXmlNo *intermed = inf.filho(u"infIntermed"))
    lerCampos(*intermed, NFe->infIntermed, campos::kInfIntermed);
  if (const TXmlNo *adic = inf.filho(u"infAdic"))
    lerInfAdic(*adic);
  if (const TXmlNo *exporta = inf.filho(u"exporta"))
    lerCampos(*exporta, NFe->exporta, campos::kExporta);
  if (const TXmlNo *compra = inf.filho(u"compra"))
    lerCampos(*compra, NFe->compra, campos::kCompra);
  if (const TXmlNo *cana = inf.filho(u"cana"))
    lerCana(*cana);
  if (const TXmlNo *resp = inf.filho(u"infRespTec")) {
    TinfRespTec &r = NFe->infRespTec;
    ler(*resp, u"CNPJ", r.CNPJ);
    lerCampos(*resp, r, campos::kRespTecContato, campos::kRespTecCSRT);
  }
}

void TNFeR::lerIde(const TXmlNo &no) {
  TIde &ide = NFe->Ide;
  lerCampos(no, ide, campos::kIdeEmissao);
  lerCampos(no, ide, campos::kIdeSaida);
  // Has to come after the kIdeSaida table is read, or it would copy the value dSaiEnt had before.
  // A departure at 14:30 ends up in both fields, each with date and time.
  ide.hSaiEnt = ide.dSaiEnt;
  lerCampos(no, ide, campos::kIdeOperacao);
  lerCampos(no, ide, campos::kIdeContingencia);
  for (const TXmlNo *refNo : no.filhosChamados(u"NFref")) {
    // The reference is used only within this pass of the loop, before the next New() can change
    // the collection.
    TNFrefCollectionItem &ref = ide.NFref.New();
    lerCampos(*refNo, ref, campos::kNFrefNFe, campos::kNFrefNFeSig, campos::kNFrefCTe);
    if (const TXmlNo *nf = refNo->filho(u"refNF")) {
      lerCampos(*nf, ref.RefNF, campos::kRefNFPeriodo);
      ler(*nf, u"CNPJ", ref.RefNF.CNPJ);
      lerCampos(*nf, ref.RefNF, campos::kRefNFModelo, campos::kRefNFNumero);
    }
    if (const TXmlNo *nfp = refNo->filho(u"refNFP")) {
      lerCampos(*nfp, ref.RefNFP, campos::kRefNFPPeriodo);
      // A rural producer may be a company or a person, so both documents are tried here, while
      // refNF above looks for a CNPJ only.
      lerDocumento(*nfp, ref.RefNFP.CNPJCPF);
      lerCampos(*nfp, ref.RefNFP, campos::kRefNFPIE, campos::kRefNFPNumero);
    }
    if (const TXmlNo *ecf = refNo->filho(u"refECF"))
      lerCampos(*ecf, ref.RefECF, campos::kRefECFModelo, campos::kRefECFNumeros);
  }
}

// Elements are found by tag among the children, so the result does not depend on the order of
// these calls. IE and the other registrations belong to emit itself, and only the address comes
// from enderEmit.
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
  // A foreign recipient has neither CNPJ nor CPF. The field then stays empty and the
  // kDestEstrangeiro table supplies the identification.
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
    // lerCodigo leaves its target alone when the element is absent. Setting RTISSNenhum first
    // makes an ISSQNtot without cRegTrib read as no regime, whatever the field held before.
    t.ISSQNtot.cRegTrib = TnfRegTribISSQN::RTISSNenhum;
    lerCodigo(*iss, u"cRegTrib", t.ISSQNtot.cRegTrib);
  }
  if (const TXmlNo *ret = no.filho(u"retTrib"))
    lerCampos(*ret, t.retTrib, campos::kRetTrib);
}

void TNFeR::lerTransp(const TXmlNo &no) {
  TTransp &t = NFe->Transp;
  lerCampos(no, t, campos::kTranspModalidade);
  if (const TXmlNo *tr = no.filho(u"transporta")) {
    lerDocumento(*tr, t.Transporta.CNPJCPF);
    lerCampos(*tr, t.Transporta, campos::kTransportaNome, campos::kTransportaIE,
              campos::kTransportaEndereco, campos::kTransportaUF);
  }
  if (const TXmlNo *ret = no.filho(u"retTransp"))
    lerCampos(*ret, t.retTransp, campos::kRetTransp);
  if (const TXmlNo *veic = no.filho(u"veicTransp"))
    lerCampos(*veic, t.veicTransp, campos::kVeiculo);
  // Trailers share the kVeiculo table with the main vehicle, so a row added to it is read for
  // both.
  for (const TXmlNo *reboque : no.filhosChamados(u"reboque"))
    lerCampos(*reboque, t.Reboque.New(), campos::kVeiculo);
  lerCampos(no, t, campos::kTranspIdentificacao);
  for (const TXmlNo *volNo : no.filhosChamados(u"vol")) {
    TVolCollectionItem &vol = t.Vol.New();
    lerCampos(*volNo, vol, campos::kVol);
    // Seals belong to their own volume: a vol with three lacres followed by a vol with none gives
    // Lacres lists of three and zero items.
    for (const TXmlNo *lacre : volNo->filhosChamados(u"lacres"))
      lerCampos(*lacre, vol.Lacres.New(), campos::kLacre);
  }
}

void TNFeR::lerCobr(const TXmlNo &no) {
  TCobr &c = NFe->Cobr;
  // Only the tag, type and member of a table row matter when reading. Whether a field is
  // obligatory plays no part, and an absent one is passed over.
  if (const TXmlNo *fat = no.filho(u"fat"))
    lerCampos(*fat, c.Fat, campos::kFatDe<campos::kObr>);
  for (const TXmlNo *dup : no.filhosChamados(u"dup"))
    lerCampos(*dup, c.Dup.New(), campos::kDup);
}

void TNFeR::lerPag(const TXmlNo &no) {
  for (const TXmlNo *det : no.filhosChamados(u"detPag")) {
    TpagCollectionItem &p = NFe->pag.New();
    lerCampos(*det, p, campos::kDetPag, campos::kPagEstabelecimento);
    // The card data are one level deeper in the XML but flat in the item, so they go into the same
    // p as the rest of detPag.
    if (const TXmlNo *card = det->filho(u"card"))
      lerCampos(*card, p, campos::kCartao);
  }
  // The change is a value of pag as a whole, so it is stored on the collection and not on one of
  // its items.
  lerCampos(no, NFe->pag, campos::kTroco);
}

void TNFeR::lerInfAdic(const TXmlNo &no) {
  TInfAdic &a = NFe->InfAdic;
  lerCampos(no, a, campos::kInfAdic);
  for (const TXmlNo *obs : no.filhosChamados(u"obsCont")) {
    TobsContCollectionItem &item = a.obsCont.New();
    // The name of the remark is an attribute. The field tables and ler() look only at child
    // elements, so it is fetched directly.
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
    lerCampos(*proc, item, campos::kProcRef, campos::kProcRefAto);
  }
}

void TNFeR::lerCana(const TXmlNo &no) {
  TCana &c = NFe->cana;
  lerCampos(no, c, campos::kCanaSafra);
  for (const TXmlNo *dia : no.filhosChamados(u"forDia")) {
    TForDiaCollectionItem &item = c.fordia.New();
    const QString numero = dia->atributo(u"dia");
    // The day is an attribute too, so the checked ler() for int cannot be used and the conversion
    // is checked here. A text that is not a whole number throws and names forDia dia.
    bool ok = false;
    item.dia = numero.toInt(&ok);
    if (!ok)
      valorInvalido(u"forDia dia", numero);
    lerCampos(*dia, item, campos::kForDia);
  }
  lerCampos(no, c, campos::kCanaQuantidades);
  for (const TXmlNo *ded : no.filhosChamados(u"deduc"))
    lerCampos(*ded, c.deduc.New(), campos::kDeduc);
  lerCampos(no, c, campos::kCanaValores);
}

// Copies the parts of the signature as text, without comparing them with the document. Each level
// may be missing, and its fields then stay as they were.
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
  // A note without protNFe is accepted, but a protNFe without infProt is refused.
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
