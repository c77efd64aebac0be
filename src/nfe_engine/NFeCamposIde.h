/*
 * Constant tables for the identification group of an invoice and for the documents it refers to.
 * The ide group is cut into consecutive pieces wherever an element is conditional, so the pieces
 * must be written in the order they stand here: issue, departure, operation, contingency. The
 * reference tables are cut in the same way around elements written by hand, such as the issuer's
 * CNPJ or CPF. Some rows also name a validation function, which follows the description, and the
 * access keys add a form made of digits.
 */
#pragma once

#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/NFeIde.h"
#include "nfe_engine/Validacoes.h"

namespace tarvio::nfe_engine::campos {

using TCampoIde =
    TCampoGrupo<TIde, int, QString, base::TDateTime, TnfTipoNFe, TnfDestinoOperacao,
                TnfTipoImpressao, TnfTipoEmissao, TnfTipoAmbiente, TnfFinalidadeNFe,
                TnfConsumidorFinal, TnfPresencaComprador, TindIntermed, TnfProcessoEmissao>;

// The ide group up to the date of issue.
inline constexpr TCampoIde kIdeEmissao[] = {
    {u"B02", u"cUF", T::tcInt, 2, 2, kObr, &TIde::cUF, u"Código IBGE da UF", ValidarCodigoUF},
    {u"B03", u"cNF", T::tcInt, 8, 8, kObr, &TIde::cNF,
     u"Código Numérico que compõe a Chave de Acesso"},
    {u"B04", u"natOp", T::tcStr, 1, 60, kObr, &TIde::natOp, u"Descrição da Natureza da Operação"},
    {u"B06", u"mod", T::tcInt, 2, 2, kObr, &TIde::modelo, u"Código do Modelo do Documento Fiscal"},
    {u"B07", u"serie", T::tcInt, 1, 3, kObr, &TIde::serie, u"Série do Documento Fiscal"},
    {u"B08", u"nNF", T::tcInt, 1, 9, kObr, &TIde::nNF, u"Número do Documento Fiscal"},
    {u"B09", u"dhEmi", T::tcStr, 25, 25, kObr, &TIde::dEmi,
     u"Data e hora de emissão do Documento Fiscal"},
};

// Written for model 55 once a date is set.
inline constexpr TCampoIde kIdeSaida[] = {
    {u"B10", u"dhSaiEnt", T::tcStr, 25, 25, kOpc, &TIde::dSaiEnt,
     u"Data e hora de Saída ou da Entrada da Mercadoria/Produto"},
};

// Resumes the ide group after the optional departure date, which is why it is not part of
// kIdeEmissao. Enumerated members are described as text of a fixed length, since it is their code
// that is written. Only indIntermed is optional. The municipality is checked by ValidarMunicipio
// as well as by its length of exactly seven digits.
inline constexpr TCampoIde kIdeOperacao[] = {
    {u"B11", u"tpNF", T::tcStr, 1, 1, kObr, &TIde::tpNF, u"Tipo de Operação"},
    {u"B11a", u"idDest", T::tcStr, 1, 1, kObr, &TIde::idDest,
     u"Identificador de local de destino da operação"},
    {u"B12", u"cMunFG", T::tcInt, 7, 7, kObr, &TIde::cMunFG,
     u"Código do Município de Ocorrência do Fato Gerador", ValidarMunicipio},
    {u"B21", u"tpImp", T::tcStr, 1, 1, kObr, &TIde::tpImp, u"Formato de Impressão do DANFE"},
    {u"B22", u"tpEmis", T::tcStr, 1, 1, kObr, &TIde::tpEmis, u"Tipo de Emissão da NF-e"},
    {u"B23", u"cDV", T::tcInt, 1, 1, kObr, &TIde::cDV, u"Dígito Verificador da Chave de Acesso"},
    {u"B24", u"tpAmb", T::tcStr, 1, 1, kObr, &TIde::tpAmb, u"Identificação do Ambiente"},
    {u"B25", u"finNFe", T::tcStr, 1, 1, kObr, &TIde::finNFe, u"Finalidade de emissão da NF-e"},
    {u"B25a", u"indFinal", T::tcStr, 1, 1, kObr, &TIde::indFinal,
     u"Indica operação com Consumidor final"},
    {u"B25b", u"indPres", T::tcStr, 1, 1, kObr, &TIde::indPres,
     u"Indicador de presença do comprador"},
    {u"B25c", u"indIntermed", T::tcStr, 1, 1, kOpc, &TIde::indIntermed,
     u"Indicador de intermediador/marketplace"},
    {u"B26", u"procEmi", T::tcStr, 1, 1, kObr, &TIde::procEmi, u"Processo de emissão da NF-e"},
    {u"B27", u"verProc", T::tcStr, 1, 20, kObr, &TIde::verProc,
     u"Versão do Processo de emissão da NF-e"},
};

// Written, both of them, once either is set.
inline constexpr TCampoIde kIdeContingencia[] = {
    {u"B28", u"dhCont", T::tcStr, 25, 25, kObr, &TIde::dhCont,
     u"Data e Hora da entrada em contingência"},
    {u"B29", u"xJust", T::tcStr, 1, 256, kObr, &TIde::xJust,
     u"Justificativa da entrada em contingência"},
};

// NFref, up to 999: one of the keys or the groups of a paper, producer or fiscal-printer document.
// The issuer's CNPJ/CPF and IE and the checks of period and model are written by hand.
using TCampoNFref = TCampoGrupo<TNFrefCollectionItem, QString>;
using TCampoRefNF = TCampoGrupo<TRefNF, int, QString>;
using TCampoRefNFP = TCampoGrupo<TRefNFP, int, QString>;
using TCampoRefECF = TCampoGrupo<TRefECF, QString, TnfECFModRef>;

// The 44 digits are those of an access key: state 2, year and month 4, CNPJ 14, model 2, series 3,
// number 9, type of issue 1, cNF 8 and check digit 1. This is also why cNF above has exactly eight
// digits. ValidarChave is given for this key, and the digit form comes after it because the
// arguments go by position.
inline constexpr TCampoNFref kNFrefNFe[] = {
    {u"B13", u"refNFe", T::tcEsp, 44, 44, kObr, &TNFrefCollectionItem::refNFe,
     u"Chave de acesso da NF-e referenciada", ValidarChave, TFormaCampo::Digitos},
};
// Written in place of refNFe.
inline constexpr TCampoNFref kNFrefNFeSig[] = {
    {u"B13a",
     u"refNFeSig",
     T::tcEsp,
     44,
     44,
     kObr,
     &TNFrefCollectionItem::refNFeSig,
     u"Chave de acesso da NF-e referenciada",
     {},
     TFormaCampo::Digitos},
};
// Same length and form as the other keys. The empty braces fill the validator's place, which has
// to be taken before the form can be given; without them the form would land in the wrong
// position.
inline constexpr TCampoNFref kNFrefCTe[] = {
    {u"B20i",
     u"refCTe",
     T::tcEsp,
     44,
     44,
     kObr,
     &TNFrefCollectionItem::refCTe,
     u"Chave de acesso do CT-e referenciado",
     {},
     TFormaCampo::Digitos},
};

// refNF, written with a number
inline constexpr TCampoRefNF kRefNFPeriodo[] = {
    {u"B15", u"cUF", T::tcInt, 2, 2, kObr, &TRefNF::cUF, u"Código da UF do emitente"},
    {u"B16", u"AAMM", T::tcEsp, 4, 4, kObr, &TRefNF::AAMM, u"Ano e Mês de emissão da NF-e"},
};
// after the CNPJ
inline constexpr TCampoRefNF kRefNFModelo[] = {
    {u"B18", u"mod", T::tcInt, 2, 2, kObr, &TRefNF::modelo, u"Modelo do Documento Fiscal"},
};
// Comes last in refNF, after the model. The series may have one to three digits and the number one
// to nine, so neither needs leading zeros to reach its shortest length.
inline constexpr TCampoRefNF kRefNFNumero[] = {
    {u"B19", u"serie", T::tcInt, 1, 3, kObr, &TRefNF::serie, u"Série do Documento Fiscal"},
    {u"B20", u"nNF", T::tcInt, 1, 9, kObr, &TRefNF::nNF, u"Número do Documento Fiscal"},
};

// refNFP, written with a number
inline constexpr TCampoRefNFP kRefNFPPeriodo[] = {
    {u"B20b", u"cUF", T::tcInt, 2, 2, kObr, &TRefNFP::cUF, u"Código da UF do emitente"},
    {u"B20c", u"AAMM", T::tcEsp, 4, 4, kObr, &TRefNFP::AAMM, u"Ano e Mês de emissão da NF-e"},
};
// after the CNPJ/CPF; the IE is written as a registration (digits, or ISENTO)
inline constexpr TCampoRefNFP kRefNFPIE[] = {
    {u"B20f", u"IE", T::tcStr, 1, 14, kObr, &TRefNFP::IE, u"IE do emitente"},
};
// Written after the registration, in the order model, series, number. The model is text of exactly
// two characters here, whereas refNF describes it as an integer, so the two rows are not
// interchangeable even though the element name is the same.
inline constexpr TCampoRefNFP kRefNFPNumero[] = {
    {u"B20f", u"mod", T::tcStr, 2, 2, kObr, &TRefNFP::modelo, u"Modelo do Documento Fiscal"},
    {u"B20g", u"serie", T::tcInt, 1, 3, kObr, &TRefNFP::serie, u"Série do Documento Fiscal"},
    {u"B20h", u"nNF", T::tcInt, 1, 9, kObr, &TRefNFP::nNF, u"Número do Documento Fiscal"},
};

// refECF, written with a COO; the printer and counter numbers are written as numbers
inline constexpr TCampoRefECF kRefECFModelo[] = {
    {u"B20k", u"mod", T::tcStr, 2, 2, kObr, &TRefECF::modelo, u"Modelo do Documento Fiscal"},
};
// TCampoRefECF lists no int among its value types, so these two numbers are not held in int
// members, although the rows give them the integer format. Both lengths are fixed, at three and
// six digits, which means that a smaller number has to be filled up: printer 7 needs 007 to reach
// the length.
inline constexpr TCampoRefECF kRefECFNumeros[] = {
    {u"B20l", u"nECF", T::tcInt, 3, 3, kObr, &TRefECF::nECF, u"Número de ordem sequencial do ECF"},
    {u"B20m", u"nCOO", T::tcInt, 6, 6, kObr, &TRefECF::nCOO,
     u"Número do Contador de Ordem de Operação"},
};

} // namespace tarvio::nfe_engine::campos
