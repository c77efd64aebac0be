#pragma once

#include <QString>

namespace tarvio::data {
class TMD_Comum;
}

namespace tarvio::nfe_engine {
class TMotorNFe;
}

namespace tarvio::comum {

class Comum;

// The folder of the NF-e files and the one of the layout 4.00 schemas.
inline const QString kPastaXMLNFe = QStringLiteral("C:\\Kolt80\\Tarvio\\XML");
inline const QString kPastaSchemasNFe = QStringLiteral("C:\\Kolt80\\Schemas\\V400");

// ConfiguraGeralMotorNFe of TMD_Comum, run before each NF-e is built: the output and schema
// folders, an empty document list, the certificate store and transport of the system, and the
// environment, state, TLS version and retries of the company whose profile DadosEmpresa holds.
// Profile values that are not numbers fall back to the defaults; an environment that is neither
// "1" nor "2" keeps the previous one. Raises only when the output folder cannot be created.
void ConfiguraGeralMotorNFe(data::TMD_Comum &md, Comum &comum);

// The certificate of the company, set just before signing: the serial number (profile 89) and
// the password that CarregarDadosEmpresa left in comum.SenhaCertificado, which is handed to the
// engine (which keeps it scrambled) and cleared at once. When it was already handed since the
// last load, the engine keeps the one it has, so a second NF-e of the same load still signs.
void configuraCertificadoMotorNFe(nfe_engine::TMotorNFe &motor, Comum &comum);

} // namespace tarvio::comum
