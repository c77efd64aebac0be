#pragma once

#include <QString>
#include <QStringList>

namespace tarvio::nfe_engine {

// The schema files of a folder, listed once and kept until another folder is asked for.
class TSchemasNFe {
public:
  // The file `nome`_v`versao`.xsd (letter case ignored) or, when absent, the one with the same
  // prefix and the highest version not above `versao`; with neither, the path of the file asked
  // for, so that the validator names it. Throws EDFeException when the folder holds no .xsd file.
  QString Localizar(const QString &pasta, const QString &nome, double versao);

private:
  QString pasta_;
  QStringList arquivos_;
};

} // namespace tarvio::nfe_engine
