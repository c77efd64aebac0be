// Writing the XML of an NF-e as the pipeline builds it, for 1 and 50 items.
#include "../tests/nfe_engine/NFeExemplo.h"

#include "nfe_engine/NFeW.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tarvio::nfe_engine;

void BM_GerarXmlNFe(benchmark::State &state) {
  TNFe nfe;
  nfe.infNFe.Versao = 4.00;
  // The item count comes from the Arg values registered below, 1 or 50. Filling and signing happen
  // before the loop, so only GerarXml and the counting are timed.
  exemplo::PreencherNFe(nfe, exemplo::Regime::Normal, static_cast<int>(state.range(0)));
  exemplo::AssinaturaDeMentira(nfe);
  TNFeW writer(nfe);
  // A manual mode with a fixed offset, so the result does not hinge on the time zone of the
  // machine.
  writer.TimeZoneConf.ModoDeteccao = TTimeZoneModo::tzManual;
  writer.TimeZoneConf.setTimeZoneStr(QStringLiteral("-03:00"));
  writer.Opcoes.ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSempre;
  int64_t bytes = 0;
  for (auto _ : state) {
    writer.GerarXml();
    bytes += writer.Gerador.ArquivoFormatoXML.size();
    benchmark::DoNotOptimize(writer.Gerador.ArquivoFormatoXML.constData());
  }
  // The sum counts UTF-16 units, hence two bytes for each.
  state.SetBytesProcessed(bytes * 2);
  state.counters["xml_chars"] = static_cast<double>(writer.Gerador.ArquivoFormatoXML.size());
}
BENCHMARK(BM_GerarXmlNFe)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
