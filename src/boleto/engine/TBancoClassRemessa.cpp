// The generic FEBRABAN remittance records of TBancoClass: CNAB 240 file and batch headers and
// trailers with the record parts that the layouts share, CNAB 400 header and trailer, and the
// default file name. Detail records are the banks' own; the base writes none.
#include "boleto/engine/TBancoClass.h"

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

namespace tarvio::boleto {

// A composed account from the layout replaces the whole block unless it is blank. Otherwise 12
// account digits, the account digit and the agency/account digit make up the 14 characters.
QString TBancoClass::contaHeader240() {
  const QString composta = ContaCompostaHeader();
  if (!composta.trimmed().isEmpty())
    return zeroFill(composta, 14);
  return zeroFill(Cedente().Conta(), 12) + DigitoContaRemessa() + DigitoAgenciaContaRemessa();
}

QString TBancoClass::GerarRegistroHeader240(int numeroRemessa) {
  TCedente &c = Cedente();
  // An account digit of two characters also carries the agency/account digit: from "37" the "7" is
  // taken when no other is set. This writes to the engine's beneficiary, so it stays for later
  // records, and it must happen before contaHeader240 reads the field.
  if (c.ContaDigito.size() > 1 && c.DigitoVerificadorAgenciaConta.isEmpty())
    c.DigitoVerificadorAgenciaConta = c.ContaDigito.right(1);
  const QString cnpj = base::digitsOnly(c.CNPJCPF());
  const QString conta = contaHeader240();
  // Read once, so that the file header and the batch header carry the same date even when the call
  // runs across midnight.
  const base::TDateTime agora = platform::processClock().Now();
  // The parts are joined by position, with no check here on the total. A part that changes its
  // width shifts every field after it, so the widths must still add up to 240.
  const QString arquivo =
      inicioHeaderArquivo240(cnpj)                                                  // 1-32
          .alpha(CampoConvenio(20), 20)                                             // 33-52
          .num(base::digitsOnly(c.Agencia()), 5)                                    // 53-57
          .alpha(DigitoAgenciaRemessa(), 1)                                         // 58
          .alpha(conta, 14)                                                         // 59-72
          .alpha(c.NomeCedente, 30)                                                 // 73-102
          .alpha(Nome, 30)                                                          // 103-132
          .text(geracaoHeaderArquivo240(agora, numeroRemessa, LayoutVersaoArquivo)) // 133-166
          .num(DensidadeGravacao, 5)                                                // 167-171
          .alpha(ReservadoHeaderArquivo(), 69)                                      // 172-240
          .str();
  // The account block and agreement repeat the file header's, but from here they sit one position
  // further right because the document number in the batch header has 15 digits instead of 14.
  const QString lote = inicioHeaderLote240(cnpj)                         // 1-33
                           .alpha(CampoConvenio(20), 20)                 // 34-53
                           .num(c.Agencia(), 5)                          // 54-58
                           .alpha(DigitoAgenciaRemessa(), 1)             // 59
                           .alpha(conta, 14)                             // 60-73
                           .text(fimHeaderLote240(numeroRemessa, agora)) // 74-240
                           .str();
  // Both headers form one entry of the remittance. The trailer's estimate relies on this when it
  // subtracts a single header entry.
  return arquivo + kQuebraLinha + lote;
}

// An empty text, with the batch counters left untouched.
QString TBancoClass::GerarRegistroTransacao240(TTitulo &) { return QString(); }

// Without counted detail records, three per title are assumed (entries after the header).
QString TBancoClass::GerarRegistroTrailler240(RegistrosRemessa &remessa) {
  // The estimate needs one entry for the headers and one for each title: with four titles the list
  // has 5 entries, and 5 * 3 - 3 gives 12 details. A layout that writes another number of records
  // per title must count them in QtdRegsLote.
  const int detalhes = QtdRegsLote != 0 ? QtdRegsLote : static_cast<int>(remessa.size()) * 3 - 3;
  // The 2 added are the batch header and this trailer, so 12 details give 14. Of the four pairs of
  // count and amount that follow, the first carries the accumulated totals and the other three are
  // zeros.
  const QString lote = inicioTrailerLote240(detalhes + 2)
                           .num(QtdRegsCobranca, 6)
                           .num(VlrRegsCobranca.cents(), 17)
                           .zeros(6)
                           .zeros(17)
                           .zeros(6)
                           .zeros(17)
                           .zeros(6)
                           .zeros(17)
                           .blanks(8)
                           .blanks(117)
                           .str();
  // The file count adds the file header and file trailer to those of the batch, so 12 details give
  // 16.
  const QString arquivo =
      inicioTrailerArquivo240(detalhes + 4).text(QStringLiteral("000000")).blanks(205).str();
  // Must come after the batch trailer has read the counters. Without it the next file written by
  // this layout object would start with the totals of this one.
  zerarContadoresLote();
  return lote + kQuebraLinha + arquivo;
}

// Returns the open record, 32 characters long, for the caller to continue at position 33. The
// document number is expected as digits without punctuation.
CnabRecord TBancoClass::inicioHeaderArquivo240(const QString &cnpj) {
  CnabRecord registro;
  registro
      .num(Numero, 3)                     // 1-3
      .text(QStringLiteral("0000"))       // 4-7
      .text(QStringLiteral("0"))          // 8
      .blanks(9)                          // 9-17
      .text(CodigoTipoInscricaoCedente()) // 18
      .num(cnpj, 14);                     // 19-32
  return registro;
}

// Exactly 34 characters. In the time format "nn" is the minutes, since "mm" is the month. The
// layout version is a parameter, so a caller can write another one than LayoutVersaoArquivo.
QString TBancoClass::geracaoHeaderArquivo240(base::TDateTime agora, int numeroRemessa, int versao) {
  return CnabRecord()
      .blanks(10)                                        // 133-142
      .text(QStringLiteral("1"))                         // 143
      .text(dateText(agora, QStringLiteral("ddmmyyyy"))) // 144-151
      .text(dateText(agora, QStringLiteral("hhnnss")))   // 152-157
      .num(numeroRemessa, 6)                             // 158-163
      .num(versao, 3)                                    // 164-166
      .str();
}

// 33 characters, one more than the start of the file header. The batch number "0001" is the same
// one the segments and the batch trailer write, since a file holds a single batch.
CnabRecord TBancoClass::inicioHeaderLote240(const QString &cnpj) {
  CnabRecord registro;
  registro
      .num(Numero, 3)                     // 1-3
      .text(QStringLiteral("0001"))       // 4-7
      .text(QStringLiteral("1"))          // 8
      .text(QStringLiteral("R"))          // 9
      .text(QStringLiteral("01"))         // 10-11
      .blanks(2)                          // 12-13
      .num(LayoutVersaoLote, 3)           // 14-16
      .blanks(1)                          // 17
      .text(CodigoTipoInscricaoCedente()) // 18
      .num(cnpj, 15);                     // 19-33
  return registro;
}

// Fills the remaining 167 characters of the batch header. The remittance number has eight digits
// here but six in the file header.
QString TBancoClass::fimHeaderLote240(int numeroRemessa, base::TDateTime agora) {
  return CnabRecord()
      .alpha(Cedente().NomeCedente, 30)                  // 74-103
      .blanks(80)                                        // 104-183
      .num(numeroRemessa, 8)                             // 184-191
      .text(dateText(agora, QStringLiteral("ddmmyyyy"))) // 192-199
      .zeros(8)                                          // 200-207
      .blanks(33)                                        // 208-240
      .str();
}

// The caller supplies the running number and keeps QtdRegsLote itself; nothing is counted here.
// The movement code comes from a virtual method, so a layout's own codes reach its segments
// without replacing this part.
CnabRecord TBancoClass::inicioSegmento240(int numero, QChar segmento, TTitulo &titulo) {
  CnabRecord registro;
  registro
      .num(Numero, 3)                                                        // 1-3
      .text(QStringLiteral("0001"))                                          // 4-7
      .text(QStringLiteral("3"))                                             // 8
      .num(numero, 5)                                                        // 9-13
      .text(QString(segmento))                                               // 14
      .blanks(1)                                                             // 15
      .alpha(TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo), 2); // 16-17
  return registro;
}

// Yields 48 characters, two groups of kind, date and amount. Date and amount are tested
// separately: a discount kind with a date but no amount writes the date followed by a zero amount.
// The kind is written even when both are zeros.
QString TBancoClass::descontos2e3SegmentoR(TTitulo &titulo) {
  const auto data = [](TTipoDesconto tipo, base::TDateTime d) {
    return descontoInformado(tipo) && d > 0 ? dateText(d, QStringLiteral("ddmmyyyy")) : zeros(8);
  };
  const auto valor = [](TTipoDesconto tipo, base::Currency v) {
    return descontoInformado(tipo) && v > base::Currency() ? v.cents() : 0;
  };
  return CnabRecord()
      .alpha(TipoDescontoToString(titulo.TipoDesconto2), 1)        // 18
      .alpha(data(titulo.TipoDesconto2, titulo.DataDesconto2), 8)  // 19-26
      .num(valor(titulo.TipoDesconto2, titulo.ValorDesconto2), 15) // 27-41
      .alpha(TipoDescontoToString(titulo.TipoDesconto3), 1)        // 42
      .alpha(data(titulo.TipoDesconto3, titulo.DataDesconto3), 8)  // 43-50
      .num(valor(titulo.TipoDesconto3, titulo.ValorDesconto3), 15) // 51-65
      .str();
}

// The count must already include the batch header and this trailer. The caller adds totals and
// filler from position 24.
CnabRecord TBancoClass::inicioTrailerLote240(int64_t registros) {
  CnabRecord registro;
  registro
      .num(Numero, 3)               // 1-3
      .text(QStringLiteral("0001")) // 4-7
      .text(QStringLiteral("5"))    // 8
      .blanks(9)                    // 9-17
      .num(registros, 6);           // 18-23
  return registro;
}

// The count covers all records of the file, headers and trailers included. The "000001" batches
// match the single batch "0001" written by the other parts.
CnabRecord TBancoClass::inicioTrailerArquivo240(int64_t registros) {
  CnabRecord registro;
  registro
      .num(Numero, 3)                 // 1-3
      .text(QStringLiteral("9999"))   // 4-7
      .text(QStringLiteral("9"))      // 8
      .blanks(9)                      // 9-17
      .text(QStringLiteral("000001")) // 18-23
      .num(registros, 6);             // 24-29
  return registro;
}

// A layout that replaces the CNAB 240 trailer has to call this itself once its totals are written,
// since the counters live as long as the layout object.
void TBancoClass::zerarContadoresLote() {
  QtdRegsLote = 0;
  QtdRegsCobranca = 0;
  VlrRegsCobranca = base::Currency();
}

void TBancoClass::GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa) {
  const TMotorBoleto &motor = Motor();
  // A file date set on the engine wins over the clock. The CNAB 240 header does not look at that
  // setting.
  const base::TDateTime data =
      motor.DataArquivo > 0 ? motor.DataArquivo : platform::processClock().Now();
  // The record number is fixed at "000001", so this must be the first entry of the list. The
  // widths add up to 400, and upper() turns the finished record into capitals.
  remessa.append(CnabRecord()
                     .text(QStringLiteral("01REMESSA01"))            // 1-11
                     .alpha(QStringLiteral("COBRANCA"), 15)          // 12-26
                     .num(Cedente().CodigoCedente, 20)               // 27-46
                     .alpha(Cedente().NomeCedente, 30)               // 47-76
                     .num(Numero, 3)                                 // 77-79
                     .alpha(Nome, 15)                                // 80-94
                     .text(dateText(data, QStringLiteral("ddmmyy"))) // 95-100
                     .blanks(7)                                      // 101-107
                     .text(padLeft(CodParametroMovimento, 3))        // 108-110
                     .num(numeroRemessa, 7)                          // 111-117
                     .blanks(277)                                    // 118-394
                     .text(QStringLiteral("000001"))                 // 395-400
                     .upper());
}

// Leaves the list as it is, so record numbers taken from its size stay in sequence.
void TBancoClass::GerarRegistroTransacao400(TTitulo &, RegistrosRemessa &) {}

void TBancoClass::GerarRegistroTrailler400(RegistrosRemessa &remessa) {
  // The size is read before the entry is added, so the trailer numbers itself: after a header and
  // three details the list has 4 entries and the trailer is 000005. This holds as long as one
  // entry is one record.
  remessa.append(
      CnabRecord().text(QStringLiteral("9")).blanks(393).num(remessa.size() + 1, 6).upper());
}

// "cb" + ddmm of today + the first free sequence number; a name set on the engine wins.
QString TBancoClass::CalcularNomeArquivoRemessa() {
  const TMotorBoleto &motor = Motor();
  const QString pasta = platform::mapPath(motor.DirArqRemessa);
  // A name set on the engine is used without checking whether the file exists; the search for a
  // free number below does not apply to it.
  if (!motor.NomeArqRemessa.isEmpty())
    return platform::joinPath(pasta, motor.NomeArqRemessa);
  // Day before month: on 5 March the prefix is cb0503.
  const QString prefixo =
      QStringLiteral("cb") + dateText(platform::processClock().Now(), QStringLiteral("ddmm"));
  const int digitos = DigitosSequencialArquivoRemessa;
  // The sequence is cut to its width, so past the last number every name repeats: stop there.
  int64_t ultimo = 1;
  // Raises 10 to the number of digits, so two digits give 100 and the sequence runs from 01 to 99.
  for (int i = 0; i < digitos; ++i)
    ultimo *= 10;
  for (int64_t sequencia = 1; sequencia < ultimo; ++sequencia) {
    const QString caminho =
        platform::joinPath(pasta, prefixo + zeroFill(sequencia, digitos) + QStringLiteral(".rem"));
    // Takes the lowest free number, so a gap left by a deleted file is filled again. Nothing is
    // created here: a second call before the file is written returns the same name.
    if (!QFileInfo::exists(caminho))
      return caminho;
  }
  // Reached when every number of the day is taken. Stopping here keeps an earlier remittance from
  // being returned as a free name.
  throw base::Exception(QStringLiteral("Não há nome livre para o arquivo de remessa em:") +
                        kQuebraLinha + pasta);
}

} // namespace tarvio::boleto
