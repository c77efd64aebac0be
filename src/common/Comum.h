#pragma once

#include "common/TextRoutines.h"

#include <QString>
#include <cstdint>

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

  // Rebuilds DadosEmpresa from the row on which kolt.TbCadEmpresas stands. A column missing from
  // the table raises the data layer's field-not-found error and leaves the previous record.
  void CarregarDadosEmpresa(data::TMD_KOLT &kolt);
  // Rebuilds DadosCustomizacao from the row on which kolt.TbCustomizacao stands.
  void CarregarCustomizacao(data::TMD_KOLT &kolt);
};

} // namespace tarvio::comum
