#include "PipelineRoot.h"

#include <algorithm>
#include <signal.h>

namespace tarvio::app::testing {
namespace {

// The program killed (SIGKILL) at each step between signing an NF-e and closing its sale, then
// started again without the stop: a sale of company 1 with one instalment and a sale split
// between companies 3 and 4 (two and one instalments) still end with exactly one authorised NF-e
// each, recorded once on both sides, and nothing is left pending, claimed or counted twice. The
// NF-e are made in the order 102/1, 105/3, 105/4: ":3" stops at the split sale's second company,
// after its first one is authorised; "antes-fechar:2" at the split sale's closing.
class PipelineCrashTest : public PipelineTest,
                          public ::testing::WithParamInterface<const char *> {};

TEST_P(PipelineCrashTest, KilledAtAStepAndRestartedEverySaleEndsAuthorisedOnce) {
  somente({102, 105});

  const PipelineRun morto = ciclo({{"TARVIO_TEST_KILL_AT", GetParam()}});
  ASSERT_EQ(morto.exitStatus, QProcess::CrashExit) << morto.out.toStdString();
  EXPECT_EQ(morto.signal, SIGKILL);

  const PipelineRun r = ciclo();
  ASSERT_EQ(r.exitStatus, QProcess::NormalExit);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  esperarAutorizadas({{102, 1, 1}, {105, 3, 2}, {105, 4, 1}});
  EXPECT_EQ(numeroNF(1), 1001);
  EXPECT_EQ(numeroNF(3), 3001);
  EXPECT_EQ(numeroNF(4), 4001);
}

INSTANTIATE_TEST_SUITE_P(PontosDeParada, PipelineCrashTest,
                         ::testing::Values("antes-envio", "apos-envio", "apos-xml", "apos-kolt",
                                           "apos-numero", "antes-fechar", "antes-envio:3",
                                           "apos-envio:3", "apos-xml:3", "apos-kolt:3",
                                           "apos-numero:3", "antes-fechar:2"),
                         [](const auto &info) {
                           std::string nome = info.param;
                           std::replace_if(
                               nome.begin(), nome.end(),
                               [](char c) { return c == '-' || c == ':'; }, '_');
                           return nome;
                         });

} // namespace
} // namespace tarvio::app::testing
