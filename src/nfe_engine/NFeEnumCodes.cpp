/*
 * Supplies the tables that translate between enumeration values and layout codes. Overload
 * resolution on the enumeration type picks the table; the argument's value is ignored, which is
 * why Codigo and LerCodigo can pass E{}. Codigo indexes the table by ordinal, and LerCodigo scans
 * it from the start and turns the matching position into a value. Each table therefore has to list
 * its codes in the order of the enumeration: a value inserted in the middle needs its code at the
 * same position, or the values after it take on their neighbours' codes.
 */
#include "nfe_engine/NFeEnumCodes.h"

namespace tarvio::nfe_engine {

namespace {

// PIS and COFINS share their 33 situation codes.
constexpr const char *kCstPisCofins[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09",
                                         "49", "50", "51", "52", "53", "54", "55", "56", "60",
                                         "61", "62", "63", "64", "65", "66", "67", "70", "71",
                                         "72", "73", "74", "75", "98", "99"};

} // namespace

std::span<const char *const> codigos(TnfTipoAmbiente) {
  // Static storage is needed because the returned span only refers to the array; an ordinary local
  // array would be gone when the function returns.
  static constexpr const char *table[] = {"1", "2"};
  return table;
}

// The last entry belongs to ipNenhum and marks it as having no code. LerCodigo rejects empty text
// before it searches, so reading never yields ipNenhum and leaves the caller's variable as it was.
std::span<const char *const> codigos(TnfIndicadorPagamento) {
  static constexpr const char *table[] = {"0", "1", "2", ""};
  return table;
}

std::span<const char *const> codigos(TnfTipoNFe) {
  static constexpr const char *table[] = {"0", "1"};
  return table;
}

std::span<const char *const> codigos(TnfDestinoOperacao) {
  static constexpr const char *table[] = {"1", "2", "3"};
  return table;
}

std::span<const char *const> codigos(TnfTipoImpressao) {
  static constexpr const char *table[] = {"0", "1", "2", "3", "4", "5"};
  return table;
}

std::span<const char *const> codigos(TnfTipoEmissao) {
  static constexpr const char *table[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  return table;
}

std::span<const char *const> codigos(TnfFinalidadeNFe) {
  static constexpr const char *table[] = {"1", "2", "3", "4"};
  return table;
}

std::span<const char *const> codigos(TnfConsumidorFinal) {
  static constexpr const char *table[] = {"0", "1"};
  return table;
}

// The codes skip from 5 to 9: pcOutros, at position 6, is written as 9, and a code of 6 is not
// found.
std::span<const char *const> codigos(TnfPresencaComprador) {
  static constexpr const char *table[] = {"0", "1", "2", "3", "4", "5", "9"};
  return table;
}

std::span<const char *const> codigos(TindIntermed) {
  static constexpr const char *table[] = {"", "0", "1"};
  return table;
}

std::span<const char *const> codigos(TnfProcessoEmissao) {
  static constexpr const char *table[] = {"0", "1", "2", "3"};
  return table;
}

std::span<const char *const> codigos(TnfECFModRef) {
  static constexpr const char *table[] = {"", "2B", "2C", "2D"};
  return table;
}

std::span<const char *const> codigos(TnfCRT) {
  static constexpr const char *table[] = {"1", "2", "3", "4"};
  return table;
}

// inNaoContribuinte has ordinal 2 but code 9, so the ordinal plus one gives the right code only
// for the first two values.
std::span<const char *const> codigos(TnfindIEDest) {
  static constexpr const char *table[] = {"1", "2", "9"};
  return table;
}

std::span<const char *const> codigos(TnfIndicadorTotal) {
  static constexpr const char *table[] = {"1", "0"};
  return table;
}

std::span<const char *const> codigos(TnfIndEscala) {
  static constexpr const char *table[] = {"S", "N", ""};
  return table;
}

std::span<const char *const> codigos(TnfOrigemMercadoria) {
  static constexpr const char *table[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""};
  return table;
}

// Codes repeat here: 10, 41 and 60 appear twice and 90 three times. Writing is unaffected, but
// LerCodigo stops at the first match, so 90 gives cst90 at position 13 and not cstPart90 at 15 or
// cstICMSOutraUF at 18. SN is the one code that is not numeric. The trailing entries without a
// code keep the table as long as the enumeration.
std::span<const char *const> codigos(TnfCSTIcms) {
  static constexpr const char *table[] = {"00", "10", "20", "30", "40", "41", "45", "50", "51",
                                          "60", "70", "80", "81", "90", "10", "90", "41", "",
                                          "90", "SN", "60", "02", "15", "53", "61", "",   "",
                                          "",   "",   "",   "",   "",   ""};
  return table;
}

// Position 0 is csosnVazio, so 101 sits at position 1 and 900 at position 10.
std::span<const char *const> codigos(TnfCSOSNIcms) {
  static constexpr const char *table[] = {"",    "101", "102", "103", "201", "202",
                                          "203", "300", "400", "500", "900"};
  return table;
}

std::span<const char *const> codigos(TnfDeterminacaoBaseIcms) {
  static constexpr const char *table[] = {"0", "1", "2", "3", ""};
  return table;
}

std::span<const char *const> codigos(TnfDeterminacaoBaseIcmsST) {
  static constexpr const char *table[] = {"0", "1", "2", "3", "4", "5", "6"};
  return table;
}

std::span<const char *const> codigos(TnfMotivoDesoneracaoICMS) {
  static constexpr const char *table[] = {"1", "2", "3",  "4",  "5",  "6",  "7",
                                          "8", "9", "10", "11", "12", "16", "90"};
  return table;
}

std::span<const char *const> codigos(TmotRedAdRem) {
  static constexpr const char *table[] = {"1", "9"};
  return table;
}

// Not stated and no are different answers: tieNenhum has no code, while tieNao is written as 0.
std::span<const char *const> codigos(TIndicadorEx) {
  static constexpr const char *table[] = {"", "1", "0"};
  return table;
}

// The order follows the enumeration and not the numbers: 99 is at position 3 and 01 at position 4.
// Sorting the table would change the code of nearly every value.
std::span<const char *const> codigos(TnfCstIpi) {
  static constexpr const char *table[] = {"00", "49", "50", "99", "01", "02", "03",
                                          "04", "05", "51", "52", "53", "54", "55"};
  return table;
}

// PIS and COFINS return the same array, so a code added for one appears for the other and both
// enumerations have to grow at the same position.
std::span<const char *const> codigos(TnfCstPis) { return kCstPisCofins; }

std::span<const char *const> codigos(TnfCstCofins) { return kCstPisCofins; }

std::span<const char *const> codigos(TIndSomaPISST) {
  static constexpr const char *table[] = {"", "0", "1"};
  return table;
}

std::span<const char *const> codigos(TIndSomaCOFINSST) {
  static constexpr const char *table[] = {"", "0", "1"};
  return table;
}

std::span<const char *const> codigos(TnfModalidadeFrete) {
  static constexpr const char *table[] = {"0", "1", "2", "3", "4", "9"};
  return table;
}

// Codes 20 to 22 stand after 99 because their values come last in the enumeration. LerCodigo finds
// 20 at position 18 and returns fpPagamentoInstantaneoEstatico.
std::span<const char *const> codigos(TnfFormaPagamento) {
  static constexpr const char *table[] = {"01", "02", "03", "04", "05", "10", "11",
                                          "12", "13", "14", "15", "16", "17", "18",
                                          "19", "90", "98", "99", "20", "21", "22"};
  return table;
}

std::span<const char *const> codigos(TtpIntegra) {
  static constexpr const char *table[] = {"", "1", "2"};
  return table;
}

// The 28 entries cover ordinals 0 to 27. The bounds test in Codigo turns kSemBandeira, 255, into
// an empty string without reading the table.
std::span<const char *const> codigos(TnfBandeiraCartao) {
  static constexpr const char *table[] = {
      "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14",
      "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "99"};
  return table;
}

std::span<const char *const> codigos(TnfIndicadorProcesso) {
  static constexpr const char *table[] = {"0", "1", "2", "3", "4", "9"};
  return table;
}

// The codes have two digits and the comparison is on text, so 08 is found but 8 is not.
std::span<const char *const> codigos(TtpAto) {
  static constexpr const char *table[] = {"", "08", "10", "12", "14", "15"};
  return table;
}

std::span<const char *const> codigos(TnfTipoViaTransp) {
  static constexpr const char *table[] = {"1", "2", "3",  "4",  "5",  "6", "7",
                                          "8", "9", "10", "11", "12", "13"};
  return table;
}

std::span<const char *const> codigos(TnfTipoIntermedio) {
  static constexpr const char *table[] = {"1", "2", "3"};
  return table;
}

// toOutros comes last in the enumeration yet has the lowest code, 0.
std::span<const char *const> codigos(TnfTipoOperacao) {
  static constexpr const char *table[] = {"1", "2", "3", "0"};
  return table;
}

std::span<const char *const> codigos(TnfCondicaoVeiculo) {
  static constexpr const char *table[] = {"1", "2", "3"};
  return table;
}

std::span<const char *const> codigos(TnfTipoArma) {
  static constexpr const char *table[] = {"0", "1"};
  return table;
}

std::span<const char *const> codigos(TindImport) {
  static constexpr const char *table[] = {"0", "1"};
  return table;
}

// Letters instead of digits, matched exactly: a lower-case n is not recognised.
std::span<const char *const> codigos(TnfISSQNcSitTrib) {
  static constexpr const char *table[] = {"", "N", "R", "S", "I"};
  return table;
}

std::span<const char *const> codigos(TnfindISSRet) {
  static constexpr const char *table[] = {"1", "2"};
  return table;
}

std::span<const char *const> codigos(TnfindISS) {
  static constexpr const char *table[] = {"1", "2", "3", "4", "5", "6", "7"};
  return table;
}

std::span<const char *const> codigos(TnfindIncentivo) {
  static constexpr const char *table[] = {"1", "2"};
  return table;
}

// RTISSNenhum, at position 6, has no code; the six regimes before it are written as their ordinal
// plus one.
std::span<const char *const> codigos(TnfRegTribISSQN) {
  static constexpr const char *table[] = {"1", "2", "3", "4", "5", "6", ""};
  return table;
}

} // namespace tarvio::nfe_engine
