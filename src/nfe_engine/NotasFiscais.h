#pragma once

#include "nfe_engine/NotaFiscal.h"

#include <memory>
#include <vector>

namespace tarvio::nfe_engine {

class TMotorNFe;

// The documents of the engine, in the order added.
class TNotasFiscais {
public:
  explicit TNotasFiscais(TMotorNFe &motor) : motor_(&motor) {}

  // A new document with the engine's defaults, appended.
  NotaFiscal &Add();
  NotaFiscal &Items(int index) { return *itens_.at(static_cast<std::size_t>(index)); }
  const NotaFiscal &Items(int index) const { return *itens_.at(static_cast<std::size_t>(index)); }
  int Count() const { return static_cast<int>(itens_.size()); }
  void Clear() { itens_.clear(); }

  void Assinar();
  void Validar();
  // Writes every document, stopping at the first failure; the optional argument is a folder
  // (ending in a separator) or a folder and file name.
  bool GravarXML(const QString &APathNomeArquivo = {});

private:
  TMotorNFe *motor_;
  std::vector<std::unique_ptr<NotaFiscal>> itens_;
};

} // namespace tarvio::nfe_engine
