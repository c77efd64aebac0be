/*
 * Passes each signature, schema validation and issuer check straight to the TDFeSSL given at
 * construction, adding no state or error handling. It holds only a reference, so that object must
 * outlive this one.
 */
#include "nfe_engine/ServicoAssinaturaDFeSSL.h"

#include "nfe_engine/ssl/DFeSSL.h"

namespace tarvio::nfe_engine {

QString TServicoAssinaturaDFeSSL::Assinar(const QString &ConteudoXML, const QString &docElement,
                                          const QString &infElement) {
  return ssl_.Assinar(ConteudoXML, docElement, infElement);
}

bool TServicoAssinaturaDFeSSL::Validar(const QString &ConteudoXML, const QString &ArqSchema,
                                       QString &MsgErro) {
  return ssl_.Validar(ConteudoXML, ArqSchema, MsgErro);
}

void TServicoAssinaturaDFeSSL::ValidarCNPJCertificado(const QString &CNPJDocumento) {
  ssl_.ValidarCNPJCertificado(CNPJDocumento);
}

} // namespace tarvio::nfe_engine
