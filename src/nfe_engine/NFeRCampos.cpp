/*
 * Converts the text of a named child element to the type of the target field. The converting
 * functions share one pattern: find the child, return if there is none, convert, and pass bad text
 * to valorInvalido. The target is assigned only after the conversion has succeeded, so it keeps
 * its former value when an exception is thrown.
 */
#include "nfe_engine/NFeRCampos.h"

#include "base/Exception.h"

#include <QDateTime>
#include <cmath>

namespace tarvio::nfe_engine::leitura {

void valorInvalido(QStringView tag, const QString &valor) {
  // The two-argument arg() fills both places in one pass, so a "%1" inside the value is not
  // expanded. The cut at 80 characters keeps the message short when an element holds a long text.
  throw base::EDFeException(
      QStringLiteral("Valor inválido na tag <%1>: \"%2\"").arg(tag.toString(), valor.left(80)));
}

void ler(const TXmlNo &no, QStringView tag, QString &destino) {
  // The text is copied without trimming or checks, and an empty element replaces the former value
  // with an empty string.
  if (const TXmlNo *f = no.filho(tag))
    destino = f->texto;
}

void ler(const TXmlNo &no, QStringView tag, int &destino) {
  const TXmlNo *f = no.filho(tag);
  if (f == nullptr)
    return;
  bool ok = false;
  const int valor = f->texto.trimmed().toInt(&ok);
  if (!ok)
    valorInvalido(tag, f->texto);
  destino = valor;
}

void ler(const TXmlNo &no, QStringView tag, double &destino) {
  const TXmlNo *f = no.filho(tag);
  if (f == nullptr)
    return;
  bool ok = false;
  const double valor = f->texto.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(valor))
    valorInvalido(tag, f->texto);
  destino = valor;
}

void ler(const TXmlNo &no, QStringView tag, base::Currency &destino) {
  const TXmlNo *f = no.filho(tag);
  if (f == nullptr)
    return;
  const QString valor = f->texto.trimmed();
  // The decimal mark has to be a point: "1,50" throws and "1.50" goes on to fromText. An empty
  // element is an error too, not zero.
  if (valor.contains(QLatin1Char(',')) || valor.isEmpty())
    valorInvalido(tag, f->texto);
  try {
    destino = base::Currency::fromText(valor);
  } catch (const base::Exception &) {
    // Replaces the conversion error with one that names the element.
    valorInvalido(tag, f->texto);
  }
}

void lerData(const TXmlNo &no, QStringView tag, base::TDateTime &destino) {
  const TXmlNo *f = no.filho(tag);
  if (f == nullptr)
    return;
  const QDate data = QDate::fromString(f->texto.trimmed(), QStringLiteral("yyyy-MM-dd"));
  // Rejects days that do not exist as well as a wrong format, so 30 February throws.
  if (!data.isValid())
    valorInvalido(tag, f->texto);
  destino = base::fromQDate(data);
}

void lerDataHora(const TXmlNo &no, QStringView tag, base::TDateTime &destino) {
  const TXmlNo *f = no.filho(tag);
  if (f == nullptr)
    return;
  const QString valor = f->texto.trimmed();
  const QDateTime momento =
      QDateTime::fromString(valor.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  // The first 19 characters are date and time, and the rest is the offset. "-03:00" has six
  // characters with the colon at index 3; its shape is checked, but its value is not applied to
  // the time.
  const QString fuso = valor.mid(19);
  const bool fusoValido =
      fuso.isEmpty() || fuso == QLatin1String("Z") ||
      (fuso.size() == 6 && (fuso[0] == QLatin1Char('+') || fuso[0] == QLatin1Char('-')) &&
       fuso[3] == QLatin1Char(':'));
  if (!momento.isValid() || !fusoValido)
    valorInvalido(tag, f->texto);
  destino = base::fromQDateTime(momento);
}

void lerDocumento(const TXmlNo &no, QString &destino) {
  // CNPJ wins when both elements are present. With neither, the target keeps its value and nothing
  // is thrown.
  if (no.tem(u"CNPJ"))
    destino = no.textoDe(u"CNPJ").trimmed();
  else if (no.tem(u"CPF"))
    destino = no.textoDe(u"CPF").trimmed();
}

} // namespace tarvio::nfe_engine::leitura
