/*
 * Holds the rules a title applies when its fields are set: numbers are padded to the bank's sizes,
 * codes are checked against the bank's lists, and instruction dates follow the due date. Most
 * setters ask the owning engine's bank or beneficiary, so those must be configured first. Protest
 * and negative registration work alike: each setter stores one input and then derives its
 * counterpart from vencimento_.
 */
#include "boleto/engine/TTitulo.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/BusinessDays.h"
#include "boleto/engine/TMotorBoleto.h"
#include "platform/Clock.h"

namespace tarvio::boleto {

namespace {

// Keeps an instruction date (protest or negative registration) and its day count in step with
// the due date: a set date gives the days, otherwise set days give the date.
void deriveDatedInstruction(base::TDateTime vencimento, base::TDateTime &date, int &days,
                            TTipoDiasIntrucao kind) {
  // Without a due date nothing is derived; the values wait as given until setVencimento runs this
  // again.
  if (vencimento <= 0)
    return;
  const bool uteis = kind == TTipoDiasIntrucao::diUteis;
  if (date > 0) {
    days = uteis ? businessDaysBetween(vencimento, date) : daysBetween(vencimento, date);
    return;
  }
  // Due on day 45000 with 5 calendar days gives date 45005. From then on that date counts as set,
  // so moving the due date keeps it and recounts the days.
  if (days > 0)
    date = uteis ? addBusinessDays(vencimento, days) : vencimento + days;
}

} // namespace

TTitulo::TTitulo(TMotorBoleto &owner)
    : LocalPagamento(owner.Banco.LocalPagamento()),
      DataProcessamento(platform::processClock().Now()),
      CarteiraEnvio(owner.Cedente.ResponEmissao != TResponEmissao::tbCliEmite
                        ? TCarteiraEnvio::tceBanco
                        : TCarteiraEnvio::tceCedente),
      CaracTitulo(owner.Cedente.CaracTitulo), owner_(&owner) {}

void TTitulo::setNossoNumero(const QString &value) {
  const QString digits = base::digitsOnly(value);
  // The maximum depends on the wallet and on Convenio, so both must be set before this number.
  // With a maximum of 8, "123-4" is stored as "00001234".
  const int maximum =
      owner_->Banco.CalcularTamMaximoNossoNumero(carteira_, digits, owner_->Cedente.Convenio);
  if (digits.size() > maximum)
    throw base::Exception(QStringLiteral("Tamanho Máximo do Nosso Número é: ") +
                          QString::number(maximum));
  nossoNumero_ = zeroFill(digits, maximum);
}

// With a wallet size of 2, "9" is stored as "09"; text that is not a number, or a zero, stays as
// given.
void TTitulo::setCarteira(const QString &value) {
  carteira_ = value;
  bool ok = false;
  const qlonglong number = value.trimmed().toLongLong(&ok);
  const int width = owner_->Banco.TamanhoCarteira();
  // A layout without a wallet size keeps the wallet as given rather than cutting it to nothing.
  if (ok && number > 0 && width > 0)
    carteira_ = zeroFill(number, width);
}

void TTitulo::setValorDocumento(base::Currency value) {
  // Rebuilding the raw value from whole cents leaves no fraction of a cent in the stored amount.
  valorDocumento_ = base::Currency::fromRaw(value.cents() * (base::Currency::kScale / 100));
}

void TTitulo::setVencimento(base::TDateTime value) {
  vencimento_ = value;
  deriveProtesto();
  deriveNegativacao();
}

void TTitulo::setDataProtesto(base::TDateTime value) {
  const bool uteis = tipoDiasProtesto_ == TTipoDiasIntrucao::diUteis;
  dataProtesto_ = uteis && value > 0 ? nextBusinessDay(value) : value;
  // The old day count is dropped so that clearing the date really clears it; otherwise
  // deriveProtesto would rebuild a date from those days.
  diasDeProtesto_ = 0;
  deriveProtesto();
}

void TTitulo::setDiasDeProtesto(int value) {
  // The old date must go first, because a set date wins and would overwrite the new day count.
  dataProtesto_ = base::kZeroDate;
  diasDeProtesto_ = value;
  deriveProtesto();
}

// A date already set is not moved to a business day here, only its days are recounted, so choose
// the kind before the date.
void TTitulo::setTipoDiasProtesto(TTipoDiasIntrucao value) {
  tipoDiasProtesto_ = value;
  deriveProtesto();
}

void TTitulo::setDataNegativacao(base::TDateTime value) {
  const bool uteis = tipoDiasNegativacao_ == TTipoDiasIntrucao::diUteis;
  dataNegativacao_ = uteis && value > 0 ? nextBusinessDay(value) : value;
  // Cleared for the same reason as in setDataProtesto: leftover days would bring back a removed
  // date.
  diasDeNegativacao_ = 0;
  deriveNegativacao();
}

void TTitulo::setDiasDeNegativacao(int value) {
  dataNegativacao_ = base::kZeroDate;
  diasDeNegativacao_ = value;
  deriveNegativacao();
}

void TTitulo::setTipoDiasNegativacao(TTipoDiasIntrucao value) {
  tipoDiasNegativacao_ = value;
  deriveNegativacao();
}

void TTitulo::deriveProtesto() {
  deriveDatedInstruction(vencimento_, dataProtesto_, diasDeProtesto_, tipoDiasProtesto_);
}

void TTitulo::deriveNegativacao() {
  deriveDatedInstruction(vencimento_, dataNegativacao_, diasDeNegativacao_, tipoDiasNegativacao_);
}

void TTitulo::setCodigoMora(const QString &value) {
  if (!owner_->Banco.CodigosMoraAceitos().contains(value))
    throw base::Exception(
        QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
  codigoMora_ = value;
}

void TTitulo::setCodigoGeracao(const QString &value) {
  // When the bank issues the boleto, a code of three characters is accepted without consulting the
  // bank's list.
  const bool bankNumbered =
      value.size() == 3 && owner_->Cedente.ResponEmissao == TResponEmissao::tbBancoEmite;
  if (!bankNumbered && !owner_->Banco.CodigosGeracaoAceitos().contains(value))
    throw base::Exception(QStringLiteral("Código de Geração Inválido!"));
  codigoGeracao_ = value;
}

// Goes through the engine, not straight to the renderer, so the required data is checked for a
// single title too.
QString TTitulo::GerarPDF() { return owner_->GerarPDF(owner_->IndiceDoTitulo(*this)); }

} // namespace tarvio::boleto
