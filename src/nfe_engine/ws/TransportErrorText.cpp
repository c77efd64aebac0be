#include "nfe_engine/ws/TransportErrorText.h"

namespace tarvio::nfe_engine {
namespace {

struct ErrorText {
  int code;
  const char *text;
};

// The system HTTP client's codes: request time-out, host name not resolved, cannot connect,
// connection error, connection reset, untrusted root, revocation check offline, secure channel
// error, secure failure, client certificate without private key, no access to the private key.
constexpr ErrorText errorTexts[] = {
    {12002, "TimeOut de Requisição"},
    {12007, "O nome do servidor não pode ser resolvido"},
    {12029, "Conexão com o Servidor falhou"},
    {12030, "A conexão com o servidor foi redefinida ou encerrada, ou um protocolo SSL "
            "incompatível foi encontrado"},
    {12031, "A conexão com o servidor foi redefinida"},
    {12045, "Certificado raiz não é confiável pelo provedor de confiança"},
    {12057, "Revogação do Certificado não pode ser verificada porque o servidor de revogação está "
            "offline"},
    {12157, "Erro relacionado ao Canal Seguro"},
    {12175, "Um ou mais erros foram encontrados no certificado Secure Sockets Layer (SSL) enviado "
            "pelo servidor"},
    {12185, "O contexto para o certificado de cliente SSL não tem uma chave privada associada a "
            "ele. O certificado de cliente pode ter sido importado para o computador sem a chave "
            "privada"},
    {12186, "Falha ao obter a Chave Privada do Certificado para comunicação segura"},
};

} // namespace

QString httpClientErrorText(int code) {
  for (const ErrorText &entry : errorTexts)
    if (entry.code == code)
      return QString::fromUtf8(entry.text);
  return QString();
}

QString transportErrorDescription(int code, const QString &text) {
  if (code == 0 && text.isEmpty())
    return QString();
  if (code == 0)
    return QStringLiteral("Erro: ") + text;
  return QStringLiteral("Erro: %1 - %2").arg(QString::number(code), text);
}

} // namespace tarvio::nfe_engine
