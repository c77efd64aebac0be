#pragma once

// An independent reading of a boleto barcode and digitable line by the published FEBRABAN rules
// (Layout Padrão de Arrecadação/Recebimento com Código de Barras: 44 digits, bank, currency 9,
// general check digit modulo 11 at position 5, due-date factor, amount, free field; digitable line
// of five fields whose first three carry a modulo-10 digit). It shares no code with the engine,
// so bank tests can check what the engine built:
//
//   EXPECT_TRUE(febraban::codigoBarrasValido(barras, 237, QDate(2025, 3, 10), 15000, campoLivre));
//   EXPECT_TRUE(febraban::linhaDigitavelConfere(linha, barras));

#include <QDate>
#include <QString>
#include <cstdint>
#include <gtest/gtest.h>

namespace febraban {

// Modulo 11 with weights 2 to 9 from the right; 0, 10 and 11 are written as 1.
inline int digitoGeral(const QString &digits43) {
  int soma = 0;
  for (int i = 0; i < digits43.size(); ++i)
    soma += digits43[digits43.size() - 1 - i].digitValue() * (2 + i % 8);
  const int dv = 11 - soma % 11;
  return dv == 0 || dv == 10 || dv == 11 ? 1 : dv;
}

// Modulo 10 with weights 2, 1, 2, … from the right, two-digit products counted by their digits.
inline int modulo10(const QString &digits) {
  int soma = 0;
  for (int i = 0; i < digits.size(); ++i) {
    const int produto = digits[digits.size() - 1 - i].digitValue() * (i % 2 == 0 ? 2 : 1);
    soma += produto / 10 + produto % 10;
  }
  return (10 - soma % 10) % 10;
}

// The nosso-número digit of banks that write it as 11 - remainder (Santander, Sicredi): modulo 11
// with weights 2 to 9 from the right; a remainder below 2 gives 0.
inline int modulo11(const QString &digits) {
  int soma = 0;
  for (int i = 0; i < digits.size(); ++i)
    soma += digits[digits.size() - 1 - i].digitValue() * (2 + i % 8);
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

// Days since 1997-10-07, restarting at 1000 after 9999 (2025-02-22 is 1000 again).
inline QString fator(const QDate &vencimento) {
  if (!vencimento.isValid())
    return QStringLiteral("0000");
  qint64 dias = QDate(1997, 10, 7).daysTo(vencimento);
  if (dias < 0)
    return QStringLiteral("0000");
  while (dias > 9999)
    dias -= 9000;
  return QStringLiteral("%1").arg(dias, 4, 10, QLatin1Char('0'));
}

inline ::testing::AssertionResult codigoBarrasValido(const QString &barras, int banco,
                                                     const QDate &vencimento, int64_t centavos,
                                                     const QString &campoLivre) {
  if (barras.size() != 44)
    return ::testing::AssertionFailure() << "44 dígitos esperados: " << barras.toStdString();
  for (const QChar c : barras)
    if (!c.isDigit())
      return ::testing::AssertionFailure() << "não numérico: " << barras.toStdString();
  const QString semDv = barras.left(4) + barras.mid(5);
  struct Campo {
    const char *nome;
    QString lido, esperado;
  } campos[] = {
      {"banco", barras.left(3), QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0'))},
      {"moeda", barras.mid(3, 1), QStringLiteral("9")},
      {"dígito geral", barras.mid(4, 1), QString::number(digitoGeral(semDv))},
      {"fator", barras.mid(5, 4), fator(vencimento)},
      {"valor", barras.mid(9, 10), QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0'))},
      {"campo livre", barras.mid(19), campoLivre},
  };
  for (const Campo &c : campos)
    if (c.lido != c.esperado)
      return ::testing::AssertionFailure()
             << c.nome << ": " << c.lido.toStdString() << " != " << c.esperado.toStdString()
             << " em " << barras.toStdString();
  return ::testing::AssertionSuccess();
}

// The digitable line a barcode must have, built field by field.
inline QString linhaDigitavel(const QString &barras) {
  const auto campo = [](const QString &digits) {
    return digits.left(5) + QLatin1Char('.') + digits.mid(5) + QString::number(modulo10(digits));
  };
  return campo(barras.left(4) + barras.mid(19, 5)) + QLatin1Char(' ') + campo(barras.mid(24, 10)) +
         QLatin1Char(' ') + campo(barras.mid(34, 10)) + QLatin1Char(' ') + barras.mid(4, 1) +
         QLatin1Char(' ') + barras.mid(5, 14);
}

inline ::testing::AssertionResult linhaDigitavelConfere(const QString &linha,
                                                        const QString &barras) {
  const QString esperada = linhaDigitavel(barras);
  if (linha == esperada)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << linha.toStdString() << " != " << esperada.toStdString();
}

} // namespace febraban
