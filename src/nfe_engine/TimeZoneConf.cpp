/*
 * Supplies the UTC offset for document dates and joins it to the formatted date-time. The offset
 * comes from a fixed text, from the state or from the system's time zone, depending on
 * ModoDeteccao. The fixed text is checked when it is set, and the formatting function appends
 * whatever offset it receives.
 */
#include "nfe_engine/TimeZoneConf.h"

#include "base/Exception.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <cstdlib>

namespace tarvio::nfe_engine {

// falha throws, so the length check protects the indexing below it, and a rejected text leaves the
// earlier offset in place.
void TTimeZoneConf::setTimeZoneStr(const QString &offset) {
  const QString valor = offset.trimmed();
  auto falha = [](const char *motivo) {
    throw base::EDFeException(QString::fromUtf8(motivo) + QStringLiteral(". Ex: -03:00"));
  };
  if (valor.size() != 6)
    falha("Tamanho de TimeZone deve ser 6");
  if (valor[0] != QLatin1Char('+') && valor[0] != QLatin1Char('-'))
    falha("Primeiro caractere deve ser \"+,-\"");
  if (valor[3] != QLatin1Char(':'))
    falha("Quarto caractere deve ser \":\"");
  bool numero = false;
  const int hora = valor.mid(1, 2).toInt(&numero);
  const int sinal = valor[0] == QLatin1Char('-') ? -1 : 1;
  // The sign is applied before the range test, so "+14:00" passes and "-12:00" does not.
  if (!numero || sinal * hora < -11 || sinal * hora > 14)
    falha("Hora deve estar entre -11 a +14");
  timeZoneStr_ = valor;
}

QString TTimeZoneConf::Offset(base::TDateTime momento, const QString &uf) const {
  switch (ModoDeteccao) {
  case TTimeZoneModo::tzManual:
    return timeZoneStr_;
  case TTimeZoneModo::tzPorUF: {
    static const QStringList kMenos4{QStringLiteral("AM"), QStringLiteral("RR"),
                                     QStringLiteral("RO"), QStringLiteral("MT"),
                                     QStringLiteral("MS")};
    if (uf == QLatin1String("AC"))
      return QStringLiteral("-05:00");
    // Any text not listed, including an empty or lower-case one, gets "-03:00".
    return kMenos4.contains(uf) ? QStringLiteral("-04:00") : QStringLiteral("-03:00");
  }
  case TTimeZoneModo::tzSistema:
    break;
  }
  const QDateTime local = base::toQDateTime(momento == 0 ? 1 : momento);
  const int minutos = QTimeZone::systemTimeZone().offsetFromUtc(local) / 60;
  // Sign and size are split because division and remainder would both carry the minus: -210
  // minutes becomes "-", 3 and 30, giving "-03:30".
  const int absoluto = std::abs(minutos);
  return QStringLiteral("%1%2:%3")
      .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(absoluto / 60, 2, 10, QLatin1Char('0'))
      .arg(absoluto % 60, 2, 10, QLatin1Char('0'));
}

QString DataHoraComFuso(base::TDateTime momento, const QString &offset) {
  // A value with only a time part, such as 0.5, also counts as no date.
  if (std::trunc(momento) == 0)
    return {};
  return base::toQDateTime(momento).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + offset;
}

} // namespace tarvio::nfe_engine
