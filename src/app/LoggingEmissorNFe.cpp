/*
 * Logs the sale data that it reads from the caller's objects, then throws on every call.
 */
#include "app/LoggingEmissorNFe.h"

#include "base/Exception.h"
#include "common/Comum.h"
#include "data/TMemTable.h"

namespace tarvio::app {

// comum and itens are kept by reference and read at each call, so both must outlive this object.
LoggingEmissorNFe::LoggingEmissorNFe(const comum::Comum &comum, data::TMemTable &itens,
                                     LineSink out)
    : comum_(comum), itens_(itens), out_(std::move(out)) {}

void LoggingEmissorNFe::GerarXMLNFe(const nfe::ParteDaVendaNFe &) {
  out_(QStringLiteral("GerarXMLNFe: empresa %1 NF %2 itens %3")
           .arg(comum_.CodEmpresaAtual)
           .arg(comum_.NumeroNFAtual)
           .arg(itens_.RecordCount()));
  throw base::Exception(kMensagem);
}

} // namespace tarvio::app
