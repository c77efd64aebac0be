#include "boleto/engine/banks/Sicoob.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QHash>
#include <algorithm>

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

// Weights of the nosso-número digit, repeated from the left over the 21 digits.
constexpr int kPesosNossoNumero[] = {3, 1, 9, 7};

// Document kinds by Sicoob CNAB 240 code; a kind not listed is "99".
const QHash<QString, QString> &especies240() {
  static const QHash<QString, QString> table = {
      {"CH", "01"},  {"DM", "02"}, {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
      {"DR", "06"},  {"LC", "07"}, {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"},
      {"NCR", "11"}, {"NP", "12"}, {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},
      {"NS", "16"},  {"RC", "17"}, {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
      {"ME", "21"},  {"PC", "22"}, {"NF", "23"},  {"DD", "24"},  {"BDP", "32"}};
  return table;
}

// Document kinds by Sicoob CNAB 400 code; a kind not listed is written as it is.
const QHash<QString, QString> &especies400() {
  static const QHash<QString, QString> table = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                                {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};
  return table;
}

// CNAB 400 movement codes; a kind not listed registers ("01").
const QHash<TTipoOcorrencia, QString> &movimentos400() {
  using enum TTipoOcorrencia;
  static const QHash<TTipoOcorrencia, QString> table = {
      {toRemessaBaixar, "02"},
      {toRemessaConcederAbatimento, "04"},
      {toRemessaCancelarAbatimento, "05"},
      {toRemessaAlterarVencimento, "06"},
      {toRemessaAlterarNumeroControle, "08"},
      {toRemessaProtestar, "09"},
      {toRemessaCancelarInstrucaoProtestoBaixa, "10"},
      {toRemessaDispensarJuros, "11"},
      {toRemessaAlterarDadosPagador, "12"},
      {toRemessaOutrasOcorrencias, "31"},
      {toRemessaAlterarOutrosDados, "31"},
      {toRemessaBaixaporPagtoDiretoCedente, "34"}};
  return table;
}

bool carteiraValida(const QString &carteira) {
  return carteira == QLatin1String("1") || carteira == QLatin1String("3");
}

} // namespace

TBancoSicoob::TBancoSicoob(TBanco &owner) : TBancoClass(owner, TTipoCobranca::cobBancoob) {
  CodigosMoraAceitos = QStringLiteral("0123");
}

QString TBancoSicoob::DocumentoDigitoNossoNumero(TTitulo &titulo) {
  return zeroFill(Cedente().Agencia(), 4) + zeroFill(Cedente().CodigoCedente, 10) +
         zeroFill(titulo.NossoNumero().trimmed(), 7);
}

// 11 - (sum mod 11), where 10 and 11 are written 0; a character that is not a digit counts 0.
QString TBancoSicoob::CalcularDigitoVerificador(TTitulo &titulo) {
  const QString docto = DocumentoDigitoNossoNumero(titulo);
  int soma = 0;
  for (qsizetype i = 0; i < docto.size(); ++i)
    soma += std::max(docto[i].digitValue(), 0) * kPesosNossoNumero[i % 4];
  const int digito = 11 - soma % 11;
  return QString::number(digito >= 10 ? 0 : digito);
}

QString TBancoSicoob::DefineCampoLivreCodigoBarras(TTitulo &titulo) {
  const TCedente &c = Cedente();
  return CnabRecord(25)
      .alpha(titulo.Carteira(), 1)              // 20
      .num(digitsOnly(c.Agencia()), 4)          // 21-24
      .num(c.Modalidade.trimmed(), 2)           // 25-26
      .num(c.CodigoCedente.trimmed(), 7)        // 27-33
      .num(titulo.NossoNumero(), 7)             // 34-40
      .text(CalcularDigitoVerificador(titulo))  // 41
      .num(QString::number(parcela(titulo)), 3) // 42-44
      .str();
}

QString TBancoSicoob::MontarCodigoBarras(TTitulo &titulo) {
  if (!carteiraValida(titulo.Carteira()))
    throw base::Exception(QStringLiteral("Carteira Inválida.") + kQuebraLinha +
                          QStringLiteral("Utilize \"1\" ou \"3\"."));
  return TBancoClass::MontarCodigoBarras(titulo);
}

QString TBancoSicoob::MontarCampoNossoNumero(TTitulo &titulo) {
  return titulo.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(titulo);
}

// Agency "/" beneficiary code with its last character as the digit after a "-".
QString TBancoSicoob::MontarCampoCodigoCedente(TTitulo &) {
  const QString &codigo = Cedente().CodigoCedente;
  const qsizetype corpo = std::max<qsizetype>(codigo.size() - 1, 0);
  return Cedente().Agencia() + QLatin1Char('/') + codigo.left(corpo) + QLatin1Char('-') +
         codigo.mid(corpo);
}

QString TBancoSicoob::DefineEspecieDoc(TTitulo &titulo) {
  const QString especie = titulo.EspecieDoc.toUpper();
  if (Motor().LayoutRemessa == TLayoutRemessa::c240)
    return especies240().value(especie, QStringLiteral("99"));
  return especies400().value(especie, titulo.EspecieDoc);
}

// A title without a code is given Sicoob's own: "1" amount per day, "2" monthly rate, "0" no
// interest. A title without interest is sent as "0" whatever its code.
QString TBancoSicoob::CodigoMoraRemessa(TTitulo &titulo) {
  const bool juros = titulo.ValorMoraJuros > 0;
  if (titulo.CodigoMora().isEmpty()) {
    QString codigo = QStringLiteral("0");
    if (juros && titulo.CodigoMoraJuros == TCodigoJuros::cjValorDia)
      codigo = QStringLiteral("1");
    else if (juros && titulo.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal)
      codigo = QStringLiteral("2");
    titulo.setCodigoMora(codigo);
  }
  return juros ? titulo.CodigoMora() : QStringLiteral("0");
}

QString TBancoSicoob::CodigoMultaRemessa(TTitulo &titulo) { return codigoMulta240(titulo); }

// No fine date is made up: without DataMulta the field stays zero.
QString TBancoSicoob::DataMultaRemessa(TTitulo &titulo, const QString &formato) {
  if (titulo.DataMulta > 0 && titulo.PercentualMulta > 0)
    return dateText(titulo.DataMulta, formato);
  return zeros(static_cast<int>(formato.size()));
}

QString TBancoSicoob::CodigoEmissaoBoleto() {
  switch (Cedente().ResponEmissao) {
  case TResponEmissao::tbBancoEmite:
    return QStringLiteral("1");
  case TResponEmissao::tbBancoReemite:
    return QStringLiteral("3");
  case TResponEmissao::tbBancoNaoReemite:
    return QStringLiteral("4");
  default:
    return QStringLiteral("2");
  }
}

QString TBancoSicoob::DigitoAgenciaContaRemessa() {
  return padRight(Cedente().DigitoVerificadorAgenciaConta, 1, QLatin1Char('0'));
}

// CNAB 400 has a table of its own; CNAB 240 is FEBRABAN's with "23" for new payer data.
QString TBancoSicoob::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) {
  if (Motor().LayoutRemessa == TLayoutRemessa::c400)
    return movimentos400().value(tipo, QStringLiteral("01"));
  if (tipo == TTipoOcorrencia::toRemessaAlterarDadosPagador)
    return QStringLiteral("23");
  return TBancoClass::TipoOcorrenciaToCodRemessa(tipo);
}

// Instalment 0 (and anything below) is sent as instalment 1.
int TBancoSicoob::parcela(const TTitulo &titulo) { return std::max(titulo.Parcela, 1); }

} // namespace tarvio::boleto
