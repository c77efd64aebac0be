// DANFE: the one-page DANFE of the builder's golden NF-e (six items), read once, drawn into memory
// and written to a file; and a 120-item document over its continuation pages.
#include "nfe_engine/NFe.h"
#include "nfe_engine/danfe/DanfePDF.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tarvio::nfe_engine;

namespace {

TNFe notaDeVenda() {
  QFile f(QStringLiteral(TARVIO_FIXTURES_DIR "/nfe/venda-regime-normal.xml"));
  f.open(QIODevice::ReadOnly);
  TNFe nfe;
  nfe.SetXMLString(QString::fromUtf8(f.readAll()));
  return nfe;
}

void BM_DanfeUmaPaginaEmMemoria(benchmark::State &state) {
  const TNFe nfe = notaDeVenda();
  for (auto _ : state)
    benchmark::DoNotOptimize(danfe::danfePdf(nfe));
}
BENCHMARK(BM_DanfeUmaPaginaEmMemoria)->Unit(benchmark::kMillisecond);

void BM_DanfeUmaPaginaEmArquivo(benchmark::State &state) {
  const TNFe nfe = notaDeVenda();
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/danfe.pdf");
  for (auto _ : state)
    danfe::gravarDanfePdf(nfe, caminho);
}
BENCHMARK(BM_DanfeUmaPaginaEmArquivo)->Unit(benchmark::kMillisecond);

void BM_DanfeCentoEVinteItens(benchmark::State &state) {
  TNFe nfe = notaDeVenda();
  const TDetCollectionItem modelo = nfe.Det[0];
  nfe.Det.Clear();
  for (int i = 0; i < 120; ++i)
    nfe.Det.Add(modelo);
  for (auto _ : state)
    benchmark::DoNotOptimize(danfe::danfePdf(nfe));
}
BENCHMARK(BM_DanfeCentoEVinteItens)->Unit(benchmark::kMillisecond);

} // namespace
