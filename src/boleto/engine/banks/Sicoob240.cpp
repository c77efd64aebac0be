// Sicoob's CNAB 240 file: headers, segments P, Q, R and S for every title, and trailers.
#include "boleto/engine/banks/Sicoob.h"

#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/RegistrosRemessa.h"
#include "boleto/engine/TMotorBoleto.h"
#include "platform/Clock.h"

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

const QString kDdmmyyyy = QStringLiteral("ddmmyyyy");

// Protest (or negative registration) code and its days, zero-filled to 2; without days "3"
// (do not protest) and "00".
QString protesto240(const TTitulo &t) {
  // This choice counts only when CodigoNegativacao is none of the three cases below. A named case
  // wins over the title's kind of days, so calendar days together with cnProtestarUteis go out as
  // "2".
  QString codigo = t.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis ? QStringLiteral("2")
                                                                      : QStringLiteral("1");
  int dias = t.DiasDeProtesto();
  switch (t.CodigoNegativacao) {
  case TCodigoNegativacao::cnProtestarCorrido:
    codigo = QStringLiteral("1");
    break;
  case TCodigoNegativacao::cnProtestarUteis:
    codigo = QStringLiteral("2");
    break;
  case TCodigoNegativacao::cnNegativar:
    codigo = QStringLiteral("8");
    dias = t.DiasDeNegativacao();
    break;
  default:
    break;
  }
  // Tested after the switch so that it covers whichever day count was chosen: cnNegativar with 0
  // days of its own gives "300" even when the title has protest days, and with 5 days it gives
  // "805".
  if (dias <= 0)
    return QStringLiteral("300");
  return codigo + zeroFill(dias, 2);
}

// The guarantor's kind comes from its stored Pessoa, whereas segmentoQ() derives the payer's from
// the length of the document. A document without digits means no guarantor and gives "0".
QString tipoAvalista(const TSacadoAvalista &a) {
  return digitsOnly(a.CNPJCPF).isEmpty() ? QStringLiteral("0") : tipoInscricao(a.Pessoa);
}

} // namespace

// File header and batch header; a new file starts the batch counters from zero.
QString TBancoSicoob::GerarRegistroHeader240(int numeroRemessa) {
  // Both counters live in the object between calls, so the header must be generated before the
  // titles and the trailer after them. Without this reset, a file that follows one with a single
  // title would start its segments at 5, not at 1.
  QtdRegsLote = 0;
  VlrRegsCobranca = base::Currency();
  const TCedente &c = Cedente();
  const QString cnpj = digitsOnly(c.CNPJCPF());
  const QString agencia = digitsOnly(c.Agencia());
  const QString conta = digitsOnly(c.Conta());
  // Read once, so that the file header and the batch header carry the same instant even when the
  // call crosses midnight.
  const base::TDateTime agora = platform::processClock().Now();
  // The ranges at the right are the positions, counted from 1, that each piece fills. A record is
  // 240 wide, so one changed width shifts everything after it; the helpers that open or close a
  // record have to keep their ranges too.
  const QString arquivo =
      inicioHeaderArquivo240(cnpj)                                                  // 1-32
          .alpha(c.Convenio, 20)                                                    // 33-52
          .text(QStringLiteral("0"))                                                // 53
          .num(agencia, 4)                                                          // 54-57
          .text(DigitoAgenciaRemessa())                                             // 58
          .num(conta, 12)                                                           // 59-70
          .text(DigitoContaRemessa())                                               // 71
          .text(DigitoAgenciaContaRemessa())                                        // 72
          .alpha(c.NomeCedente, 30)                                                 // 73-102
          .alpha(Nome, 30)                                                          // 103-132
          .text(geracaoHeaderArquivo240(agora, numeroRemessa, LayoutVersaoArquivo)) // 133-166
          .text(QStringLiteral("00000"))                                            // 167-171
          .blanks(69)                                                               // 172-240
          .str();
  // The account data stand one position further right than in the file header: the agency moves
  // from 54-57 to 55-58. Position 73 stays blank where the file header has
  // DigitoAgenciaContaRemessa() in 72.
  const QString lote = inicioHeaderLote240(cnpj)                         // 1-33
                           .blanks(20)                                   // 34-53
                           .text(QStringLiteral("0"))                    // 54
                           .num(agencia, 4)                              // 55-58
                           .text(DigitoAgenciaRemessa())                 // 59
                           .num(conta, 12)                               // 60-71
                           .text(DigitoContaRemessa())                   // 72
                           .blanks(1)                                    // 73
                           .text(fimHeaderLote240(numeroRemessa, agora)) // 74-240
                           .str();
  // Two records travel as one string. The trailer's arithmetic depends on it, because it takes the
  // header as a single entry of the list.
  return arquivo + kQuebraLinha + lote;
}

// Segments P, Q, R and S for every title, numbered on through the batch.
QString TBancoSicoob::GerarRegistroTransacao240(TTitulo &titulo) {
  // The batch trailer writes this sum in cents, so a title must pass through here exactly once per
  // file; a second call would count its amount and its four records again.
  VlrRegsCobranca += titulo.ValorDocumento();
  // Separate statements keep the numbers in file order, because each segment method takes the next
  // one by raising QtdRegsLote. The first title gets 1 to 4, the second 5 to 8.
  const QString p = segmentoP(titulo);
  const QString q = segmentoQ(titulo);
  const QString r = segmentoR(titulo);
  const QString s = segmentoS(titulo);
  return QStringList{p, q, r, s}.join(kQuebraLinha);
}

QString TBancoSicoob::segmentoP(TTitulo &t) {
  const TCedente &c = Cedente();
  // A number made of zeros only is sent as it is, without asking MontarCampoNossoNumero() for the
  // formatted one. Otherwise the hyphen is dropped so that number and digit stand together in
  // positions 38-47: "1234567-8" would be sent as 0012345678.
  const QString nossoNumero = somenteZeros(t.NossoNumero())
                                  ? t.NossoNumero()
                                  : MontarCampoNossoNumero(t).remove(QLatin1Char('-'));
  const QString modalidade = c.Modalidade.trimmed();
  // Code "0" forces the interest amount in 127-141 to zero, whatever ValorMoraJuros holds, so that
  // the amount agrees with the code in 118.
  const QString codigoMora = CodigoMoraRemessa(t);
  const bool juros = codigoMora != QLatin1String("0");
  const bool desconto = t.ValorDesconto > base::Currency();
  // Positions 38-57 form one block of 20: number (10), instalment (2), modality (2), "4" and five
  // blanks. An empty Modalidade is sent as "02". Amounts taken with cents() have no decimal
  // separator, so 150.00 ends in 15000.
  return inicioSegmento240(++QtdRegsLote, QLatin1Char('P'), t)
      .text(QStringLiteral("0"))                                        // 18
      .num(digitsOnly(c.Agencia()), 4)                                  // 19-22
      .text(DigitoAgenciaRemessa())                                     // 23
      .num(digitsOnly(c.Conta()), 12)                                   // 24-35
      .text(DigitoContaRemessa())                                       // 36
      .blanks(1)                                                        // 37
      .num(nossoNumero, 10)                                             // 38-47
      .num(parcela(t), 2)                                               // 48-49
      .num(modalidade.isEmpty() ? QStringLiteral("02") : modalidade, 2) // 50-51
      .text(QStringLiteral("4"))                                        // 52
      .blanks(5)                                                        // 53-57
      .alpha(t.Carteira(), 1)                                           // 58
      .text(QStringLiteral("0"))                                        // 59
      .blanks(1)                                                        // 60
      .alpha(CodigoEmissaoBoleto(), 1)                                  // 61
      .alpha(CodigoCarteiraEnvio(t), 1)                                 // 62
      .alpha(t.NumeroDocumento, 15)                                     // 63-77
      .alpha(dateText(t.Vencimento(), kDdmmyyyy), 8)                    // 78-85
      .num(t.ValorDocumento().cents(), 15)                              // 86-100
      .text(QStringLiteral("00000"))                                    // 101-105
      .blanks(1)                                                        // 106
      .alpha(DefineEspecieDoc(t), 2)                                    // 107-108
      .alpha(CodigoAceiteAN(t), 1)                                      // 109
      .alpha(dateText(t.DataDocumento, kDdmmyyyy), 8)                   // 110-117
      .alpha(codigoMora, 1)                                             // 118
      .alpha(DataMoraJurosRemessa(t, kDdmmyyyy), 8)                     // 119-126
      .num(juros ? scaledRounded(t.ValorMoraJuros) : 0, 15)             // 127-141
      .alpha(TipoDescontoToString(t.TipoDesconto), 1)                   // 142
      .alpha(DefineDataDesconto(t, kDdmmyyyy), 8)                       // 143-150
      .num(desconto ? t.ValorDesconto.cents() : 0, 15)                  // 151-165
      .num(t.ValorIOF.cents(), 15)                                      // 166-180
      .num(t.ValorAbatimento.cents(), 15)                               // 181-195
      .alpha(t.SeuNumero, 25)                                           // 196-220
      .text(protesto240(t))                                             // 221-223
      .text(QStringLiteral("0"))                                        // 224
      .blanks(3)                                                        // 225-227
      .text(QStringLiteral("09"))                                       // 228-229
      .num(digitsOnly(c.Operacao), 10)                                  // 230-239
      .blanks(1)                                                        // 240
      .str();
}

// The payer's kind follows its document: up to 11 digits is a CPF, so a natural person.
QString TBancoSicoob::segmentoQ(TTitulo &t) {
  // This is a reference, so the kind derived on the next line stays in the title and replaces
  // whatever Pessoa held before. A document without digits has size 0 and counts as a natural
  // person; a 14-digit CNPJ gives pJuridica.
  TSacado &s = t.Sacado;
  s.Pessoa = digitsOnly(s.CNPJCPF).size() < 12 ? TPessoa::pFisica : TPessoa::pJuridica;
  const TSacadoAvalista &a = s.SacadoAvalista;
  return inicioSegmento240(++QtdRegsLote, QLatin1Char('Q'), t)
      .text(s.Pessoa == TPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")) // 18
      .num(digitsOnly(s.CNPJCPF), 15)                                                   // 19-33
      .alpha(s.NomeSacado, 40)                                                          // 34-73
      .alpha(logradouroSacado(s), 40)                                                   // 74-113
      .alpha(s.Bairro, 15)                                                              // 114-128
      .num(s.CEP, 8)                                                                    // 129-136
      .alpha(s.Cidade, 15)                                                              // 137-151
      .alpha(s.UF, 2)                                                                   // 152-153
      .text(tipoAvalista(a))                                                            // 154
      .num(digitsOnly(a.CNPJCPF), 15)                                                   // 155-169
      .alpha(a.NomeAvalista, 30)                                                        // 170-199
      .blanks(10)                                                                       // 200-209
      .text(QStringLiteral("000"))                                                      // 210-212
      .blanks(28)                                                                       // 213-240
      .str();
}

QString TBancoSicoob::segmentoR(TTitulo &t) {
  const bool desconto2 = t.ValorDesconto2 > base::Currency();
  // The date needs both an amount above zero and a date that is set; failing either, it is eight
  // zeros. The same flag drops the amount in 27-41 to zero, so a date never goes out without an
  // amount.
  const QString dataDesconto2 =
      desconto2 && t.DataDesconto2 > 0 ? dateText(t.DataDesconto2, kDdmmyyyy) : zeros(8);
  return inicioSegmento240(++QtdRegsLote, QLatin1Char('R'), t)
      .alpha(TipoDescontoToString(t.TipoDesconto2), 1)     // 18
      .text(dataDesconto2)                                 // 19-26
      .num(desconto2 ? t.ValorDesconto2.cents() : 0, 15)   // 27-41
      .text(QStringLiteral("0"))                           // 42
      .zeros(8)                                            // 43-50
      .zeros(15)                                           // 51-65
      .alpha(CodigoMultaRemessa(t), 1)                     // 66
      .alpha(DataMultaRemessa(t, kDdmmyyyy), 8)            // 67-74
      .num(multaEmCentesimos(t), 15)                       // 75-89
      .blanks(10)                                          // 90-99
      .blanks(80)                                          // 100-179
      .blanks(20)                                          // 180-199
      .alpha(dateOrZeros(t.DataLimitePagto, kDdmmyyyy), 8) // 200-207
      .text(QStringLiteral("000"))                         // 208-210
      .text(QStringLiteral("00000"))                       // 211-215
      .blanks(1)                                           // 216
      .zeros(12)                                           // 217-228
      .blanks(2)                                           // 229-230
      .text(QStringLiteral("0"))                           // 231
      .blanks(9)                                           // 232-240
      .str();
}

// The message without its line breaks, in five pieces of 40; blank when there is none.
QString TBancoSicoob::segmentoS(TTitulo &t) {
  // The lines are joined with nothing between them, so a space wanted there must be part of the
  // text. Breaks inside a line have to go because one would split the record before position 240.
  QString mensagem = t.Mensagem.join(QString());
  mensagem.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  // Segment S is written even without a message, since the trailers reckon with four records for
  // each title.
  CnabRecord registro = inicioSegmento240(++QtdRegsLote, QLatin1Char('S'), t);
  registro.text(QStringLiteral("3")); // 18
  // Text beyond character 200 is not sent. Past the end of the message mid() gives an empty
  // string, which leaves the piece blank: 90 characters make pieces of 40, 40 and 10, then two
  // blank ones.
  for (int parte = 0; parte < 5; ++parte)
    registro.alpha(mensagem.mid(parte * 40, 40), 40); // 19-218
  return registro.blanks(22).str();                   // 219-240
}

// Batch and file trailers. n entries so far: the header and one per title, each title four
// segments.
QString TBancoSicoob::GerarRegistroTrailler240(RegistrosRemessa &remessa) {
  // With three titles n is 4. Their 12 segments plus batch header and trailer make 14, which is 4
  // * 4 - 2; the two file records bring it to 16, which is 4 * 4. Adding or dropping a segment
  // changes both formulas.
  const int64_t n = remessa.size();
  const QString lote = inicioTrailerLote240(n * 4 - 2)       // 1-23 records of the batch
                           .num(n - 1, 6)                    // 24-29 titles
                           .num(VlrRegsCobranca.cents(), 17) // 30-46
                           .text(QStringLiteral("000000"))   // 47-52
                           .zeros(17)                        // 53-69
                           .zeros(46)                        // 70-115
                           .blanks(8)                        // 116-123
                           .blanks(117)                      // 124-240
                           .str();
  const QString arquivo = inicioTrailerArquivo240(n * 4)      // 1-29 records of the file
                              .text(QStringLiteral("000000")) // 30-35
                              .blanks(205)                    // 36-240
                              .str();
  // The sum is cleared once written, while QtdRegsLote keeps its value until the next header sets
  // it to zero.
  VlrRegsCobranca = base::Currency();
  return lote + kQuebraLinha + arquivo;
}

} // namespace tarvio::boleto
