// Boleto PDF: one A4 page (receipt, compensation form and barcode) of a Bradesco title.
#include "base/Currency.h"
#include "base/DateTime.h"
#include "boleto/engine/TMotorBoleto.h"
#include "boleto/engine/pdf/TBoletoPDF.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tarvio::boleto;
using tarvio::base::Currency;
using tarvio::base::EncodeDate;

namespace {

// The fonts need a QGuiApplication; offscreen, as the program runs without a display.
void iniciarQtGui() {
  if (QCoreApplication::instance() != nullptr)
    return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "boleto_pdf_bench";
  static char *argv[] = {name, nullptr};
  new QGuiApplication(argc, argv); // lives until the process ends
}

void prepararBradesco(TMotorBoleto &motor) {
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBradesco);
  TCedente &c = motor.Cedente;
  c.setCNPJCPF(QStringLiteral("11222333000181"));
  c.NomeCedente = QStringLiteral("Comércio Tarvio Ltda");
  c.setAgencia(QStringLiteral("1234"));
  c.AgenciaDigito = QStringLiteral("5");
  c.setConta(QStringLiteral("98765"));
  c.ContaDigito = QStringLiteral("4");
  TTitulo &t = motor.CriarTituloNaLista();
  t.setCarteira(QStringLiteral("09"));
  t.setNossoNumero(QStringLiteral("12345"));
  t.setVencimento(EncodeDate(2025, 3, 20));
  t.setValorDocumento(Currency::fromInt(150));
  t.DataDocumento = EncodeDate(2025, 3, 1);
  t.NumeroDocumento = QStringLiteral("1234A");
  t.PercentualMulta = 2;
  t.ValorMoraJuros = 0.05;
  t.Sacado.NomeSacado = QStringLiteral("José da Conceição");
  t.Sacado.CNPJCPF = QStringLiteral("111.444.777-35");
  t.Sacado.Logradouro = QStringLiteral("Rua das Acácias");
  t.Sacado.Numero = QStringLiteral("45");
  t.Sacado.Bairro = QStringLiteral("Centro");
  t.Sacado.CEP = QStringLiteral("01310100");
}

void BM_PaginaPdfDeUmBoleto(benchmark::State &state) {
  iniciarQtGui();
  QTemporaryDir pasta;
  TMotorBoleto motor;
  prepararBradesco(motor);
  TBoletoPDF pdf;
  pdf.NomeArquivo = pasta.path() + QStringLiteral("/boleto");
  motor.setBoletoFC(&pdf);
  for (auto _ : state)
    benchmark::DoNotOptimize(motor.GerarPDF(0));
}
BENCHMARK(BM_PaginaPdfDeUmBoleto)->Unit(benchmark::kMillisecond);

} // namespace
