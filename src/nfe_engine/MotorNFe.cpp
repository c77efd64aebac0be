#include "nfe_engine/MotorNFe.h"

#include "base/Exception.h"

namespace tarvio::nfe_engine {

TServicoAssinatura &TMotorNFe::ServicoAssinatura() const {
  if (SSL == nullptr)
    throw base::EDFeException(QStringLiteral("Serviço de assinatura não configurado"));
  return *SSL;
}

void TMotorNFe::ReportarErro(const QString &mensagem, const QString &causa) const {
  if (OnErro)
    OnErro(mensagem, causa);
}

} // namespace tarvio::nfe_engine
