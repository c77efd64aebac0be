/*
 * Turns title and payer data into the short codes, dates and digit strings that bank layouts place
 * in their records. The functions keep no state; apart from hoje, which reads the process clock,
 * their results depend on their arguments alone. Missing data mostly becomes zeros or a fallback
 * code, while ultimosSemCorte throws rather than lose significant digits.
 */
#include "boleto/engine/CamposRemessa.h"

#include "base/Exception.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/TTitulo.h"
#include "platform/Clock.h"

#include <QStringList>
#include <algorithm>

namespace tarvio::boleto {

bool umaDe(const QString &valor, std::initializer_list<const char *> opcoes) {
  return std::any_of(opcoes.begin(), opcoes.end(),
                     [&](const char *o) { return valor == QLatin1String(o); });
}

QString ultimos(const QString &texto, int width) { return zeroFill(texto.right(width), width); }

QString ultimosSemCorte(const QString &numero, int width, const QString &campo) {
  // With width 3, "00123" passes because the cut part is "00", and gives "123"; "10123" throws.
  if (numero.size() > width && !somenteZeros(numero.left(numero.size() - width)))
    throw base::Exception(campo + QStringLiteral(" excede %1 dígitos: ").arg(width) + numero);
  return ultimos(numero, width);
}

bool somenteZeros(const QString &texto) { return texto.count(QLatin1Char('0')) == texto.size(); }

QString hoje(const QString &formato) { return dateText(platform::processClock().Now(), formato); }

QString logradouroSacado(const TSacado &sacado) {
  return QStringList{sacado.Logradouro, sacado.Numero, sacado.Complemento}.join(QLatin1Char(' '));
}

QString ddmmyyDesde2000(base::TDateTime data) {
  return data >= base::EncodeDate(2000, 1, 1) ? dateText(data, QStringLiteral("ddmmyy")) : zeros(6);
}

QString dataDesconto400(const TTitulo &titulo) {
  if (titulo.ValorDesconto <= base::Currency())
    return zeros(6);
  // The comparison is strict, so 2000-01-01 itself gives "777777" here, whereas ddmmyyDesde2000
  // accepts that day.
  return titulo.DataDesconto > base::EncodeDate(2000, 1, 1)
             ? dateText(titulo.DataDesconto, QStringLiteral("ddmmyy"))
             : QStringLiteral("777777");
}

QString codigoMulta240(const TTitulo &titulo) {
  // PercentualMulta holds the fine in both cases; MultaValorFixo only says whether it is an amount
  // or a percentage.
  if (titulo.PercentualMulta > 0)
    return titulo.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2");
  return QStringLiteral("0");
}

int64_t multaEmCentesimos(const TTitulo &titulo) {
  return titulo.PercentualMulta > 0 ? scaledRounded(titulo.PercentualMulta) : 0;
}

QString tipoInscricao(TPessoa pessoa) {
  switch (pessoa) {
  case TPessoa::pFisica:
    return QStringLiteral("1");
  case TPessoa::pJuridica:
    return QStringLiteral("2");
  default:
    return QStringLiteral("9");
  }
}

bool descontoInformado(TTipoDesconto tipo) { return tipo != TTipoDesconto::tdNaoConcederDesconto; }

} // namespace tarvio::boleto
