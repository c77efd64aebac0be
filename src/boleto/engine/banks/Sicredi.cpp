/*
 * Writes Sicredi's CNAB 400 file and builds the bank's title number, barcode free field and file
 * name. The record methods append to one shared list, and details and trailer number themselves
 * from its size, so the calls must run header, titles, trailer. blocoNossoNumero() is the root of
 * the title number: the printed form, the digits in the records and the free field all draw on it.
 * The beneficiary's collection kind, A or C, decides which detail fields are filled. Sending also
 * changes the title, which keeps the document-kind letter and interest code that were sent.
 */
#include "boleto/engine/banks/Sicredi.h"

#include "base/DateTime.h"
#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/RegistrosRemessa.h"
#include "boleto/engine/TMotorBoleto.h"
#include "platform/Clock.h"
#include "platform/DataRoot.h"

#include <QFileInfo>
#include <QHash>

namespace tarvio::boleto {

namespace {

using base::digitsOnly;
using base::removeAccents;

const QString kDdmmyy = QStringLiteral("ddmmyy");
const QString kAaaammdd = QStringLiteral("yyyymmdd");

// Sicredi's document-kind letters; any other kind is sent as a duplicata mercantil ("A").
const QHash<QString, QString> &letrasEspecie() {
  // Built on the first call and shared after that. The keys have two or three letters and the
  // values one, so a letter already translated cannot be mistaken for a key; DefineEspecieDoc()
  // depends on this.
  static const QHash<QString, QString> table = {{"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"},
                                                {"NS", "E"},  {"RC", "G"}, {"LC", "H"}, {"ND", "I"},
                                                {"DSI", "J"}, {"OS", "K"}};
  return table;
}

// Instruction codes of the cooperative; registration and every movement without a code of its
// own are "01".
const QHash<TTipoOcorrencia, QString> &codigosInstrucao() {
  using enum TTipoOcorrencia;
  // A movement missing from this table goes out as "01", the code of a registration, without any
  // error, so a new kind of movement that has its own code must be added here.
  static const QHash<TTipoOcorrencia, QString> table = {
      {toRemessaBaixar, "02"},
      {toRemessaConcederAbatimento, "04"},
      {toRemessaCancelarAbatimento, "05"},
      {toRemessaAlterarVencimento, "06"},
      {toRemessaProtestar, "09"},
      {toRemessaCancelarInstrucaoProtestoBaixa, "18"},
      {toRemessaCancelarInstrucaoProtesto, "19"},
      {toRemessaOutrasOcorrencias, "31"},
      {toRemessaNegativacaoSerasa, "45"},
      {toRemessaExcluirNegativacaoSerasa, "75"},
      {toRemessaExcluirNegativacaoSerasaBaixar, "76"}};
  return table;
}

// Collection kind "A" (registered); an empty or non-numeric Modalidade counts as 1.
bool cobrancaTipoA(const TCedente &c) {
  // toInt() reports failure through ok and then returns 0, hence the two tests: "", "X" and "1"
  // give kind A, while "3" gives kind C.
  bool ok = false;
  const int modalidade = c.Modalidade.trimmed().toInt(&ok);
  return !ok || modalidade == 1;
}

// Protest or negative registration: "06" and the days after the due date, from three days on.
QString blocoInstrucao(base::TDateTime vencimento, base::TDateTime data) {
  // A due date on the 10th with a protest date on the 15th gives "0605"; with the 12th, or with no
  // date at all, the block is "0000". The detail uses it twice, for protest in 157-160 and for
  // negative registration in 193-196.
  const int dias = daysBetween(vencimento, data);
  if (data > 0 && dias >= 3)
    return QStringLiteral("06") + zeroFill(dias, 2);
  return QStringLiteral("0000");
}

// Kind A puts city and state into the address because the end of its record is taken by the
// guarantor. An empty part still leaves its comma.
QString enderecoTipoA(const TSacado &s) {
  return QStringList{s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF}.join(QLatin1Char(','));
}

// City and state are left out because finalRegistro() gives them fields of their own under kind C.
QString enderecoTipoC(const TSacado &s) {
  return QStringList{s.Logradouro, s.Numero, s.Bairro}.join(QLatin1Char(','));
}

// Positions 335-394: guarantor under kind A, the payer's city and state under kind C.
QString finalRegistro(const TSacado &s, bool tipoA) {
  // Both forms have to add up to the 60 positions of the field: 25 + 2 + 5 + 28 here, 5 + 14 + 41
  // below.
  if (!tipoA)
    return padRight(removeAccents(s.Cidade), 25) + padRight(s.UF, 2) + QStringLiteral("00000") +
           blanks(28);
  // Without a guarantor the document is sent as 14 blanks; zeroFill() on the empty text would give
  // zeros instead.
  const QString cnpj = digitsOnly(s.SacadoAvalista.CNPJCPF);
  return QStringLiteral("00000") + (cnpj.isEmpty() ? blanks(14) : zeroFill(cnpj, 14)) +
         padRight(removeAccents(s.SacadoAvalista.NomeAvalista), 41);
}

} // namespace

TBancoSicredi::TBancoSicredi(TBanco &owner) : TBancoClass(owner, TTipoCobranca::cobSicred) {
  CodigosMoraAceitos = QStringLiteral("AB0123");
  CodigosGeracaoAceitos = QStringLiteral("023456789");
  FormatosRemessa = {TLayoutRemessa::c400};
}

QString TBancoSicredi::GetLocalPagamento() {
  return QStringLiteral("Pagável preferencialmente nas cooperativas de crédito do %1").arg(Nome);
}

// Year of the document ("yy"), generation code and five digits. A bank-numbered title with a
// three-character generation code carries that code in place of year and generation.
QString TBancoSicredi::blocoNossoNumero(const TTitulo &t) const {
  // The last five characters count, filled with zeros: "123" becomes "00123" and "1234567" becomes
  // "34567". With a document of 2024 and generation "2", the first of these gives the block
  // "24200123".
  const QString numero = zeroFill(t.NossoNumero().right(5), 5);
  const QString &geracao = t.CodigoGeracao();
  // The three-character code takes the place of two digits of year and one of generation, so "242"
  // + "00123" is again eight long. That lets MontarCampoNossoNumero() cut after the second
  // character in both cases.
  if (Cedente().ResponEmissao == TResponEmissao::tbBancoEmite && geracao.size() == 3)
    return geracao + numero;
  return dateText(t.DataDocumento, QStringLiteral("yy")) + geracao + numero;
}

// Agency, post and beneficiary code, followed by the block that MontarCampoNossoNumero() also
// formats. Both must keep using blocoNossoNumero(), or they would describe different numbers for
// one title.
QString TBancoSicredi::DocumentoDigitoNossoNumero(TTitulo &t) {
  const TCedente &c = Cedente();
  return c.Agencia() + zeroFill(c.AgenciaDigito, 2) + zeroFill(c.CodigoCedente, 5) +
         blocoNossoNumero(t);
}

// "yy/gnnnnn-d"; nothing yet for a bank-numbered title the bank has not numbered.
QString TBancoSicredi::MontarCampoNossoNumero(TTitulo &t) {
  const QString &nn = t.NossoNumero();
  const bool semNumero = nn.isEmpty() || nn == QLatin1String("00000");
  // Both conditions are needed: a title that the bank does not number goes on even with an empty
  // number, which then counts as "00000" in the block.
  if (Cedente().ResponEmissao == TResponEmissao::tbBancoEmite && semNumero)
    return QString();
  const QString bloco = blocoNossoNumero(t);
  return bloco.left(2) + QLatin1Char('/') + bloco.mid(2) + QLatin1Char('-') +
         CalcularDigitoVerificador(t);
}

// Takes the digits back out of the printed form: "24/200123-5" gives "242001235". A title still
// waiting for its number from the bank has an empty form and gives nine zeros, which the records
// then carry.
QString TBancoSicredi::digitosNossoNumero(TTitulo &t) {
  return zeroFill(digitsOnly(MontarCampoNossoNumero(t)), 9);
}

// Kind, "1", nosso número, agency, post, beneficiary code, "10" and a modulo-11 digit of these 24.
QString TBancoSicredi::DefineCampoLivreCodigoBarras(TTitulo &t) {
  const TCedente &c = Cedente();
  const QString modalidade = c.Modalidade.trimmed();
  // The pieces make 1 + 1 + 9 + 4 + 2 + 5 + 2 = 24, and the check digit completes the 25 positions
  // of a boleto's free field. Fields are told apart by position alone, so each piece must keep its
  // exact width.
  const QString campo = (modalidade.isEmpty() ? QStringLiteral("1") : modalidade.left(1)) +
                        QLatin1Char('1') + digitosNossoNumero(t) +
                        zeroFill(digitsOnly(c.Agencia()), 4) + zeroFill(c.AgenciaDigito, 2) +
                        zeroFill(digitsOnly(c.CodigoCedente), 5) + QStringLiteral("10");
  // Calculadora is a member and may still hold what an earlier calculation set, so CalculoPadrao()
  // comes first. Docto has to be set before Calcular(), and DigitoFinal belongs to this field only
  // afterwards.
  Calculadora.CalculoPadrao();
  Calculadora.Docto = campo;
  Calculadora.Calcular();
  return campo + QString::number(Calculadora.DigitoFinal);
}

QString TBancoSicredi::MontarCampoCodigoCedente(TTitulo &) {
  const TCedente &c = Cedente();
  return c.Agencia() + QLatin1Char('.') + zeroFill(c.AgenciaDigito, 2) + QLatin1Char('.') +
         zeroFill(c.CodigoCedente, 5);
}

// A letter already in the table stays, so a title sent twice keeps its kind.
QString TBancoSicredi::DefineEspecieDoc(TTitulo &t) {
  const QString especie = t.EspecieDoc.trimmed().toUpper();
  const QHash<QString, QString> &letras = letrasEspecie();
  if (const auto letra = letras.constFind(especie); letra != letras.cend())
    return *letra;
  // Only a letter that is a value of the table is kept: "C" stays, "F" becomes "A". This path is
  // taken on a second run because GerarRegistroTransacao400() stores the letter in the title.
  const QList<QString> valores = letras.values();
  return valores.contains(especie) ? especie : QStringLiteral("A");
}

// Percentages are "B", amounts "A" (Sicredi writes only CNAB 400).
QString TBancoSicredi::TipoDescontoToString(TTipoDesconto tipo) {
  using enum TTipoDesconto;
  const bool percentual = tipo == tdPercentualAteDataInformada ||
                          tipo == tdPercentualSobreValorNominalDiaCorrido ||
                          tipo == tdPercentualSobreValorNominalDiaUtil;
  return percentual ? QStringLiteral("B") : QStringLiteral("A");
}

QString TBancoSicredi::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) {
  return codigosInstrucao().value(tipo, QStringLiteral("01"));
}

// Only "A" (amount per day) and "B" (monthly rate) are sent; anything else becomes "A" in the
// title too.
QString TBancoSicredi::codigoMora(TTitulo &t) {
  if (t.CodigoMora() != QLatin1String("A") && t.CodigoMora() != QLatin1String("B"))
    t.setCodigoMora(QStringLiteral("A"));
  return t.CodigoMora();
}

void TBancoSicredi::GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa) {
  // The date is written year first and takes eight positions, as in 63-70 of the detail, while the
  // title's own dates there are ddmmyy and take six. The fixed "000001" holds only while the
  // header is the first entry of the list.
  remessa.append(CnabRecord()
                     .text(QStringLiteral("01REMESSA01"))      // 1-11
                     .alpha(QStringLiteral("COBRANCA"), 15)    // 12-26
                     .num(Cedente().CodigoCedente, 5)          // 27-31
                     .num(digitsOnly(Cedente().CNPJCPF()), 14) // 32-45
                     .blanks(31)                               // 46-76
                     .text(QStringLiteral("748"))              // 77-79
                     .alpha(QStringLiteral("SICREDI"), 15)     // 80-94
                     .text(hoje(kAaaammdd))                    // 95-102
                     .blanks(8)                                // 103-110
                     .num(numeroRemessa, 7)                    // 111-117
                     .blanks(273)                              // 118-390
                     .text(QStringLiteral("2.00"))             // 391-394
                     .text(QStringLiteral("000001"))           // 395-400
                     .upper());
}

void TBancoSicredi::GerarRegistroTransacao400(TTitulo &t, RegistrosRemessa &remessa) {
  const TCedente &c = Cedente();
  const TSacado &s = t.Sacado;
  const bool a = cobrancaTipoA(c);
  // Blanks a field that kind C does not use: alpha() still fills the full width for an empty
  // string, so later positions stay put. A numeric field gets 0 instead, as ValorAbatimento does
  // in 206-218.
  const auto seA = [a](const QString &valor) { return a ? valor : QString(); };
  const QString instrucao = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  const QString nossoNumero = digitosNossoNumero(t);
  const QString seuNumero = t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero;
  t.EspecieDoc = DefineEspecieDoc(t);
  const bool carne = t.TipoImpressao == TTipoImpressao::tipCarne;
  // Mark "B" needs both tbCliEmite on the beneficiary and tceCedente on the title; if either
  // differs, the mark is "A". Under kind C position 74 is blank whatever this gives.
  const bool emissorBanco = c.ResponEmissao != TResponEmissao::tbCliEmite ||
                            t.CarteiraEnvio != TCarteiraEnvio::tceCedente;
  const QString marcaEmissor = emissorBanco ? QStringLiteral("A") : QStringLiteral("B");
  const QString complemento =
      instrucao == QLatin1String("31") ? t.OcorrenciaOriginal.ComplementoOutrosDados : QString();
  const QString envioBanco =
      t.CarteiraEnvio == TCarteiraEnvio::tceBanco ? QStringLiteral("S") : QStringLiteral("N");
  // Instalment and total are filled only for a carnê with positive values; otherwise the positions
  // stay blank, not "00". Instalment 3 of 12 gives "0312" in 75-78.
  const QString parcela = carne && t.Parcela >= 1 ? zeroFill(t.Parcela, 2) : QString();
  const QString parcelas = carne && t.TotalParcelas > 0 ? zeroFill(t.TotalParcelas, 2) : QString();
  const QString aceite =
      t.Aceite == TAceiteTitulo::atSim ? QStringLiteral("S") : QStringLiteral("N");
  const QString cnpjSacado = digitsOnly(s.CNPJCPF);
  // The record number in 395-400 is worked out before append() adds the record, so the first title
  // after the header gets 2. It has to come from the list and not from a count of titles, because
  // a title with messages takes two records.
  remessa.append(
      CnabRecord()
          .text(QStringLiteral("1"))                                                // 1
          .text(a ? QStringLiteral("A") : QStringLiteral("C"))                      // 2
          .alpha(seA(QStringLiteral("A")), 1)                                       // 3
          .text(carne ? QStringLiteral("B") : QStringLiteral("A"))                  // 4
          .blanks(1)                                                                // 5
          .alpha(c.PIX.Chave.isEmpty() ? QString() : QStringLiteral("H"), 1)        // 6
          .blanks(10)                                                               // 7-16
          .text(QStringLiteral("A"))                                                // 17
          .alpha(TipoDescontoToString(t.TipoDesconto), 1)                           // 18
          .alpha(codigoMora(t), 1)                                                  // 19
          .blanks(28)                                                               // 20-47
          .num(nossoNumero, 9)                                                      // 48-56
          .alpha(a ? QString() : QStringLiteral(" B"), 6)                           // 57-62
          .alpha(seA(hoje(kAaaammdd)), 8)                                           // 63-70
          .alpha(seA(complemento), 1)                                               // 71
          .text(envioBanco)                                                         // 72
          .blanks(1)                                                                // 73
          .alpha(seA(marcaEmissor), 1)                                              // 74
          .alpha(parcela, 2)                                                        // 75-76
          .alpha(parcelas, 2)                                                       // 77-78
          .blanks(4)                                                                // 79-82
          .num(t.ValorDescontoAntDia.cents(), 10)                                   // 83-92
          .num(scaledRounded(t.PercentualMulta), 4)                                 // 93-96
          .blanks(12)                                                               // 97-108
          .alpha(instrucao, 2)                                                      // 109-110
          .alpha(seuNumero, 10)                                                     // 111-120
          .alpha(dateText(t.Vencimento(), kDdmmyy), 6)                              // 121-126
          .num(t.ValorDocumento().cents(), 13)                                      // 127-139
          .blanks(9)                                                                // 140-148
          .alpha(t.EspecieDoc, 1)                                                   // 149
          .alpha(seA(aceite), 1)                                                    // 150
          .alpha(dateText(t.DataDocumento, kDdmmyy), 6)                             // 151-156
          .alpha(seA(blocoInstrucao(t.Vencimento(), t.DataProtesto())), 4)          // 157-160
          .num(scaledRounded(t.ValorMoraJuros), 13)                                 // 161-173
          .alpha(ddmmyyDesde2000(t.DataDesconto), 6)                                // 174-179
          .num(t.ValorDesconto.cents(), 13)                                         // 180-192
          .alpha(seA(blocoInstrucao(t.Vencimento(), t.DataNegativacao())), 4)       // 193-196
          .zeros(9)                                                                 // 197-205
          .num(a ? t.ValorAbatimento.cents() : 0, 13)                               // 206-218
          .text(cnpjSacado.size() < 12 ? QStringLiteral("1") : QStringLiteral("2")) // 219
          .alpha(seA(QStringLiteral("0")), 1)                                       // 220
          .num(cnpjSacado, 14)                                                      // 221-234
          .alpha(removeAccents(s.NomeSacado), 40)                                   // 235-274
          .alpha(removeAccents(a ? enderecoTipoA(s) : enderecoTipoC(s)), 40)        // 275-314
          .text(QStringLiteral("00000"))                                            // 315-319
          .text(QStringLiteral("000000"))                                           // 320-325
          .blanks(1)                                                                // 326
          .alpha(digitsOnly(s.CEP), 8)                                              // 327-334
          .alpha(finalRegistro(s, a), 60)                                           // 335-394
          .num(remessa.size() + 1, 6)                                               // 395-400
          .upper());
  // The size is read again after the append above, so the message record gets the next number:
  // title 2, messages 3, next title 4. A toRemessaBaixar movement is sent without its messages.
  if (!t.Mensagem.isEmpty() && t.OcorrenciaOriginal.Tipo != TTipoOcorrencia::toRemessaBaixar)
    remessa.append(registroMensagens(t, static_cast<int>(remessa.size()) + 1));
}

// Type 2: message lines 1 to 4.
QString TBancoSicredi::registroMensagens(TTitulo &t, int numeroRegistro) {
  // value() gives an empty string for a line that does not exist, so fewer than four lines leave
  // blanks, and a fifth is not sent. Title number and document number follow the same rules as in
  // the detail, which lets the two records be matched.
  return CnabRecord()
      .text(QStringLiteral("2"))                                          // 1
      .blanks(11)                                                         // 2-12
      .num(digitosNossoNumero(t), 9)                                      // 13-21
      .alpha(t.Mensagem.value(0), 80)                                     // 22-101
      .alpha(t.Mensagem.value(1), 80)                                     // 102-181
      .alpha(t.Mensagem.value(2), 80)                                     // 182-261
      .alpha(t.Mensagem.value(3), 80)                                     // 262-341
      .alpha(t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero, 10) // 342-351
      .blanks(43)                                                         // 352-394
      .num(numeroRegistro, 6)                                             // 395-400
      .upper();
}

// Has to be appended last, because its own number is then also the count of records in the file:
// header, two titles and one message record give 5.
void TBancoSicredi::GerarRegistroTrailler400(RegistrosRemessa &remessa) {
  remessa.append(CnabRecord()
                     .text(QStringLiteral("91748"))   // 1-5
                     .num(Cedente().CodigoCedente, 5) // 6-10
                     .blanks(384)                     // 11-394
                     .num(remessa.size() + 1, 6)      // 395-400
                     .upper());
}

// Beneficiary code (5), month (1-9, O, N, D), day, ".crm"; later files of the day take ".rm2" to
// ".rm9" and ".rm0". A name set on the engine wins.
QString TBancoSicredi::CalcularNomeArquivoRemessa() {
  const TMotorBoleto &motor = Motor();
  const QString pasta = platform::mapPath(motor.DirArqRemessa);
  if (!motor.NomeArqRemessa.isEmpty())
    return platform::joinPath(pasta, motor.NomeArqRemessa);
  // Months count from 1 but the text is indexed from 0, so October is index 9, the letter "O".
  // Beneficiary code "12345" on 7 October gives "12345O07".
  const QDate data = base::toQDate(platform::processClock().Now());
  const QString nome = zeroFill(Cedente().CodigoCedente.left(5), 5) +
                       QLatin1Char("123456789OND"[data.month() - 1]) + zeroFill(data.day(), 2);
  // The beneficiary code comes from the settings: it must not lead out of the folder.
  if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')))
    throw base::Exception(QStringLiteral("Nome de arquivo de remessa inválido: ") + nome);
  static const char *const kExtensoes[] = {".crm", ".rm2", ".rm3", ".rm4", ".rm5",
                                           ".rm6", ".rm7", ".rm8", ".rm9", ".rm0"};
  // The first name not in use wins, so a name freed by deleting its file is taken again. Nothing
  // is created here: until the file is written, a further call returns the same path.
  for (const char *extensao : kExtensoes) {
    const QString caminho = platform::joinPath(pasta, nome + QLatin1String(extensao));
    if (!QFileInfo::exists(caminho))
      return caminho;
  }
  // Reached when all ten names of the day exist. Throwing keeps an earlier file from being
  // overwritten.
  throw base::Exception(QStringLiteral("Número máximo de 10 arquivos de remessa alcançado"));
}

} // namespace tarvio::boleto
