#pragma once

#include "nfe/ResultadoNFe.h"

#include <QString>
#include <vector>

namespace tarvio::data {
class TMD_CRM;
}

namespace tarvio::nfe {

// An NF-e that the authority did not take (or whose schema check failed, or whose answer never
// came) for the sale `numeroVenda` of customer `numeroCli` and company `codEmpresa`: the reason
// and the products are appended to the sale's NFNaoEmitidas row for the company in one write
// (the row is created when there is none), with the sale's DataSaida, the seller and the user of
// its movement; then each item returns to EmitiuNFe "N".
void registrarNaoEmitida(data::TMD_CRM &crm, int numeroVenda, int numeroCli, int codEmpresa,
                         const QString &motivo, const std::vector<ItemDaNFe> &itens);

} // namespace tarvio::nfe
