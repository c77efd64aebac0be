/*
 * Checks how the beneficiary's setters normalise what they store: agency and account are
 * zero-filled to the sizes of the bank, and a CNPJ or CPF is verified and kept with its
 * punctuation. The beneficiary belongs to a TMotorBoleto, so the bank is chosen before the agency
 * and account are assigned.
 */
#include "boleto/engine/TCedente.h"

#include "base/Exception.h"
#include "boleto/engine/DocumentoFormatado.h"
#include "boleto/engine/TMotorBoleto.h"

#include <gtest/gtest.h>

using namespace tarvio::boleto;

TEST(TCedente, AgencyAndAccountArePaddedToTheBankSizes) {
  TMotorBoleto motor;
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBradesco); // agency 4, account 7
  TCedente &c = motor.Cedente;
  struct Case {
    const char *valor, *agencia, *conta;
  } cases[] = {{"123", "0123", "0000123"},
               {"0", "0", "0"},
               {" 45 ", "0045", "0000045"},
               {"12-3", "12-3", "12-3"},
               {"", "", ""}};
  // One input goes to both setters, so the two widths show side by side. Zero, empty and
  // hyphenated texts come back unpadded.
  for (const Case &k : cases) {
    c.setAgencia(QString::fromLatin1(k.valor));
    c.setConta(QString::fromLatin1(k.valor));
    EXPECT_EQ(c.Agencia(), k.agencia) << k.valor;
    EXPECT_EQ(c.Conta(), k.conta) << k.valor;
  }
}

// 111.444.777-35 and 11.222.333/0001-81 are the usual example numbers with valid check digits.
TEST(TCedente, CnpjCpfIsValidatedAndStoredFormatted) {
  TMotorBoleto motor;
  TCedente &c = motor.Cedente;
  c.setCNPJCPF(QStringLiteral("11222333000181"));
  EXPECT_EQ(c.CNPJCPF(), "11.222.333/0001-81");
  c.setCNPJCPF(QStringLiteral("111.444.777-35")); // 11 digits: a CPF even for pJuridica
  EXPECT_EQ(c.CNPJCPF(), "111.444.777-35");
  c.setCNPJCPF(QStringLiteral(" -./ "));
  EXPECT_EQ(c.CNPJCPF(), "");
  c.TipoInscricao = TPessoa::pFisica;
  c.setCNPJCPF(QStringLiteral("00011144477735")); // rightmost 11 digits
  EXPECT_EQ(c.CNPJCPF(), "111.444.777-35");

  // Eleven equal digits satisfy the CPF arithmetic (54 * 10 mod 11 = 1, the digit itself), yet
  // they must be refused.
  struct Case {
    TPessoa tipo;
    const char *valor, *mensagem;
  } invalidos[] = {{TPessoa::pJuridica, "11222333000182", "CNPJ inválido: 11222333000182"},
                   {TPessoa::pFisica, "11144477734", "CPF inválido: 11144477734"},
                   {TPessoa::pFisica, "11111111111", "CPF inválido: 11111111111"},
                   {TPessoa::pJuridica, "123", "CNPJ inválido: 123"}};
  for (const Case &k : invalidos) {
    c.TipoInscricao = k.tipo;
    try {
      c.setCNPJCPF(QString::fromLatin1(k.valor));
      ADD_FAILURE() << k.valor;
    } catch (const tarvio::base::Exception &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(k.mensagem));
    }
  }
  // A refused value leaves the last accepted one in place.
  EXPECT_EQ(c.CNPJCPF(), "111.444.777-35");
}
