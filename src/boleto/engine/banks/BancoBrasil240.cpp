// Banco do Brasil's CNAB 240 file: headers, segments P, Q and R (S with an e-mail), trailers.
#include "boleto/engine/banks/BancoBrasil.h"

#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/TMotorBoleto.h"
#include "platform/Clock.h"

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

const QString kDdmmyyyy = QStringLiteral("ddmmyyyy");

// CNAB 240 file layout versions the bank accepts, with the batch version of each.
struct Versao {
  int arquivo;
  int lote;
};
// Each pair is a file version and its batch version, so 84 goes with 43. The first pair must agree
// with the fallbacks of versaoArquivo240 (30) and versaoLote240 (20).
constexpr Versao kVersoes[] = {{30, 20}, {40, 30}, {80, 40}, {82, 41},
                               {83, 42}, {84, 43}, {87, 45}};

// CNAB 240 wallet code: the wallets that keep the title's own code, and which codes they keep
// (nullptr: all); any other wallet or code is "7".
struct RegraCarteira {
  const char *carteira;
  const char *mantem;
};
// The second text is a set of one-character codes, searched by codigoCarteira240: wallet 17 keeps
// 2, 3 or 4, while code 1 on the same wallet is sent as 7.
constexpr RegraCarteira kCarteiras240[] = {
    {"11", "1234"}, {"12", "1"}, {"17", "234"}, {"31", nullptr}, {"51", nullptr}};

// The tests run in order: no positive amount gives 0 whatever the type says, an amount without a
// date gives 3, and only a dated discount is split into percentage (2) or any other type (1).
// Segment P uses the result to decide whether a date is written, and segment R repeats it for the
// second and third discounts.
QString codigoDesconto(const TTitulo &t) {
  if (t.ValorDesconto <= base::Currency())
    return QStringLiteral("0");
  if (t.DataDesconto <= 0)
    return QStringLiteral("3");
  return t.TipoDesconto == TTipoDesconto::tdPercentualAteDataInformada ? QStringLiteral("2")
                                                                       : QStringLiteral("1");
}

// A later discount date only counts after the one before it.
QString dataDescontoSeguinte(base::TDateTime anterior, base::TDateTime data, base::Currency valor) {
  // The comparison is strict, so a second discount dated the same day as the first gets eight
  // zeros instead of a date, as does one without a positive amount.
  if (valor > base::Currency() && anterior < data)
    return dateText(data, kDdmmyyyy);
  return zeros(8);
}

int64_t centavosPositivos(base::Currency valor) {
  // A negative amount becomes 0, which keeps a minus sign out of the numeric field. An amount of
  // 12.34 gives 1234.
  return valor > base::Currency() ? valor.cents() : 0;
}

int versaoLote240(int arquivo) {
  for (const Versao &v : kVersoes)
    if (v.arquivo == arquivo)
      return v.lote;
  return 20;
}

// Wallets are compared as exact text, so the caller trims them first. Wallet 31 returns its code
// unchanged, wallet 12 returns only code 1 unchanged, and a wallet missing from the table gives 7.
QString codigoCarteira240(const QString &carac, const QString &carteira) {
  for (const RegraCarteira &r : kCarteiras240) {
    if (carteira != QLatin1String(r.carteira))
      continue;
    if (r.mantem == nullptr || QLatin1String(r.mantem).contains(carac))
      return carac;
  }
  return QStringLiteral("7");
}

// Sending by e-mail matters only when the bank issues or reissues the boleto, where it turns 11
// into 13 and 41 into 43. The last two results ignore it, and a beneficiary who issues the boletos
// himself (tbCliEmite) ends in the default, 22.
QString emissao240(TResponEmissao respon, TCarteiraEnvio envio) {
  const bool email = envio == TCarteiraEnvio::tceBancoEmail;
  switch (respon) {
  case TResponEmissao::tbBancoEmite:
    return email ? QStringLiteral("13") : QStringLiteral("11");
  case TResponEmissao::tbBancoReemite:
    return email ? QStringLiteral("43") : QStringLiteral("41");
  case TResponEmissao::tbBancoNaoReemite:
    return QStringLiteral("52");
  default:
    return QStringLiteral("22");
  }
}

struct Protesto240 {
  QString codigo;
  int dias;
};

// The title's protest day type and day count are the starting point, and CodigoNegativacao then
// overrides them. The two protest choices replace only the code and keep the protest days, while
// cnNegativar also switches to the title's separate negativation days. Any other value leaves the
// starting point as it is.
Protesto240 protesto240(const TTitulo &t) {
  Protesto240 p{t.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis ? QStringLiteral("2")
                                                                   : QStringLiteral("1"),
                t.DiasDeProtesto()};
  switch (t.CodigoNegativacao) {
  case TCodigoNegativacao::cnProtestarCorrido:
    p.codigo = QStringLiteral("1");
    break;
  case TCodigoNegativacao::cnProtestarUteis:
    p.codigo = QStringLiteral("2");
    break;
  case TCodigoNegativacao::cnNaoProtestar:
    p = {QStringLiteral("3"), 0};
    break;
  case TCodigoNegativacao::cnNegativar:
    p = {QStringLiteral("8"), t.DiasDeNegativacao()};
    break;
  default:
    break;
  }
  // A code that asks for action makes no sense without a term, so this check comes after the
  // switch and covers all its cases: cnProtestarUteis with 5 days gives 2 and 5, but with 0 days
  // it gives 3 and 0.
  if (p.dias <= 0)
    return {QStringLiteral("3"), 0};
  return p;
}

} // namespace

// A configured version that is not in the table is replaced by 30 instead of being written to the
// file. Use this result rather than LayoutVersaoArquivo, so that the file header, its
// version-dependent fields and the batch version stay in step.
int TBancoBrasil::versaoArquivo240() const {
  for (const Versao &v : kVersoes)
    if (v.arquivo == LayoutVersaoArquivo)
      return v.arquivo;
  return 30;
}

// Returns two records, the file header and the batch header, joined by one line break. Both take
// the beneficiary's document, agreement, wallet and account from the same local values, so the two
// cannot disagree. The numbers in the trailing comments are the columns of each field, and a
// change of width in one field moves everything after it.
QString TBancoBrasil::GerarRegistroHeader240(int numeroRemessa) {
  const TCedente &c = Cedente();
  const int versao = versaoArquivo240();
  const bool v30 = versao == 30;
  const QString tipo =
      c.TipoInscricao == TPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1");
  const QString cnpj = digitsOnly(c.CNPJCPF());
  const QString convenio = c.Convenio.trimmed();
  // The headers have room for one wallet, and it is taken from the first title in the list; titles
  // of other wallets do not affect it. With an empty list the text is empty and the field is
  // filled as blanks.
  const QString carteira =
      Motor().ListadeBoletos.Count() > 0 ? Motor().ListadeBoletos[0].Carteira() : QString();
  const QString modalidade = c.Modalidade.trimmed();
  // Twenty columns shared by both headers: 5 for the branch, 1 for its digit, 12 for the account,
  // 1 for its digit and a blank. They fill columns 53-72 of the file header but 54-73 of the batch
  // header.
  const QString conta = zeroFill(digitsOnly(c.Agencia()), 5) + DigitoAgenciaRemessa() +
                        zeroFill(digitsOnly(c.Conta()), 12) + DigitoContaRemessa() + blanks(1);
  // The clock is read once, so both headers carry the same moment even if the second or the day
  // changes while they are built.
  const base::TDateTime agora = platform::processClock().Now();
  const QString arquivo =
      CnabRecord()
          .text(QStringLiteral("001"))                                    // 1-3
          .text(QStringLiteral("0000"))                                   // 4-7
          .text(QStringLiteral("0"))                                      // 8
          .blanks(9)                                                      // 9-17
          .text(tipo)                                                     // 18
          .num(cnpj, 14)                                                  // 19-32
          .num(convenio, 9)                                               // 33-41
          .text(QStringLiteral("0014"))                                   // 42-45
          .alpha(carteira, 2)                                             // 46-47
          .num(modalidade, 3)                                             // 48-50
          .blanks(2)                                                      // 51-52
          .text(conta)                                                    // 53-72
          .alpha(upperSameLength(base::removeAccents(c.NomeCedente)), 30) // 73-102
          .alpha(QStringLiteral("BANCO DO BRASIL"), 30)                   // 103-132
          .text(geracaoHeaderArquivo240(agora, numeroRemessa, versao))    // 133-166
          .text(QStringLiteral("00000"))                                  // 167-171
          .blanks(20)                                                     // 172-191
          .zeros(20)                                                      // 192-211
          .blanks(11)                                                     // 212-222
          .alpha(v30 ? QStringLiteral("CSP") : QString(), 3)              // 223-225
          .alpha(v30 ? QStringLiteral("000") : QString(), 3)              // 226-228
          .blanks(12)                                                     // 229-240
          .str();
  // The fields sit one column further on than in the file header because the beneficiary's
  // document takes 15 digits here and 14 there. The TS mark is written only while the engine is in
  // homologation mode; otherwise the two columns are blank.
  const QString lote =
      CnabRecord()
          .text(QStringLiteral("0010001"))                                  // 1-7
          .text(QStringLiteral("1R01"))                                     // 8-11
          .blanks(2)                                                        // 12-13
          .num(versaoLote240(versao), 3)                                    // 14-16
          .blanks(1)                                                        // 17
          .text(tipo)                                                       // 18
          .num(cnpj, 15)                                                    // 19-33
          .num(convenio, 9)                                                 // 34-42
          .text(QStringLiteral("0014"))                                     // 43-46
          .alpha(carteira, 2)                                               // 47-48
          .num(modalidade, 3)                                               // 49-51
          .alpha(Motor().Homologacao ? QStringLiteral("TS") : QString(), 2) // 52-53
          .text(conta)                                                      // 54-73
          .text(fimHeaderLote240(numeroRemessa, agora))                     // 74-240
          .str();
  return arquivo + kQuebraLinha + lote;
}

// The document kind becomes its CNAB 240 code in the title itself ("DM" is "02" from then on,
// also on a boleto printed afterwards; segments are only written under c240, where
// DefineEspecieDoc gives that code). A missing interest code is settled on the title too.
void TBancoBrasil::prepararTitulo240(TTitulo &t) {
  // toInt gives 0 for text that is not a number, so a kind without a numeric code fails the range
  // test and stays on the title as it was. A code of 2 is stored as 02, the two characters that
  // segment P writes.
  const int codigo = DefineEspecieDoc(t).toInt();
  if (codigo >= 1 && codigo <= 22)
    t.EspecieDoc = zeroFill(codigo, 2);
  // Code 1 goes with a positive interest amount and 3 with none. A code already chosen on the
  // title is left alone, even when the amount is zero.
  if (t.CodigoMora().isEmpty())
    t.setCodigoMora(t.ValorMoraJuros > 0 ? QStringLiteral("1") : QStringLiteral("3"));
}

QString TBancoBrasil::campoNossoNumero240(TTitulo &t) {
  // Twenty zeros are sent in place of a number when three conditions hold together: one of these
  // wallets, issue not left to the beneficiary, and a number made only of zeros. Wallets 16 and 18
  // are absent from the list, so their number is composed in every case. Returning early also
  // skips compor and the exceptions it can throw.
  const bool semNumero = umaDe(t.Carteira().trimmed(), {"11", "31", "51", "12", "15", "17"}) &&
                         Cedente().ResponEmissao != TResponEmissao::tbCliEmite &&
                         somenteZeros(t.NossoNumero());
  if (semNumero)
    return zeros(20);
  const NossoNumeroComposto nn = compor(t);
  // The result has 12 characters with the digit (11 + 1) or 17 without it, and the caller pads it
  // to the 20 columns of the field. Unlike MontarCampoNossoNumero, it puts no hyphen before the
  // digit.
  return nn.ComDigito ? nn.Numero + CalcularDigitoVerificador(t) : nn.Numero;
}

// Segments are numbered on from those already in the batch, so that a title with a segment S
// does not make the next title repeat its numbers.
QString TBancoBrasil::GerarRegistroTransacao240(TTitulo &t) {
  // This has to run before the segments are built, because segment P reads the document kind and
  // interest code that it settles on the title.
  prepararTitulo240(t);
  // With an empty batch, a title without e-mail takes numbers 1 to 3 and leaves the counter at 3;
  // a following title with e-mail then takes 4 to 7.
  const int primeiro = QtdRegsLote;
  QStringList segmentos{segmentoP(t, primeiro + 1), segmentoQ(t, primeiro + 2),
                        segmentoR(t, primeiro + 3)};
  if (t.CarteiraEnvio == TCarteiraEnvio::tceBancoEmail)
    segmentos.append(segmentoS(t, primeiro + 4));
  // The counter moves only after all segments exist, so an exception thrown while composing one
  // leaves the numbering as it was. The trailer depends on this count.
  QtdRegsLote += static_cast<int>(segmentos.size());
  return segmentos.join(kQuebraLinha);
}

QString TBancoBrasil::segmentoP(TTitulo &t, int numero) {
  const TCedente &c = Cedente();
  // A tcDiretaEspecial title is given 7 here, and codigoCarteira240 then returns 7 for it on any
  // wallet.
  const QString carac =
      t.CaracTitulo == TCaracTitulo::tcDiretaEspecial ? QStringLiteral("7") : CodigoCaracTitulo(t);
  const QString desconto = codigoDesconto(t);
  // Codes 0 and 3 carry no date, so the date field gets eight zeros for them, while the amount
  // field is filled separately.
  const bool comDataDesconto = desconto == QLatin1String("1") || desconto == QLatin1String("2");
  const Protesto240 protesto = protesto240(t);
  const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  // The day limit is sent only with movements 01 and 39; other movements leave the three columns
  // blank rather than zero. A due date on the 10th and a payment limit on the 20th give 010.
  const QString baixa = umaDe(movimento, {"01", "39"}) ? zeroFill(diasLimite(t), 3) : blanks(3);
  // inicioSegmento240 supplies columns 1-17, so the fields here start at 18 and must end at 240.
  // Amounts held as Currency are sent in cents, whereas the interest is a double and goes through
  // scaledRounded first; a negative interest is sent as 0.
  return inicioSegmento240(numero, QLatin1Char('P'), t)
      .num(c.Agencia(), 5)                                                        // 18-22
      .text(DigitoAgenciaRemessa())                                               // 23
      .num(c.Conta(), 12)                                                         // 24-35
      .text(DigitoContaRemessa())                                                 // 36
      .blanks(1)                                                                  // 37
      .alpha(campoNossoNumero240(t), 20)                                          // 38-57
      .alpha(codigoCarteira240(carac, t.Carteira().trimmed()), 1)                 // 58
      .text(QStringLiteral("1"))                                                  // 59
      .alpha(CodigoTipoDocumento(), 1)                                            // 60
      .alpha(emissao240(c.ResponEmissao, t.CarteiraEnvio), 2)                     // 61-62
      .alpha(t.NumeroDocumento, 15)                                               // 63-77
      .alpha(dateText(t.Vencimento(), kDdmmyyyy), 8)                              // 78-85
      .num(t.ValorDocumento().cents(), 15)                                        // 86-100
      .text(QStringLiteral("00000 "))                                             // 101-106
      .alpha(t.EspecieDoc, 2)                                                     // 107-108
      .text(CodigoAceiteAN(t))                                                    // 109
      .alpha(dateText(t.DataDocumento, kDdmmyyyy), 8)                             // 110-117
      .alpha(t.CodigoMora(), 1)                                                   // 118
      .alpha(DataMoraJurosRemessa(t, kDdmmyyyy), 8)                               // 119-126
      .num(t.ValorMoraJuros > 0 ? scaledRounded(t.ValorMoraJuros) : 0, 15)        // 127-141
      .alpha(desconto, 1)                                                         // 142
      .alpha(comDataDesconto ? dateText(t.DataDesconto, kDdmmyyyy) : zeros(8), 8) // 143-150
      .num(centavosPositivos(t.ValorDesconto), 15)                                // 151-165
      .num(t.ValorIOF.cents(), 15)                                                // 166-180
      .num(t.ValorAbatimento.cents(), 15)                                         // 181-195
      .alpha(t.SeuNumero, 25)                                                     // 196-220
      .alpha(protesto.codigo, 1)                                                  // 221
      .num(protesto.dias, 2)                                                      // 222-223
      .text(QStringLiteral("0"))                                                  // 224
      .text(baixa)                                                                // 225-227
      .text(QStringLiteral("09"))                                                 // 228-229
      .zeros(10)                                                                  // 230-239
      .blanks(1)                                                                  // 240
      .str();
}

QString TBancoBrasil::segmentoQ(TTitulo &t, int numero) {
  const TSacado &s = t.Sacado;
  const TSacadoAvalista &a = s.SacadoAvalista;
  const QString documentoAvalista = digitsOnly(a.CNPJCPF);
  // The person type is tested first, so 0 for a missing document applies only when the guarantor
  // is not a legal entity.
  const QString tipoAvalista = a.Pessoa == TPessoa::pJuridica ? QStringLiteral("2")
                               : documentoAvalista.isEmpty()  ? QStringLiteral("0")
                                                              : QStringLiteral("1");
  return inicioSegmento240(numero, QLatin1Char('Q'), t)
      .text(s.Pessoa == TPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")) // 18
      .num(digitsOnly(s.CNPJCPF), 15)                                                   // 19-33
      .alpha(s.NomeSacado, 40)                                                          // 34-73
      .alpha(logradouroSacado(s), 40)                                                   // 74-113
      .alpha(s.Bairro, 15)                                                              // 114-128
      .num(digitsOnly(s.CEP), 8)                                                        // 129-136
      .alpha(s.Cidade, 15)                                                              // 137-151
      .alpha(s.UF, 2)                                                                   // 152-153
      .text(tipoAvalista)                                                               // 154
      .num(documentoAvalista, 15)                                                       // 155-169
      .alpha(a.NomeAvalista, 40)                                                        // 170-209
      .text(QStringLiteral("000"))                                                      // 210-212
      .blanks(28)                                                                       // 213-240
      .str();
}

// A fine without a date of its own is sent without one (zeros), not as day 0 of the calendar.
QString TBancoBrasil::segmentoR(TTitulo &t, int numero) {
  // This is the code of the first discount, and it is written for both the second and the third
  // one; their own TipoDesconto2 and TipoDesconto3 are not read.
  const QString desconto = codigoDesconto(t);
  const bool multa = t.PercentualMulta > 0;
  // The third discount date is compared with the second, not with the first, so the dates must
  // rise step by step. Mensagem.value(0) gives an empty text when the title has no messages, where
  // indexing would fail.
  return inicioSegmento240(numero, QLatin1Char('R'), t)
      .alpha(desconto, 1)                                                             // 18
      .text(dataDescontoSeguinte(t.DataDesconto, t.DataDesconto2, t.ValorDesconto2))  // 19-26
      .num(centavosPositivos(t.ValorDesconto2), 15)                                   // 27-41
      .alpha(desconto, 1)                                                             // 42
      .text(dataDescontoSeguinte(t.DataDesconto2, t.DataDesconto3, t.ValorDesconto3)) // 43-50
      .num(centavosPositivos(t.ValorDesconto3), 15)                                   // 51-65
      .text(codigoMulta240(t))                                                        // 66
      .alpha(multa ? dateOrZeros(t.DataMulta, kDdmmyyyy) : zeros(8), 8)               // 67-74
      .num(multaEmCentesimos(t), 15)                                                  // 75-89
      .blanks(10)                                                                     // 90-99
      .alpha(t.Mensagem.value(0), 40)                                                 // 100-139
      .blanks(60)                                                                     // 140-199
      .zeros(32)                                                                      // 200-231
      .blanks(9)                                                                      // 232-240
      .str();
}

QString TBancoBrasil::segmentoS(TTitulo &t, int numero) {
  // Only the payer's e-mail varies here. The four fields take 3 + 140 + 2 + 78 columns, which is
  // the 223 left after the common start.
  return inicioSegmento240(numero, QLatin1Char('S'), t)
      .text(QStringLiteral("800")) // 18-20
      .alpha(t.Sacado.Email, 140)  // 21-160
      .text(QStringLiteral("00"))  // 161-162
      .blanks(78)                  // 163-240
      .str();
}

// Counts the segments the details wrote (three per title, four with an e-mail segment).
QString TBancoBrasil::GerarRegistroTrailler240(RegistrosRemessa &) {
  const int detalhes = QtdRegsLote;
  // The batch total adds its own header and trailer to the segments, and the file total adds the
  // file header and trailer as well. Two titles with 3 and 4 segments give 7, so the totals are 9
  // and 11.
  const QString lote = inicioTrailerLote240(detalhes + 2).zeros(92).blanks(125).str();
  const QString arquivo = inicioTrailerArquivo240(detalhes + 4).blanks(211).str();
  // Resetting comes last, once both totals are written, because GerarRegistroTransacao240 numbers
  // its segments on from this counter and the next batch must not continue from this one.
  zerarContadoresLote();
  return lote + kQuebraLinha + arquivo;
}

} // namespace tarvio::boleto
