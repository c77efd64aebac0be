/*
 * Message texts shared by the certificate loaders, so that a refused password reads the same from
 * CertificateStore::find and from TDFeOpenSSL::carregarPfx.
 */
#pragma once

#include <QString>

namespace tarvio::nfe_engine {

// Failures to reach a certificate's private key.
inline const QString kMsgProvedorNaoEncontrado = QStringLiteral(
    "Provedor de Criptografia não encontrado. Verifique a configuração do Certificado");
inline const QString kMsgRecipienteNaoAberto =
    QStringLiteral("O recipiente da chave não pôde ser aberto");
inline const QString kMsgChaveCorrompida =
    QStringLiteral("Estrutura de Chave obtida no Provedor de Criptografia está corrompida");

} // namespace tarvio::nfe_engine
