/*
 * Composes the SICOB nosso número from the wallet and builds from it the printed number, the
 * barcode's free field and the CNAB 400 records. The beneficiary side is separate: agency,
 * operation and account are joined with their own check digit into one printed code, whose digits
 * also fill the header and detail records. The header goes into the remittance first, and each
 * title then appends one record numbered from the list's size. Both check digits use the shared
 * Calculadora, so a result has to be read before the next calculation starts.
 */
#include "boleto/engine/banks/CaixaSicob.h"

#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/RegistrosRemessa.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QHash>

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

const QString kDdmmyy = QStringLiteral("ddmmyy");

// Wallet codes of the remittance; a wallet not listed is sent as "CS" (11).
const QHash<QString, QString> &codigosCarteira() {
  static const QHash<QString, QString> table = {
      {"CS", "11"}, {"CR", "12"}, {"SR", "14"}, {"DE", "41"}};
  return table;
}

// The wallet is trimmed and matched with its case. An unlisted one becomes "11", and through that
// code campoNossoNumero400 leaves its number out.
QString codigoCarteira(const TTitulo &t) {
  return codigosCarteira().value(t.Carteira().trimmed(), QStringLiteral("11"));
}

// Movement codes of SICOB remittances; a kind without one registers ("01").
const QHash<TTipoOcorrencia, QString> &codigosMovimento() {
  using enum TTipoOcorrencia;
  static const QHash<TTipoOcorrencia, QString> table = {
      {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
      {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
      {toRemessaAlterarVencimento, "06"},  {toRemessaAlterarNumeroControle, "08"},
      {toRemessaProtestar, "09"},          {toRemessaCancelarInstrucaoProtesto, "10"},
      {toRemessaDispensarJuros, "11"},     {toRemessaAlterarDadosPagador, "12"},
      {toRemessaOutrasOcorrencias, "31"},  {toRemessaCancelarDesconto, "32"}};
  return table;
}

// CNAB 400 document kinds; any other kind is "00".
const QHash<QString, QString> &especies400() {
  static const QHash<QString, QString> table = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                                {"RC", "05"}, {"LC", "08"}, {"DS", "12"},
                                                {"ND", "13"}};
  return table;
}

// Looks at the first three characters: "870123" matches, "0870" does not because it reads as 87.
// Text that is not a number converts to 0 and does not match.
bool convenio870(const QString &convenio) { return convenio.left(3).trimmed().toInt() == 870; }

// A protest date equal to the due date does not count, nor does an absent one, so the day count
// taken under this test is at least 1.
bool protestoAposVencimento(const TTitulo &t) {
  return t.DataProtesto() > 0 && daysBetween(t.Vencimento(), t.DataProtesto()) > 0;
}

// A fine given as an amount is sent as that amount; a percentage is applied to the face value.
int64_t valorMulta(const TTitulo &t) {
  // PercentualMulta holds a percentage or an amount, depending on MultaValorFixo. With the value
  // 2, the fine is 2.00 when the flag is set, and 2% of the face value otherwise: 3.00 on a title
  // of 150.00. Zero or less means no fine.
  if (t.PercentualMulta <= 0)
    return 0;
  if (t.MultaValorFixo)
    return scaledRounded(t.PercentualMulta);
  return scaledRounded(t.ValorDocumento().toDouble() * t.PercentualMulta / 100);
}

} // namespace

TCaixaEconomicaSICOB::TCaixaEconomicaSICOB(TBanco &owner)
    : TBancoClass(owner, TTipoCobranca::cobCaixaSicob) {
  FormatosRemessa = {TLayoutRemessa::c400};
  // These weights belong to the nosso número. digitoCodigoCedente does not use them and stays with
  // the standard ones.
  ModuloMultiplicadorInicial = 9;
  ModuloMultiplicadorFinal = 2;
  OrientacoesBanco.append(
      QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) - "
                     "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 - "
                     "Ouvidoria: 0800 725 7474") +
      kQuebraLinha + QStringLiteral("caixa.gov.br"));
}

QString TCaixaEconomicaSICOB::GetLocalPagamento() {
  return QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite");
}

int TCaixaEconomicaSICOB::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &,
                                                       const QString &convenio) {
  // The whole condition is tested before the choice: a title needs both the 870 agreement and
  // wallet "SR" to get 15 digits. TipoCarteira plays no part here, though nossoNumeroComposto does
  // check it.
  return convenio870(convenio) && carteira.trimmed() == QLatin1String("SR") ? 15 : 10;
}

// The stored number is zero-filled to its maximum, so it always has the digits taken here.
QString TCaixaEconomicaSICOB::nossoNumeroComposto(TTitulo &t) {
  // The prefix replaces the leading digits, so the result has 10 positions, or 15 in the
  // electronic 870 case. Stored number 0000012345 becomes "8200012345" in "SR", stays as it is in
  // "CS" and becomes "9000012345" in other wallets. Significant digits beyond those taken are
  // dropped.
  const QString carteira = t.Carteira().trimmed();
  const QString n = digitsOnly(t.NossoNumero());
  if (carteira == QLatin1String("SR")) {
    // With the 15-digit number 000000000012345 this gives "800000000012345". An 870 agreement that
    // is not electronic falls through to the "82" form with the last 8 digits.
    if (convenio870(Cedente().Convenio) && Cedente().TipoCarteira == TTipoCarteira::tctEletronica)
      return QLatin1Char('8') + ultimos(n, 14);
    return QStringLiteral("82") + ultimos(n, 8);
  }
  if (carteira == QLatin1String("CS"))
    return ultimos(n, 10);
  return QLatin1Char('9') + ultimos(n, 9);
}

// Hands over the composed number, prefix included, so the digit matches what is printed and not
// the stored number.
QString TCaixaEconomicaSICOB::DocumentoDigitoNossoNumero(TTitulo &titulo) {
  return nossoNumeroComposto(titulo);
}

// Weights 9 to 2: the digit is the remainder itself, 10 written "0".
QString TCaixaEconomicaSICOB::TextoDigitoNossoNumero() {
  // Reads what the last calculation left in Calculadora, so nothing else may calculate in between.
  // For "8200012345" the weighted sum is 197, remainder 10, and the digit is "0".
  return Calculadora.ModuloFinal == 10 ? QStringLiteral("0")
                                       : QString::number(Calculadora.ModuloFinal);
}

// Operation (3) and account (8), read from the end of CodigoCedente.
QString TCaixaEconomicaSICOB::codigoCedente11() { return ultimos(Cedente().CodigoCedente, 11); }

QString TCaixaEconomicaSICOB::agencia4() { return ultimos(Cedente().Agencia(), 4); }

// Modulo 11, weights 2 to 9, over agency and beneficiary code.
QString TCaixaEconomicaSICOB::digitoCodigoCedente() {
  // CalculoPadrao restores the standard weights first, since a nosso número calculation may have
  // left 9 to 2 in the shared calculator. The digit here is DigitoFinal, not the bare remainder.
  Calculadora.CalculoPadrao();
  Calculadora.Docto = agencia4() + codigoCedente11();
  Calculadora.Calcular();
  return QString::number(Calculadora.DigitoFinal);
}

// Agency 1234 and code 87000000012 print as "1234.870.00000012-" followed by the digit. Without
// punctuation that is 4 + 3 + 8 + 1 = 16 digits, the exact width of the beneficiary field in the
// header and detail records.
QString TCaixaEconomicaSICOB::codigoCedenteImpresso() {
  const QString codigo = codigoCedente11();
  return agencia4() + QLatin1Char('.') + codigo.left(3) + QLatin1Char('.') + codigo.mid(3) +
         QLatin1Char('-') + digitoCodigoCedente();
}

// Number, agency, beneficiary; a 15-digit number takes the "87" form with its last 14 digits.
QString TCaixaEconomicaSICOB::DefineCampoLivreCodigoBarras(TTitulo &titulo) {
  const QString nn = nossoNumeroComposto(titulo);
  const QString cedente = codigoCedente11();
  // The length tells the two forms apart, as composed numbers have 10 or 15 digits. The short form
  // adds up to 10 + 4 + 11 = 25 positions.
  if (nn.size() <= 11)
    return zeroFill(nn, 10) + agencia4() + cedente;
  // The long form has to fit the same 25 positions: 5 + 4 + 2 + 14. The beneficiary is therefore
  // cut to its last five digits, and "87" stands in place of the number's leading 8.
  return cedente.right(5) + agencia4() + QStringLiteral("87") + nn.right(14);
}

QString TCaixaEconomicaSICOB::MontarCampoNossoNumero(TTitulo &titulo) {
  return nossoNumeroComposto(titulo) + QLatin1Char('-') + CalcularDigitoVerificador(titulo);
}

QString TCaixaEconomicaSICOB::MontarCampoCodigoCedente(TTitulo &) {
  return codigoCedenteImpresso();
}

QString TCaixaEconomicaSICOB::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) {
  return codigosMovimento().value(tipo, QStringLiteral("01"));
}

void TCaixaEconomicaSICOB::EhObrigatorioAgenciaDV() {}

void TCaixaEconomicaSICOB::GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa) {
  // The record number is fixed at 1, so the header has to be the first entry in the remittance;
  // the details count on from the list's size.
  remessa.append(CnabRecord()
                     .text(QStringLiteral("01REMESSA01"))          // 1-11
                     .alpha(QStringLiteral("COBRANCA"), 15)        // 12-26
                     .num(digitsOnly(codigoCedenteImpresso()), 16) // 27-42
                     .blanks(4)                                    // 43-46
                     .alpha(Cedente().NomeCedente, 30)             // 47-76
                     .text(QStringLiteral("104"))                  // 77-79
                     .alpha(QStringLiteral("C ECON FEDERAL"), 15)  // 80-94
                     .text(hoje(kDdmmyy))                          // 95-100
                     .blanks(289)                                  // 101-389
                     .num(numeroRemessa, 5)                        // 390-394
                     .text(QStringLiteral("000001"))               // 395-400
                     .upper());
}

// "CS" (and any wallet sent as 11) and a "CR" title numbered by the bank go without a number.
QString TCaixaEconomicaSICOB::campoNossoNumero400(TTitulo &t) {
  // The test uses the wallet code that is sent, not the wallet text, so an unlisted wallet is
  // treated like "CS". "CR" keeps its number when the beneficiary issues the boleto.
  const bool semNumero = codigoCarteira(t) == QLatin1String("11") ||
                         (t.Carteira().trimmed() == QLatin1String("CR") &&
                          Cedente().ResponEmissao != TResponEmissao::tbCliEmite);
  // Ten zeros and a space fill the same 11 columns as a ten-digit number with its check digit, so
  // the fields after column 73 stay in place.
  if (semNumero)
    return zeros(10) + blanks(1);
  return padLeft(nossoNumeroComposto(t), 10) + CalcularDigitoVerificador(t);
}

void TCaixaEconomicaSICOB::GerarRegistroTransacao400(TTitulo &t, RegistrosRemessa &remessa) {
  // This changes the title itself, and the new instruction remains after the call. It has to
  // happen before the record is built, because columns 157-158 read it. With a protest after the
  // due date, the instruction already set is kept.
  if (!protestoAposVencimento(t))
    t.Instrucao1 = QStringLiteral("07");
  const TCedente &c = Cedente();
  const TSacado &s = t.Sacado;
  const QString endereco = s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() +
                           QLatin1Char(' ') + s.Complemento.trimmed();
  // Decides the date in columns 352-357: without both an amount and a date, six zeros are sent.
  // The amount in columns 161-173 does not depend on it.
  const bool juros = t.ValorMoraJuros > 0 && t.DataMoraJuros > 0;
  // Due on the 10th with protest on the 15th gives 5 days, sent as "05"; without a later protest
  // date the field is zero.
  const int diasProtesto =
      protestoAposVencimento(t) ? daysBetween(t.Vencimento(), t.DataProtesto()) : 0;
  // The sequence number is taken before the append, so with the header in place the first title is
  // record 2. An agreement code shorter than seven characters selects record type "1", otherwise
  // "7". Beneficiary and payer count as companies, "02", unless marked pFisica. The first message
  // line is the one sent, and a title without messages leaves it blank.
  remessa.append(
      CnabRecord()
          .text(c.Convenio.trimmed().size() < 7 ? QStringLiteral("1") : QStringLiteral("7")) // 1
          .text(c.TipoInscricao == TPessoa::pFisica ? QStringLiteral("01")
                                                    : QStringLiteral("02")) // 2-3
          .num(digitsOnly(c.CNPJCPF()), 14)                                 // 4-17
          .num(digitsOnly(codigoCedenteImpresso()), 16)                     // 18-33
          .blanks(2)                                                        // 34-35
          .text(QStringLiteral("00"))                                       // 36-37
          .alpha(t.SeuNumero, 25)                                           // 38-62
          .text(campoNossoNumero400(t))                                     // 63-73
          .blanks(3)                                                        // 74-76
          .alpha(t.Mensagem.value(0), 30)                                   // 77-106
          .text(codigoCarteira(t))                                          // 107-108
          .alpha(TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), 2)  // 109-110
          .alpha(t.NumeroDocumento, 10)                                     // 111-120
          .alpha(dateText(t.Vencimento(), kDdmmyy), 6)                      // 121-126
          .num(t.ValorDocumento().cents(), 13)                              // 127-139
          .text(QStringLiteral("10400000"))                                 // 140-147
          .text(especies400().value(t.EspecieDoc.trimmed().toUpper(),
                                    QStringLiteral("00"))) // 148-149
          .text(CodigoAceiteAN(t))                         // 150
          .alpha(dateText(t.DataDocumento, kDdmmyy), 6)    // 151-156
          .num(t.Instrucao1.trimmed(), 2)                  // 157-158
          .num(t.Instrucao2.trimmed(), 2)                  // 159-160
          .num(scaledRounded(t.ValorMoraJuros), 13)        // 161-173
          .text(dataDesconto400(t))                        // 174-179
          .num(t.ValorDesconto.cents(), 13)                // 180-192
          .num(t.ValorIOF.cents(), 13)                     // 193-205
          .num(t.ValorAbatimento.cents(), 13)              // 206-218
          .text(s.Pessoa == TPessoa::pFisica ? QStringLiteral("01")
                                             : QStringLiteral("02"))   // 219-220
          .num(digitsOnly(s.CNPJCPF), 14)                              // 221-234
          .alpha(s.NomeSacado, 40)                                     // 235-274
          .alpha(endereco, 40)                                         // 275-314
          .alpha(s.Bairro, 12)                                         // 315-326
          .text(padLeft(digitsOnly(s.CEP), 8))                         // 327-334
          .alpha(s.Cidade.trimmed(), 15)                               // 335-349
          .alpha(s.UF, 2)                                              // 350-351
          .text(juros ? dateText(t.DataMoraJuros, kDdmmyy) : zeros(6)) // 352-357
          .num(valorMulta(t), 10)                                      // 358-367
          .alpha(s.NomeSacado, 22)                                     // 368-389
          .text(QStringLiteral("00"))                                  // 390-391
          .num(diasProtesto, 2)                                        // 392-393
          .text(QStringLiteral("1"))                                   // 394
          .num(remessa.size() + 1, 6)                                  // 395-400
          .upper());
}

} // namespace tarvio::boleto
