#pragma once

#include "app/HeadlessView.h"
#include "nfe/EmissorNFe.h"

namespace tarvio::comum {
class Comum;
}

namespace tarvio::data {
class TMemTable;
}

namespace tarvio::app {

// Stand-in for the NF-e builder until it is part of the program: writes one line with what it was
// handed ("GerarXMLNFe: empresa <CodEmpresaAtual> NF <NumeroNFAtual> itens <count>") and fails
// with kMensagem, so the sale's processing records an error and issues nothing.
class LoggingEmissorNFe final : public nfe::EmissorNFe {
public:
  static inline const QString kMensagem =
      QStringLiteral("Emissão de NF-e indisponível: o gerador da NF-e não está instalado.");

  LoggingEmissorNFe(const comum::Comum &comum, data::TMemTable &itens, LineSink out);
  void GerarXMLNFe(const nfe::ParteDaVendaNFe &parte) override;

private:
  const comum::Comum &comum_;
  data::TMemTable &itens_;
  LineSink out_;
};

} // namespace tarvio::app
