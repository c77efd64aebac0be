#pragma once

#include "base/DateTime.h"

#include <QString>
#include <QStringList>

namespace tarvio::nfe_engine {

// Reading of the authorities' answers as text, leniently: an absent or unreadable field reads as
// empty or zero, and nothing here raises.

// The content of the first result element of `names` (in that order) found in the answer, with
// or without a namespace prefix, letter case ignored, trimmed; empty when none holds anything.
QString SepararDadosResultado(const QString &resposta, const QStringList &names);

// Replaces the XML and letter entities of a result that came escaped, each everywhere and in the
// authorities' order ("&amp;" first, so "&amp;lt;" ends up as "<").
QString DecodificarEntidades(const QString &texto);

// The raw text of every element `tag` (start tag to end tag), in document order.
QStringList ElementosTexto(const QString &texto, const QString &tag);

// The content of the first element `tag`; empty when absent.
QString LerCampo(const QString &texto, const QString &tag);
int LerCampoInteiro(const QString &texto, const QString &tag);
// "YYYY-MM-DDThh:mm:ss" with or without offset, the wall-clock time kept; 0 when unreadable.
base::TDateTime LerCampoDataHora(const QString &texto, const QString &tag);
// An attribute of the first element `tag`; empty when absent.
QString LerAtributo(const QString &texto, const QString &tag, const QString &attribute);

} // namespace tarvio::nfe_engine
