/*
 * Gets the service's result out of a SOAP answer and reads typed fields from it.
 * SepararDadosResultado parses the envelope and returns the content of the result element as text,
 * which LerRetorno can parse as a document of its own. The field readers accept a null node and
 * fall back to a default value, so callers need not test for optional groups.
 */
#include "nfe_engine/ws/RetornoSoap.h"

#include "base/Exception.h"

#include <QDateTime>

namespace tarvio::nfe_engine {
namespace {

struct Entity {
  const char *escaped;
  const char *plain;
};

// Letter entities some authorities put in their answers. No XML reader knows them without a
// document type, so they are replaced before reading; the XML ones are left to the reader.
constexpr Entity letterEntities[] = {
    {"&aacute;", "á"}, {"&Aacute;", "Á"}, {"&acirc;", "â"},  {"&Acirc;", "Â"},  {"&atilde;", "ã"},
    {"&Atilde;", "Ã"}, {"&agrave;", "à"}, {"&Agrave;", "À"}, {"&eacute;", "é"}, {"&Eacute;", "É"},
    {"&ecirc;", "ê"},  {"&Ecirc;", "Ê"},  {"&iacute;", "í"}, {"&Iacute;", "Í"}, {"&oacute;", "ó"},
    {"&Oacute;", "Ó"}, {"&otilde;", "õ"}, {"&Otilde;", "Õ"}, {"&ocirc;", "ô"},  {"&Ocirc;", "Ô"},
    {"&uacute;", "ú"}, {"&Uacute;", "Ú"}, {"&uuml;", "ü"},   {"&Uuml;", "Ü"},   {"&ccedil;", "ç"},
    {"&Ccedil;", "Ç"},
};

QString semEntidadesDeLetras(QString text) {
  if (!text.contains(QLatin1Char('&')))
    return text;
  for (const Entity &entity : letterEntities)
    text.replace(QLatin1String(entity.escaped), QString::fromUtf8(entity.plain));
  return text;
}

// The first element, depth first, whose local name is `name`, letter case ignored.
const TXmlNo *findElement(const TXmlNo &node, const QString &name) {
  if (node.nome.compare(name, Qt::CaseInsensitive) == 0)
    return &node;
  for (const TXmlNo &child : node.filhos)
    if (const TXmlNo *found = findElement(child, name))
      return found;
  return nullptr;
}

} // namespace

QString SepararDadosResultado(const QString &resposta, const QStringList &names) {
  const QString answer = semEntidadesDeLetras(resposta);
  TXmlNo root;
  try {
    root = LerArvoreXml(answer);
  } catch (const base::Exception &) {
    // An answer that cannot be parsed gives the same empty text as one without a result.
    return QString();
  }
  // The names are tried in order, and an empty element passes the search on to the next name.
  for (const QString &name : names) {
    const TXmlNo *result = findElement(root, name);
    if (result == nullptr)
      continue;
    // A result without child elements holds its content as text, already unescaped by the reader.
    // The second pass catches doubled escapes: &amp;aacute; was read as &aacute; and now becomes
    // á. With children, the content is cut from answer, the text the tree was built from.
    const QString content = result->filhos.empty() ? semEntidadesDeLetras(result->texto).trimmed()
                                                   : result->conteudoOriginal(answer).trimmed();
    if (!content.isEmpty())
      return content;
  }
  return QString();
}

TXmlNo LerRetorno(const QString &retorno) {
  try {
    return LerArvoreXml(retorno);
  } catch (const base::Exception &e) {
    throw base::EDFeException(QStringLiteral("Erro ao interpretar o retorno do webservice: ") +
                              e.message());
  }
}

QString LerCampo(const TXmlNo *no, QStringView nome) {
  return no == nullptr ? QString() : no->textoDe(nome).trimmed();
}

// Missing or non-numeric text gives 0.
int LerCampoInteiro(const TXmlNo *no, QStringView nome) { return LerCampo(no, nome).toInt(); }

base::TDateTime LerCampoDataHora(const TXmlNo *no, QStringView nome) {
  // Only the first 19 characters are read, so an offset such as -03:00 is dropped and the time
  // stays as written; text that does not fit the pattern gives 0.
  const QDateTime moment =
      QDateTime::fromString(LerCampo(no, nome).left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  return moment.isValid() ? base::fromQDateTime(moment) : 0;
}

TnfTipoAmbiente LerCampoAmbiente(const TXmlNo *no) {
  // Anything but 1, a missing field included, reads as homologation.
  return LerCampo(no, u"tpAmb") == u"1" ? TnfTipoAmbiente::taProducao
                                        : TnfTipoAmbiente::taHomologacao;
}

} // namespace tarvio::nfe_engine
