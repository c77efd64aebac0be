/*
 * Writes one "det" element per invoice item. gerarDet walks the items, and gerarDetItem writes the
 * product, then the taxes, then the returned share and the notes. gerarProd calls one helper for
 * each specialised group, such as imports, exports, vehicles, medicines, arms or fuel, in the
 * order in which the elements must appear. Lists are written whole and counted afterwards, so
 * going over a limit gives an alert and not a shortened document. Items are passed by non-const
 * reference because defaults are stored back into them.
 */
#include "nfe_engine/NFeW.h"

#include "base/TextConversion.h"
#include "nfe_engine/NFeCamposProd.h"
#include "nfe_engine/NFeCamposProdEspecifico.h"
#include "nfe_engine/NFeEnumCodes.h"
#include "nfe_engine/Validacoes.h"

#include <iterator>

namespace tarvio::nfe_engine {

namespace {

const QString kProdutoHomologacao =
    QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

} // namespace

// Item 991 is the first to raise the alert.
void TNFeW::gerarDet() {
  for (TDetCollectionItem &item : NFe->Det)
    gerarDetItem(item);
  if (NFe->Det.Count() > 990)
    alertaOcorrencias("H02", "nItem", "Número do item", 990);
}

// The opening name carries the nItem attribute, while the group is closed with the bare "/det".
void TNFeW::gerarDetItem(TDetCollectionItem &item) {
  Gerador.wGrupo(QStringLiteral("det ") +
                     Gerador.Atributo(QStringLiteral("nItem"), QString::number(item.Prod.nItem)),
                 QStringLiteral("H01"));
  gerarProd(item);
  gerarImposto(item);
  // pDevol alone opens the group: a vIPIDevol without a percentage is not written. Inside the
  // group both fields are required.
  if (item.pDevol > base::Currency()) {
    grupo(QStringLiteral("impostoDevol"), u"U50");
    campo(T::tcDe2, u"U51", u"pDevol", 1, 5, kObr, item.pDevol,
          u"Percentual da mercadoria devolvida");
    grupo(QStringLiteral("IPI"), u"U60");
    campo(T::tcDe2, u"U61", u"vIPIDevol", 1, 15, kObr, item.vIPIDevol, u"Valor do IPI devolvido");
    grupo(QStringLiteral("/IPI"));
    grupo(QStringLiteral("/impostoDevol"));
  }
  campo(T::tcStr, u"V01", u"infAdProd", 1, 500, kOpc, item.infAdProd,
        u"Informações Adicionais do Produto");
  // The text decides, not the field name: an xCampo without xTexto is ignored. The obsItem wrapper
  // is opened only when at least one of the two notes will go into it.
  const bool cont = !item.obsCont.xTexto.isEmpty();
  const bool fisco = !item.obsFisco.xTexto.isEmpty();
  if (cont || fisco) {
    grupo(QStringLiteral("obsItem"), u"VA01");
    if (cont)
      observacao(item.obsCont.xCampo, item.obsCont.xTexto, "obsCont", "VA02", "VA03", u"VA04");
    if (fisco)
      observacao(item.obsFisco.xCampo, item.obsFisco.xTexto, "obsFisco", "VA05", "VA06", u"VA07");
    grupo(QStringLiteral("/obsItem"));
  }
  grupo(QStringLiteral("/det"));
}

void TNFeW::gerarProd(TDetCollectionItem &item) {
  TProd &prod = item.Prod;
  const TIde &ide = NFe->Ide;
  // The replacement is stored in the item, so it remains after generation. Only a truly empty text
  // is replaced; one made of spaces is not.
  for (QString *gtin : {&prod.cEAN, &prod.cEANTrib})
    if (gtin->isEmpty())
      *gtin = campos::kSemGTIN;
  grupo(QStringLiteral("prod"), u"I01");
  campos(prod, campos::kProdCodigo);
  // The test text goes only to the item numbered 1 of a model 65 invoice. Other items, and all
  // items of model 55, keep their own xProd.
  const bool homologacao65 =
      ide.modelo == 65 && ide.tpAmb == TnfTipoAmbiente::taHomologacao && prod.nItem == 1;
  // Uses the table's own descriptor with an explicit value, because campos would take xProd from
  // the product itself.
  campo(campos::kProdDescricao[0], homologacao65 ? kProdutoHomologacao : prod.xProd, {});
  campos(prod, campos::kProdNCM);
  for (const TNVECollectionItem &nve : prod.NVE)
    campos(nve, campos::kNVE);
  if (prod.NVE.Count() > 8)
    alertaOcorrencias("I05a", "NVE", "Nomenclatura de Valor Aduaneiro e Estatística", 8);
  // Tests the digits, so a CEST holding only punctuation counts as empty.
  if (!base::digitsOnly(prod.CEST).isEmpty())
    campos(prod, campos::kProdCEST);
  campos(prod, campos::kProdBeneficio);
  for (const TCredPresumidoCollectionItem &cred : prod.CredPresumido) {
    grupo(QStringLiteral("gCred"), u"I05g");
    campos(cred, campos::kCredPresumido);
    grupo(QStringLiteral("/gCred"));
  }
  if (prod.CredPresumido.Count() > 4)
    alertaOcorrencias("I05g", "gCred", "Crédito Presumido", 4);
  campos(prod, campos::kProdValores);
  gerarDI(prod);
  gerarDetExport(prod);
  campos(prod, campos::kProdPedido);
  gerarRastro(prod);
  // The chassis number is the key of the vehicle group: while it is blank, the other vehicle data
  // is not written.
  if (!prod.veicProd.chassi.trimmed().isEmpty())
    gerarVeicProd(prod.veicProd);
  gerarMed(prod);
  gerarArma(prod);
  // The fuel group depends on a positive cProdANP in the same way.
  if (prod.comb.cProdANP > 0)
    gerarComb(prod.comb);
  if (!prod.nRECOPI.isEmpty())
    campos(prod, campos::kProdRECOPI);
  grupo(QStringLiteral("/prod"));
}

void TNFeW::gerarDI(const TProd &prod) {
  for (const TDICollectionItem &di : prod.DI) {
    grupo(QStringLiteral("DI"), u"I18");
    campos(di, campos::kDIDeclaracao);
    // The same table exists in a required and an optional version. Sea transport makes its fields
    // required; any other route leaves them optional.
    if (di.tpViaTransp == TnfTipoViaTransp::tvMaritima)
      campos(di, campos::kDIAFRMMDe<kObr>);
    else
      campos(di, campos::kDIAFRMMDe<kOpc>);
    campos(di, campos::kDIIntermedio);
    Gerador.wCampoCNPJCPF(QStringLiteral("I23d"), QStringLiteral("I23d1"), di.CNPJ,
                          TZerosAEsquerda::Preencher, TOcorrencia::Opcional);
    campos(di, campos::kDIAdquirente);
    for (const TAdiCollectionItem &adi : di.adi) {
      grupo(QStringLiteral("adi"), u"I25");
      campos(adi, campos::kAdi);
      grupo(QStringLiteral("/adi"));
    }
    // Equivalent to more than 999, the limit named in the alert. The count restarts for each DI.
    if (di.adi.Count() >= 1000)
      alertaOcorrencias("I25", "adi", "Adições", 999);
    grupo(QStringLiteral("/DI"));
  }
  if (prod.DI.Count() > 100)
    alertaOcorrencias("I18", "DI", "Declaração de Importação", 100);
}

void TNFeW::gerarDetExport(const TProd &prod) {
  for (const TdetExportCollectionItem &exp : prod.detExport) {
    grupo(QStringLiteral("detExport"), u"I50");
    campos(exp, campos::kDetExport);
    // Either nRE or chNFe is enough to open exportInd; with both empty, detExport is written
    // without it.
    if (!exp.nRE.isEmpty() || !exp.chNFe.isEmpty()) {
      grupo(QStringLiteral("exportInd"), u"I52");
      campos(exp, campos::kExportInd);
      grupo(QStringLiteral("/exportInd"));
    }
    grupo(QStringLiteral("/detExport"));
  }
  if (prod.detExport.Count() > 500)
    alertaOcorrencias("I50", "detExport", "Grupo de informações de exportação para o item", 500);
}

void TNFeW::gerarRastro(const TProd &prod) {
  for (const TRastroCollectionItem &r : prod.rastro) {
    grupo(QStringLiteral("rastro"), u"I80");
    campos(r, campos::kRastro);
    grupo(QStringLiteral("/rastro"));
  }
  if (prod.rastro.Count() > 500)
    alertaOcorrencias("I80", "rastro", "Rastreabilidade do produto", 500);
}

void TNFeW::gerarVeicProd(const TveicProd &v) {
  grupo(QStringLiteral("veicProd"), u"J01");
  campos(v, campos::kVeicProd);
  grupo(QStringLiteral("/veicProd"));
}

// Writes each medicine with its code first, then checks that code without stopping the output.
void TNFeW::gerarMed(const TProd &prod) {
  for (const TmedCollectionItem &m : prod.med) {
    grupo(QStringLiteral("med"), u"K01");
    campos(m, campos::kMedANVISA);
    const QString anvisa = m.cProdANVISA.trimmed();
    // Accepts "ISENTO" or exactly 13 digits, with surrounding spaces ignored. A code of 12 digits
    // or an empty one raises the alert.
    if (anvisa != QLatin1String("ISENTO") && (anvisa.size() != 13 || !somenteDigitos(anvisa)))
      alerta("K01a", "cProdANVISA", "Código de Produto da ANVISA",
             QStringLiteral("Valor inválido."));
    campos(m, campos::kMed);
    grupo(QStringLiteral("/med"));
  }
}

void TNFeW::gerarArma(const TProd &prod) {
  for (const TarmaCollectionItem &a : prod.arma) {
    grupo(QStringLiteral("arma"), u"L01");
    campos(a, campos::kArma);
    grupo(QStringLiteral("/arma"));
  }
  if (prod.arma.Count() > 500)
    alertaOcorrencias("L01", "arma", "Armamento", 500);
}

void TNFeW::gerarComb(const TComb &c) {
  grupo(QStringLiteral("comb"), u"LA01");
  campos(c, campos::kCombProduto);
  // The percentages and the kCombPartida fields are written for this one product code only.
  if (c.cProdANP == campos::kANPGLP) {
    // The two tables must list the same fields in the same order, because one index serves both. A
    // percentage of exactly 100 uses the optional descriptor with two decimals; 33.3333, or even
    // 0, uses the required one with four.
    const auto &cheias = campos::kCombGLPDe<T::tcDe2, kOpc>;
    const auto &parciais = campos::kCombGLPDe<T::tcDe4, kObr>;
    for (std::size_t k = 0; k < std::size(parciais); ++k) {
      // Reads the field through the member pointer kept in the table row. Each row must hold a
      // pointer to a Currency member, or std::get fails.
      const base::Currency v = c.*std::get<base::Currency TComb::*>(parciais[k].membro);
      campo(v == base::Currency::fromInt(100) ? cheias[k] : parciais[k], v, {});
    }
    campos(c, campos::kCombPartida);
  }
  if (!c.CODIF.isEmpty())
    campos(c, campos::kCombCODIF);
  // Compared with zero and not tested for a positive value, so a negative temperature is written
  // too. Zero counts as not given.
  if (c.qTemp != base::Currency())
    campos(c, campos::kCombTemperatura);
  campos(c, campos::kCombConsumo);
  if (algumPositivo({c.CIDE.qBCProd, c.CIDE.vAliqProd, c.CIDE.vCIDE})) {
    grupo(QStringLiteral("CIDE"), u"LA07");
    campos(c.CIDE, campos::kCIDE);
    grupo(QStringLiteral("/CIDE"));
  }
  // A nozzle number of 0 means there is no encerrante data.
  if (c.encerrante.nBico > 0) {
    grupo(QStringLiteral("encerrante"), u"LA11");
    campos(c.encerrante, campos::kEncerrante);
    grupo(QStringLiteral("/encerrante"));
  }
  campos(c, campos::kCombBiodiesel);
  // Origins beyond the thirtieth are still written before the alert is raised.
  for (const TorigCombCollectionItem &o : c.origComb) {
    grupo(QStringLiteral("origComb"), u"LA18");
    campos(o, campos::kOrigComb);
    grupo(QStringLiteral("/origComb"));
  }
  if (c.origComb.Count() > 30)
    alertaOcorrencias("LA18", "origComb", "Origem do combustível", 30);
  grupo(QStringLiteral("/comb"));
}

} // namespace tarvio::nfe_engine
