/*
 * Turns the data of titles, beneficiaries, payers and guarantors into the strings the page prints.
 * Missing dates, amounts and taxpayer numbers become empty text, while a missing currency gets a
 * default. Taxpayer numbers are stripped to digits before their length picks a pattern, and the
 * party lines put a label chosen by person type in front of them.
 */
#include "boleto/engine/pdf/FormatosBoleto.h"

#include "base/FormatSettings.h"
#include "base/TaxpayerNumber.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/TCedente.h"
#include "boleto/engine/TSacado.h"

#include <algorithm>

namespace tarvio::boleto {

namespace {

constexpr int kDigitosCPF = 11;
constexpr int kDigitosCNPJ = 14;

// Payer and guarantor share the address fields.
template <typename Pessoa> QString endereco(const Pessoa &p) {
  // The separators are fixed, so an empty part still leaves its own: street "Rua A", number "10"
  // and no complement give "Rua A 10  - Centro", with two spaces before the dash.
  return p.Logradouro + QLatin1Char(' ') + p.Numero + QLatin1Char(' ') + p.Complemento +
         QStringLiteral(" - ") + p.Bairro + QStringLiteral(", ") + p.Cidade +
         QStringLiteral(" / ") + p.UF + QStringLiteral(" - ") + p.CEP;
}

// The CPF pattern over any count of digits: the last two after "-", three groups of three
// before them, and whatever leads in front of the first group.
QString padraoCPF(const QString &digitos) {
  // Padding to at least 11 keeps n - 8 at 3 or more, so each slice below is valid. "1234567890"
  // becomes "012.345.678-90"; twelve digits, "123456789012", give "1234.567.890-12".
  const QString d = zeroFill(digitos, std::max<int>(digitos.size(), kDigitosCPF));
  const auto n = d.size();
  return d.left(n - 8) + QLatin1Char('.') + d.mid(n - 8, 3) + QLatin1Char('.') + d.mid(n - 5, 3) +
         QLatin1Char('-') + d.right(2);
}

} // namespace

QString formatarNumeroBanco(int numero, int digito) {
  const QString dv = digito > 9 ? QStringLiteral("X") : QString::number(digito);
  return zeroFill(numero, 3) + QLatin1Char('-') + dv;
}

QString formatarData(base::TDateTime data) {
  return data > base::kZeroDate ? dateText(data, QStringLiteral("dd/mm/yyyy")) : QString();
}

QString formatarValorDocumento(base::Currency valor) {
  // In the pattern the comma and dot only mark the thousands and decimal positions; the characters
  // printed for them are the Brazilian ones.
  return valor > base::Currency() ? base::FormatCurr(QStringLiteral("#,##0.00"), valor) : QString();
}

QString formatarEspecieMoeda(const QString &especieMod) {
  const QString especie = especieMod.trimmed();
  return especie.isEmpty() ? QStringLiteral("R$") : especie;
}

QString formatarInscricao(const QString &cnpjcpf) {
  const QString digitos = base::digitsOnly(cnpjcpf);
  // Has to precede the padding, which would turn a blank number into "000.000.000-00".
  if (digitos.isEmpty())
    return QString();
  return digitos.size() == kDigitosCNPJ ? base::formatCnpj(digitos) : padraoCPF(digitos);
}

QString rotuloInscricao(TPessoa pessoa) {
  switch (pessoa) {
  case TPessoa::pFisica:
    return QStringLiteral("CPF: ");
  case TPessoa::pJuridica:
    return QStringLiteral("CNPJ: ");
  case TPessoa::pOutras:
  case TPessoa::pNenhum:
    break;
  }
  // Reached by the two types that break out of the switch.
  return QStringLiteral("DOC.: ");
}

// The beneficiary's number is stored in its printed form; the page shows its digits alone.
QString linhaBeneficiario(const TCedente &cedente) {
  // No space is added after the label because it already ends in one.
  return cedente.NomeCedente + QStringLiteral(" - ") + rotuloInscricao(cedente.TipoInscricao) +
         base::digitsOnly(cedente.CNPJCPF());
}

QString enderecoBeneficiario(const TCedente &c) {
  QString texto = c.Logradouro + QLatin1Char(',') + c.NumeroRes + QLatin1Char(' ');
  // Skipped when empty, so that number and district stay one space apart: "Rua A,10 Centro".
  if (!c.Complemento.isEmpty())
    texto += c.Complemento + QLatin1Char(' ');
  return texto + c.Bairro + QStringLiteral(", ") + c.Cidade + QLatin1Char('/') + c.UF +
         QLatin1Char(' ') + c.CEP + QStringLiteral(" Fone: ") + c.Telefone;
}

QString enderecoSacado(const TSacado &sacado) { return endereco(sacado); }

QString linhaAvalista(const TSacadoAvalista &avalista) {
  // The name decides whether there is a guarantor. Without this test the dash and the label would
  // print on their own.
  if (avalista.NomeAvalista.isEmpty())
    return QString();
  return avalista.NomeAvalista + QStringLiteral(" - ") + rotuloInscricao(avalista.Pessoa) +
         QLatin1Char(' ') + formatarInscricao(avalista.CNPJCPF);
}

QString enderecoAvalista(const TSacadoAvalista &avalista) {
  // Same test as in linhaAvalista, so line and address disappear together; endereco would
  // otherwise return bare separators.
  return avalista.NomeAvalista.isEmpty() ? QString() : endereco(avalista);
}

} // namespace tarvio::boleto
