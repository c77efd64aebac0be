#pragma once

#include "base/DateTime.h"
#include "nfe_engine/NFeEnums.h"
#include "nfe_engine/XmlArvore.h"

#include <QString>
#include <QStringList>

namespace tarvio::nfe_engine {

// Reading of the authorities' answers through the one XML reader.

// The answer element carried by the first result element of `names` (in that order) found in
// the SOAP answer, with or without a namespace prefix, letter case ignored, trimmed: the
// element's own XML text, or, when the answer came escaped as a whole, the text it carries,
// unescaped once. Empty when the answer is no XML or no result element holds anything.
QString SepararDadosResultado(const QString &resposta, const QStringList &names);

// The answer element read as a tree; throws EDFeException "Erro ao interpretar o retorno do
// webservice: …" with the reader's reason when it is not well-formed.
TXmlNo LerRetorno(const QString &retorno);

// Fields of an answer, leniently: an absent element (`no` null included) or an unreadable value
// reads as empty or zero.
QString LerCampo(const TXmlNo *no, QStringView nome);
int LerCampoInteiro(const TXmlNo *no, QStringView nome);
// "YYYY-MM-DDThh:mm:ss" with or without offset, the wall-clock time kept; 0 when unreadable.
base::TDateTime LerCampoDataHora(const TXmlNo *no, QStringView nome);
// The environment of the child "tpAmb": "1" is production, anything else homologation.
TnfTipoAmbiente LerCampoAmbiente(const TXmlNo *no);

} // namespace tarvio::nfe_engine
