#pragma once

#include <QString>

namespace tarvio::nfe_engine {

inline const QString kDeclaracaoUTF8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The text with the UTF-8 declaration in front, unless its first 50 characters already declare
// UTF-8; another declaration is replaced.
QString ComDeclaracaoUTF8(const QString &xml);

// The engine's file writer. A name without a folder goes into `pastaPadrao`. The text is written
// as UTF-8 with the UTF-8 declaration, without the "<-><->" marks, creating the folder. Throws
// EDFeException ("Nome de arquivo não informado" for an empty name).
void GravarArquivoXML(const QString &nomeArquivo, const QString &conteudo,
                      const QString &pastaPadrao);

} // namespace tarvio::nfe_engine
