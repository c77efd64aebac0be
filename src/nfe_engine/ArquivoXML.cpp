/*
 * Turns a text into an XML file in four steps: resolve the path, clean the text, make sure of the
 * folder, write the bytes. Each failure throws before the next step begins, so a caller that gets
 * control back has its file written.
 */
#include "nfe_engine/ArquivoXML.h"

#include "base/Exception.h"
#include "platform/AtomicFile.h"
#include "platform/DataRoot.h"

#include <QDir>
#include <QFileInfo>

namespace tarvio::nfe_engine {

namespace {

bool temPasta(const QString &nome) {
  return nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'));
}

} // namespace

QString ComDeclaracaoUTF8(const QString &xml) {
  // Lower case is for the comparison only; the text goes back with its own letters.
  const QString inicio = xml.left(50).toLower();
  if (inicio.startsWith(QLatin1String("<?xml")) &&
      (inicio.contains(QLatin1String("encoding=\"utf-8\"")) ||
       inicio.contains(QLatin1String("encoding='utf-8'"))))
    return xml;
  QString corpo = xml;
  if (corpo.startsWith(QLatin1String("<?xml"))) {
    // The two added characters are the "?>" itself.
    const qsizetype fim = corpo.indexOf(QLatin1String("?>"));
    corpo.remove(0, fim < 0 ? corpo.size() : fim + 2);
  }
  return kDeclaracaoUTF8 + corpo;
}

void GravarArquivoXML(const QString &nomeArquivo, const QString &conteudo,
                      const QString &pastaPadrao) {
  const QString nome = nomeArquivo.trimmed();
  if (nome.isEmpty())
    throw base::EDFeException(QStringLiteral("Nome de arquivo não informado"));
  const QString caminho = temPasta(nome) ? platform::mapPath(nome)
                                         : platform::joinPath(platform::mapPath(pastaPadrao), nome);
  QString texto = conteudo;
  // The marks go first: one standing before "<?xml" would hide the declaration, and a second one
  // would be put in front.
  texto.remove(QStringLiteral("<-><->"));
  texto = ComDeclaracaoUTF8(texto);
  if (!QDir().mkpath(QFileInfo(caminho).absolutePath()))
    throw base::EDFeException(QStringLiteral("Não foi possível criar a pasta: ") +
                              QFileInfo(caminho).absolutePath());
  if (!platform::writeFileAtomically(caminho, texto.toUtf8()))
    throw base::EDFeException(QStringLiteral("Não foi possível gravar o arquivo: ") + caminho);
}

} // namespace tarvio::nfe_engine
