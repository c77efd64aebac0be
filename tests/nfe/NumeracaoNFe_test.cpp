// The company's NumeroNF row as two copies of the program share it: each change is conditional
// on the value stored, so a number is taken once and a stale read never moves the row back.
#include "VendasFixture.h"
#include "nfe/NumeracaoNFe.h"

namespace tarvio::nfe::testing {
namespace {

class NumeracaoNFeTest : public VendasTest {
protected:
  int numeroNF() {
    return koltSql("SELECT NumeroNF FROM NumeroNF WHERE CodEmpresa = 3").rows[0][0].toInt();
  }
};

TEST_F(NumeracaoNFeTest, ANumberIsTakenOnceAndGivenBackOnlyWhileItIsTheLast) {
  EXPECT_EQ(proximoNumeroNFe(kolt, 3, 0), 121);
  // Both copies read 121; the first to take it has it, the other must build with 122.
  EXPECT_TRUE(tomarNumeroNFe(kolt, 3, 121));
  EXPECT_FALSE(tomarNumeroNFe(kolt, 3, 121));
  EXPECT_EQ(proximoNumeroNFe(kolt, 3, 0), 122);
  EXPECT_TRUE(tomarNumeroNFe(kolt, 3, 122));
  // 121 was refused by the authority, but 122 is taken: the row stays at 122.
  devolverNumeroNFe(kolt, 3, 121);
  EXPECT_EQ(numeroNF(), 122);
  devolverNumeroNFe(kolt, 3, 122);
  EXPECT_EQ(numeroNF(), 121);
  // A number past the next one cannot be taken: that would leave a gap.
  EXPECT_FALSE(tomarNumeroNFe(kolt, 3, 123));
  EXPECT_EQ(numeroNF(), 121);
}

TEST_F(NumeracaoNFeTest, TheRowIsRaisedToTheLastIssuedAndNeverLowered) {
  EXPECT_EQ(proximoNumeroNFe(kolt, 3, 150), 151);
  EXPECT_EQ(numeroNF(), 150);
  elevarNumeroNF(kolt, 3, 140);
  EXPECT_EQ(proximoNumeroNFe(kolt, 3, 0), 151);
  EXPECT_EQ(koltSql("SELECT NumeroNF FROM NumeroNF WHERE CodEmpresa = 4").rows[0][0].toInt(), 40);
  EXPECT_THROW(proximoNumeroNFe(kolt, 9, 0), base::Exception);
}

} // namespace
} // namespace tarvio::nfe::testing
