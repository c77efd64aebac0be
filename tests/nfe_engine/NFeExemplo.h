/*
 * Builds complete sample documents in memory from fixed values, so two runs give the same input.
 * PreencherNFe drives the rest: header and parties, then the items, then totals summed from those
 * items, then carrier, billing and payment, which read the summed vNF. The steps depend on that
 * order, and since items are appended and totals are accumulated, a document should be filled
 * once, starting from a new one. The regime passed down decides the issuer's CRT, the tax branch
 * of the items and one sentence of the additional text. Configuring the engine and adding a
 * placeholder signature are separate steps that the caller asks for.
 */
#pragma once

// Documents filled the way the issuing pipeline fills them (header and parties, items with their
// ICMS, IPI, PIS/COFINS and interstate difference, totals, carrier, volumes, billing, payment,
// additional information, technical responsible), shared by the tests and the writer benchmark.

#include "base/DateTime.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/NFe.h"

#include <QString>

namespace tarvio::nfe_engine::exemplo {

using base::Currency;

// Amounts start from decimal text with a dot, so a literal such as 0.0165 never passes through
// binary floating point before it becomes a Currency.
inline Currency C(const char *valor) { return Currency::fromText(QString::fromLatin1(valor)); }

// Chooses between two sets of tax fields: Normal items are described by ICMS.CST, Simples items by
// ICMS.CSOSN.
enum class Regime { Normal, Simples };

// The engine as the company set-up leaves it before a sale is built; the UTC offset is fixed so
// that the written bytes do not depend on the machine's time zone.
inline void ConfigurarMotor(TMotorNFe &motor, const QString &pastaXML = {},
                            const QString &pastaSchemas = {}) {
  TConfiguracoes &c = motor.Configuracoes;
  c.Geral.ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSempre;
  c.Geral.RetirarAcentos = true;
  c.Arquivos.PathNFe = pastaXML;
  c.Arquivos.PathSalvar = pastaXML;
  c.Arquivos.PathSchemas = pastaSchemas;
  c.Arquivos.Salvar = true;
  c.Arquivos.SalvarApenasNFeProcessadas = true;
  c.WebServices.Ambiente = TnfTipoAmbiente::taHomologacao;
  c.WebServices.QuebradeLinha = QStringLiteral("|");
  c.WebServices.TimeZoneConf.ModoDeteccao = TTimeZoneModo::tzManual;
  c.WebServices.TimeZoneConf.setTimeZoneStr(QStringLiteral("-03:00"));
  motor.TipoDANFE = TnfTipoImpressao::tiRetrato;
}

// The regime changes nothing here but CRT. The parties are chosen to agree with the items' taxes:
// issuer in SP, recipient in BA, a final consumer who is not an ICMS contributor. That is the sale
// in which the interstate difference filled by AdicionarItem applies, so changing the destination
// or indIEDest means looking at that group too.
inline void PreencherCabecalho(TNFe &nfe, Regime regime) {
  TIde &ide = nfe.Ide;
  nfe.infNFe.ID = QStringLiteral("1234");
  ide.cUF = 35;
  ide.natOp = QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS");
  ide.modelo = 55;
  ide.serie = 1;
  ide.nNF = 1234;
  ide.dEmi = base::EncodeDateTime(2026, 3, 10, 14, 30, 5);
  // Date and time of departure are two fields, and both receive the full issue moment, so the
  // document leaves at the instant it is issued.
  ide.dSaiEnt = ide.dEmi;
  ide.hSaiEnt = ide.dEmi;
  ide.tpNF = TnfTipoNFe::tnSaida;
  ide.idDest = TnfDestinoOperacao::doInterestadual;
  ide.cMunFG = 3550308;
  ide.tpEmis = TnfTipoEmissao::teNormal;
  ide.tpAmb = TnfTipoAmbiente::taHomologacao;
  ide.finNFe = TnfFinalidadeNFe::fnNormal;
  ide.indFinal = TnfConsumidorFinal::cfConsumidorFinal;
  ide.indPres = TnfPresencaComprador::pcOutros;
  ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;
  ide.procEmi = TnfProcessoEmissao::peAplicativoContribuinte;
  ide.verProc = QStringLiteral("8");

  TEmit &e = nfe.Emit;
  e.CNPJCPF = QStringLiteral("12345678000195");
  e.xNome = QStringLiteral("Comércio de Ferragens Tarvio Ltda");
  e.xFant = QStringLiteral("Tarvio Ferragens");
  e.EnderEmit.xLgr = QStringLiteral("Rua das Indústrias");
  e.EnderEmit.nro = QStringLiteral("1500");
  e.EnderEmit.xCpl = QStringLiteral("Galpão 2");
  e.EnderEmit.xBairro = QStringLiteral("Jardim São Paulo");
  e.EnderEmit.cMun = 3550308;
  e.EnderEmit.xMun = QStringLiteral("São Paulo");
  e.EnderEmit.UF = QStringLiteral("SP");
  // The postal code is held as a number, so the leading zero of 02045000 is lost here and has to
  // come back through padding to eight digits when it is written.
  e.EnderEmit.CEP = 2045000;
  e.EnderEmit.cPais = 1058;
  e.EnderEmit.xPais = QStringLiteral("BRASIL");
  e.EnderEmit.fone = QStringLiteral("1133334444");
  e.IE = QStringLiteral("110042490114");
  e.IM = QStringLiteral("12345678");
  e.CRT = regime == Regime::Normal ? TnfCRT::crtRegimeNormal : TnfCRT::crtSimplesNacional;

  TDest &d = nfe.Dest;
  d.CNPJCPF = QStringLiteral("11222333000181");
  // The ampersand and the quotation marks have to be escaped in XML, so even the plain sample
  // exercises escaping in the writer and unescaping in the reader.
  d.xNome = QStringLiteral("Construtora Baiana & Filhos \"Ltda\"");
  d.EnderDest.xLgr = QStringLiteral("Avenida Sete de Setembro");
  d.EnderDest.nro = QStringLiteral("250");
  d.EnderDest.xCpl = QStringLiteral("Sala 3");
  d.EnderDest.xBairro = QStringLiteral("Centro");
  d.EnderDest.cMun = 2927408;
  d.EnderDest.xMun = QStringLiteral("Salvador");
  d.EnderDest.UF = QStringLiteral("BA");
  d.EnderDest.CEP = 40060001;
  d.EnderDest.cPais = 1058;
  d.EnderDest.xPais = QStringLiteral("BRASIL");
  d.EnderDest.fone = QStringLiteral("7132221111");
  d.indIEDest = TnfindIEDest::inNaoContribuinte;

  TEntrega &ent = nfe.Entrega;
  ent.CNPJCPF = QStringLiteral("11222333000181");
  ent.xLgr = QStringLiteral("Rodovia BA-099");
  ent.nro = QStringLiteral("KM 12");
  ent.xBairro = QStringLiteral("Lauro de Freitas");
  ent.cMun = 2919207;
  ent.xMun = QStringLiteral("Lauro de Freitas");
  ent.UF = QStringLiteral("BA");
  ent.CEP = 42700000;
}

// The tax situation of an item, the way the pipeline sets it from the sale item's code.
inline void PreencherICMSNormal(TICMS &i, int situacao, Currency base) {
  using Cst = TnfCSTIcms;
  // The order of this table is relied on elsewhere: situation 0 is cst00 and situation 7 is cst90,
  // and the reader test expects those at items 1 and 8. A ninth item starts again at cst00.
  static constexpr Cst kCiclo[] = {Cst::cst00, Cst::cst10, Cst::cst20, Cst::cst40,
                                   Cst::cst51, Cst::cst60, Cst::cst70, Cst::cst90};
  i.orig = TnfOrigemMercadoria::oeNacional;
  // The remainder keeps the sign of its left operand, so situacao must not be negative;
  // AdicionarItem passes n - 1 with n counted from 1.
  i.CST = kCiclo[situacao % 8];
  i.modBC = TnfDeterminacaoBaseIcms::dbiValorOperacao;
  const Currency dezoito = C("18");
  switch (i.CST) {
  // With the base of 90 that AdicionarItem passes, the tax is 90 * 18 / 100 = 16.20 and the
  // poverty fund share is 90 * 2 / 100 = 1.80.
  case Cst::cst00:
    i.vBC = base;
    i.pICMS = dezoito;
    i.vICMS = base * dezoito / C("100");
    i.pFCP = C("2");
    i.vFCP = base * C("2") / C("100");
    break;
  case Cst::cst10:
  case Cst::cst70:
  case Cst::cst90:
    i.modBCST = TnfDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    i.vBC = base;
    i.pICMS = dezoito;
    i.vICMS = base * dezoito / C("100");
    // Substitution works on a base marked up by 40%. For cst10 and a base of 90, vBCST is 126.00,
    // its tax at 18% is 22.68, and taking off the item's own 16.20 leaves vICMSST = 6.48. vICMS
    // must therefore be set before vICMSST. The fund share on the same marked-up base is 2.52.
    i.pMVAST = C("40");
    i.vBCST = base * C("1.4");
    i.pICMSST = dezoito;
    i.vICMSST = i.vBCST * dezoito / C("100") - i.vICMS;
    i.vBCFCPST = i.vBCST;
    i.pFCPST = C("2");
    i.vFCPST = i.vBCST * C("2") / C("100");
    if (i.CST == Cst::cst70) {
      i.pRedBC = C("33.33");
      i.vBC = base * C("0.6667");
    }
    break;
  // A reduction of 41.67% leaves the factor 0.5833, so a base of 90 becomes 52.497, and the tax is
  // taken from that reduced base, about 9.45. The relief of 3.50 is a fixed figure, not derived
  // from the base, and PreencherTotais subtracts it from vNF.
  case Cst::cst20:
    i.pRedBC = C("41.67");
    i.vBC = base * C("0.5833");
    i.pICMS = dezoito;
    i.vICMS = i.vBC * dezoito / C("100");
    i.vICMSDeson = C("3.5");
    i.motDesICMS = TnfMotivoDesoneracaoICMS::mdiOutros;
    break;
  // No base and no tax, just the relief: 90 * 0.07 = 6.30, which also lowers vNF in the totals.
  case Cst::cst40:
    i.vICMSDeson = base * C("0.07");
    i.motDesICMS = TnfMotivoDesoneracaoICMS::mdiSuframa;
    break;
  case Cst::cst51:
    i.pRedBC = C("0");
    i.vBC = base;
    i.pICMS = dezoito;
    i.vICMS = base * dezoito / C("100");
    break;
  // The tax was withheld earlier in the chain, so just the withheld figures are filled. None of
  // these fields is summed by PreencherTotais, and the item leaves the ICMS totals as they were.
  case Cst::cst60:
    i.vBCSTRet = base;
    i.vICMSSTRet = C("7.25");
    i.pST = C("18");
    i.vBCSTDest = base;
    i.vICMSSTDest = C("7.25");
    break;
  default:
    break;
  }
}

// Fills CSOSN and does not touch CST, which stays at the cst00 a new item starts with. Code that
// handles Simples items must therefore not decide by CST. The cycle has six situations, so item 7
// repeats item 1.
inline void PreencherICMSSimples(TICMS &i, int situacao, Currency base) {
  using S = TnfCSOSNIcms;
  static constexpr S kCiclo[] = {S::csosn101, S::csosn102, S::csosn201,
                                 S::csosn202, S::csosn500, S::csosn900};
  i.orig = TnfOrigemMercadoria::oeNacional;
  i.CSOSN = kCiclo[situacao % 6];
  i.modBCST = TnfDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
  switch (i.CSOSN) {
  case S::csosn101:
    i.pCredSN = C("2.5");
    i.vCredICMSSN = base * C("0.025");
    break;
  case S::csosn201:
  case S::csosn202:
    i.vBCST = base * C("1.4");
    i.pICMSST = C("18");
    // The issuer's own tax is subtracted without being stored in vICMS: 126 * 0.18 - 90 * 0.18 =
    // 22.68 - 16.20 = 6.48. The credit of csosn201 is 90 * 0.025 = 2.25.
    i.vICMSST = i.vBCST * C("0.18") - base * C("0.18");
    if (i.CSOSN == S::csosn201) {
      i.pCredSN = C("2.5");
      i.vCredICMSSN = base * C("0.025");
    }
    break;
  // The fullest Simples case: own tax of 90 * 0.12 = 10.80 together with the credit of 2.25. The
  // tax reaches the totals, the credit does not.
  case S::csosn900:
    i.modBC = TnfDeterminacaoBaseIcms::dbiValorOperacao;
    i.vBC = base;
    i.pICMS = C("12");
    i.vICMS = base * C("0.12");
    i.pCredSN = C("2.5");
    i.vCredICMSSN = base * C("0.025");
    break;
  default: // 102 and 500: nothing more, 500 gets its withheld elements from option 938
    break;
  }
}

// n counts from 1 and serves as item number, product code and selector of the tax case, so a given
// n yields the same item in each run. The item is appended first and then filled in place through
// the reference that New returns.
inline void AdicionarItem(TNFe &nfe, Regime regime, int n) {
  TDetCollectionItem &det = nfe.Det.New();
  TProd &p = det.Prod;
  p.nItem = n;
  // Pads to four digits, so item 7 becomes PRD0007.
  p.cProd = QStringLiteral("PRD%1").arg(n, 4, 10, QLatin1Char('0'));
  p.cEAN = QStringLiteral("SEM GTIN");
  p.cEANTrib = QStringLiteral("SEM GTIN");
  p.xProd = QStringLiteral("Parafuso sextavado ½\" aço inox nº %1 – caixa c/ 100").arg(n);
  p.NCM = QStringLiteral("73181500");
  p.CEST = n % 3 == 0 ? QStringLiteral("1003500") : QString();
  // Every sixth Simples item is the one with csosn900, since (6 - 1) % 6 = 5 picks the last entry
  // of that cycle; the different CFOP goes with it.
  p.CFOP =
      regime == Regime::Simples && n % 6 == 0 ? QStringLiteral("6202") : QStringLiteral("6102");
  p.uCom = QStringLiteral("CX");
  p.uTrib = QStringLiteral("CX");
  p.qCom = C("3");
  p.qTrib = C("3");
  // The unit price is a double because it has more decimals than the four a Currency keeps. 3 *
  // 33.333333 = 99.999999, which rounds to the 100.00 of vProd.
  p.vUnCom = 33.333333;
  p.vUnTrib = 33.333333;
  p.vProd = C("100");
  p.vOutro = C("1.5");
  p.IndTot = TnfIndicadorTotal::itSomaTotalNFe;
  // All taxes below are worked out on 90, while vProd stays 100. The 10 is not entered in vDesc,
  // so it does not lower vNF.
  const Currency base = p.vProd - C("10");

  TImposto &imp = det.Imposto;
  if (regime == Regime::Normal) {
    PreencherICMSNormal(imp.ICMS, n - 1, base);
    // Odd items carry IPI, which in the cycle of eight means cst00, cst20, cst51 and cst70. On a
    // base of 90 it is 4.50.
    if (n % 2 == 1) {
      imp.IPI.cEnq = QStringLiteral("999");
      imp.IPI.CST = TnfCstIpi::ipi50; // taxed: the item carries its vIPI
      imp.IPI.vBC = base;
      imp.IPI.pIPI = C("5");
      imp.IPI.vIPI = base * C("0.05");
    }
    imp.PIS.CST = TnfCstPis::pis03;
    imp.PIS.vBC = base;
    imp.PIS.pPIS = C("1.65");
    // 90 * 0.0165 = 1.485 fits the four decimals of Currency without rounding; the two-decimal
    // form is the writer's concern.
    imp.PIS.vPIS = base * C("0.0165");
    imp.COFINS.CST = TnfCstCofins::cof03;
    imp.COFINS.vBC = base;
    imp.COFINS.pCOFINS = C("7.6");
    imp.COFINS.vCOFINS = base * C("0.076");
    if (imp.ICMS.CST == TnfCSTIcms::cst10 || imp.ICMS.CST == TnfCSTIcms::cst70) {
      imp.PISST.vBc = base;
      imp.PISST.pPis = C("1.65");
      imp.PISST.vPIS = base * C("0.0165");
      imp.COFINSST.vBC = base;
      imp.COFINSST.pCOFINS = C("7.6");
      imp.COFINSST.vCOFINS = base * C("0.076");
    }
    // Reads ICMS.vBC, so it has to follow PreencherICMSNormal. The rate of 0.135 is the
    // destination's 20.5% less the interstate 7%: 90 * 0.135 = 12.15, with 1.80 for the fund. In a
    // run of eight items this happens once, on the first.
    if (imp.ICMS.CST == TnfCSTIcms::cst00) {
      TICMSUFDest &u = imp.ICMSUFDest;
      u.vBCUFDest = imp.ICMS.vBC;
      u.vBCFCPUFDest = imp.ICMS.vBC;
      u.pFCPUFDest = C("2");
      u.pICMSUFDest = C("20.5");
      u.pICMSInter = C("7");
      u.pICMSInterPart = C("100");
      u.vFCPUFDest = imp.ICMS.vBC * C("0.02");
      u.vICMSUFDest = imp.ICMS.vBC * C("0.135");
    }
  } else {
    PreencherICMSSimples(imp.ICMS, n - 1, base);
    if (imp.ICMS.CSOSN == TnfCSOSNIcms::csosn900) {
      imp.IPI.cEnq = QStringLiteral("999");
      imp.IPI.CST = TnfCstIpi::ipi50;
      imp.IPI.vBC = base;
      imp.IPI.pIPI = C("10");
      imp.IPI.vIPI = base * C("0.1");
    }
    imp.PIS.CST = TnfCstPis::pis08;
    imp.COFINS.CST = TnfCstCofins::cof08;
  }
  imp.vTotTrib = base * C("0.3145");
}

// Adds to whatever the totals already hold and does not reset them, so a second call would double
// each sum. Call it after the last item and before the billing.
inline void PreencherTotais(TNFe &nfe) {
  TICMSTot &t = nfe.Total.ICMSTot;
  for (const TDetCollectionItem &det : nfe.Det) {
    const TICMS &i = det.Imposto.ICMS;
    t.vBC += i.vBC;
    t.vICMS += i.vICMS;
    t.vICMSDeson += i.vICMSDeson;
    t.vBCST += i.vBCST;
    t.vST += i.vICMSST;
    t.vFCP += i.vFCP;
    t.vFCPST += i.vFCPST;
    t.vFCPSTRet += i.vFCPSTRet;
    t.vFCPUFDest += det.Imposto.ICMSUFDest.vFCPUFDest;
    t.vICMSUFDest += det.Imposto.ICMSUFDest.vICMSUFDest;
    t.vProd += det.Prod.vProd;
    t.vFrete += det.Prod.vFrete;
    t.vSeg += det.Prod.vSeg;
    t.vDesc += det.Prod.vDesc;
    t.vII += det.Imposto.II.vII;
    t.vIPI += det.Imposto.IPI.vIPI;
    t.vIPIDevol += det.vIPIDevol;
    t.vPIS += det.Imposto.PIS.vPIS;
    t.vCOFINS += det.Imposto.COFINS.vCOFINS;
    t.vTotTrib += det.Imposto.vTotTrib;
    t.vOutro += det.Prod.vOutro;
  }
  // As the authority adds vNF up; no item deducts its relief through indDeduzDeson.
  t.vNF = t.vProd - t.vDesc - t.vICMSDeson + t.vST + t.vFCPST + t.vFrete + t.vSeg + t.vOutro +
          t.vII + t.vIPI + t.vIPIDevol;
}

inline void PreencherTransporteCobrancaPagamento(TNFe &nfe, Regime regime) {
  TTransp &tr = nfe.Transp;
  tr.modFrete = TnfModalidadeFrete::mfContaDestinatario;
  tr.Transporta.CNPJCPF = QStringLiteral("98765432000198");
  tr.Transporta.xNome = QStringLiteral("Transportadora Rápida Ltda");
  tr.Transporta.IE = QStringLiteral("110.042.490.114");
  tr.Transporta.xEnder = QStringLiteral("Rua do Porto, 77");
  tr.Transporta.xMun = QStringLiteral("Guarulhos");
  tr.Transporta.UF = QStringLiteral("SP");
  tr.veicTransp.placa = QStringLiteral("ABC1D23");
  tr.veicTransp.UF = QStringLiteral("SP");
  tr.veicTransp.RNTC = QStringLiteral("12345678");
  TVolCollectionItem &vol = tr.Vol.New();
  vol.qVol = 4;
  vol.esp = QStringLiteral("CAIXA");
  vol.marca = QStringLiteral("TARVIO");
  vol.nVol = QStringLiteral("1/4");
  vol.pesoL = C("120.5");
  vol.pesoB = C("123.75");

  // Invoice, instalments and payment all derive from this sum, so PreencherTotais must have run
  // before.
  const Currency vNF = nfe.Total.ICMSTot.vNF;
  nfe.Cobr.Fat.nFat = QStringLiteral("1234");
  nfe.Cobr.Fat.vOrig = vNF;
  nfe.Cobr.Fat.vLiq = vNF;
  const Currency metade = vNF / C("2");
  TDupCollectionItem &d1 = nfe.Cobr.Dup.New();
  d1.nDup = QStringLiteral("001");
  d1.dVenc = base::EncodeDate(2026, 4, 10);
  d1.vDup = metade;
  TDupCollectionItem &d2 = nfe.Cobr.Dup.New();
  d2.nDup = QStringLiteral("002");
  d2.dVenc = base::EncodeDate(2026, 5, 10);
  // The second instalment is the remainder, not another half, so the two add up to vNF even when
  // the division had to round.
  d2.vDup = vNF - metade;

  TpagCollectionItem &pag = nfe.pag.New();
  pag.indPag = TnfIndicadorPagamento::ipPrazo;
  pag.tPag = TnfFormaPagamento::fpBoletoBancario;
  pag.vPag = vNF;

  // Text that is awkward on purpose: accents, a double space, a raw line break, and the pipe that
  // ConfigurarMotor sets as QuebradeLinha. Its amounts are fixed words and do not follow the items
  // or totals.
  QString cpl = QStringLiteral("TRIB APROX: R$ 12,30 FEDERAL, R$ 4,56 ESTADUAL - FONTE: "
                               "IBPT/FECOMERCIO (SP)FCP.: R$ 2,00 | Difal Dest.: R$ 13,50 | "
                               "Difal Remet.: R$ 0,00;Entregar no\r\nportão 3  até às 17h");
  if (regime == Regime::Simples)
    cpl += QStringLiteral("DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL.NÃO "
                          "GERA DIREITO A CRÉDITO FISCAL DE IPI LC 123/2006;");
  nfe.InfAdic.infCpl = cpl;

  nfe.infRespTec.CNPJ = QStringLiteral("11444777000161");
  nfe.infRespTec.xContato = QStringLiteral("Suporte Tarvio");
  nfe.infRespTec.email = QStringLiteral("suporte@tarvio.com.br");
  nfe.infRespTec.fone = QStringLiteral("1140028922");
}

inline void PreencherNFe(TNFe &nfe, Regime regime, int itens) {
  PreencherCabecalho(nfe, regime);
  // Counting from 1 matters because AdicionarItem uses n - 1 as the tax situation. Eight Normal
  // items or six Simples items go once through the whole cycle.
  for (int n = 1; n <= itens; ++n)
    AdicionarItem(nfe, regime, n);
  PreencherTotais(nfe);
  PreencherTransporteCobrancaPagamento(nfe, regime);
}

// A Signature element that the schema accepts until the real signature is attached: Base64 of
// 20 bytes for the digest, placeholder bytes for the value and the certificate.
inline void AssinaturaDeMentira(TNFe &nfe) {
  // The digest is a constant, not computed from the document, so the sample may still be changed
  // afterwards, but the signature would not verify.
  nfe.signature.DigestValue = QStringLiteral("AAECAwQFBgcICQoLDA0ODxAREhM=");
  nfe.signature.SignatureValue = QStringLiteral("c2lnbmF0dXJlIHZhbHVlIGZvciB0ZXN0cw==");
  nfe.signature.X509Certificate = QStringLiteral("Y2VydGlmaWNhdGUgZm9yIHRlc3Rz");
}

} // namespace tarvio::nfe_engine::exemplo
