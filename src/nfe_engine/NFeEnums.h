/*
 * Fixes the values that the document's coded fields can hold. The ordinal is what counts: it is
 * the index into the code table of the type, so the order here and the order of that table have to
 * change together. Neither a name nor a position is a guide to the code. Where an enumeration has
 * a value for nothing stated, that value has no code, and its place varies: first in TIndicadorEx,
 * last in TnfIndicadorPagamento. Records that need such a value as their default must name it
 * unless it comes first.
 */
#pragma once

#include <cstdint>

namespace tarvio::nfe_engine {

// Enumerations of the NF-e document in ordinal order; their layout codes are in NFeEnumCodes.h.

enum class TnfTipoAmbiente : uint8_t { taProducao, taHomologacao };
// A zero-initialised variable would mean ipVista, not absence, so TpagCollectionItem has to name
// ipNenhum as its default.
enum class TnfIndicadorPagamento : uint8_t { ipVista, ipPrazo, ipOutras, ipNenhum };
enum class TnfTipoNFe : uint8_t { tnEntrada, tnSaida };
enum class TnfDestinoOperacao : uint8_t { doInterna, doInterestadual, doExterior };
enum class TnfTipoImpressao : uint8_t {
  tiSemGeracao,
  tiRetrato,
  tiPaisagem,
  tiSimplificado,
  tiNFCe,
  tiMsgEletronica
};
enum class TnfTipoEmissao : uint8_t {
  teNormal,
  teContingencia,
  teSCAN,
  teDPEC,
  teFSDA,
  teSVCAN,
  teSVCRS,
  teSVCSP,
  teOffLine
};
enum class TnfFinalidadeNFe : uint8_t { fnNormal, fnComplementar, fnAjuste, fnDevolucao };
enum class TnfConsumidorFinal : uint8_t { cfNao, cfConsumidorFinal };
enum class TnfPresencaComprador : uint8_t {
  pcNao,
  pcPresencial,
  pcInternet,
  pcTeleatendimento,
  pcEntregaDomicilio,
  pcPresencialForaEstabelecimento,
  pcOutros
};
// The codeless value comes first and shifts the rest by one: iiOperacaoComIntermediador has
// ordinal 2 and code 1.
enum class TindIntermed : uint8_t {
  iiSemOperacao,
  iiOperacaoSemIntermediador,
  iiOperacaoComIntermediador
};
enum class TnfProcessoEmissao : uint8_t {
  peAplicativoContribuinte,
  peAvulsaFisco,
  peAvulsaContribuinte,
  peContribuinteAplicativoFisco
};
enum class TnfECFModRef : uint8_t { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
enum class TnfCRT : uint8_t {
  crtSimplesNacional,
  crtSimplesExcessoReceita,
  crtRegimeNormal,
  crtMEI
};
enum class TnfindIEDest : uint8_t { inContribuinte, inIsento, inNaoContribuinte };
// The ordinals run against the codes: itSomaTotalNFe is ordinal 0 with code 1, and
// itNaoSomaTotalNFe is ordinal 1 with code 0. Writing the ordinal as a digit would reverse the
// meaning.
enum class TnfIndicadorTotal : uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };
enum class TnfIndEscala : uint8_t { ieRelevante, ieNaoRelevante, ieNenhum };
enum class TnfOrigemMercadoria : uint8_t {
  oeNacional,
  oeEstrangeiraImportacaoDireta,
  oeEstrangeiraAdquiridaBrasil,
  oeNacionalConteudoImportacaoSuperior40,
  oeNacionalProcessosBasicos,
  oeNacionalConteudoImportacaoInferiorIgual40,
  oeEstrangeiraImportacaoDiretaSemSimilar,
  oeEstrangeiraAdquiridaBrasilSemSimilar,
  oeNacionalConteudoImportacaoSuperior70,
  oeReservadoParaUsoFuturo,
  oeVazio
};
enum class TnfCSTIcms : uint8_t {
  cst00,
  cst10,
  cst20,
  cst30,
  cst40,
  cst41,
  cst45,
  cst50,
  cst51,
  cst60,
  cst70,
  cst80,
  cst81,
  cst90,
  // The cstPart and cstRep values repeat codes of plain values, so only the value itself, not its
  // code, tells the variants apart. They have to stay behind the plain ones, because reading takes
  // the first match and 10 must give cst10.
  cstPart10,
  cstPart90,
  cstRep41,
  // TICMS does not start here but at cst00, so an untouched record already carries the code 00.
  cstVazio,
  cstICMSOutraUF,
  cstICMSSN,
  cstRep60,
  cst02,
  cst15,
  cst53,
  cst61,
  // This value and those after it have no code: Codigo returns an empty string for them and
  // LerCodigo never produces them.
  cst01,
  cst12,
  cst13,
  cst14,
  cst21,
  cst72,
  cst73,
  cst74
};
// Having csosnVazio as a separate value lets TICMS start with no CSOSN while its CST is already
// set.
enum class TnfCSOSNIcms : uint8_t {
  csosnVazio,
  csosn101,
  csosn102,
  csosn103,
  csosn201,
  csosn202,
  csosn203,
  csosn300,
  csosn400,
  csosn500,
  csosn900
};
enum class TnfDeterminacaoBaseIcms : uint8_t {
  dbiMargemValorAgregado,
  dbiPauta,
  dbiPrecoTabelado,
  dbiValorOperacao,
  dbiNenhum
};
enum class TnfDeterminacaoBaseIcmsST : uint8_t {
  dbisPrecoTabelado,
  dbisListaNegativa,
  dbisListaPositiva,
  dbisListaNeutra,
  dbisMargemValorAgregado,
  dbisPauta,
  dbisValordaOperacao
};
// There is no value for absence. Both reason members of TICMS start at mdiTaxi, code 1, so the
// member alone does not show whether a reason was given.
enum class TnfMotivoDesoneracaoICMS : uint8_t {
  mdiTaxi,
  mdiDeficienteFisico,
  mdiProdutorAgropecuario,
  mdiFrotistaLocadora,
  mdiDiplomaticoConsular,
  mdiAmazoniaLivreComercio,
  mdiSuframa,
  mdiVendaOrgaosPublicos,
  mdiOutros,
  mdiDeficienteCondutor,
  mdiDeficienteNaoCondutor,
  mdiOrgaoFomento,
  // Up to here the code is the ordinal plus one; this value jumps to 16 and the next to 90.
  mdiOlimpiadaRio2016,
  mdiSolicitadoFisco
};
enum class TmotRedAdRem : uint8_t { motTranspColetivo, motOutros };
enum class TIndicadorEx : uint8_t { tieNenhum, tieSim, tieNao };
// The four situations of the layout's taxed group come first, ahead of the untaxed ones, so
// ordinals must not be compared as if they followed the codes.
enum class TnfCstIpi : uint8_t {
  ipi00,
  ipi49,
  ipi50,
  ipi99,
  ipi01,
  ipi02,
  ipi03,
  ipi04,
  ipi05,
  ipi51,
  ipi52,
  ipi53,
  ipi54,
  ipi55
};
// Must keep the same order as TnfCstCofins, because one table serves both: pis49 and cof49 share
// position 9.
enum class TnfCstPis : uint8_t {
  pis01,
  pis02,
  pis03,
  pis04,
  pis05,
  pis06,
  pis07,
  pis08,
  pis09,
  pis49,
  pis50,
  pis51,
  pis52,
  pis53,
  pis54,
  pis55,
  pis56,
  pis60,
  pis61,
  pis62,
  pis63,
  pis64,
  pis65,
  pis66,
  pis67,
  pis70,
  pis71,
  pis72,
  pis73,
  pis74,
  pis75,
  pis98,
  pis99
};
enum class TnfCstCofins : uint8_t {
  cof01,
  cof02,
  cof03,
  cof04,
  cof05,
  cof06,
  cof07,
  cof08,
  cof09,
  cof49,
  cof50,
  cof51,
  cof52,
  cof53,
  cof54,
  cof55,
  cof56,
  cof60,
  cof61,
  cof62,
  cof63,
  cof64,
  cof65,
  cof66,
  cof67,
  cof70,
  cof71,
  cof72,
  cof73,
  cof74,
  cof75,
  cof98,
  cof99
};
enum class TIndSomaPISST : uint8_t { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
enum class TIndSomaCOFINSST : uint8_t { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
enum class TnfModalidadeFrete : uint8_t {
  mfContaEmitente,
  mfContaDestinatario,
  mfContaTerceiros,
  mfProprioRemetente,
  mfProprioDestinatario,
  mfSemFrete
};
enum class TnfFormaPagamento : uint8_t {
  fpDinheiro,
  fpCheque,
  fpCartaoCredito,
  fpCartaoDebito,
  fpCreditoLoja,
  fpValeAlimentacao,
  fpValeRefeicao,
  fpValePresente,
  fpValeCombustivel,
  fpDuplicataMercantil,
  fpBoletoBancario,
  fpDepositoBancario,
  fpPagamentoInstantaneo,
  fpTransfBancario,
  fpProgramaFidelidade,
  fpSemPagamento,
  fpRegimeEspecial,
  fpOutro,
  // From here on the codes, 20 to 22, are lower than that of fpOutro, 99.
  fpPagamentoInstantaneoEstatico,
  fpCreditoEmLojaPorDevolucao,
  fpFalhaHardware
};
enum class TtpIntegra : uint8_t { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
// A payment without a card brand holds kSemBandeira, a value outside the list with no code.
enum class TnfBandeiraCartao : uint8_t {
  bcVisa,
  bcMasterCard,
  bcAmericanExpress,
  bcSorocred,
  bcDinersClub,
  bcElo,
  bcHipercard,
  bcAura,
  bcCabal,
  bcAlelo,
  bcBanesCard,
  bcCalCard,
  bcCredz,
  bcDiscover,
  bcGoodCard,
  bcGreenCard,
  bcHiper,
  bcJcB,
  bcMais,
  bcMaxVan,
  bcPolicard,
  bcRedeCompras,
  bcSodexo,
  bcValeCard,
  bcVerocheque,
  bcVR,
  bcTicket,
  bcOutros
};
// The cast is well defined because the underlying type is fixed as uint8_t, whose largest value is
// 255. Brands may be added as long as none reaches that ordinal.
inline constexpr TnfBandeiraCartao kSemBandeira = static_cast<TnfBandeiraCartao>(255);
enum class TnfIndicadorProcesso : uint8_t {
  ipSEFAZ,
  ipJusticaFederal,
  ipJusticaEstadual,
  ipSecexRFB,
  ipCONFAZ,
  ipOutros
};
// taNenhum is ordinal 0, so a zero-initialised variable states no act.
enum class TtpAto : uint8_t {
  taNenhum,
  taTermoAcordo,
  taRegimeEspecial,
  taAutorizacaoEspecifica,
  taAjusteSNIEF,
  taConvenioICMS
};

// Groups that this program never fills; they keep the layout's codes all the same.
enum class TnfTipoViaTransp : uint8_t {
  tvMaritima,
  tvFluvial,
  tvLacustre,
  tvAerea,
  tvPostal,
  tvFerroviaria,
  tvRodoviaria,
  tvConduto,
  tvMeiosProprios,
  tvEntradaSaidaFicta,
  tvCourier,
  tvEmMaos,
  tvPorReboque
};
enum class TnfTipoIntermedio : uint8_t { tiContaPropria, tiContaOrdem, tiEncomenda };
enum class TnfTipoOperacao : uint8_t {
  toVendaConcessionaria,
  toFaturamentoDireto,
  toVendaDireta,
  toOutros
};
enum class TnfCondicaoVeiculo : uint8_t { cvAcabado, cvInacabado, cvSemiAcabado };
enum class TnfTipoArma : uint8_t { taUsoPermitido, taUsoRestrito };
enum class TindImport : uint8_t { iiNacional, iiImportado };
enum class TnfISSQNcSitTrib : uint8_t {
  ISSQNcSitTribVazio,
  ISSQNcSitTribNORMAL,
  ISSQNcSitTribRETIDA,
  ISSQNcSitTribSUBSTITUTA,
  ISSQNcSitTribISENTA
};
// Not a boolean: iirSim is ordinal 0 and would convert to false. The codes are 1 for yes and 2 for
// no, as in TnfindIncentivo.
enum class TnfindISSRet : uint8_t { iirSim, iirNao };
enum class TnfindISS : uint8_t {
  iiExigivel,
  iiNaoIncidencia,
  iiIsencao,
  iiExportacao,
  iiImunidade,
  iiExigSuspDecisaoJudicial,
  iiExigSuspProcessoAdm
};
enum class TnfindIncentivo : uint8_t { iiSim, iiNao };
// RTISSNenhum is last, so a field that should start without a regime has to be set to it
// explicitly; zero means RTISSMicroempresaMunicipal.
enum class TnfRegTribISSQN : uint8_t {
  RTISSMicroempresaMunicipal,
  RTISSEstimativa,
  RTISSSociedadeProfissionais,
  RTISSCooperativa,
  RTISSMEI,
  RTISSMEEPP,
  RTISSNenhum
};

} // namespace tarvio::nfe_engine
