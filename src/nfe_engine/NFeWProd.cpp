#include "nfe_engine/NFeW.h"

#include "base/TextConversion.h"
#include "nfe_engine/NFeEnumCodes.h"
#include "nfe_engine/Validacoes.h"

namespace tarvio::nfe_engine {

namespace {

const QString kSemGTIN = QStringLiteral("SEM GTIN");
const QString kProdutoHomologacao =
    QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

} // namespace

void TNFeW::gerarDet() {
  for (TDetCollectionItem &item : NFe->Det)
    gerarDetItem(item);
  if (NFe->Det.Count() > 990)
    alertaOcorrencias("H02", "nItem", "Número do item", 990);
}

void TNFeW::gerarDetItem(TDetCollectionItem &item) {
  Gerador.wGrupo(QStringLiteral("det ") +
                     Gerador.Atributo(QStringLiteral("nItem"), QString::number(item.Prod.nItem)),
                 QStringLiteral("H01"));
  gerarProd(item);
  gerarImposto(item);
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
  grupo(QStringLiteral("prod"), u"I01");
  campo(T::tcStr, u"I02", u"cProd", 1, 60, kObr, prod.cProd, u"Código do produto ou serviço");
  auto gtin = [&](QString &valor, QStringView id, QStringView tag) {
    if (valor.isEmpty())
      valor = kSemGTIN;
    campo(T::tcStr, id, tag, 0, 14, kObr, valor, u"GTIN (Global Trade Item Number)");
    if (valor != kSemGTIN && !ValidarGTIN(valor))
      Gerador.wAlerta(id.toString(), tag.toString(),
                      QStringLiteral("GTIN (Global Trade Item Number)"), kConteudoInvalido);
  };
  gtin(prod.cEAN, u"I03", u"cEAN");
  campo(T::tcStr, u"I03a", u"cBarra", 3, 30, kOpc, prod.cBarra,
        u"Código de barras diferente do padrão GTIN");
  const bool homologacao65 =
      ide.modelo == 65 && ide.tpAmb == TnfTipoAmbiente::taHomologacao && prod.nItem == 1;
  campo(T::tcStr, u"I04", u"xProd", 1, 120, kObr, homologacao65 ? kProdutoHomologacao : prod.xProd,
        u"Descrição do produto ou serviço");
  campo(T::tcStr, u"I05", u"NCM", 2, 8, kObr, prod.NCM, u"Código NCM");
  const qsizetype ncm = base::digitsOnly(prod.NCM).size();
  if ((ncm != 2 && ncm != 8) || ncm != prod.NCM.size())
    alerta("I05", "NCM", "Código NCM", kConteudoInvalido);
  for (const TNVECollectionItem &nve : prod.NVE)
    campo(T::tcStr, u"I05a", u"NVE", 6, 6, kOpc, nve.NVE,
          u"Nomenclatura de Valor Aduaneiro e Estatística");
  if (prod.NVE.Count() > 8)
    alertaOcorrencias("I05a", "NVE", "Nomenclatura de Valor Aduaneiro e Estatística", 8);
  const QString cest = base::digitsOnly(prod.CEST);
  if (!cest.isEmpty()) {
    campo(T::tcStr, u"I05c", u"CEST", 7, 7, kObr, cest, u"Código CEST");
    campo(T::tcStr, u"I05d", u"indEscala", 1, 1, kOpc, Codigo(prod.indEscala),
          u"Indicador de Escala Relevante");
    campo(T::tcStr, u"I05e", u"CNPJFab", 14, 14, kOpc, prod.CNPJFab,
          u"CNPJ do Fabricante da Mercadoria");
  }
  campo(T::tcStr, u"I05f", u"cBenef", 8, 10, kOpc, prod.cBenef,
        u"Código de Benefício Fiscal na UF");
  for (const TCredPresumidoCollectionItem &cred : prod.CredPresumido) {
    grupo(QStringLiteral("gCred"), u"I05g");
    campo(T::tcStr, u"I05h", u"cCredPresumido", 8, 10, kObr, cred.cCredPresumido,
          u"Código de Benefício Fiscal de Crédito Presumido");
    campo(T::tcDe4, u"I05i", u"pCredPresumido", 1, 7, kObr, cred.pCredPresumido,
          u"Percentual do Crédito Presumido");
    campo(T::tcDe2, u"I05j", u"vCredPresumido", 1, 15, kObr, cred.vCredPresumido,
          u"Valor do Crédito Presumido");
    grupo(QStringLiteral("/gCred"));
  }
  if (prod.CredPresumido.Count() > 4)
    alertaOcorrencias("I05g", "gCred", "Crédito Presumido", 4);
  campo(T::tcStr, u"I06", u"EXTIPI", 2, 3, kOpc, prod.EXTIPI, u"EX_TIPI");
  campo(T::tcEsp, u"I08", u"CFOP", 4, 4, kObr, base::digitsOnly(prod.CFOP),
        u"Código Fiscal de Operações e Prestações");
  campo(T::tcStr, u"I09", u"uCom", 1, 6, kObr, prod.uCom, u"Unidade Comercial");
  campo(T::tcDe4, u"I10", u"qCom", 0, 15, kObr, prod.qCom, u"Quantidade Comercial");
  campo(FormatoValor10ou4, u"I10a", u"vUnCom", 0, 21, kObr, prod.vUnCom,
        u"Valor Unitário de Comercialização");
  campo(T::tcDe2, u"I11", u"vProd", 0, 15, kObr, prod.vProd,
        u"Valor Total Bruto dos Produtos ou Serviços");
  gtin(prod.cEANTrib, u"I12", u"cEANTrib");
  campo(T::tcStr, u"I12a", u"cBarraTrib", 3, 30, kOpc, prod.cBarraTrib,
        u"Código de barras da unidade tributável");
  campo(T::tcStr, u"I13", u"uTrib", 1, 6, kObr, prod.uTrib, u"Unidade Tributável");
  campo(T::tcDe4, u"I14", u"qTrib", 0, 15, kObr, prod.qTrib, u"Quantidade Tributável");
  campo(FormatoValor10ou4, u"I14a", u"vUnTrib", 0, 21, kObr, prod.vUnTrib,
        u"Valor Unitário de tributação");
  campo(T::tcDe2, u"I15", u"vFrete", 0, 15, kOpc, prod.vFrete, u"Valor Total do Frete");
  campo(T::tcDe2, u"I16", u"vSeg", 0, 15, kOpc, prod.vSeg, u"Valor Total do Seguro");
  campo(T::tcDe2, u"I17", u"vDesc", 0, 15, kOpc, prod.vDesc, u"Valor do Desconto");
  campo(T::tcDe2, u"I17a", u"vOutro", 0, 15, kOpc, prod.vOutro, u"Outras despesas acessórias");
  campo(T::tcStr, u"I17b", u"indTot", 1, 1, kObr, Codigo(prod.IndTot),
        u"Indica se valor do Item entra no valor total da NF-e");
  gerarDI(prod);
  gerarDetExport(prod);
  campo(T::tcStr, u"I60", u"xPed", 1, 15, kOpc, prod.xPed, u"Número do Pedido de Compra");
  campo(T::tcStr, u"I61", u"nItemPed", 1, 6, kOpc, prod.nItemPed, u"Item do Pedido de Compra");
  campo(T::tcStr, u"I70", u"nFCI", 36, 36, kOpc, prod.nFCI, u"Número de controle da FCI");
  gerarRastro(prod);
  if (!prod.veicProd.chassi.trimmed().isEmpty())
    gerarVeicProd(prod.veicProd);
  gerarMed(prod);
  gerarArma(prod);
  if (prod.comb.cProdANP > 0)
    gerarComb(prod.comb);
  if (!prod.nRECOPI.isEmpty()) {
    campo(T::tcStr, u"LB01", u"nRECOPI", 20, 20, kOpc, prod.nRECOPI, u"Número do RECOPI");
    if (!ValidarNRECOPI(prod.nRECOPI))
      alerta("LB01", "nRECOPI", "Número do RECOPI", kConteudoInvalido);
  }
  grupo(QStringLiteral("/prod"));
}

void TNFeW::gerarDI(const TProd &prod) {
  for (const TDICollectionItem &di : prod.DI) {
    grupo(QStringLiteral("DI"), u"I18");
    campo(T::tcStr, u"I19", u"nDI", 1, 15, kObr, di.nDi, u"Número do Documento de Importação");
    campo(T::tcDat, u"I20", u"dDI", 10, 10, kObr, di.dDi, u"Data de registro da DI");
    campo(T::tcStr, u"I21", u"xLocDesemb", 1, 60, kObr, di.xLocDesemb, u"Local de desembaraço");
    campo(T::tcStr, u"I22", u"UFDesemb", 2, 2, kObr, di.UFDesemb,
          u"Sigla da UF onde ocorreu o desembaraço");
    if (!ValidarUF(di.UFDesemb))
      alerta("I22", "UFDesemb", "Sigla da UF onde ocorreu o desembaraço", kConteudoInvalido);
    campo(T::tcDat, u"I23", u"dDesemb", 10, 10, kObr, di.dDesemb, u"Data do desembaraço aduaneiro");
    campo(T::tcStr, u"I23a", u"tpViaTransp", 1, 2, kObr, Codigo(di.tpViaTransp),
          u"Via de transporte internacional");
    const bool maritima = di.tpViaTransp == TnfTipoViaTransp::tvMaritima;
    campo(T::tcDe2, u"I23b", u"vAFRMM", 1, 15, maritima ? kObr : kOpc, di.vAFRMM,
          u"Valor da AFRMM");
    campo(T::tcStr, u"I23c", u"tpIntermedio", 1, 1, kObr, Codigo(di.tpIntermedio),
          u"Forma de importação quanto a intermediação");
    Gerador.wCampoCNPJCPF(QStringLiteral("I23d"), QStringLiteral("I23d1"), di.CNPJ,
                          TZerosAEsquerda::Preencher, TOcorrencia::Opcional);
    campo(T::tcStr, u"I23e", u"UFTerceiro", 2, 2, kOpc, di.UFTerceiro,
          u"Sigla da UF do adquirente");
    if (!di.UFTerceiro.isEmpty() && !ValidarUF(di.UFTerceiro))
      alerta("I23e", "UFTerceiro", "Sigla da UF do adquirente", kConteudoInvalido);
    campo(T::tcStr, u"I24", u"cExportador", 1, 60, kObr, di.cExportador, u"Código do exportador");
    for (const TAdiCollectionItem &adi : di.adi) {
      grupo(QStringLiteral("adi"), u"I25");
      campo(T::tcInt, u"I26", u"nAdicao", 1, 3, kOpc, adi.nAdicao, u"Número da Adição");
      campo(T::tcInt, u"I27", u"nSeqAdic", 1, 5, kObr, adi.nSeqAdi,
            u"Número sequencial do item dentro da Adição");
      campo(T::tcStr, u"I28", u"cFabricante", 1, 60, kObr, adi.cFabricante,
            u"Código do fabricante estrangeiro");
      campo(T::tcDe2, u"I29", u"vDescDI", 1, 15, kOpc, adi.vDescDI,
            u"Valor do desconto do item da DI");
      campo(T::tcStr, u"I29a", u"nDraw", 1, 20, kOpc, adi.nDraw,
            u"Número do ato concessório de Drawback");
      grupo(QStringLiteral("/adi"));
    }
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
    campo(T::tcStr, u"I51", u"nDraw", 1, 20, kOpc, exp.nDraw,
          u"Número do ato concessório de Drawback");
    if (!exp.nRE.isEmpty() || !exp.chNFe.isEmpty()) {
      grupo(QStringLiteral("exportInd"), u"I52");
      campo(T::tcStr, u"I53", u"nRE", 0, 12, kObr, exp.nRE, u"Número do Registro de Exportação");
      campo(T::tcEsp, u"I54", u"chNFe", 44, 44, kObr, base::digitsOnly(exp.chNFe),
            u"Chave de Acesso da NF-e recebida para exportação");
      campo(T::tcDe4, u"I55", u"qExport", 0, 15, kObr, exp.qExport,
            u"Quantidade do item realmente exportado");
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
    campo(T::tcStr, u"I81", u"nLote", 1, 20, kObr, r.nLote, u"Número do Lote do produto");
    campo(T::tcDe3, u"I82", u"qLote", 0, 11, kObr, r.qLote, u"Quantidade de produto no Lote");
    campo(T::tcDat, u"I83", u"dFab", 10, 10, kObr, r.dFab, u"Data de fabricação/ Produção");
    campo(T::tcDat, u"I84", u"dVal", 10, 10, kObr, r.dVal, u"Data de validade");
    campo(T::tcStr, u"I85", u"cAgreg", 1, 20, kOpc, r.cAgreg, u"Código de Agregação");
    grupo(QStringLiteral("/rastro"));
  }
  if (prod.rastro.Count() > 500)
    alertaOcorrencias("I80", "rastro", "Rastreabilidade do produto", 500);
}

void TNFeW::gerarVeicProd(const TveicProd &v) {
  grupo(QStringLiteral("veicProd"), u"J01");
  campo(T::tcStr, u"J02", u"tpOp", 1, 1, kObr, Codigo(v.tpOP), u"Tipo da operação");
  campo(T::tcStr, u"J03", u"chassi", 17, 17, kObr, v.chassi, u"Chassi do veículo");
  campo(T::tcStr, u"J04", u"cCor", 1, 4, kObr, v.cCor, u"Cor");
  campo(T::tcStr, u"J05", u"xCor", 1, 40, kObr, v.xCor, u"Descrição da Cor");
  campo(T::tcStr, u"J06", u"pot", 1, 4, kObr, v.pot, u"Potência Motor (CV)");
  campo(T::tcStr, u"J07", u"cilin", 1, 4, kObr, v.Cilin, u"Cilindradas");
  campo(T::tcStr, u"J08", u"pesoL", 0, 9, kObr, v.pesoL, u"Peso Líquido");
  campo(T::tcStr, u"J09", u"pesoB", 0, 9, kObr, v.pesoB, u"Peso Bruto");
  campo(T::tcStr, u"J10", u"nSerie", 0, 9, kObr, v.nSerie, u"Serial (série)");
  campo(T::tcStr, u"J11", u"tpComb", 1, 2, kObr, v.tpComb, u"Tipo de combustível");
  campo(T::tcStr, u"J12", u"nMotor", 0, 21, kObr, v.nMotor, u"Número de Motor");
  campo(T::tcStr, u"J13", u"CMT", 1, 9, kObr, v.CMT, u"Capacidade Máxima de Tração");
  campo(T::tcStr, u"J14", u"dist", 0, 4, kObr, v.dist, u"Distância entre eixos");
  campo(T::tcInt, u"J16", u"anoMod", 0, 4, kObr, v.anoMod, u"Ano Modelo de Fabricação");
  campo(T::tcInt, u"J17", u"anoFab", 0, 4, kObr, v.anoFab, u"Ano de Fabricação");
  campo(T::tcStr, u"J18", u"tpPint", 0, 1, kObr, v.tpPint, u"Tipo de Pintura");
  campo(T::tcInt, u"J19", u"tpVeic", 0, 2, kObr, v.tpVeic, u"Tipo de Veículo");
  campo(T::tcInt, u"J20", u"espVeic", 0, 1, kObr, v.espVeic, u"Espécie de Veículo");
  campo(T::tcStr, u"J21", u"VIN", 0, 1, kObr, v.VIN, u"Condição do VIN");
  campo(T::tcStr, u"J22", u"condVeic", 0, 1, kObr, Codigo(v.condVeic), u"Condição do Veículo");
  campo(T::tcStr, u"J23", u"cMod", 0, 6, kObr, v.cMod, u"Código Marca Modelo");
  campo(T::tcStr, u"J24", u"cCorDENATRAN", 0, 2, kObr, v.cCorDENATRAN, u"Código da Cor");
  campo(T::tcInt, u"J25", u"lota", 1, 3, kObr, v.lota, u"Capacidade máxima de lotação");
  campo(T::tcInt, u"J26", u"tpRest", 1, 1, kObr, v.tpRest, u"Restrição");
  grupo(QStringLiteral("/veicProd"));
}

void TNFeW::gerarMed(const TProd &prod) {
  for (const TmedCollectionItem &m : prod.med) {
    grupo(QStringLiteral("med"), u"K01");
    campo(T::tcStr, u"K01a", u"cProdANVISA", 6, 13, kObr, m.cProdANVISA,
          u"Código de Produto da ANVISA");
    const QString anvisa = m.cProdANVISA.trimmed();
    if (anvisa != QLatin1String("ISENTO") && (anvisa.size() != 13 || !somenteDigitos(anvisa)))
      alerta("K01a", "cProdANVISA", "Código de Produto da ANVISA",
             QStringLiteral("Valor inválido."));
    campo(T::tcStr, u"K01b", u"xMotivoIsencao", 1, 255, kOpc, m.xMotivoIsencao,
          u"Motivo da isenção da ANVISA");
    campo(T::tcDe2, u"K06", u"vPMC", 0, 15, kObr, m.vPMC, u"Preço máximo consumidor");
    grupo(QStringLiteral("/med"));
  }
}

void TNFeW::gerarArma(const TProd &prod) {
  for (const TarmaCollectionItem &a : prod.arma) {
    grupo(QStringLiteral("arma"), u"L01");
    campo(T::tcStr, u"L02", u"tpArma", 1, 1, kObr, Codigo(a.tpArma),
          u"Indicador do tipo de arma de fogo");
    campo(T::tcStr, u"L03", u"nSerie", 1, 15, kObr, a.nSerie, u"Número de série da arma");
    campo(T::tcStr, u"L04", u"nCano", 1, 15, kObr, a.nCano, u"Número de série do cano");
    campo(T::tcStr, u"L05", u"descr", 1, 256, kObr, a.descr, u"Descrição completa da arma");
    grupo(QStringLiteral("/arma"));
  }
  if (prod.arma.Count() > 500)
    alertaOcorrencias("L01", "arma", "Armamento", 500);
}

void TNFeW::gerarComb(const TComb &c) {
  grupo(QStringLiteral("comb"), u"LA01");
  campo(T::tcInt, u"LA02", u"cProdANP", 9, 9, kObr, c.cProdANP, u"Código de produto da ANP");
  campo(T::tcStr, u"LA03", u"descANP", 2, 95, kObr, c.descANP,
        u"Descrição do produto conforme ANP");
  if (c.cProdANP == 210203001) {
    // A share of exactly 100 is written in the short optional form.
    auto percentual = [&](QStringView id, QStringView tag, base::Currency v, QStringView desc) {
      if (v == base::Currency::fromInt(100))
        campo(T::tcDe2, id, tag, 1, 7, kOpc, v, desc);
      else
        campo(T::tcDe4, id, tag, 1, 7, kObr, v, desc);
    };
    percentual(u"LA03a", u"pGLP", c.pGLP, u"Percentual do GLP derivado do petróleo");
    percentual(u"LA03b", u"pGNn", c.pGNn, u"Percentual de Gás Natural Nacional");
    percentual(u"LA03c", u"pGNi", c.pGNi, u"Percentual de Gás Natural Importado");
    campo(T::tcDe2, u"LA03d", u"vPart", 1, 15, kObr, c.vPart, u"Valor de partida");
  }
  if (!c.CODIF.isEmpty())
    campo(T::tcEsp, u"LA04", u"CODIF", 0, 21, kObr, c.CODIF,
          u"Código de autorização / registro do CODIF");
  if (c.qTemp != base::Currency())
    campo(T::tcDe4, u"LA05", u"qTemp", 1, 16, kObr, c.qTemp,
          u"Quantidade de combustível faturada à temperatura ambiente");
  campo(T::tcStr, u"LA06", u"UFCons", 2, 2, kObr, c.UFcons, u"Sigla da UF de consumo");
  if (!ValidarUF(c.UFcons))
    alerta("LA06", "UFCons", "Sigla da UF de consumo", kConteudoInvalido);
  const base::Currency zero;
  if (c.CIDE.qBCProd > zero || c.CIDE.vAliqProd > zero || c.CIDE.vCIDE > zero) {
    grupo(QStringLiteral("CIDE"), u"LA07");
    campo(T::tcDe4, u"LA08", u"qBCProd", 1, 16, kObr, c.CIDE.qBCProd, u"BC da CIDE");
    campo(T::tcDe4, u"LA09", u"vAliqProd", 1, 15, kObr, c.CIDE.vAliqProd,
          u"Valor da alíquota da CIDE");
    campo(T::tcDe2, u"LA10", u"vCIDE", 1, 15, kObr, c.CIDE.vCIDE, u"Valor da CIDE");
    grupo(QStringLiteral("/CIDE"));
  }
  if (c.encerrante.nBico > 0) {
    grupo(QStringLiteral("encerrante"), u"LA11");
    campo(T::tcInt, u"LA12", u"nBico", 1, 3, kObr, c.encerrante.nBico,
          u"Número de identificação do bico");
    campo(T::tcInt, u"LA13", u"nBomba", 1, 3, kOpc, c.encerrante.nBomba,
          u"Número de identificação da bomba");
    campo(T::tcInt, u"LA14", u"nTanque", 1, 3, kObr, c.encerrante.nTanque,
          u"Número de identificação do tanque");
    campo(T::tcDe3, u"LA15", u"vEncIni", 1, 15, kObr, c.encerrante.vEncIni,
          u"Valor do Encerrante no início do abastecimento");
    campo(T::tcDe3, u"LA16", u"vEncFin", 1, 15, kObr, c.encerrante.vEncFin,
          u"Valor do Encerrante no final do abastecimento");
    grupo(QStringLiteral("/encerrante"));
  }
  campo(T::tcDe4, u"LA17", u"pBio", 1, 7, kOpc, c.pBio,
        u"Percentual do índice de mistura do Biodiesel");
  for (const TorigCombCollectionItem &o : c.origComb) {
    grupo(QStringLiteral("origComb"), u"LA18");
    campo(T::tcStr, u"LA19", u"indImport", 1, 1, kObr, Codigo(o.indImport),
          u"Indicador de importação");
    campo(T::tcInt, u"LA20", u"cUFOrig", 2, 2, kObr, o.cUFOrig, u"Código da UF de origem");
    campo(T::tcDe4, u"LA21", u"pOrig", 1, 7, kObr, o.pOrig, u"Percentual originário para a UF");
    grupo(QStringLiteral("/origComb"));
  }
  if (c.origComb.Count() > 30)
    alertaOcorrencias("LA18", "origComb", "Origem do combustível", 30);
  grupo(QStringLiteral("/comb"));
}

} // namespace tarvio::nfe_engine
