// The standard messages a boleto prints under its instructions: protest, interest and fine.
#include "boleto/engine/TMotorBoleto.h"

#include "base/FormatSettings.h"
#include "boleto/engine/BoletoText.h"

namespace tarvio::boleto {

namespace {

QString valor(double amount) { return base::FormatFloat(QStringLiteral("#,##0.00"), amount); }

QString data(base::TDateTime date) { return dateText(date, QStringLiteral("dd/mm/yyyy")); }

// Business days print the stored count, raised to at least 1. Calendar days are counted from the
// two dates instead: due on the 10th with protest on the 15th prints 5.
QString mensagemProtesto(const TTitulo &t) {
  if (t.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis)
    return QStringLiteral("Protestar no %1º dia útil após o vencimento")
        .arg(std::max(t.DiasDeProtesto(), 1));
  return QStringLiteral("Protestar em %1 dias corridos após o vencimento")
      .arg(daysBetween(t.Vencimento(), t.DataProtesto()));
}

// A mora code given to a title with an exempt interest kind decides the kind.
void ajustarCodigoMoraJuros(TTitulo &t) {
  // Acts only on an exempt kind with a positive value, so a kind chosen explicitly is never
  // overridden. Codes other than those tested below leave the title exempt.
  if (t.CodigoMora().isEmpty() || t.CodigoMoraJuros != TCodigoJuros::cjIsento ||
      t.ValorMoraJuros <= 0)
    return;
  if (t.CodigoMora() == QLatin1String("2") || t.CodigoMora() == QLatin1String("B"))
    t.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
  else if (t.CodigoMora() == QLatin1String("1"))
    t.CodigoMoraJuros = TCodigoJuros::cjValorDia;
}

// The same number is printed as money or as a percentage according to the kind; an exempt kind
// gives an empty text.
QString valorJuros(const TTitulo &t) {
  switch (t.CodigoMoraJuros) {
  case TCodigoJuros::cjValorDia:
    return QStringLiteral("R$ ") + valor(t.ValorMoraJuros) + QStringLiteral(" por dia");
  case TCodigoJuros::cjTaxaMensal:
    return valor(t.ValorMoraJuros) + QStringLiteral("% ao mês");
  case TCodigoJuros::cjValorMensal:
    return QStringLiteral("R$ ") + valor(t.ValorMoraJuros) + QStringLiteral(" por mês");
  case TCodigoJuros::cjTaxaDiaria:
    return valor(t.ValorMoraJuros) + QStringLiteral("% ao dia");
  case TCodigoJuros::cjIsento:
    break;
  }
  return QString();
}

QString quandoJuros(const TTitulo &t) {
  if (t.DataMoraJuros == 0)
    return QString();
  // Exact equality: any other date that is set, even one before the due date, is printed as a
  // starting date.
  if (t.DataMoraJuros == t.Vencimento())
    return QStringLiteral("após o vencimento");
  return QStringLiteral("a partir de ") + data(t.DataMoraJuros);
}

// Unlike interest, a fine with no date, or one not later than the due date, reads as due after
// maturity. PercentualMulta is printed as money when MultaValorFixo is set. The percent sign goes
// in as an argument, and all three are replaced in one pass, so it cannot be taken for a
// placeholder.
QString mensagemMulta(const TTitulo &t) {
  const QString quando = t.DataMulta == 0 || t.DataMulta <= t.Vencimento()
                             ? QStringLiteral("após o vencimento")
                             : QStringLiteral("a partir de ") + data(t.DataMulta);
  if (t.MultaValorFixo)
    return QStringLiteral("Cobrar multa de R$%1 para pagamento %2.")
        .arg(valor(t.PercentualMulta), quando);
  // Two blanks before "para", as the system has always printed it.
  return QStringLiteral("Cobrar multa de %1%2  para pagamento %3.")
      .arg(valor(t.PercentualMulta), QStringLiteral("%"), quando);
}

} // namespace

// Appends to the list in a fixed order, protest, interest, fine, and keeps what it already holds.
// The title is not const because its interest kind may be changed on the way.
void TMotorBoleto::AdicionarMensagensPadroes(TTitulo &titulo, QStringList &mensagens) {
  if (!ImprimirMensagemPadrao)
    return;
  if (titulo.DataProtesto() != 0)
    mensagens.append(mensagemProtesto(titulo));
  if (titulo.ValorMoraJuros != 0) {
    // Must run before valorJuros, which reads the kind it may correct. The change stays in the
    // title after the call.
    ajustarCodigoMoraJuros(titulo);
    mensagens.append(QStringLiteral("Cobrar juros de %1 de atraso para pagamento %2.")
                         .arg(valorJuros(titulo), quandoJuros(titulo)));
  }
  if (titulo.PercentualMulta != 0)
    mensagens.append(mensagemMulta(titulo));
}

} // namespace tarvio::boleto
