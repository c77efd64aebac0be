#pragma once

#include "base/Currency.h"
#include "base/DateTime.h"

#include <QString>

#include <functional>

namespace tarvio::comum {
class Comum;
}
namespace tarvio::data {
class TMD_CRM;
class TMD_Comum;
class TMD_KOLT;
} // namespace tarvio::data

namespace tarvio::boleto {

// Everything the boleto units work with: both data modules, the boleto engine and its PDF
// renderer (on MD_Comum), the process-wide values of unit Comum (DadosEmpresa, CodEmpresaAtual,
// NumeroNFAtual, CaminhoArquivo) and the program's error log.
struct AmbienteBoleto {
  data::TMD_CRM &crm;
  data::TMD_KOLT &kolt;
  data::TMD_Comum &componentes;
  comum::Comum &comum;
  std::function<void(const QString &mensagem)> registrarErro;
};

// One instalment to collect: its number as the ERP and the CRM know it, due date and amount.
struct Parcela {
  QString numeroFat;
  base::TDateTime vencimento = 0;
  base::Currency valor;
};

} // namespace tarvio::boleto
