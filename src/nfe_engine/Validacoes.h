#pragma once

#include <QString>

namespace tarvio::nfe_engine {

// Checks behind the writer's alerts; each answers true or false and never raises.

bool somenteDigitos(const QString &texto);
bool ValidarCodigoUF(int codigo);
bool ValidarUF(const QString &uf); // the 27 states and "EX"
bool ValidarMunicipio(int codigo);
// Banco Central country codes of the layout's table (1058 is Brazil).
bool ValidarCodigoPais(int codigo);
bool ValidarAAMM(const QString &aamm);
bool ValidarChave(const QString &chave);
bool ValidarSuframa(const QString &inscricao);
// GTIN-8, -12, -13 and -14 check digit.
bool ValidarGTIN(const QString &gtin);
// "ISENTO" or digits only, 2 to 14 of them. The per-state check digits are not checked.
bool ValidarIE(const QString &ie);
// Digits only with exactly 20 of them.
bool ValidarNRECOPI(const QString &numero);

} // namespace tarvio::nfe_engine
