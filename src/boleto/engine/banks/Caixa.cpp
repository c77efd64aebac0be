/*
 * Turns a title into the printed boleto fields, the barcode's free field and the CNAB 240
 * remittance records. The pieces build on one another: the wallet gives a two-digit modality,
 * modality plus the 15-digit number give the nosso número, and the normalised beneficiary code
 * serves both slip and remittance. A remittance runs in order: headers, one call per title,
 * trailers. The segments advance QtdRegsLote and the title amounts add up in VlrRegsCobranca; the
 * trailers read both and then reset them. Check digits go through the shared Calculadora, which
 * digitoModulo11 sets up again on each call.
 */
#include "boleto/engine/banks/Caixa.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/RegistrosRemessa.h"
#include "boleto/engine/TMotorBoleto.h"
#include "platform/Clock.h"

#include <QHash>

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

const QString kDdmmyyyy = QStringLiteral("ddmmyyyy");

// Wallet → modality digit; the second digit says who issues the boleto: the bank ("1") or the
// beneficiary ("4").
const QHash<QString, QChar> kCarteiras = {{"RG", QLatin1Char('1')}, {"SR", QLatin1Char('2')}};

// Positions 61-62 of segment P: who issues and who distributes the boleto.
const QHash<TResponEmissao, QString> kEmissaoDistribuicao = {
    {TResponEmissao::tbCliEmite, "20"},
    {TResponEmissao::tbBancoEmite, "11"},
    {TResponEmissao::tbBancoReemite, "41"},
    {TResponEmissao::tbBancoNaoReemite, "50"}};

// Gives the significant digits, so that the length can be compared: "0123456" becomes "123456",
// six digits. A string of zeros, or an empty one, comes back empty, and the caller has to fill it
// again.
QString semZerosAEsquerda(const QString &digits) {
  qsizetype i = 0;
  while (i < digits.size() && digits[i] == QLatin1Char('0'))
    ++i;
  return digits.mid(i);
}

} // namespace

TCaixaEconomica::TCaixaEconomica(TBanco &owner)
    : TBancoClass(owner, TTipoCobranca::cobCaixaEconomica) {
  CodigosMoraAceitos = QStringLiteral("123");
  // Remittances for this class are CNAB 240; the CNAB 400 form of the same bank belongs to the
  // SICOB class.
  FormatosRemessa = {TLayoutRemessa::c240};
  // Weights 9 down to 2 from the right; the remainder itself is the digit.
  ModuloMultiplicadorInicial = 9;
  ModuloMultiplicadorFinal = 2;
  OrientacoesBanco.append(QStringLiteral(
      "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) - Para pessoas "
      "com deficiência auditiva ou de fala: 0800 726 2492 - Ouvidoria: 0800 725 7474"));
}

QString TCaixaEconomica::GetLocalPagamento() {
  return QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite");
}

// Throws the wallet message for anything but "RG" or "SR".
QString TCaixaEconomica::modalidade(const TTitulo &t) const {
  // The wallet is trimmed but compared with its case, so " RG " is found and "rg" throws.
  // Everything built on campoNossoNumero, including the check digit and the barcode field, passes
  // through this test.
  const auto carteira = kCarteiras.constFind(t.Carteira().trimmed());
  if (carteira == kCarteiras.cend())
    throw base::Exception(QStringLiteral("Carteira Inválida.") + kQuebraLinha +
                          QStringLiteral("Utilize \"RG\" ou \"SR\""));
  // Wallet digit first, issuer digit second: "RG" with tceCedente gives "14", and "SR" with
  // another CarteiraEnvio gives "21".
  const QChar emissao =
      t.CarteiraEnvio != TCarteiraEnvio::tceCedente ? QLatin1Char('1') : QLatin1Char('4');
  return QString(*carteira) + emissao;
}

// Two digits of modality and fifteen of number make the 17 positions that
// DefineCampoLivreCodigoBarras cuts by index. Number 1 in "RG" issued by the beneficiary is
// "14000000000000001". A change of width here shifts those cuts.
QString TCaixaEconomica::campoNossoNumero(const TTitulo &t) const {
  return modalidade(t) + zeroFill(t.NossoNumero(), 15);
}

// Modulo 11 with weights 9 to 2 from the right; a remainder of 10 is written as "0".
QString TCaixaEconomica::digitoModulo11(const QString &digits) {
  // The weights are set after CalculoPadrao because that call brings in the standard ones, 2 to 9.
  // Calling it last would undo the 9 to 2 range this bank needs.
  Calculadora.CalculoPadrao();
  Calculadora.MultIni = ModuloMultiplicadorInicial;
  Calculadora.MultFim = ModuloMultiplicadorFinal;
  Calculadora.Docto = digits;
  Calculadora.Calcular();
  // The remainder has to fit one position. "5" gives 5 x 9 = 45, remainder 1, digit "1"; "6" gives
  // 54, remainder 10, which is written "0".
  return Calculadora.ModuloFinal == 10 ? QStringLiteral("0")
                                       : QString::number(Calculadora.ModuloFinal);
}

// Six digits, or seven under the 7-digit layouts. A code with seven significant digits is kept
// whole: cutting it to six would name another beneficiary.
QString TCaixaEconomica::codigoBeneficiario() const {
  // Leading zeros go first, so that padding in the configured code is not taken for a seventh
  // digit. "0123456" yields "123456" under the six-digit layouts and "0123456" under the
  // seven-digit ones, while "1234567" keeps its seven digits under both.
  const QString codigo = semZerosAEsquerda(digitsOnly(Cedente().CodigoCedente));
  // Batch layout 67 counts only together with file layout 107; file layout 7 is enough by itself.
  const bool seteDigitos = LayoutVersaoArquivo == 7 ||
                           (LayoutVersaoArquivo == 107 && LayoutVersaoLote == 67) ||
                           codigo.size() > 6;
  return zeroFill(codigo, seteDigitos ? 7 : 6);
}

// Keeps the remittance field at seven columns whatever the layout: "123456" is sent as "1234560"
// and a seven-digit code unchanged. The last zero is plain filling, not the check digit that the
// barcode field puts in that place.
QString TCaixaEconomica::codigoBeneficiario7() const {
  return padRight(codigoBeneficiario(), 7, QLatin1Char('0'));
}

// The digit covers the modality as well as the number, so moving a title to another wallet or
// issuer calls for a new digit. An invalid wallet throws here too.
QString TCaixaEconomica::CalcularDigitoVerificador(TTitulo &t) {
  return digitoModulo11(campoNossoNumero(t));
}

// Beneficiary (6 + digit, or 7), nosso número 3-5, modality 1, nosso número 6-8, modality 2,
// nosso número 9-17, and the check digit of those 24.
QString TCaixaEconomica::DefineCampoLivreCodigoBarras(TTitulo &t) {
  const QString codigo = codigoBeneficiario();
  // Both forms take seven positions. A six-digit code has room for its own check digit: "123456"
  // sums to 154, remainder 0, giving "1234560". A seven-digit code fills the space and goes
  // without one.
  const QString beneficiario = codigo.size() == 6 ? codigo + digitoModulo11(codigo) : codigo;
  const QString nn = campoNossoNumero(t);
  // Number 123456789012345 under modality 14 is cut into 123, 456 and 789012345, and the modality
  // digits go between the parts: 123, 1, 456, 4, 789012345. With the seven beneficiary digits that
  // makes 24.
  const QString campo =
      beneficiario + nn.mid(2, 3) + nn.at(0) + nn.mid(5, 3) + nn.at(1) + nn.mid(8, 9);
  // The last digit is computed over the 24 assembled positions, so it depends on their final order
  // and completes the 25 of the free field.
  return campo + digitoModulo11(campo);
}

// Caixa agencies have no check digit to require.
void TCaixaEconomica::EhObrigatorioAgenciaDV() {}

// The printed form of number 1 under modality 14 is "14000000000000001-4": the weighted sum is 9 +
// 8 + 9 = 26, remainder 4.
QString TCaixaEconomica::MontarCampoNossoNumero(TTitulo &t) {
  return campoNossoNumero(t) + QLatin1Char('-') + CalcularDigitoVerificador(t);
}

QString TCaixaEconomica::MontarCampoCodigoCedente(TTitulo &) {
  // The code is printed as configured, but its digit comes from the normalised code, the same
  // input the barcode uses. Agency "01234" and code "123456" print as "1234/123456-0".
  const TCedente &c = Cedente();
  return c.Agencia().right(4) + QLatin1Char('/') + c.CodigoCedente + QLatin1Char('-') +
         digitoModulo11(codigoBeneficiario());
}

QString TCaixaEconomica::GerarRegistroHeader240(int numeroRemessa) {
  const TCedente &c = Cedente();
  const QString cnpj = digitsOnly(c.CNPJCPF());
  // An agency without a check digit is sent with "0" in that column; segment P uses the same
  // replacement, so headers and details agree.
  const QString agenciaDigito = c.AgenciaDigito.isEmpty() ? QStringLiteral("0") : c.AgenciaDigito;
  const QString codigo = codigoBeneficiario();
  // The clock is read once, so the file header and the batch header carry the same moment even if
  // the second changes while they are built.
  const base::TDateTime agora = platform::processClock().Now();
  const QString ambiente =
      Motor().Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO");
  const QString arquivo =
      inicioHeaderArquivo240(cnpj)                                                  // 1-32
          .zeros(20)                                                                // 33-52
          .num(digitsOnly(c.Agencia()), 5)                                          // 53-57
          .alpha(agenciaDigito, 1)                                                  // 58
          .text(codigoBeneficiario7())                                              // 59-65
          .zeros(6)                                                                 // 66-71
          .text(QStringLiteral("0"))                                                // 72
          .alpha(c.NomeCedente, 30)                                                 // 73-102
          .alpha(QStringLiteral("CAIXA ECONOMICA FEDERAL"), 30)                     // 103-132
          .text(geracaoHeaderArquivo240(agora, numeroRemessa, LayoutVersaoArquivo)) // 133-166
          .zeros(5)                                                                 // 167-171
          .blanks(20)                                                               // 172-191
          .alpha(ambiente, 20)                                                      // 192-211
          .blanks(4)                                                                // 212-215
          .blanks(25)                                                               // 216-240
          .str();
  // The column ranges beside the fields are the contract: the pieces have to add up to 240, and a
  // changed width moves everything after it. Columns 60-65 repeat a six-digit beneficiary code; a
  // seven-digit one does not fit there, so zeros are sent and columns 34-40 alone carry it.
  const QString lote = CnabRecord()
                           .text(QStringLiteral("104"))                                  // 1-3
                           .text(QStringLiteral("0001"))                                 // 4-7
                           .text(QStringLiteral("1"))                                    // 8
                           .text(QStringLiteral("R"))                                    // 9
                           .text(QStringLiteral("01"))                                   // 10-11
                           .text(QStringLiteral("00"))                                   // 12-13
                           .num(LayoutVersaoLote, 3)                                     // 14-16
                           .blanks(1)                                                    // 17
                           .text(CodigoTipoInscricaoCedente())                           // 18
                           .num(cnpj, 15)                                                // 19-33
                           .text(codigoBeneficiario7())                                  // 34-40
                           .zeros(13)                                                    // 41-53
                           .num(digitsOnly(c.Agencia()), 5)                              // 54-58
                           .alpha(agenciaDigito, 1)                                      // 59
                           .text(codigo.size() == 6 ? codigo : QStringLiteral("000000")) // 60-65
                           .zeros(7)                                                     // 66-72
                           .text(QStringLiteral("0"))                                    // 73
                           .text(fimHeaderLote240(numeroRemessa, agora))                 // 74-240
                           .str();
  return arquivo + kQuebraLinha + lote;
}

// Segments P, Q and R, and S when the title has messages. An invalid wallet throws from
// segment P, which ends the whole remittance before anything is written.
QString TCaixaEconomica::GerarRegistroTransacao240(TTitulo &t) {
  // A braced list is evaluated from left to right, so P, Q and R take consecutive record numbers
  // in the order they are written. Passing the three calls as ordinary function arguments would
  // not guarantee that order.
  QStringList segmentos{segmentoP(t), segmentoQ(t), segmentoR(t)};
  if (!t.Mensagem.isEmpty())
    segmentos.append(segmentoS(t));
  // Added after the segments are built, so a title that throws leaves the batch total unchanged.
  VlrRegsCobranca += t.ValorDocumento();
  return segmentos.join(kQuebraLinha);
}

QString TCaixaEconomica::segmentoP(TTitulo &t) {
  const TCedente &c = Cedente();
  const bool juros = t.ValorMoraJuros > 0;
  const bool desconto = t.ValorDesconto > base::Currency();
  // Protest needs both a date and a positive number of days; otherwise column 221 gets "3" and the
  // days are sent as zero.
  const bool protesto = t.DataProtesto() != 0 && t.DiasDeProtesto() > 0;
  // A write-off date on or before the due date is ignored. A later one takes precedence over
  // protest: due on the 10th and written off on the 25th gives "1" and 015 in columns 224-227,
  // while a later protest date without such a write-off gives "2" and 000.
  const bool baixa = t.DataBaixa > t.Vencimento();
  const bool naoBaixar = t.DataProtesto() > t.Vencimento() && !baixa;
  // The title's own code wins, cut to its first character. Without one, the interest amount
  // decides: "1" when it is positive, "3" when there is none, matching the zero then sent in
  // columns 127-141.
  const QString codigoMora = t.CodigoMora().isEmpty()
                                 ? (juros ? QStringLiteral("1") : QStringLiteral("3"))
                                 : t.CodigoMora().left(1);
  // The pre-increment numbers this record and leaves QtdRegsLote equal to the records produced so
  // far, which the trailers rely on. Modality and number are written as two fields, 41-42 and
  // 43-57, and together repeat the printed 17 digits.
  return inicioSegmento240(++QtdRegsLote, QLatin1Char('P'), t)
      .num(digitsOnly(c.Agencia()), 5)                                             // 18-22
      .alpha(c.AgenciaDigito.isEmpty() ? QStringLiteral("0") : c.AgenciaDigito, 1) // 23
      .text(codigoBeneficiario7())                                                 // 24-30
      .zeros(10)                                                                   // 31-40
      .text(modalidade(t))                                                         // 41-42
      .num(t.NossoNumero(), 15)                                                    // 43-57
      .text(QStringLiteral("112"))                                                 // 58-60
      .alpha(kEmissaoDistribuicao.value(Cedente().ResponEmissao, "20"), 2)         // 61-62
      .alpha(t.NumeroDocumento, 11)                                                // 63-73
      .blanks(4)                                                                   // 74-77
      .alpha(dateText(t.Vencimento(), kDdmmyyyy), 8)                               // 78-85
      .num(t.ValorDocumento().cents(), 15)                                         // 86-100
      .zeros(5)                                                                    // 101-105
      .text(QStringLiteral("0"))                                                   // 106
      .alpha(DefineEspecieDoc(t), 2)                                               // 107-108
      .alpha(CodigoAceiteAN(t), 1)                                                 // 109
      .alpha(dateText(t.DataDocumento, kDdmmyyyy), 8)                              // 110-117
      .alpha(codigoMora, 1)                                                        // 118
      .alpha(DataMoraJurosRemessa(t, kDdmmyyyy), 8)                                // 119-126
      .num(juros ? scaledRounded(t.ValorMoraJuros) : 0, 15)                        // 127-141
      .alpha(CodigoDescontoRemessa(t), 1)                                          // 142
      .alpha(DefineDataDesconto(t, kDdmmyyyy), 8)                                  // 143-150
      .num(desconto ? t.ValorDesconto.cents() : 0, 15)                             // 151-165
      .num(t.ValorIOF.cents(), 15)                                                 // 166-180
      .num(t.ValorAbatimento.cents(), 15)                                          // 181-195
      .alpha(t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero, 25)          // 196-220
      .text(protesto ? QStringLiteral("1") : QStringLiteral("3"))                  // 221
      .num(protesto ? t.DiasDeProtesto() : 0, 2)                                   // 222-223
      .text(naoBaixar ? QStringLiteral("2") : QStringLiteral("1"))                 // 224
      .num(baixa ? daysBetween(t.Vencimento(), t.DataBaixa) : 0, 3)                // 225-227
      .text(QStringLiteral("09"))                                                  // 228-229
      .zeros(10)                                                                   // 230-239
      .blanks(1)                                                                   // 240
      .str();
}

QString TCaixaEconomica::segmentoQ(TTitulo &t) {
  const TSacado &s = t.Sacado;
  const TSacadoAvalista &a = s.SacadoAvalista;
  // The guarantor's name decides whether there is one: without a name the type is "0", whatever
  // Pessoa says.
  const QString tipoAvalista = a.NomeAvalista.isEmpty()         ? QStringLiteral("0")
                               : a.Pessoa == TPessoa::pJuridica ? QStringLiteral("2")
                                                                : QStringLiteral("1");
  // A payer or guarantor that is not pJuridica is sent as an individual, "1". Columns 210-212
  // depend on the file layout: spaces under 50, zeros under the others.
  return inicioSegmento240(++QtdRegsLote, QLatin1Char('Q'), t)
      .text(s.Pessoa == TPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")) // 18
      .num(digitsOnly(s.CNPJCPF), 15)                                                   // 19-33
      .alpha(s.NomeSacado, 40)                                                          // 34-73
      .alpha(logradouroSacado(s), 40)                                                   // 74-113
      .alpha(s.Bairro, 15)                                                              // 114-128
      .num(digitsOnly(s.CEP), 8)                                                        // 129-136
      .alpha(s.Cidade, 15)                                                              // 137-151
      .alpha(s.UF, 2)                                                                   // 152-153
      .text(tipoAvalista)                                                               // 154
      .num(digitsOnly(a.CNPJCPF), 15)                                                   // 155-169
      .alpha(a.NomeAvalista, 40)                                                        // 170-209
      .text(LayoutVersaoArquivo == 50 ? blanks(3) : QStringLiteral("000"))              // 210-212
      .blanks(20)                                                                       // 213-232
      .blanks(8)                                                                        // 233-240
      .str();
}

QString TCaixaEconomica::segmentoR(TTitulo &t) {
  // Written for each title, even one without a fine. From column 18 on, the title supplies just
  // the fine and the payer's e-mail; the rest is fixed filling that keeps those two in their
  // columns.
  return inicioSegmento240(++QtdRegsLote, QLatin1Char('R'), t)
      .text(QStringLiteral("0"))                // 18
      .zeros(8)                                 // 19-26
      .zeros(15)                                // 27-41
      .text(QStringLiteral("0"))                // 42
      .zeros(8)                                 // 43-50
      .zeros(15)                                // 51-65
      .text(codigoMulta240(t))                  // 66
      .alpha(DataMultaRemessa(t, kDdmmyyyy), 8) // 67-74
      .num(multaEmCentesimos(t), 15)            // 75-89
      .blanks(10)                               // 90-99
      .blanks(40)                               // 100-139
      .blanks(40)                               // 140-179
      .alpha(t.Sacado.Email, 50)                // 180-229
      .blanks(11)                               // 230-240
      .str();
}

// FEBRABAN's segment S of print type 3 (instructions on the payment slip): up to five message
// lines of 40 characters.
QString TCaixaEconomica::segmentoS(TTitulo &t) {
  CnabRecord registro = inicioSegmento240(++QtdRegsLote, QLatin1Char('S'), t);
  registro.text(QStringLiteral("3")); // 18
  // The loop runs five times however many messages there are, so the record keeps its length. A
  // missing line yields an empty string and is sent as spaces; a sixth message is not sent.
  for (int linha = 0; linha < 5; ++linha)
    registro.alpha(t.Mensagem.value(linha), 40); // 19-218
  // Column 18 plus 5 x 40 ends at 218, which leaves 22 columns.
  return registro.blanks(22).str();              // 219-240
}

// Batch trailer with the detail records plus its header and trailer, the titles (entries after
// the header) and their total; file trailer with every record of the file.
QString TCaixaEconomica::GerarRegistroTrailler240(RegistrosRemessa &remessa) {
  // Two titles without messages make six segments, so the batch trailer reports 8 records. The
  // remittance then holds three entries, the header and two titles, and 3 - 1 gives the title
  // count. This relies on the header being a single entry.
  const QString lote = inicioTrailerLote240(QtdRegsLote + 2)
                           .num(remessa.size() - 1, 6)
                           .num(VlrRegsCobranca.cents(), 17)
                           .zeros(6)
                           .zeros(17)
                           .zeros(6)
                           .zeros(17)
                           .blanks(31)
                           .blanks(117)
                           .str();
  // Four more than the segments: header and trailer of the batch, header and trailer of the file.
  // The six segments above give 10.
  const QString arquivo = inicioTrailerArquivo240(QtdRegsLote + 4).blanks(6).blanks(205).str();
  // Must follow both trailers, which read the counters. Without it the next remittance from this
  // object would go on numbering and adding from this one.
  zerarContadoresLote();
  return lote + kQuebraLinha + arquivo;
}

} // namespace tarvio::boleto
