/*
 * Refuses data that a boleto or remittance could not carry, throwing at the first problem found.
 * The checks change nothing and read the bank's layout, its beneficiary and the title. Bank checks
 * come first in TBanco::MontarCodigoBarras, then those of the title, and the finished barcode is
 * checked last. Format and instruction limits concern remittances and are not part of that barcode
 * path.
 */
#include "boleto/engine/ConferenciaBoleto.h"

#include "base/Exception.h"
#include "base/TaxpayerNumber.h"
#include "base/TextConversion.h"
#include "boleto/engine/BankTable.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/TBanco.h"
#include "boleto/engine/TBancoClass.h"
#include "boleto/engine/TMotorBoleto.h"

#include <algorithm>

namespace tarvio::boleto {

namespace {

using base::Exception;

QString nomeFormato(TLayoutRemessa formato) {
  return formato == TLayoutRemessa::c240 ? QStringLiteral("CNAB 240") : QStringLiteral("CNAB 400");
}

void recusarNegativo(double valor, const char *campo) {
  if (valor < 0)
    throw Exception(QString::fromUtf8(campo) + QStringLiteral(" não pode ser negativo"));
}

// Lets amounts held as Currency share the check and message of the double version; zero passes in
// both.
void recusarNegativo(base::Currency valor, const char *campo) {
  recusarNegativo(valor.toDouble(), campo);
}

// Accepts ASCII 0 to 9 only, unlike QChar::isDigit, which also takes digits of other scripts. An
// empty text passes.
bool somenteDigitos(QStringView texto) {
  return std::all_of(texto.begin(), texto.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// A field that goes into the barcode as digits; blanks around it are ignored.
void exigirDigitos(const QString &valor, const char *campo) {
  // Because an empty text passes, a field left blank is not refused here; only wrong characters
  // are.
  if (!somenteDigitos(QStringView(valor).trimmed()))
    throw Exception(QString::fromUtf8(campo) + QStringLiteral(" deve conter somente dígitos: ") +
                    valor);
}

void conferirDocumentoSacado(const QString &documento) {
  const QString digitos = base::digitsOnly(documento);
  // A payer without any document digits is accepted. Once digits are present, they must form a
  // complete CPF or CNPJ, with no zero-filling of short numbers.
  if (digitos.isEmpty())
    return;
  const bool valido = (digitos.size() == 11 && base::isValidCpf(digitos)) ||
                      (digitos.size() == 14 && base::isValidCnpj(digitos));
  if (!valido)
    throw Exception(QStringLiteral("CPF/CNPJ do Sacado inválido: ") + documento);
}

void conferirDias(int dias, int maximo, const char *campo) {
  // Only the upper limit is tested: with a maximum of 99, 99 passes and 100 throws.
  if (dias > maximo)
    throw Exception(QString::fromUtf8(campo) +
                    QStringLiteral(" acima do máximo de %1 do leiaute: %2").arg(maximo).arg(dias));
}

} // namespace

void conferirBanco(const TBanco &banco) {
  // Tested before the layout so that an unset bank gets its own message rather than one about a
  // missing layout.
  if (banco.TipoCobranca() == TTipoCobranca::cobNenhum)
    throw Exception(QStringLiteral("Banco não informado"));
  if (temLeiaute(banco.TipoCobranca()))
    return;
  const TBancoIdentidade &linha = identidadeDoBanco(banco.TipoCobranca());
  throw Exception(QStringLiteral("Banco %1 (%2) sem leiaute de boleto")
                      .arg(zeroFill(linha.Numero, 3), QString::fromUtf8(linha.Nome)));
}

void conferirFormatoRemessa(const TBanco &banco, TLayoutRemessa formato) {
  const TBancoClass &layout = banco.BancoClass();
  if (layout.FormatosRemessa.contains(formato))
    return;
  // Used only to word the error: it names the other format without looking it up in
  // FormatosRemessa.
  const TLayoutRemessa outro =
      formato == TLayoutRemessa::c240 ? TLayoutRemessa::c400 : TLayoutRemessa::c240;
  throw Exception(QStringLiteral("Remessa %1 não disponível para o %2: use o layout %3")
                      .arg(nomeFormato(formato), layout.Nome, nomeFormato(outro)));
}

void conferirTitulo(const TBanco &banco, const TTitulo &titulo) {
  recusarNegativo(titulo.ValorDocumento(), "Valor do Documento");
  // Compared in whole cents, free of rounding: 100.000.000,00 is 10000000000 cents, eleven digits
  // for a field of ten.
  if (titulo.ValorDocumento().cents() > kValorMaximoCodigoBarras)
    throw Exception(
        QStringLiteral("Valor do Documento acima do máximo de 99.999.999,99 do código de barras"));
  recusarNegativo(titulo.ValorMoraJuros, "Valor de Mora/Juros");
  recusarNegativo(titulo.PercentualMulta, "Multa");
  recusarNegativo(titulo.ValorDesconto, "Valor do Desconto");
  recusarNegativo(titulo.ValorDesconto2, "Valor do Desconto 2");
  recusarNegativo(titulo.ValorDesconto3, "Valor do Desconto 3");
  recusarNegativo(titulo.ValorDescontoAntDia, "Valor do Desconto por dia de antecipação");
  recusarNegativo(titulo.ValorAbatimento, "Valor do Abatimento");
  recusarNegativo(titulo.ValorIOF, "Valor do IOF");
  // Beneficiary data comes from the engine that owns the bank, so one bad branch or account number
  // stops every title.
  const TCedente &c = banco.Motor().Cedente;
  exigirDigitos(c.Agencia(), "Agência");
  exigirDigitos(c.Conta(), "Conta");
  exigirDigitos(c.CodigoCedente, "Código do Cedente");
  exigirDigitos(c.Convenio, "Convênio");
  exigirDigitos(titulo.NossoNumero(), "Nosso Número");
  conferirDocumentoSacado(titulo.Sacado.CNPJCPF);
}

void conferirInstrucoesRemessa(const TBanco &banco, const TTitulo &titulo) {
  const int maximo = banco.BancoClass().MaximoDiasInstrucao;
  // A protest date that is unset or not after the due date counts as 0 days.
  const int corridosProtesto = titulo.DataProtesto() > titulo.Vencimento()
                                   ? daysBetween(titulo.Vencimento(), titulo.DataProtesto())
                                   : 0;
  // The larger of the stored count and the calendar distance must fit. With 5 stored days but a
  // protest date 120 days after the due date, a maximum of 99 is exceeded and the title is
  // refused.
  conferirDias(std::max(titulo.DiasDeProtesto(), corridosProtesto), maximo, "Dias de Protesto");
  conferirDias(titulo.DiasDeNegativacao(), maximo, "Dias de Negativação");
}

void conferirCodigoBarras(const QString &codigoBarras) {
  // Checks form only; the check digit inside the barcode is not recalculated.
  if (codigoBarras.size() != 44 || !somenteDigitos(codigoBarras))
    throw Exception(QStringLiteral("Código de barras inválido (deve ter 44 dígitos): ") +
                    codigoBarras);
}

} // namespace tarvio::boleto
