/*
 * Builds the nosso número of a Banco do Brasil title, the 25-digit free field of its barcode and
 * the account, wallet and number texts shown on the boleto. CalcularTamMaximoNossoNumero picks a
 * width from the agreement length, the wallet and the number's own length. compor joins agreement
 * and number with the help of that width, and the check digit document, the barcode and the shown
 * number start from its result. The agreement is read from Cedente() at each call, so changing it
 * changes what existing titles produce. Wallet and agreement must be filled in before a number is
 * sized, otherwise an exception is thrown.
 */
#include "boleto/engine/banks/BancoBrasil.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/TMotorBoleto.h"

#include <algorithm>

namespace tarvio::boleto {

namespace {

using base::digitsOnly;
using base::Exception;

// An account as a number, without leading zeros; a text that is not a number stays as it is.
QString comoNumero(const QString &texto) {
  bool ok = false;
  const qlonglong numero = texto.trimmed().toLongLong(&ok);
  return ok ? QString::number(numero) : texto;
}

} // namespace

TBancoBrasil::TBancoBrasil(TBanco &owner) : TBancoClass(owner, TTipoCobranca::cobBancoDoBrasil) {
  // prepararTitulo240 falls back to codes 1 and 3, so both belong in this list.
  CodigosMoraAceitos = QStringLiteral("123");
  ModuloMultiplicadorInicial = 9;
  ModuloMultiplicadorFinal = 2;
}

int TBancoBrasil::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                               const QString &convenio) {
  const QString c = convenio.trimmed();
  const QString w = carteira.trimmed();
  if (c.isEmpty())
    throw Exception(Nome + QStringLiteral(" requer que o Convênio do Cedente ") +
                    QStringLiteral("seja informado."));
  if (w.isEmpty())
    throw Exception(Nome + QStringLiteral(" requer que a carteira seja ") +
                    QStringLiteral("informada antes do Nosso Número."));
  const qsizetype l = c.size();
  const bool longo = nossoNumero.size() > 10;
  // The 17-digit form needs a long number as well as a fitting wallet: with a 6-digit agreement
  // and wallet 18, a 17-digit number gives 17 but a 5-digit one gives 5.
  if (longo && ((l == 6 && umaDe(w, {"16", "18"})) || (l == 7 && umaDe(w, {"17", "18"}))))
    return 17;
  if (l <= 4)
    return 7;
  if (l == 5 || (l == 6 && umaDe(w, {"12", "15", "17", "18"})))
    return 5;
  return l == 6 ? 11 : 10;
}

// Agreement and number: 4 + 7 digits, 6 + 5, 7 + 10, or the free 17-digit number.
TBancoBrasil::NossoNumeroComposto TBancoBrasil::compor(TTitulo &t) {
  const QString convenio = Cedente().Convenio.trimmed();
  const QString &n = t.NossoNumero();
  const int maximo = CalcularTamMaximoNossoNumero(t.Carteira(), n, Cedente().Convenio);
  const qsizetype l = convenio.size();
  const bool comDigito = l != 7 && !(l == 6 && maximo == 17);
  // A number may also be given with the agreement in front, as the bank composes it.
  const auto numero = [&](int width) {
    // With agreement 123456 and width 5, the number 12345600001 has 6 + 5 characters and starts
    // with the agreement, so only 00001 is kept; otherwise the agreement would appear twice once
    // it is put in front below.
    const bool comConvenio = n.size() == l + width && n.startsWith(convenio);
    return ultimosSemCorte(comConvenio ? n.mid(l) : n, width,
                           QStringLiteral("Nosso Número do convênio de %1 dígitos").arg(l));
  };
  if (umaDe(t.Carteira().trimmed(), {"16", "18"}) && l == 6 && maximo == 17)
    return {numero(17), comDigito, true};
  if (l <= 4)
    return {zeroFill(convenio, 4) + numero(7), comDigito, false};
  if (l <= 6)
    return {zeroFill(convenio, 6) + numero(5), comDigito, false};
  if (l == 7)
    return {convenio + numero(10), comDigito, false};
  return {n, comDigito, false};
}

QString TBancoBrasil::DocumentoDigitoNossoNumero(TTitulo &titulo) { return compor(titulo).Numero; }

// Weights 9 to 2: the digit is the remainder itself.
QString TBancoBrasil::TextoDigitoNossoNumero() {
  if (Calculadora.ModuloFinal == 10)
    return QStringLiteral("X");
  return QString::number(Calculadora.ModuloFinal);
}

QString TBancoBrasil::DefineCampoLivreCodigoBarras(TTitulo &t) {
  const NossoNumeroComposto nn = compor(t);
  const QString convenio = Cedente().Convenio.trimmed();
  if (nn.Livre17)
    return zeroFill(convenio, 6) + nn.Numero + QStringLiteral("21");
  // An agreement of more than 7 digits has no barcode form; refusing it beats a short barcode.
  if (convenio.size() > 7)
    throw Exception(Nome + QStringLiteral(" requer um Convênio de até 7 dígitos."));
  const QString carteira = zeroFill(t.Carteira(), 2);
  // Each form must fill 25 digits: here 6 zeros + 17 + 2 for the wallet, above 6 + 17 + 2, and
  // below 11 + 4 (branch) + 8 (account) + 2.
  if (convenio.size() == 7)
    return zeros(6) + nn.Numero + carteira;
  return nn.Numero + zeroFill(digitsOnly(Cedente().Agencia()), 4) +
         zeroFill(comoNumero(digitsOnly(Cedente().Conta())), 8) + carteira;
}

QString TBancoBrasil::MontarCampoNossoNumero(TTitulo &titulo) {
  const NossoNumeroComposto nn = compor(titulo);
  if (!nn.ComDigito)
    return nn.Numero;
  return nn.Numero + QLatin1Char('-') + CalcularDigitoVerificador(titulo);
}

QString TBancoBrasil::MontarCampoCodigoCedente(TTitulo &) {
  const TCedente &c = Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') +
         comoNumero(c.Conta()) + QLatin1Char('-') + c.ContaDigito;
}

QString TBancoBrasil::MontarCampoCarteira(TTitulo &titulo) {
  const QString modalidade = Cedente().Modalidade.trimmed();
  if (modalidade.isEmpty())
    return titulo.Carteira();
  return titulo.Carteira() + QLatin1Char('/') + modalidade;
}

int TBancoBrasil::diasLimite(const TTitulo &t) {
  // With a due date of the 10th, a payment limit on the 20th and a write-off on the 15th, the
  // result is 10. Unset dates lie before the due date, and the outer max turns that negative span
  // into 0.
  return std::max(0, daysBetween(t.Vencimento(), std::max(t.DataLimitePagto, t.DataBaixa)));
}

} // namespace tarvio::boleto
