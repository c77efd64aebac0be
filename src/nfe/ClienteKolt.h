#pragma once

#include <QString>

namespace tarvio::data {
class TMD_KOLT;
}
namespace tarvio::nfe_engine {
class TNFe;
}

namespace tarvio::nfe {

// The KOLT customer of the NF-e's recipient, found by the CRM's CPF_CNPJ text (punctuation as the
// CRM holds it); a missing one is inserted from the recipient group. Gives its CodCliente.
int clienteKolt(data::TMD_KOLT &kolt, const nfe_engine::TNFe &nfe, const QString &cpfCnpj);

} // namespace tarvio::nfe
