#include "PipelineRoot.h"

#include <QElapsedTimer>
#include <QThread>

namespace tarvio::app::testing {
namespace {

// A fault of the authority's side during the first cycle and a sound double in the second.
struct Falha {
  const char *nome;
  tarvio::testing::SefazSimScenario cenario;
  // The double received the batch and authorised it before the fault hid the answer: the second
  // cycle runs against the same double, healed, and finds the key by the protocol query.
  // Otherwise the double never got it, and the second cycle runs against a fresh double, which
  // does not know the key, so the number is free again.
  bool conhecida;
};

void PrintTo(const Falha &f, std::ostream *os) { *os << f.nome; }

// Sales 102 (one instalment) and 104 (three) of company 1. The first cycle meets the fault: the
// program ends normally, the first NF-e stays pending with the reason in the error log and
// "Sem conexão com a internet" in NFNaoEmitidas, its number is neither consumed nor given to the
// company's next sale, which waits. The second cycle settles the pending key first and then
// issues the rest: an NF-e the double kept runs the authorised steps once under its key.
class PipelineFaultTest : public PipelineTest, public ::testing::WithParamInterface<Falha> {};

TEST_P(PipelineFaultTest, TheNFeStaysPendingUntilItsKeyIsAnsweredThenFinishesOnce) {
  const Falha &f = GetParam();
  somente({102, 104});
  sefaz(f.cenario);

  const PipelineRun primeiro = ciclo();
  ASSERT_EQ(primeiro.exitStatus, QProcess::NormalExit);
  EXPECT_EQ(primeiro.exitCode, 0) << primeiro.err.toStdString();
  ASSERT_EQ(pendentes().size(), 2) << primeiro.out.toStdString();
  const QString chave = pendentes().front().left(44);
  EXPECT_EQ(chave.mid(25, 9).toInt(), 1001);
  EXPECT_TRUE(primeiro.out.contains("NF-e: venda 102 empresa 1 número 1001 status 0 (pendente)"))
      << primeiro.out.toStdString();
  // The pending NF-e holds its number: it was taken before the batch went out.
  EXPECT_EQ(numeroNF(1), 1001);
  EXPECT_EQ(crmCount("SELECT COUNT(*) FROM VendasChaveProtNFe"), 0);
  EXPECT_EQ(koltCount("SELECT COUNT(*) FROM Vendas"), 0);
  EXPECT_EQ(crmCount("SELECT COUNT(*) FROM CtrlBoleto"), 0);
  const auto motivo = crmRows("SELECT Motivo FROM NFNaoEmitidas WHERE NumeroVenda = 102");
  ASSERT_EQ(motivo.size(), 1);
  EXPECT_TRUE(motivo[0][0].toString().startsWith("Sem conexão com a internet"));
  QFile log(root.path() + "/C/Kolt80/Tarvio/Tarvio.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString registro = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(registro.contains(
      QRegularExpression("NF-e 1001 da empresa 1 \\(chave " + chave + "\\) sem resposta: \\S")))
      << registro.toStdString();
  log.close();
  EXPECT_EQ(crmCount("SELECT COUNT(*) FROM NFNaoEmitidas WHERE NumeroVenda = 104"), 0);
  EXPECT_EQ(statusOf("Status <> 0"), QStringList{});

  if (f.conhecida) {
    // A delayed batch is authorised after the program gave up waiting.
    QElapsedTimer espera;
    espera.start();
    while (!chavesAutorizadas().contains(chave) && espera.elapsed() < 15000)
      QThread::msleep(100);
    ASSERT_EQ(chavesAutorizadas(), QStringList{chave});
    sim->heal();
  } else {
    EXPECT_EQ(chavesAutorizadas(), QStringList{});
    sefaz({});
  }
  const PipelineRun segundo = ciclo();
  ASSERT_EQ(segundo.exitStatus, QProcess::NormalExit);
  EXPECT_EQ(segundo.exitCode, 0) << segundo.err.toStdString();

  if (!f.conhecida) {
    // Nothing was issued under the key: the record goes, the number is free and the company's
    // next sale takes it; the sale keeps its NFNaoEmitidas row for the operator to send again.
    esperarAutorizadas({{104, 1, 3}});
    EXPECT_EQ(crmRows("SELECT ChaveAcesso FROM VendasChaveProtNFe")[0][0].toString().mid(25, 9),
              "000001001");
    EXPECT_EQ(crmCount("SELECT COUNT(*) FROM NFNaoEmitidas WHERE NumeroVenda = 102"), 1);
    EXPECT_EQ(numeroNF(1), 1001);
    return;
  }
  esperarAutorizadas({{102, 1, 1}, {104, 1, 3}});
  if (HasFatalFailure())
    return;
  EXPECT_EQ(crmRows("SELECT ChaveAcesso FROM VendasChaveProtNFe WHERE NumeroVenda = 102")[0][0],
            chave);
  EXPECT_EQ(crmRows("SELECT ChaveAcesso FROM VendasChaveProtNFe WHERE NumeroVenda = 104")[0][0]
                .toString()
                .mid(25, 9),
            "000001002");
  EXPECT_EQ(numeroNF(1), 1002);
}

using Cenario = tarvio::testing::SefazSimScenario;

INSTANTIATE_TEST_SUITE_P(
    FalhasDaSefaz, PipelineFaultTest,
    ::testing::Values(
        Falha{"http500_envio", Cenario{.scenario = "500", .faultService = "NFeAutorizacao4"},
              false},
        Falha{"queda_envio", Cenario{.scenario = "queda", .faultService = "NFeAutorizacao4"},
              false},
        Falha{"malformada_envio",
              Cenario{.scenario = "malformada", .faultService = "NFeAutorizacao4"}, false},
        Falha{"http500_recibo", Cenario{.scenario = "500", .faultService = "NFeRetAutorizacao4"},
              true},
        Falha{"queda_recibo", Cenario{.scenario = "queda", .faultService = "NFeRetAutorizacao4"},
              true},
        Falha{"malformada_recibo",
              Cenario{.scenario = "malformada", .faultService = "NFeRetAutorizacao4"}, true},
        Falha{"em_processamento_alem_das_tentativas", Cenario{.scenario = "105", .pending = 1000},
              true},
        // The double holds the answer past the program's time-out and authorises it afterwards.
        Falha{"tempo_esgotado_envio",
              Cenario{.scenario = "atraso", .delayMs = 6000, .faultService = "NFeAutorizacao4"},
              true}),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace
} // namespace tarvio::app::testing
