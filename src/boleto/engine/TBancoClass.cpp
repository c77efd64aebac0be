/*
 * Supplies the default rules of a bank layout: the barcode and its digitable line, the check
 * digits and the codes that remittance records carry. Bank layouts derive from the class and
 * replace single steps; the larger methods reach those steps through virtual calls, so one
 * override changes the barcode or the records built on it. Title data comes in as a parameter,
 * while beneficiary and engine settings are read through the owning TBanco. The calculator is
 * shared state: a method sets it up, runs it and reads the result before another calculation may
 * start.
 */
#include "boleto/engine/TBancoClass.h"

#include "base/Exception.h"
#include "base/Rounding.h"
#include "boleto/engine/BankTable.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/TBanco.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace tarvio::boleto {

namespace {

using base::Exception;

// Document kinds by FEBRABAN CNAB 240 code; a kind not listed is "99".
const QHash<QString, QString> &especies240() {
  // Built on the first call and kept for the whole run. Keys are upper case, so DefineEspecieDoc
  // raises the title's text before the lookup.
  static const QHash<QString, QString> table = {
      {"CH", "01"},  {"DM", "02"}, {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
      {"DR", "06"},  {"LC", "07"}, {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"},
      {"NCR", "11"}, {"NP", "12"}, {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},
      {"NS", "16"},  {"RC", "17"}, {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
      {"ME", "21"},  {"PC", "22"}, {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}};
  return table;
}

// Document kinds by CNAB 400 code; a kind not listed is written as it is.
const QHash<QString, QString> &especies400() {
  static const QHash<QString, QString> table = {
      {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},  {"REC", "05"},
      {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"BDP", "32"}, {"OU", "99"}};
  return table;
}

// FEBRABAN movement codes of a remittance; a kind without a code of its own registers ("01").
const QHash<TTipoOcorrencia, QString> &codigosMovimento() {
  using enum TTipoOcorrencia;
  // Two kinds share "31", and CodigoInstrucoesRemessa tests for that code, so giving another kind
  // "31" also changes the instructions it sends.
  static const QHash<TTipoOcorrencia, QString> table = {
      {toRemessaRegistrar, "01"},
      {toRemessaBaixar, "02"},
      {toRemessaConcederAbatimento, "04"},
      {toRemessaCancelarAbatimento, "05"},
      {toRemessaAlterarVencimento, "06"},
      {toRemessaConcederDesconto, "07"},
      {toRemessaCancelarDesconto, "08"},
      {toRemessaProtestar, "09"},
      {toRemessaCancelarInstrucaoProtestoBaixa, "10"},
      {toRemessaCancelarInstrucaoProtesto, "11"},
      {toRemessaDispensarJuros, "13"},
      {toRemessaOutrasOcorrencias, "31"},
      {toRemessaAlterarOutrosDados, "31"}};
  return table;
}

} // namespace

// Keeps the defaults of the header, including number 0 and the name "Não definido". The owner is
// held by pointer and must outlive the layout.
TBancoClass::TBancoClass(TBanco &owner) : owner_(&owner) {}

// Replaces the header defaults with the bank's row. Values that are not assigned here, such as
// DensidadeGravacao or the weights of the check digit, stay at their defaults until a derived
// constructor sets them.
TBancoClass::TBancoClass(TBanco &owner, TTipoCobranca tipo) : owner_(&owner) {
  const TBancoIdentidade &id = identidadeDoBanco(tipo);
  Numero = id.Numero;
  Digito = id.Digito;
  Nome = QString::fromUtf8(id.Nome);
  TamanhoAgencia = id.TamanhoAgencia;
  TamanhoConta = id.TamanhoConta;
  TamanhoCarteira = id.TamanhoCarteira;
  TamanhoMaximoNossoNum = id.TamanhoMaximoNossoNum;
  LayoutVersaoArquivo = id.LayoutVersaoArquivo;
  LayoutVersaoLote = id.LayoutVersaoLote;
}

TBancoClass::~TBancoClass() = default;

TMotorBoleto &TBancoClass::Motor() const { return owner_->Motor(); }

// Returns the engine's own beneficiary, not a copy, so a write through this reference is seen by
// later records too.
TCedente &TBancoClass::Cedente() const { return owner_->Motor().Cedente; }

// The name is read at call time, so the text follows a layout that changes Nome.
QString TBancoClass::GetLocalPagamento() {
  return QStringLiteral("Pagar preferencialmente nas agencias do %1").arg(Nome);
}

// Days since 2000-07-03 plus 1000; the factor restarts at 1000 every 9000 days (2025-02-22 is
// 1000 again). Dates before the base count down to 0000 and stay there.
QString TBancoClass::FatorVencimento(base::TDateTime date) {
  // A zero date means no due date. Without this test it would go through the day count like a real
  // date from long before the base.
  if (std::trunc(date) == 0)
    return QStringLiteral("0000");
  static const base::TDateTime inicioFator = base::EncodeDate(2000, 7, 3);
  const int d = daysBetween(inicioFator, date);
  // The last day before a restart, 2025-02-21, is day 8999 and gives 9999; the next day is 9000,
  // whose remainder 0 gives 1000. Negative counts take the other branch because % would keep their
  // sign: one day before the base gives 0999.
  const int fator = d < 0 ? std::max(0, d + 1000) : d % 9000 + 1000;
  return zeroFill(fator, 4);
}

// Expects the 43 digits without the check digit. Results of 0, 10 or more become "1", so the digit
// fills exactly one position and is never zero.
QString TBancoClass::DigitoCodigoBarras(const QString &digits43) {
  Calculadora.CalculoPadrao();
  Calculadora.Docto = digits43;
  Calculadora.Calcular();
  const int digito = Calculadora.DigitoFinal;
  return digito == 0 || digito >= 10 ? QStringLiteral("1") : QString::number(digito);
}

QString TBancoClass::ValorJurosRemessa(int width, TTitulo &titulo) {
  // The amount is scaled to a whole number without a separator: with two decimals, 1.25 in a width
  // of 6 is 000125. CasasDecimaisMoraJuros must match the decimals the bank expects in that field.
  return zeroFill(scaledRounded(titulo.ValorMoraJuros, CasasDecimaisMoraJuros), width);
}

QString TBancoClass::DocumentoDigitoNossoNumero(TTitulo &titulo) {
  return titulo.Carteira() + titulo.NossoNumero();
}

// Valid only right after Calcular, since it reads the calculator's last result. A result of 10 or
// more is written as it stands; a layout that needs a letter or another digit there overrides
// this.
QString TBancoClass::TextoDigitoNossoNumero() { return QString::number(Calculadora.DigitoFinal); }

// The base has no free field. A layout that keeps MontarCodigoBarras must supply 25 characters
// here, or the barcode ends after the amount with 19 digits instead of 44.
QString TBancoClass::DefineCampoLivreCodigoBarras(TTitulo &) { return QString(); }

// When the bank issues the slip, the number is sent as zeros in full width and the title's own
// number is ignored. An empty number gets digit "0" without running the calculator.
TNossoNumeroRemessa TBancoClass::NossoNumeroEDigitoRemessa(TTitulo &titulo) {
  if (Cedente().ResponEmissao == TResponEmissao::tbBancoEmite)
    return {zeros(TamanhoMaximoNossoNum), QStringLiteral("0")};
  if (titulo.NossoNumero().isEmpty())
    return {titulo.NossoNumero(), QStringLiteral("0")};
  return {titulo.NossoNumero(), CalcularDigitoVerificador(titulo)};
}

QString TBancoClass::MontaInstrucoesCNAB400(TTitulo &, int) { return QString(); }

// The engine's remittance format picks the table. In the 400 case an unlisted kind returns the
// title's original text, not the upper-case copy used for the lookup.
QString TBancoClass::DefineEspecieDoc(TTitulo &titulo) {
  const QString especie = titulo.EspecieDoc.toUpper();
  if (Motor().LayoutRemessa == TLayoutRemessa::c240)
    return especies240().value(especie, QStringLiteral("99"));
  return especies400().value(especie, titulo.EspecieDoc);
}

// Two-digit codes, unlike the single digit of CodigoTipoPessoaAvalista, so the two cannot be
// swapped in a record. Kinds other than person and company fall to "99".
QString TBancoClass::CodigoTipoPessoaSacado(TTitulo &titulo) {
  switch (titulo.Sacado.Pessoa) {
  case TPessoa::pFisica:
    return QStringLiteral("01");
  case TPessoa::pJuridica:
    return QStringLiteral("02");
  default:
    return QStringLiteral("99");
  }
}

QString TBancoClass::CodigoTipoPessoaAvalista(TTitulo &titulo) {
  switch (titulo.Sacado.SacadoAvalista.Pessoa) {
  case TPessoa::pFisica:
    return QStringLiteral("1");
  case TPessoa::pJuridica:
    return QStringLiteral("2");
  case TPessoa::pOutras:
    return QStringLiteral("9");
  // No guarantor kind set gives "0", which differs from "9" for a guarantor of another kind.
  default:
    return QStringLiteral("0");
  }
}

QString TBancoClass::CodigoCarteiraEnvio(TTitulo &titulo) {
  return titulo.CarteiraEnvio != TCarteiraEnvio::tceCedente ? QStringLiteral("1")
                                                            : QStringLiteral("2");
}

// Returns two pairs of digits, the first rule that applies deciding both. Protest comes before the
// code "31" test, and that before the write-off date, so the order of the tests is part of the
// result.
QString TBancoClass::CodigoInstrucoesRemessa(TTitulo &titulo) {
  const QString i1 = padLeft(titulo.Instrucao1.trimmed(), 2, QLatin1Char('0'));
  const QString i2 = padLeft(titulo.Instrucao2.trimmed(), 2, QLatin1Char('0'));
  // Protest counts only when dated after the due date. Due on the 10th with protest on the 15th
  // and no first instruction gives "06" and "05", so "0605"; a first instruction that is set
  // replaces the "06". The second instruction is not sent in this case.
  if (titulo.DataProtesto() > titulo.Vencimento()) {
    const QString protesto = i1 == QLatin1String("00") ? QStringLiteral("06") : i1;
    return protesto + zeroFill(daysBetween(titulo.Vencimento(), titulo.DataProtesto()), 2);
  }
  if (TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo) == QLatin1String("31"))
    return QStringLiteral("9999");
  if (titulo.DataBaixa == 0 || titulo.DataBaixa <= titulo.Vencimento())
    return i1 + i2;
  // The write-off days take the second pair, so the second instruction moves to the first and
  // Instrucao1 is dropped. A write-off 30 days after the due date with an empty second instruction
  // gives "0030".
  return i2 + zeroFill(daysBetween(titulo.Vencimento(), titulo.DataBaixa), 2);
}

QString TBancoClass::CodigoCaracTitulo(TTitulo &titulo) {
  switch (titulo.CaracTitulo) {
  case TCaracTitulo::tcVinculada:
    return QStringLiteral("2");
  case TCaracTitulo::tcCaucionada:
    return QStringLiteral("3");
  case TCaracTitulo::tcDescontada:
    return QStringLiteral("4");
  case TCaracTitulo::tcVendor:
    return QStringLiteral("5");
  default:
    return QStringLiteral("1");
  }
}

QString TBancoClass::CodigoNegativacaoRemessa(TTitulo &titulo) {
  switch (titulo.CodigoNegativacao) {
  case TCodigoNegativacao::cnProtestarCorrido:
    return QStringLiteral("1");
  case TCodigoNegativacao::cnProtestarUteis:
    return QStringLiteral("2");
  case TCodigoNegativacao::cnNaoProtestar:
    return QStringLiteral("3");
  case TCodigoNegativacao::cnNegativar:
    return QStringLiteral("7");
  case TCodigoNegativacao::cnNaoNegativar:
    return QStringLiteral("8");
  default:
    return QStringLiteral("0");
  }
}

QString TBancoClass::CodigoTipoDiasProtesto(TTitulo &titulo) {
  switch (titulo.TipoDiasProtesto()) {
  case TTipoDiasIntrucao::diCorridos:
    return QStringLiteral("1");
  case TTipoDiasIntrucao::diUteis:
    return QStringLiteral("2");
  }
  // Reached by a value outside the two kinds handled above.
  return QStringLiteral("3");
}

QString TBancoClass::CodigoAceiteAN(TTitulo &titulo) {
  return titulo.Aceite == TAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N");
}

// A code set on the title wins over anything derived. Without one, no interest gives "3", a
// monthly rate or amount "2", and the remaining kinds "1".
QString TBancoClass::CodigoMoraRemessa(TTitulo &titulo) {
  if (!titulo.CodigoMora().isEmpty())
    return titulo.CodigoMora();
  if (titulo.ValorMoraJuros <= 0)
    return QStringLiteral("3");
  const bool mensal = titulo.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal ||
                      titulo.CodigoMoraJuros == TCodigoJuros::cjValorMensal;
  return mensal ? QStringLiteral("2") : QStringLiteral("1");
}

// Needs both a date and an amount; if either is missing the field is zeros. The width comes from
// the length of the format text, so "ddmmyyyy" gives eight zeros, and a format must have one
// letter for each character it prints.
QString TBancoClass::DataMoraJurosRemessa(TTitulo &titulo, const QString &formato) {
  if (titulo.DataMoraJuros > 0 && titulo.ValorMoraJuros > 0)
    return dateText(titulo.DataMoraJuros, formato);
  return zeros(static_cast<int>(formato.size()));
}

QString TBancoClass::CodigoDescontoRemessa(TTitulo &titulo) {
  if (titulo.ValorDesconto <= base::Currency())
    return QStringLiteral("0");
  return titulo.TipoDesconto == TTipoDesconto::tdPercentualAteDataInformada ? QStringLiteral("2")
                                                                            : QStringLiteral("1");
}

// Uses the same amount test as CodigoDescontoRemessa, so code "0" goes with a zero date.
QString TBancoClass::DefineDataDesconto(TTitulo &titulo, const QString &formato) {
  if (titulo.DataDesconto > 0 && titulo.ValorDesconto > base::Currency())
    return dateText(titulo.DataDesconto, formato);
  return zeros(static_cast<int>(formato.size()));
}

QString TBancoClass::CodigoMultaRemessa(TTitulo &titulo) {
  return titulo.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0");
}

QString TBancoClass::DataMultaRemessa(TTitulo &titulo, const QString &formato) {
  if (titulo.PercentualMulta <= 0)
    return zeros(static_cast<int>(formato.size()));
  // Without a date of its own the fine starts the day after the due date: due on the 10th, it is
  // dated the 11th.
  const base::TDateTime data = titulo.DataMulta > 0 ? titulo.DataMulta : titulo.Vencimento() + 1;
  return dateText(data, formato);
}

QString TBancoClass::CodigoTipoInscricaoCedente() {
  return Cedente().TipoInscricao == TPessoa::pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

QString TBancoClass::CodigoEmissaoBoleto() {
  switch (Cedente().ResponEmissao) {
  case TResponEmissao::tbBancoEmite:
    return QStringLiteral("1");
  case TResponEmissao::tbBancoReemite:
    return QStringLiteral("4");
  case TResponEmissao::tbBancoNaoReemite:
    return QStringLiteral("5");
  default:
    return QStringLiteral("2");
  }
}

// Left-padded with zeros, so an empty agreement becomes a field of zeros rather than blanks.
QString TBancoClass::CampoConvenio(int width) {
  return padLeft(Cedente().Convenio, width, QLatin1Char('0'));
}

QString TBancoClass::DigitoAgenciaRemessa() {
  return padRight(Cedente().AgenciaDigito, 1, QLatin1Char('0'));
}

QString TBancoClass::DigitoContaRemessa() {
  return padRight(Cedente().ContaDigito, 1, QLatin1Char('0'));
}

// Padded with a blank, while the agency and account digits above are padded with "0" when empty.
QString TBancoClass::DigitoAgenciaContaRemessa() {
  return padRight(Cedente().DigitoVerificadorAgenciaConta, 1);
}

QString TBancoClass::ReservadoHeaderArquivo() {
  return blanks(20) + padRight(QStringLiteral("REMESSA-PRODUCAO"), 20) + blanks(29);
}

QString TBancoClass::ContaCompostaHeader() { return QString(); }

QString TBancoClass::CodigoTipoDocumento() {
  return Cedente().TipoDocumento == 2 ? QStringLiteral("2") : QStringLiteral("1");
}

QString TBancoClass::CodigoAceiteSN(TTitulo &titulo) {
  return titulo.Aceite == TAceiteTitulo::atSim ? QStringLiteral("S") : QStringLiteral("N");
}

// This guard and the four after it throw on empty text and otherwise change nothing. They check
// presence, not length, and a digit of "0" counts as informed.
void TBancoClass::EhObrigatorioAgencia() {
  if (Cedente().Agencia().isEmpty())
    throw Exception(QStringLiteral("Agência não informada"));
}

void TBancoClass::EhObrigatorioAgenciaDV() {
  if (Cedente().AgenciaDigito.isEmpty())
    throw Exception(QStringLiteral("Dígito da agência não informado"));
}

void TBancoClass::EhObrigatorioConta() {
  if (Cedente().Conta().isEmpty())
    throw Exception(QStringLiteral("Conta não informada"));
}

void TBancoClass::EhObrigatorioContaDV() {
  if (Cedente().ContaDigito.isEmpty())
    throw Exception(QStringLiteral("Dígito da conta não informado"));
}

void TBancoClass::EhObrigatorioNomeBeneficiario() {
  if (Cedente().NomeCedente.isEmpty())
    throw Exception(QStringLiteral("Nome do cedente não informado"));
}

// The fixed frame of the digit calculation: the layout supplies the digits through
// DocumentoDigitoNossoNumero and the way the result is written through TextoDigitoNossoNumero. The
// standard setup goes first, so that it cannot undo the layout's weights set after it; a weight of
// 0 keeps the standard one.
QString TBancoClass::CalcularDigitoVerificador(TTitulo &titulo) {
  Calculadora.CalculoPadrao();
  if (ModuloMultiplicadorInicial > 0)
    Calculadora.MultIni = ModuloMultiplicadorInicial;
  if (ModuloMultiplicadorFinal > 0)
    Calculadora.MultFim = ModuloMultiplicadorFinal;
  if (ModuloMultiplicadorAtual > 0)
    Calculadora.MultAtu = ModuloMultiplicadorAtual;
  Calculadora.Docto = DocumentoDigitoNossoNumero(titulo);
  Calculadora.Calcular();
  return TextoDigitoNossoNumero();
}

// The base has one size for all titles. The parameters are for layouts whose size depends on the
// wallet, the number or the agreement.
int TBancoClass::CalcularTamMaximoNossoNumero(const QString &, const QString &, const QString &) {
  return TamanhoMaximoNossoNum;
}

// The code written is the position of the kind in TTipoDesconto, so reordering that enum changes
// the records. Segment R gives it one character, which needs values from 0 to 9.
QString TBancoClass::TipoDescontoToString(TTipoDesconto tipo) {
  return QString::number(static_cast<int>(tipo));
}

QString TBancoClass::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) {
  return codigosMovimento().value(tipo, QStringLiteral("01"));
}

// Bank (3), currency "9", factor (4), amount in cents (10), free field (25); the check digit of
// those 43 digits goes in as the fifth character. Built in one text, reserved once.
QString TBancoClass::MontarCodigoBarras(TTitulo &titulo) {
  // Fetched before anything else because its length sizes the buffer. An override may also write
  // back into the title, and this order lets the due date and amount below see that.
  const QString campoLivre = DefineCampoLivreCodigoBarras(titulo);
  QString codigo;
  codigo.reserve(19 + campoLivre.size() + 1);
  appendZeroFill(codigo, Numero, 3);
  codigo += QLatin1Char('9');
  codigo += FatorVencimento(titulo.Vencimento());
  appendZeroFill(codigo, titulo.ValorDocumento().cents(), 10);
  codigo += campoLivre;
  // The digit is computed from the 43 digits before the insertion shifts them. The finished order
  // is bank 0-2, currency 3, digit 4, factor 5-8, amount 9-18 and free field from 19, counted from
  // zero; MontarLinhaDigitavel cuts at these positions.
  return codigo.insert(4, DigitoCodigoBarras(codigo));
}

QString TBancoClass::MontarCampoNossoNumero(TTitulo &titulo) { return titulo.NossoNumero(); }

// Three fields with a modulo-10 digit each (weights 2, 1, 2, … from the right), then the
// barcode's own check digit and its factor and amount. The digits are read in place from the
// barcode into a buffer as long as any line (at most 3 + 1 + 5 + 10 + 10 + 1 + 14 digits and
// 10 separators); only the line itself is a new text.
QString TBancoClass::MontarLinhaDigitavel(const QString &codigoBarras, TTitulo &) {
  // Sets the formula and all weights itself, since an earlier calculation may have left others.
  // They stay set afterwards, which is why the other digit methods call CalculoPadrao first.
  Calculadora.FormulaDigito = TCalcDigFormula::frModulo10;
  Calculadora.MultIni = 1;
  Calculadora.MultFim = 2;
  Calculadora.MultAtu = 2;
  QChar linha[64];
  QChar *fim = linha;
  const auto copiar = [&fim](QStringView digitos) {
    fim = std::copy(digitos.begin(), digitos.end(), fim);
  };
  // Writes one field as five digits, a dot, the rest, its check digit and a space. The result must
  // be a single digit, because it is turned into one character by adding it to "0". For 001905009
  // the text is 00190.5009 followed by the digit.
  const auto campo = [&](QStringView digitos) {
    Calculadora.Calcular(digitos);
    copiar(digitos.left(5));
    *fim++ = QLatin1Char('.');
    copiar(digitos.mid(5));
    *fim++ = QChar(u'0' + Calculadora.DigitoFinal);
    *fim++ = QLatin1Char(' ');
  };
  const QStringView barras(codigoBarras);
  // The first field joins two separate parts of the barcode, so it needs a small buffer of its
  // own: three bank digits, the "9" and five digits of the free field. The other two fields are
  // contiguous and are read in place.
  QChar primeiro[9];
  const QStringView banco = barras.left(3);
  QChar *fimPrimeiro = std::copy(banco.begin(), banco.end(), primeiro);
  *fimPrimeiro++ = QLatin1Char('9');
  const QStringView livre = barras.mid(19, 5);
  fimPrimeiro = std::copy(livre.begin(), livre.end(), fimPrimeiro);
  campo(QStringView(primeiro, fimPrimeiro));
  campo(barras.mid(24, 10));
  campo(barras.mid(34, 10));
  copiar(barras.mid(4, 1));
  *fim++ = QLatin1Char(' ');
  // Factor and amount go out as one block without a check digit, since the barcode's own digit
  // before it already covers them.
  copiar(barras.mid(5, 14));
  return QString(linha, fim - linha);
}

// For example 1234-5/67890-1. The separators are written even when a digit is empty.
QString TBancoClass::MontarCampoCodigoCedente(TTitulo &) {
  const TCedente &c = Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() +
         QLatin1Char('-') + c.ContaDigito;
}

QString TBancoClass::MontarCampoCarteira(TTitulo &titulo) { return titulo.Carteira(); }

// Monthly interest is returned unchanged, recognised by its kind or by code "2" or "B". Otherwise
// the value is a percentage of the document amount: 0.1 on 1000.00 gives 1.00, rounded to two
// decimals.
double TBancoClass::CalcularPadraoJuros(TTitulo &titulo) {
  const bool mensal = titulo.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal ||
                      titulo.CodigoMoraJuros == TCodigoJuros::cjValorMensal ||
                      titulo.CodigoMora() == QLatin1String("2") ||
                      titulo.CodigoMora() == QLatin1String("B");
  if (mensal)
    return titulo.ValorMoraJuros;
  return base::RoundABNT(titulo.ValorMoraJuros / 100 * titulo.ValorDocumento().toDouble(), 2);
}

double TBancoClass::CalcularPadraoMulta(TTitulo &titulo) {
  // A fixed fine is returned times 100, so 12.50 gives 1250, while a percentage of 2 stays 2.
  // Callers must look at MultaValorFixo to know which they hold.
  return titulo.MultaValorFixo ? titulo.PercentualMulta * 100 : titulo.PercentualMulta;
}

} // namespace tarvio::boleto
