/*
 * Reads one det element into a new item of NFe->Det: the product, the taxes, the returned tax and
 * the remarks. lerDet adds the item and passes references to its parts to lerProd and lerImposto,
 * and the latter passes the ICMS struct on to lerICMS. Most fields can be read in any order, but
 * in ICMS the situation code has to be read and adjusted first, because it selects the tables for
 * the remaining fields.
 */
#include "nfe_engine/NFeR.h"

#include "nfe_engine/NFeCamposICMS.h"
#include "nfe_engine/NFeCamposImposto.h"
#include "nfe_engine/NFeCamposProd.h"
#include "nfe_engine/NFeCamposProdEspecifico.h"
#include "nfe_engine/NFeRCampos.h"
#include "nfe_engine/XmlArvore.h"

namespace tarvio::nfe_engine {

using namespace leitura;

namespace {

// The only element child of a group, such as the sub-group inside ICMS or PIS.
const TXmlNo *subgrupo(const TXmlNo &no) {
  // Takes the first child whatever its name, since the name varies with the tax situation, as with
  // PISAliq and PISNT. The pointer leads into the parent node and is valid only as long as that
  // is. An empty group gives null.
  return no.filhos.empty() ? nullptr : &no.filhos.front();
}

void lerIPI(const TXmlNo &no, TIPI &ipi) {
  lerCampos(no, ipi, campos::kIPIEnquadramento);
  const TXmlNo *trib = no.filho(u"IPITrib");
  // Taxed items use IPITrib and untaxed ones IPINT, and both go into the same fields. IPINT
  // carries just the situation code, so the rows for rate and amount find nothing and leave the
  // defaults.
  if (trib == nullptr)
    trib = no.filho(u"IPINT");
  if (trib != nullptr)
    lerCampos(*trib, ipi, campos::kIPICST, campos::kIPIAliquota, campos::kIPIUnidade,
              campos::kIPIValor);
}

} // namespace

void TNFeR::lerDet(const TXmlNo &det) {
  // The item is added before its number is checked, so a bad nItem throws with the new item
  // already in the list.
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
    // The returned tax has no struct of its own: the fields of impostoDevol and of the IPI inside
    // it both go directly into the item.
    lerCampos(*devol, item, campos::kDevolucao);
    if (const TXmlNo *ipi = devol->filho(u"IPI"))
      lerCampos(*ipi, item, campos::kIPIDevolvido);
  }
  lerCampos(det, item, campos::kInfAdProd);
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
  lerCampos(no, p, campos::kProdCodigo, campos::kProdDescricao, campos::kProdNCM);
  // NVE may repeat, while a table row reads a single child, so the elements are walked here. The
  // tag still comes from the kNVE table, which keeps the name in one place.
  for (const TXmlNo *nve : no.filhosChamados(QStringView(campos::kNVE[0].tag)))
    p.NVE.New().NVE = nve->texto;
  lerCampos(no, p, campos::kProdCEST, campos::kProdBeneficio);
  for (const TXmlNo *cred : no.filhosChamados(u"gCred"))
    lerCampos(*cred, p.CredPresumido.New(), campos::kCredPresumido);
  lerCampos(no, p, campos::kProdValores);
  for (const TXmlNo *diNo : no.filhosChamados(u"DI")) {
    TDICollectionItem &di = p.DI.New();
    // The declaration is read in two rounds around lerDocumento, because the document of the third
    // party may be in either of two elements.
    lerCampos(*diNo, di, campos::kDIDeclaracao, campos::kDIAFRMMDe<campos::kObr>,
              campos::kDIIntermedio);
    lerDocumento(*diNo, di.CNPJ);
    lerCampos(*diNo, di, campos::kDIAdquirente);
    for (const TXmlNo *adi : diNo->filhosChamados(u"adi"))
      lerCampos(*adi, di.adi.New(), campos::kAdi);
  }
  for (const TXmlNo *expNo : no.filhosChamados(u"detExport")) {
    TdetExportCollectionItem &exp = p.detExport.New();
    lerCampos(*expNo, exp, campos::kDetExport);
    if (const TXmlNo *ind = expNo->filho(u"exportInd"))
      lerCampos(*ind, exp, campos::kExportInd);
  }
  lerCampos(no, p, campos::kProdPedido);
  for (const TXmlNo *r : no.filhosChamados(u"rastro"))
    lerCampos(*r, p.rastro.New(), campos::kRastro);
  if (const TXmlNo *v = no.filho(u"veicProd"))
    lerCampos(*v, p.veicProd, campos::kVeicProd);
  for (const TXmlNo *m : no.filhosChamados(u"med"))
    lerCampos(*m, p.med.New(), campos::kMedANVISA, campos::kMed);
  for (const TXmlNo *a : no.filhosChamados(u"arma"))
    lerCampos(*a, p.arma.New(), campos::kArma);
  if (const TXmlNo *c = no.filho(u"comb")) {
    TComb &comb = p.comb;
    // The tcDe4 argument has no effect on reading here: the fuel percentages are Currency members,
    // and lerTabelaCampos does not look at the field type for those.
    lerCampos(*c, comb, campos::kCombProduto, campos::kCombGLPDe<TnfTipoCampo::tcDe4, campos::kObr>,
              campos::kCombPartida, campos::kCombCODIF, campos::kCombTemperatura,
              campos::kCombConsumo);
    if (const TXmlNo *cide = c->filho(u"CIDE"))
      lerCampos(*cide, comb.CIDE, campos::kCIDE);
    if (const TXmlNo *enc = c->filho(u"encerrante"))
      lerCampos(*enc, comb.encerrante, campos::kEncerrante);
    lerCampos(*c, comb, campos::kCombBiodiesel);
    for (const TXmlNo *o : c->filhosChamados(u"origComb"))
      lerCampos(*o, comb.origComb.New(), campos::kOrigComb);
  }
  lerCampos(no, p, campos::kProdRECOPI);
}

// Each group is looked up on its own, so any mix is accepted. A service item can have ISSQN
// without ICMS, and its ICMS struct then keeps its defaults.
void TNFeR::lerImposto(const TXmlNo &no, TImposto &imp) {
  using namespace campos;
  lerCampos(no, imp, kImpostoTributos);
  if (const TXmlNo *icms = no.filho(u"ICMS"))
    lerICMS(*icms, imp.ICMS);
  if (const TXmlNo *ipi = no.filho(u"IPI"))
    lerIPI(*ipi, imp.IPI);
  if (const TXmlNo *ii = no.filho(u"II"))
    lerCampos(*ii, imp.II, kII);
  // Whichever sub-group was written: its situation code, either form of the rate, the tax.
  if (const TXmlNo *pis = no.filho(u"PIS"))
    if (const TXmlNo *sub = subgrupo(*pis))
      lerCampos(*sub, imp.PIS, kPISCST, kPISAliquota, kPISQuantidade, kPISValor);
  for (const TXmlNo *st : no.filhosChamados(u"PISST"))
    lerCampos(*st, imp.PISST, kPISSTAliquota, kPISSTQuantidade, kPISSTValor, kPISSTSoma);
  if (const TXmlNo *cofins = no.filho(u"COFINS"))
    if (const TXmlNo *sub = subgrupo(*cofins))
      lerCampos(*sub, imp.COFINS, kCOFINSCST, kCOFINSAliquota, kCOFINSQuantidade, kCOFINSValor);
  for (const TXmlNo *st : no.filhosChamados(u"COFINSST"))
    lerCampos(*st, imp.COFINSST, kCOFINSSTAliquota, kCOFINSSTQuantidade, kCOFINSSTValor,
              kCOFINSSTSoma);
  if (const TXmlNo *uf = no.filho(u"ICMSUFDest"))
    lerCampos(*uf, imp.ICMSUFDest, kICMSUFDest);
  if (const TXmlNo *iss = no.filho(u"ISSQN"))
    lerCampos(*iss, imp.ISSQN, kISSQN);
}

// Works in three steps: read origin and code from the sub-group, adjust the code where the name of
// the sub-group changes its meaning, then use the code to find the row whose parts list the
// remaining fields. An empty ICMS group changes nothing.
void TNFeR::lerICMS(const TXmlNo &no, TICMS &i) {
  const TXmlNo *sub = subgrupo(no);
  if (sub == nullptr)
    return;
  // The name settles codes that the CST text alone leaves open. In ICMSPart, cst90 becomes
  // cstPart90 and any other code cstPart10; in ICMSST, cst60 becomes cstRep60 and any other
  // cstRep41. This has to happen before the search at the end, which would otherwise pick the row
  // of the plain situation.
  const QString nome = sub->nome;
  // Cleared first, so that a sub-group without an origin element reads as oeVazio and not as the
  // value the struct started with.
  i.orig = TnfOrigemMercadoria::oeVazio;
  lerCampos(*sub, i, campos::kOrigemCST);
  lerCampos(*sub, i, campos::kOrigemCSOSN);
  // Partition and repass share their codes with plain situations; the sub-group tells them apart.
  if (nome == QLatin1String("ICMSPart"))
    i.CST = i.CST == TnfCSTIcms::cst90 ? TnfCSTIcms::cstPart90 : TnfCSTIcms::cstPart10;
  else if (nome == QLatin1String("ICMSST"))
    i.CST = i.CST == TnfCSTIcms::cst60 ? TnfCSTIcms::cstRep60 : TnfCSTIcms::cstRep41;
  // ICMS51 may leave out modBC. Without this line the field would keep its starting value and look
  // as if a method had been given.
  if (nome == QLatin1String("ICMS51") && !sub->tem(u"modBC"))
    i.modBC = TnfDeterminacaoBaseIcms::dbiNenhum;
  // Every run of the situation's row: the inverse of the writer, whichever runs were written.
  auto lerPartes = [&](const campos::TPartesICMS &partes) {
    for (const campos::TParteICMS &parte : partes)
      lerCampos(*sub, i, parte.campos);
  };
  // A sub-group without a CST element is one of the CSOSN kind. The return keeps the CST search
  // from running for it, since i.CST still holds a value that was not read from the XML and could
  // match a row there.
  if (!sub->tem(u"CST")) {
    for (const campos::TSituacaoCSOSN &s : campos::kSituacoesCSOSN)
      if (s.csosn == i.CSOSN)
        lerPartes(s.partes);
    return;
  }
  // A code that has no row in the table raises no error: the origin and the code are kept, and the
  // remaining fields stay as they were.
  for (const campos::TSituacaoCST &s : campos::kSituacoesCST)
    if (s.cst == i.CST)
      lerPartes(s.partes);
}

} // namespace tarvio::nfe_engine
