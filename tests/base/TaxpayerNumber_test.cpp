/*
 * Checks the validation of CNPJ and CPF digits, including length and non-digit characters, and
 * their punctuated forms.
 */
#include "base/TaxpayerNumber.h"

#include <gtest/gtest.h>

using namespace tarvio::base;

TEST(TaxpayerNumber, CheckDigitsAndPrintedForms) {
  struct Case {
    const char *digits;
    bool valid;
  } cnpjs[] = {{"11222333000181", true},
               {"11222333000180", false},
               {"11111111111111", false},
               {"1122233300018", false},
               {"1122233300018a", false}};
  for (const auto &c : cnpjs)
    EXPECT_EQ(isValidCnpj(c.digits), c.valid) << c.digits;
  EXPECT_TRUE(isValidCpf("52998224725"));
  EXPECT_FALSE(isValidCpf("52998224724"));
  // Zeros satisfy the check-digit arithmetic, as the weighted sums are 0, so this number needs its
  // own rejection.
  EXPECT_FALSE(isValidCpf("00000000000"));
  EXPECT_EQ(formatCpf("12345678901"), "123.456.789-01");
  EXPECT_EQ(formatCnpj("11222333000181"), "11.222.333/0001-81");
}
