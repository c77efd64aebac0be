#include "boleto/engine/banks/Itau.h"

#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/TMotorBoleto.h"

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

// Wallets whose DAC covers wallet and nosso número only; every other wallet adds agency and
// account in front.
const QStringList kCarteirasSemConta = {"116", "117", "119", "134", "135", "136",
                                        "104", "147", "105", "112", "212", "166",
                                        "113", "126", "131", "145", "150", "168"};

} // namespace

TBancoItau::TBancoItau(TBanco &owner) : TBancoClass(owner, TTipoCobranca::cobItau) {
  TamanhoNumeroDocumento = 10;
  DensidadeGravacao = QStringLiteral("0");
  ModuloMultiplicadorInicial = 1;
  ModuloMultiplicadorFinal = 2;
  ModuloMultiplicadorAtual = 2;
  CodigosMoraAceitos = QStringLiteral("123590919305");
}

QString TBancoItau::DocumentoDigitoNossoNumero(TTitulo &t) {
  const QString carteiraENumero = t.Carteira() + nossoNumero8(t);
  if (kCarteirasSemConta.contains(t.Carteira()))
    return carteiraENumero;
  return Cedente().Agencia() + Cedente().Conta() + carteiraENumero;
}

// Weights 2, 1, 2, … from the right, two-digit products counted by their digits.
QString TBancoItau::CalcularDigitoVerificador(TTitulo &t) {
  Calculadora.CalculoPadrao();
  Calculadora.FormulaDigito = TCalcDigFormula::frModulo10;
  Calculadora.MultIni = ModuloMultiplicadorInicial;
  Calculadora.MultFim = ModuloMultiplicadorFinal;
  Calculadora.MultAtu = ModuloMultiplicadorAtual;
  Calculadora.Docto = DocumentoDigitoNossoNumero(t);
  Calculadora.Calcular();
  return TextoDigitoNossoNumero();
}

// Wallet (3), nosso número (8), DAC, agency (4) + account (5) + account digit, "000".
QString TBancoItau::DefineCampoLivreCodigoBarras(TTitulo &t) {
  const TCedente &c = Cedente();
  return CnabRecord(25)
      .num(t.Carteira(), 3)                                         // 20-22
      .text(nossoNumero8(t))                                        // 23-30
      .text(CalcularDigitoVerificador(t))                           // 31
      .num(digitsOnly(c.Agencia() + c.Conta() + c.ContaDigito), 10) // 32-41
      .text(QStringLiteral("000"))                                  // 42-44
      .str();
}

QString TBancoItau::CodigoTipoPessoaSacado(TTitulo &t) { return tipoInscricao(t.Sacado.Pessoa); }

// Protest by calendar ("81") or business ("82") days, else negative registration ("66"). A title
// without a first instruction of its own takes the code as its first instruction.
QString TBancoItau::CodigoInstrucoesRemessa(TTitulo &t) {
  QString codigo;
  if (t.DataProtesto() > t.Vencimento())
    codigo = t.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis ? QStringLiteral("82")
                                                                : QStringLiteral("81");
  else if (t.DataNegativacao() > t.Vencimento())
    codigo = QStringLiteral("66");
  if (!codigo.isEmpty() && padLeft(t.Instrucao1.trimmed(), 2, QLatin1Char('0')) == "00")
    t.Instrucao1 = codigo;
  return codigo;
}

QString TBancoItau::CampoConvenio(int width) { return blanks(width); }

QString TBancoItau::DigitoAgenciaRemessa() { return blanks(1); }

QString TBancoItau::ReservadoHeaderArquivo() {
  return blanks(54) + QStringLiteral("000") + blanks(12);
}

QString TBancoItau::ContaCompostaHeader() {
  return zeroFill(Cedente().Conta(), 12) + blanks(1) + zeroFill(Cedente().ContaDigito, 1);
}

// Itaú agencies have no check digit.
void TBancoItau::EhObrigatorioAgenciaDV() {}

QString TBancoItau::MontarCampoNossoNumero(TTitulo &t) {
  return t.Carteira() + QLatin1Char('/') + nossoNumero8(t) + QLatin1Char('-') +
         CalcularDigitoVerificador(t);
}

QString TBancoItau::MontarCampoCodigoCedente(TTitulo &) {
  const TCedente &c = Cedente();
  return c.Agencia() + QLatin1Char('/') + c.Conta() + QLatin1Char('-') + c.ContaDigito;
}

// The movement code and the protest instruction of a title: a negative-registration code ("7")
// takes the negative-registration date, a "do not" code ("3", "8") none, anything else the
// protest date.
void TBancoItau::definirTitulo(TTitulo &t) {
  codigoMovimento_ = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  const QString negativacao = CodigoNegativacaoRemessa(t);
  if (negativacao == QLatin1String("7")) {
    dataProtesto_ = t.DataNegativacao();
    diasProtesto_ = t.DiasDeNegativacao();
  } else if (negativacao == QLatin1String("3") || negativacao == QLatin1String("8")) {
    dataProtesto_ = base::kZeroDate;
    diasProtesto_ = 0;
  } else {
    dataProtesto_ = t.DataProtesto();
    diasProtesto_ = t.DiasDeProtesto();
  }
}

QString TBancoItau::diasProtesto(const TTitulo &t) const {
  return dataProtesto_ > t.Vencimento() ? zeroFill(diasProtesto_, 2) : QStringLiteral("00");
}

QString TBancoItau::nossoNumero8(const TTitulo &titulo) {
  return zeroFill(titulo.NossoNumero(), 8);
}

QString TBancoItau::carteiraAlinhada(const TTitulo &titulo) {
  return padLeft(titulo.Carteira().trimmed(), 3);
}

} // namespace tarvio::boleto
