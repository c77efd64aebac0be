/*
 * Turns the bytes of an XML file into text, taking the decoder from the encoding its declaration
 * names. The file is read whole, the name is looked up in its first bytes, and the decoding is
 * strict, with an exception for each step that fails.
 */
#include "ArquivoEntrada.h"

#include "base/Exception.h"
#include "nfe_engine/ArquivoXML.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tarvio::util {

namespace {

// The encoding named by the declaration at the start of the bytes; "UTF-8" without one.
QString codificacaoDeclarada(const QByteArray &bytes) {
  // Latin-1 maps each byte to one character, so the declaration can be searched before the
  // encoding is known. "[^>]*" keeps the match inside the declaration.
  static const QRegularExpression declaracao(
      QStringLiteral(R"(^\s*<\?xml[^>]*\sencoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
  const QRegularExpressionMatch m = declaracao.match(QString::fromLatin1(bytes.left(200)));
  return m.hasMatch() ? m.captured(1) : QStringLiteral("UTF-8");
}

} // namespace

QString LerArquivoXml(const QString &caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly))
    throw base::EDFeException(QStringLiteral("Arquivo: ") + caminho +
                              QStringLiteral(" não encontrado"));
  const QByteArray bytes = arquivo.readAll();
  const QString codificacao = codificacaoDeclarada(bytes);
  // Stateless makes a sequence cut off at the end of the file an error instead of a remainder kept
  // for a next call.
  QStringDecoder decodificador(codificacao.toLatin1().constData(), QStringDecoder::Flag::Stateless);
  if (!decodificador.isValid())
    throw base::EDFeException(QStringLiteral("Arquivo: ") + caminho +
                              QStringLiteral(" usa a codificação \"") + codificacao +
                              QStringLiteral("\", que não é suportada"));
  // The decoding happens in the conversion to QString; with auto here, hasError would be asked
  // before anything was decoded.
  const QString texto = decodificador.decode(bytes);
  if (decodificador.hasError())
    throw base::EDFeException(QStringLiteral("Arquivo: ") + caminho +
                              QStringLiteral(" não é um texto válido em ") + codificacao);
  // Written out as UTF-8, a text that declared another encoding gets the UTF-8 declaration.
  const bool utf8 = codificacao.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
  return utf8 ? texto : nfe_engine::ComDeclaracaoUTF8(texto);
}

} // namespace tarvio::util
