#pragma once

namespace tarvio::nfe_engine {

// The service kinds called here.
enum class TLayOut { LayNfeAutorizacao, LayNfeRetAutorizacao, LayNfeConsulta };

// What the engine is doing: idle, or the call that runs now.
enum class TStatusNFe { stIdle, stNFeRecepcao, stNFeRetRecepcao, stNFeConsulta };

// Status classes of the authorities' codes.
bool CstatConfirmada(int cStat); // 100, 150
bool CstatProcessado(int cStat); // 100, 150
bool CstatCancelada(int cStat);  // 101, 135, 151, 155

} // namespace tarvio::nfe_engine
