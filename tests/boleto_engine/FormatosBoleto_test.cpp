/*
 * Pins, character by character, the text printed on a boleto for bank numbers, dates, amounts, tax
 * numbers and the three parties. Plain values go straight into a formatter, while a beneficiary is
 * taken from an engine object and payers and final beneficiaries are built on their own. Several
 * tests change one field and format again, so the difference between two expected strings shows
 * what that field contributes. Spacing counts, double spaces included.
 */
#include "boleto/engine/pdf/FormatosBoleto.h"

#include "BoletoTestSetup.h"
#include "boleto/engine/TMotorBoleto.h"

#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

TEST(FormatosBoleto, BankNumberPadsAndWritesDigitTenAsX) {
  EXPECT_EQ(formatarNumeroBanco(237, 2), "237-2");
  EXPECT_EQ(formatarNumeroBanco(1, 9), "001-9");
  EXPECT_EQ(formatarNumeroBanco(99, 10), "099-X");
  EXPECT_EQ(formatarNumeroBanco(104, 0), "104-0");
}

TEST(FormatosBoleto, DatesAmountsAndCurrency) {
  // The 0.75 is a time of 18:00, which must neither show nor move the day; zero and negative dates
  // print as blank.
  EXPECT_EQ(formatarData(EncodeDate(2025, 3, 9) + 0.75), "09/03/2025");
  EXPECT_EQ(formatarData(tarvio::base::kZeroDate), "");
  EXPECT_EQ(formatarData(-1), "");
  EXPECT_EQ(formatarValorDocumento(Currency::fromText(QStringLiteral("1234567.8"))),
            "1.234.567,80");
  EXPECT_EQ(formatarValorDocumento(Currency::fromText(QStringLiteral("0.05"))), "0,05");
  // An amount never filled in and a negative one both leave the field blank instead of printing
  // 0,00 or a sign.
  EXPECT_EQ(formatarValorDocumento(Currency()), "");
  EXPECT_EQ(formatarValorDocumento(Currency::fromInt(-3)), "");
  EXPECT_EQ(formatarEspecieMoeda(QString()), "R$");
  EXPECT_EQ(formatarEspecieMoeda(QStringLiteral("   ")), "R$");
  EXPECT_EQ(formatarEspecieMoeda(QStringLiteral(" US$ ")), "US$");
}

TEST(FormatosBoleto, PayerNumberInCnpjOrCpfPattern) {
  struct Case {
    const char *numero, *impresso;
  } cases[] = {
      {"", ""},
      {"-./", ""},
      {"12345678901", "123.456.789-01"},
      {"123.456.789-01", "123.456.789-01"},
      {"12345678000195", "12.345.678/0001-95"},
      {"12.345.678/0001-95", "12.345.678/0001-95"},
      {"1234567890", "012.345.678-90"},    // a CPF that lost its leading zero
      {"123456789012", "1234.567.890-12"}, // neither: the CPF pattern, no digit dropped
  };
  // Separators are dropped and the digits regrouped: ten are padded to eleven, while twelve keep
  // the last two after the dash and let the first group grow to four.
  for (const Case &c : cases)
    EXPECT_EQ(formatarInscricao(QString::fromLatin1(c.numero)), c.impresso) << c.numero;
}

TEST(FormatosBoleto, BeneficiaryLineShowsTheBareNumber) {
  TMotorBoleto motor;
  TCedente &c = motor.Cedente;
  c.NomeCedente = QStringLiteral("Comércio Tarvio Ltda");
  c.TipoInscricao = TPessoa::pJuridica;
  c.setCNPJCPF(QStringLiteral("12345678000195"));
  EXPECT_EQ(linhaBeneficiario(c), "Comércio Tarvio Ltda - CNPJ: 12345678000195");
  c.TipoInscricao = TPessoa::pFisica;
  c.setCNPJCPF(QStringLiteral("111.444.777-35"));
  EXPECT_EQ(linhaBeneficiario(c), "Comércio Tarvio Ltda - CPF: 11144477735");
  // Only the type changes here, so the label follows TipoInscricao and not the length of the
  // number, which still has eleven digits.
  c.TipoInscricao = TPessoa::pOutras;
  EXPECT_EQ(linhaBeneficiario(c), "Comércio Tarvio Ltda - DOC.: 11144477735");
}

TEST(FormatosBoleto, Addresses) {
  TMotorBoleto motor;
  TCedente &c = motor.Cedente;
  c.Logradouro = QStringLiteral("Rua A");
  c.NumeroRes = QStringLiteral("10");
  c.Bairro = QStringLiteral("Centro");
  c.Cidade = QStringLiteral("Campinas");
  c.UF = QStringLiteral("SP");
  c.CEP = QStringLiteral("13010000");
  c.Telefone = QStringLiteral("(19) 3232-1000");
  EXPECT_EQ(enderecoBeneficiario(c), "Rua A,10 Centro, Campinas/SP 13010000 Fone: (19) 3232-1000");
  c.Complemento = QStringLiteral("Sala 2");
  EXPECT_EQ(enderecoBeneficiario(c),
            "Rua A,10 Sala 2 Centro, Campinas/SP 13010000 Fone: (19) 3232-1000");

  TSacado s;
  s.Logradouro = QStringLiteral("Rua B");
  s.Numero = QStringLiteral("5");
  s.Bairro = QStringLiteral("Vila");
  s.Cidade = QStringLiteral("Santos");
  s.UF = QStringLiteral("SP");
  s.CEP = QStringLiteral("11010000");
  // With no complement its surrounding spaces stay, hence two before the dash; the beneficiary's
  // address closes that gap.
  EXPECT_EQ(enderecoSacado(s), "Rua B 5  - Vila, Santos / SP - 11010000");
  s.Complemento = QStringLiteral("ap 3");
  EXPECT_EQ(enderecoSacado(s), "Rua B 5 ap 3 - Vila, Santos / SP - 11010000");
}

TEST(FormatosBoleto, FinalBeneficiaryOnlyWithAName) {
  TSacadoAvalista a;
  a.CNPJCPF = QStringLiteral("12345678000195");
  a.Logradouro = QStringLiteral("Rua C");
  EXPECT_EQ(linhaAvalista(a), "");
  EXPECT_EQ(enderecoAvalista(a), "");
  a.NomeAvalista = QStringLiteral("Fomento SA");
  a.Pessoa = TPessoa::pJuridica;
  a.Numero = QStringLiteral("1");
  a.Bairro = QStringLiteral("B");
  a.Cidade = QStringLiteral("C");
  a.UF = QStringLiteral("RJ");
  a.CEP = QStringLiteral("20000000");
  // Unlike the beneficiary line, this one masks the number and has two spaces after the label.
  EXPECT_EQ(linhaAvalista(a), "Fomento SA - CNPJ:  12.345.678/0001-95");
  EXPECT_EQ(enderecoAvalista(a), "Rua C 1  - B, C / RJ - 20000000");
}
