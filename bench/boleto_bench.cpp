// Boleto engine: barcode and digitable line of one title; a CNAB 400 remittance of 10 000 titles.
#include "base/Currency.h"
#include "base/DateTime.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tarvio::boleto;
using tarvio::base::Currency;
using tarvio::base::EncodeDate;

namespace {

void prepararBradesco(TMotorBoleto &motor) {
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBradesco);
  TCedente &c = motor.Cedente;
  c.setCNPJCPF(QStringLiteral("11222333000181"));
  c.NomeCedente = QStringLiteral("Comércio Tarvio Ltda");
  c.setAgencia(QStringLiteral("1234"));
  c.AgenciaDigito = QStringLiteral("5");
  c.setConta(QStringLiteral("98765"));
  c.ContaDigito = QStringLiteral("4");
  c.CodigoCedente = QStringLiteral("4567890");
}

TTitulo &novoTitulo(TMotorBoleto &motor, int n) {
  TTitulo &t = motor.CriarTituloNaLista();
  t.setCarteira(QStringLiteral("09"));
  t.setNossoNumero(QString::number(n));
  t.setVencimento(EncodeDate(2025, 3, 20) + n % 60);
  t.setValorDocumento(Currency::fromRaw(1500000 + n * 100));
  t.DataDocumento = EncodeDate(2025, 3, 1);
  t.NumeroDocumento = QStringLiteral("%1A").arg(n);
  t.PercentualMulta = 2;
  t.ValorMoraJuros = 0.05;
  t.Sacado.NomeSacado = QStringLiteral("José da Conceição");
  t.Sacado.CNPJCPF = QStringLiteral("111.444.777-35");
  t.Sacado.Logradouro = QStringLiteral("Rua das Acácias");
  t.Sacado.Numero = QStringLiteral("45");
  t.Sacado.Bairro = QStringLiteral("Centro");
  t.Sacado.CEP = QStringLiteral("01310100");
  return t;
}

void BM_CodigoBarrasELinhaDigitavel(benchmark::State &state) {
  TMotorBoleto motor;
  prepararBradesco(motor);
  TTitulo &titulo = novoTitulo(motor, 12345);
  for (auto _ : state) {
    const QString barras = motor.Banco.MontarCodigoBarras(titulo);
    benchmark::DoNotOptimize(motor.Banco.MontarLinhaDigitavel(barras, titulo));
  }
}
BENCHMARK(BM_CodigoBarrasELinhaDigitavel);

void BM_Remessa400De10000Titulos(benchmark::State &state) {
  QTemporaryDir pasta;
  TMotorBoleto motor;
  prepararBradesco(motor);
  motor.DirArqRemessa = pasta.path();
  motor.NomeArqRemessa = QStringLiteral("remessa.txt");
  for (int n = 1; n <= 10000; ++n)
    novoTitulo(motor, n);
  for (auto _ : state)
    benchmark::DoNotOptimize(motor.GerarRemessa(1));
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Remessa400De10000Titulos)->Unit(benchmark::kMillisecond);

} // namespace
