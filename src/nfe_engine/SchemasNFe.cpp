/*
 * Finds the schema file for a document name and version in a folder, working from a listing kept
 * between calls. An exact name wins at once; otherwise the loop remembers the best older version.
 */
#include "nfe_engine/SchemasNFe.h"

#include "base/Exception.h"
#include "platform/DataRoot.h"

#include <QDir>

namespace tarvio::nfe_engine {

QString TSchemasNFe::Localizar(const QString &pasta, const QString &nome, double versao) {
  const QString caminho = platform::mapPath(pasta);
  if (caminho != pasta_ || arquivos_.isEmpty()) {
    // An empty listing is read again on the next call, but files added to a folder already listed
    // are not noticed.
    arquivos_ = QDir(caminho).entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name);
    pasta_ = caminho;
  }
  if (arquivos_.isEmpty())
    throw base::EDFeException(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: ") +
                              QStringLiteral("\r\n") + pasta);
  const QString prefixo = nome + QStringLiteral("_v");
  const QString pedido = prefixo + QString::number(versao, 'f', 2) + QStringLiteral(".xsd");
  QString escolhido;
  double melhor = -1;
  for (const QString &arquivo : arquivos_) {
    if (arquivo.compare(pedido, Qt::CaseInsensitive) == 0)
      return platform::joinPath(caminho, arquivo);
    if (!arquivo.startsWith(prefixo, Qt::CaseInsensitive))
      continue;
    bool ok = false;
    // With prefix "nfe_v", "nfe_v3.10.xsd" leaves "3.10" once ".xsd" is cut. The 0.001 absorbs
    // floating-point error between equal versions.
    const double v = arquivo.mid(prefixo.size()).chopped(4).toDouble(&ok);
    if (ok && v <= versao + 0.001 && v > melhor) {
      melhor = v;
      escolhido = arquivo;
    }
  }
  return platform::joinPath(caminho, escolhido.isEmpty() ? pedido : escolhido);
}

} // namespace tarvio::nfe_engine
