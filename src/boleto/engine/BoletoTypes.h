/*
 * Gives the engine a shared vocabulary of scoped enumerations, with no behaviour of its own. No
 * entry has an explicit value, so each list counts from 0 in written order, and inserting or
 * moving an entry shifts the ordinals after it. Being scoped, a value becomes a number or a bank
 * code only through a cast or a mapping such as tipoInscricao.
 */
#pragma once

// Enumerations of the boleto engine. Names and order are part of the interface: layouts write
// some of them as their ordinal (a discount kind in CNAB 240 segment R, for example).

namespace tarvio::boleto {

// conferirFormatoRemessa relies on there being exactly two formats: when one is refused, it
// suggests the other.
enum class TLayoutRemessa { c400, c240 };

enum class TResponEmissao {
  tbCliEmite,
  tbBancoEmite,
  tbBancoReemite,
  tbBancoNaoReemite,
  tbBancoPreEmite
};

enum class TCaracTitulo {
  tcSimples,
  tcVinculada,
  tcCaucionada,
  tcDescontada,
  tcVendor,
  tcDireta,
  tcSimplesRapComReg,
  tcCaucionadaRapComReg,
  tcDiretaEspecial
};

// The ordinals are not document codes: tipoInscricao turns pFisica into "1", pJuridica into "2"
// and both remaining kinds into "9". A zero-initialised value is pFisica, not pNenhum.
enum class TPessoa { pFisica, pJuridica, pOutras, pNenhum };

enum class TAceiteTitulo { atSim, atNao };

// For protest, diUteis makes the printed message use the stored day count, while diCorridos makes
// it count the days between due date and protest date.
enum class TTipoDiasIntrucao { diCorridos, diUteis };

enum class TTipoImpressao { tipCarne, tipNormal };

enum class TTipoCarteira { tctSimples, tctRegistrada, tctEletronica };

enum class TCarteiraEnvio { tceCedente, tceBanco, tceBancoEmail };

enum class TCodigoDesconto { cdSemDesconto, cdValorFixo, cdPercentual };

// The kind decides how the same ValorMoraJuros is read, as an amount or as a rate, per day or per
// month. The exempt kind is 2, not 0, so a zero-initialised value means an amount per day.
enum class TCodigoJuros { cjValorDia, cjTaxaMensal, cjIsento, cjValorMensal, cjTaxaDiaria };

enum class TCodigoMulta { cmValorFixo, cmPercentual, cmIsento };

enum class TCodigoNegativacao {
  cnNenhum,
  cnProtestarCorrido,
  cnProtestarUteis,
  cnNaoProtestar,
  cnNegativar,
  cnNaoNegativar,
  cnCancelamento,
  cnNegativarUteis
};

// descontoInformado counts everything but the first entry as a discount, tdCancelamentoDesconto
// included. Ordinals run from 0 for no discount to 7 for the cancellation.
enum class TTipoDesconto {
  tdNaoConcederDesconto,
  tdValorFixoAteDataInformada,
  tdPercentualAteDataInformada,
  tdValorAntecipacaoDiaCorrido,
  tdValorAntecipacaoDiaUtil,
  tdPercentualSobreValorNominalDiaCorrido,
  tdPercentualSobreValorNominalDiaUtil,
  tdCancelamentoDesconto
};

enum class TIdentDistribuicao { tbBancoDistribui, tbClienteDistribui };

enum class TCalcDigFormula { frModulo11, frModulo10PIS, frModulo10 };

enum class TTipoChavePIX { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

enum class TTipoPagamento {
  tpNenhum,
  tpAceita_Qualquer_Valor,
  tpAceita_Valores_entre_Minimo_Maximo,
  tpNao_Aceita_Valor_Divergente
};

// Movement kinds of a remittance. The system registers titles only (the first value); the other
// remittance movements are here because some layouts translate them into their own codes.
enum class TTipoOcorrencia {
  toRemessaRegistrar,
  toRemessaBaixar,
  toRemessaDebitarEmConta,
  toRemessaConcederAbatimento,
  toRemessaCancelarAbatimento,
  toRemessaConcederDesconto,
  toRemessaCancelarDesconto,
  toRemessaAlterarVencimento,
  toRemessaAlterarNumeroControle,
  toRemessaProtestar,
  toRemessaCancelarInstrucaoProtestoBaixa,
  toRemessaCancelarInstrucaoProtesto,
  toRemessaDispensarJuros,
  toRemessaAlterarDadosPagador,
  toRemessaOutrasOcorrencias,
  toRemessaAlterarOutrosDados,
  toRemessaBaixaporPagtoDiretoCedente,
  toRemessaNegativacaoSerasa,
  toRemessaExcluirNegativacaoSerasa,
  toRemessaExcluirNegativacaoSerasaBaixar
};

// cobNenhum is the state of a new TBanco and is refused by conferirBanco. Being listed here does
// not mean that a bank can issue boletos: temLeiaute decides that separately.
enum class TTipoCobranca {
  cobNenhum,
  cobBancoDoBrasil,
  cobSantander,
  cobCaixaEconomica,
  cobCaixaSicob,
  cobBradesco,
  cobItau,
  cobBancoMercantil,
  cobSicred,
  cobBancoob,
  cobBanrisul,
  cobBanestes,
  cobHSBC,
  cobBancoDoNordeste,
  cobBRB,
  cobBicBanco,
  cobBradescoSICOOB,
  cobBancoSafra,
  cobSafraBradesco,
  cobBancoCECRED,
  cobBancoDaAmazonia,
  cobBancoDoBrasilSICOOB,
  cobUniprime,
  cobUnicredRS,
  cobBanese,
  cobCrediSIS,
  cobUnicredES,
  cobBancoCresolSCRS,
  cobCitiBank,
  cobBancoABCBrasil,
  cobDaycoval,
  cobUniprimeNortePR,
  cobBancoPine,
  cobBancoPineBradesco,
  cobUnicredSC,
  cobBancoAlfa,
  cobBancoDoBrasilAPI,
  cobBancoDoBrasilWS,
  cobBancoCresol,
  cobMoneyPlus,
  cobBancoC6,
  cobBancoRendimento,
  cobBancoInter,
  cobBancoSofisaSantander,
  cobBS2,
  cobPenseBankAPI,
  cobBTGPactual,
  cobBancoOriginal,
  cobBancoVotorantim,
  cobBancoPefisa,
  cobBancoFibra,
  cobBancoSofisaItau,
  cobBancoIndustrialBrasil,
  cobBancoAthenaBradesco,
  cobBancoQITechSCD,
  cobBancoUY3,
  cobBancoBocomBBM,
  cobBancoSicoob,
  cobBancoSisprime,
  cobBancoAilos
};

} // namespace tarvio::boleto
