#pragma once

#include "nfe_engine/ssl/SSLTypes.h"

#include <QByteArray>
#include <QString>

namespace tarvio::nfe_engine {

struct OpcoesAssinatura;

// The empty Signature element, one line with no whitespace between tags, whose values the signer
// fills in. `uri` is the Id of the signed element, empty to sign the whole document. Raises for
// a digest with no XMLDSig method.
QByteArray signatureTemplate(const QString &uri, TSSLDgst digest, const OpcoesAssinatura &opcoes,
                             const QString &nomeClasse);

} // namespace tarvio::nfe_engine
