#pragma once

#include <QString>

namespace tarvio::nfe_engine {

// The IBGE code of a state and its two letters: 35 and "SP". Unknown values give "" and 0.
QString SiglaDaUF(int codigo);
int CodigoDaUF(const QString &sigla);

} // namespace tarvio::nfe_engine
