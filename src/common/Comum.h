#pragma once

#include "common/TextRoutines.h"
#include "nfe_engine/ssl/ScrambledSecret.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace tarvio::data {
class TMD_KOLT;
}

namespace tarvio::comum {

// The process-wide variables of unit Comum: the application object owns the one instance for the
// life of the process. The per-sale and per-order processing leave here the company, the invoice
// number and the error text that the builders read; each is overwritten by the next sale.
class Comum {
public:
  QString DadosEmpresa;
  QString DadosCustomizacao;
  int32_t CodEmpresaAtual = 0;
  int32_t NumeroNFAtual = 0;
  int32_t RegimeTributarioAtual = 0;
  QString MensagemErroNFe;
  QString CaminhoArquivo;
  // The certificate password (SenhaCert) of the company loaded last, in the system's 8-bit code
  // page, held scrambled as the engine holds it: position 88 of DadosEmpresa stays empty.
  // configuraCertificadoMotorNFe hands it to the engine and clears it; empty means handed.
  std::optional<nfe_engine::ScrambledSecret> SenhaCertificado;

  // Rebuilds DadosEmpresa and SenhaCertificado from the row on which kolt.TbCadEmpresas stands.
  // A column missing from the table raises the data layer's field-not-found error and leaves
  // both as they were.
  void CarregarDadosEmpresa(data::TMD_KOLT &kolt);
  // Rebuilds DadosCustomizacao from the row on which kolt.TbCustomizacao stands.
  void CarregarCustomizacao(data::TMD_KOLT &kolt);
};

} // namespace tarvio::comum
