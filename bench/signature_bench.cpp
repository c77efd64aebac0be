// Signing and schema validation of a 50-item NF-e, as the emission cycle does once per invoice.
#include "SampleNFeXml.h"
#include "TempDir.h"
#include "TestCertificates.h"
#include "TestSchemas.h"
#include "nfe_engine/ssl/DFeSSL.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace {

using tarvio::nfe_engine::TDFeSSL;
using tarvio::nfe_engine::TSSLLib;
namespace testing = tarvio::testing;

// The order of the members matters: certificates is built from root.path(), so root must come
// first. Destruction runs in reverse, so ssl is gone before the certificates and their folder.
struct SigningSetup {
  testing::TempRoot root;
  testing::TestCertificates certificates{root.path()};
  TDFeSSL ssl;
  QString nfe = testing::sampleNFeXml({.itens = 50});

  // The library, the serial number and the password are set before the certificate is loaded.
  // Loading here keeps it out of the timed loops.
  SigningSetup() {
    ssl.setSSLLib(TSSLLib::libWinCrypt);
    ssl.setNumeroSerie(certificates.empresa().serial);
    ssl.setSenha(testing::TestCertificates::password());
    ssl.CarregarCertificado();
  }
};

void BM_Assinar50Itens(benchmark::State &state) {
  SigningSetup setup;
  // Each pass signs the same unsigned text again, because the signed result is not stored back in
  // setup.
  for (auto _ : state)
    benchmark::DoNotOptimize(setup.ssl.Assinar(setup.nfe, "NFe", "infNFe"));
}
BENCHMARK(BM_Assinar50Itens)->Unit(benchmark::kMillisecond);

// The first validation compiles the schema set; the loop measures the reuse of the compiled one.
void BM_Validar50Itens(benchmark::State &state) {
  const QString schemas = testing::schemasFolder();
  if (schemas.isEmpty()) {
    state.SkipWithError(testing::schemasMissingMessage().toStdString().c_str());
    return;
  }
  SigningSetup setup;
  const QString signedXml = setup.ssl.Assinar(setup.nfe, "NFe", "infNFe");
  const QString schema = QDir(schemas).filePath("nfe_v4.00.xsd");
  QString message;
  // This untimed call fills the schema cache and also proves that the document passes. Without it
  // the loop, which ignores the result, could be timing a failure.
  if (!setup.ssl.Validar(signedXml, schema, message)) {
    state.SkipWithError(message.toStdString().c_str());
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(setup.ssl.Validar(signedXml, schema, message));
}
BENCHMARK(BM_Validar50Itens)->Unit(benchmark::kMillisecond);

// What the reuse saves: compiling nfe_v4.00.xsd and the files it includes, without the cache.
void BM_CompilarSchemaNFe(benchmark::State &state) {
  const QString schemas = testing::schemasFolder();
  if (schemas.isEmpty()) {
    state.SkipWithError(testing::schemasMissingMessage().toStdString().c_str());
    return;
  }
  // libxml2 takes a plain char path, and the byte array has to outlive the loop that uses its
  // pointer.
  const QByteArray path = QFile::encodeName(QDir(schemas).filePath("nfe_v4.00.xsd"));
  for (auto _ : state) {
    // Both objects are local to one pass, so nothing is reused and the time includes freeing them,
    // the schema before its parser context.
    const std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> ctxt(
        xmlSchemaNewParserCtxt(path.constData()), xmlSchemaFreeParserCtxt);
    const std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)> schema(xmlSchemaParse(ctxt.get()),
                                                                      xmlSchemaFree);
    benchmark::DoNotOptimize(schema.get());
  }
}
BENCHMARK(BM_CompilarSchemaNFe)->Unit(benchmark::kMillisecond);

} // namespace
