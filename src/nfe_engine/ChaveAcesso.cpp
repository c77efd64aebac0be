/*
 * Composes the access key of a document from its data and closes it with a check digit. Each part
 * is brought to a fixed width, so the digits keep their places whatever the values. A missing
 * numeric code is drawn through the given source, again and again until it is acceptable.
 */
#include "nfe_engine/ChaveAcesso.h"

#include "base/TextConversion.h"

#include <QDate>
#include <QRandomGenerator>
#include <array>

namespace tarvio::nfe_engine {

namespace {

constexpr std::array<const char *, 20> kCodigosTriviais{
    "00000000", "11111111", "22222222", "33333333", "44444444", "55555555", "66666666",
    "77777777", "88888888", "99999999", "12345678", "23456789", "34567890", "45678901",
    "56789012", "67890123", "78901234", "89012345", "90123456", "01234567"};

// With 7 digits the table's entries are cut too: 12345678 also bars 1234567.
bool trivial(int codigo, int digitos) {
  const QString texto = QStringLiteral("%1").arg(codigo, digitos, 10, QLatin1Char('0'));
  for (const char *t : kCodigosTriviais)
    if (texto == QLatin1String(t).left(digitos))
      return true;
  return false;
}

// campo(7, 3) gives "007", campo(1234, 3) gives "123".
QString campo(qint64 valor, int largura) {
  return QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0')).left(largura);
}

int maximoPara(int digitos) { return digitos == 7 ? 9999999 : 99999999; }

} // namespace

int SorteioPadrao(int limite) {
  return static_cast<int>(QRandomGenerator::global()->bounded(limite));
}

// sorteio must be able to return an accepted code, as the loop has no other exit.
int SortearCodigoNumerico(int nNF, int digitos, const TSorteio &sorteio) {
  int codigo = 0;
  do {
    codigo = sorteio(maximoPara(digitos));
  } while (codigo == nNF || trivial(codigo, digitos));
  return codigo;
}

// For "12": 2 x 2 + 1 x 3 = 7, so the digit is 11 - 7 = 4.
int DigitoModulo11(const QString &digitos) {
  int soma = 0;
  int peso = 2;
  for (qsizetype i = digitos.size(); i-- > 0;) {
    soma += (digitos[i].unicode() - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

QString ComporChaveAcesso(const TDadosChave &dados, const TSorteio &sorteio) {
  const bool comSite = dados.digitoSite >= 0;
  int codigo = dados.cNF < 0 ? 0 : dados.cNF;
  if (codigo == 0)
    codigo = SortearCodigoNumerico(dados.nNF, comSite ? 7 : 8, sorteio);
  const QDate emissao = base::toQDate(dados.dEmi);
  // The widths add up to 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 = 43; the check digit is the 44th.
  QString chave = campo(dados.cUF, 2) + emissao.toString(QStringLiteral("yyMM")) +
                  base::digitsOnly(dados.documento).rightJustified(14, QLatin1Char('0'), true) +
                  campo(dados.modelo, 2) + campo(dados.serie, 3) + campo(dados.nNF, 9) +
                  campo(dados.tpEmis, 1);
  chave += comSite ? campo(dados.digitoSite, 1) + campo(codigo, 7) : campo(codigo, 8);
  return chave + QString::number(DigitoModulo11(chave));
}

} // namespace tarvio::nfe_engine
