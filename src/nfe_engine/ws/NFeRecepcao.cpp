/*
 * Sends the engine's signed documents as one enviNFe batch and reads the receipt number out of the
 * answer. The document count is checked before the service starts and the byte size once the
 * message is built, so a batch over either limit raises an exception. DefinirURL settles the
 * version that DefinirDadosMsg writes on the root, so it has to come first. TratarResposta then
 * fills the answer fields, and Recibo is what a receipt query needs afterwards.
 */
#include "nfe_engine/ws/NFeRecepcao.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "nfe_engine/Gerador.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/NFeSignature.h"
#include "nfe_engine/ws/RetornoSoap.h"
#include "nfe_engine/ws/WebServices.h"

namespace tarvio::nfe_engine {
namespace {

constexpr int maximoNFe = 50;
// 500 times 1024; a message of exactly 512000 bytes still passes.
constexpr qsizetype maximoDadosMsg = 512000;

// The signed NFe element of a document, character for character, without the declaration.
QString nfeAssinada(const QString &xmlAssinado) {
  // The search is case-sensitive, so a lower-case nfeProc wrapper is passed over. The 6 added
  // below is the length of the closing tag: an element that starts at 0 with its closing tag at 6
  // gives 12 characters.
  const qsizetype start = xmlAssinado.indexOf(QStringLiteral("<NFe"));
  const qsizetype end = xmlAssinado.indexOf(QStringLiteral("</NFe>"), start);
  if (start < 0 || end < 0)
    return QString();
  return xmlAssinado.mid(start, end + 6 - start);
}

} // namespace

TNFeRecepcao::TNFeRecepcao(TWebServices &owner) : TNFeWebService(owner) {
  FPLayout = TLayOut::LayNfeAutorizacao;
  FPStatus = TStatusNFe::stNFeRecepcao;
  FPArqEnv = QStringLiteral("env-lot");
  FPArqResp = QStringLiteral("rec");
}

void TNFeRecepcao::Clear() {
  TNFeWebService::Clear();
  versao.clear();
  TpAmb = TnfTipoAmbiente::taHomologacao;
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  cUF = 0;
  dhRecbto = 0;
  TMed = 0;
  Recibo.clear();
  Protocolo.clear();
}

void TNFeRecepcao::InicializarServico() {
  const int count = owner_.motor().NotasFiscais.Count();
  // Checked ahead of the base call, so a refused batch changes neither the saved TLS and header
  // values nor the status. 50 documents pass, 51 raise.
  if (count > maximoNFe)
    throw base::EDFeException(
        QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. "
                       "Quantidade atual: ") +
        QString::number(count));
  TNFeWebService::InicializarServico();
}

void TNFeRecepcao::DefinirURL() { DefinirURLDoLote(QStringLiteral("NfeAutorizacao")); }

void TNFeRecepcao::DefinirServicoEAction() {
  ServicoEAcaoPadrao(QStringLiteral("NFeAutorizacao4"), QStringLiteral("nfeAutorizacaoLote"));
}

void TNFeRecepcao::DefinirDadosMsg() {
  const TNotasFiscais &notas = owner_.motor().NotasFiscais;
  QString documentos;
  for (int i = 0; i < notas.Count(); ++i)
    documentos += nfeAssinada(notas.Items(i).XMLAssinado);
  TGerador gerador;
  ConfigurarGerador(gerador);
  gerador.wGrupo(QStringLiteral("enviNFe ") +
                 gerador.Atributo(QStringLiteral("xmlns"), kNamespaceNFe) + QLatin1Char(' ') +
                 gerador.Atributo(QStringLiteral("versao"), FPVersaoServico));
  gerador.wCampo(TnfTipoCampo::tcStr, QStringLiteral("AP03"), QStringLiteral("idLote"), 1, 15,
                 TGerador::kObrigatorio, Lote, QStringLiteral("Identificador do lote"));
  gerador.wCampo(TnfTipoCampo::tcStr, QStringLiteral("AP03a"), QStringLiteral("indSinc"), 1, 1,
                 TGerador::kObrigatorio, Sincrono ? QStringLiteral("1") : QStringLiteral("0"),
                 QStringLiteral("Indicador de processamento síncrono"));
  // The signed documents go as they were signed, character for character.
  gerador.wTexto(documentos);
  gerador.wGrupo(QStringLiteral("/enviNFe"));
  FPDadosMsg = gerador.ArquivoFormatoXML;
  // The limit is on the bytes sent, the UTF-8 text, not on its characters.
  const qsizetype bytes = FPDadosMsg.toUtf8().size();
  // The message shows whole kilobytes: 614400 bytes read as 600.
  if (bytes > maximoDadosMsg)
    throw base::EDFeException(
        QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
        QString::number(bytes / 1024) + QStringLiteral(" Kbytes"));
  // A receipt left from an earlier send must not be taken for the one of this batch.
  Recibo.clear();
}

QStringList TNFeRecepcao::elementosResultado() const {
  return {QStringLiteral("nfeAutorizacaoLoteResult"),
          QStringLiteral("nfeAutorizacaoResult"),
          QStringLiteral("nfeAutorizacaoLoteZipResult"),
          QStringLiteral("nfeResultMsg"),
          QStringLiteral("nfeResultMsgZip"),
          QStringLiteral("nfeRecepcaoLote2Result")};
}

bool TNFeRecepcao::TratarResposta() {
  SepararResultado();
  const TXmlNo ret = LerRetorno(FPRetWS);
  // infRec may be absent; the field readers take null and give an empty receipt and a TMed of 0.
  // An empty receipt also passes the digit test below.
  const TXmlNo *infRec = ret.filho(u"infRec");
  versao = ret.atributo(u"versao");
  TpAmb = LerCampoAmbiente(&ret);
  verAplic = LerCampo(&ret, u"verAplic");
  cStat = LerCampoInteiro(&ret, u"cStat");
  xMotivo = LerCampo(&ret, u"xMotivo");
  cUF = LerCampoInteiro(&ret, u"cUF");
  Recibo = LerCampo(infRec, u"nRec");
  // The layout defines nRec as digits; it names the files of the receipt query.
  if (base::digitsOnly(Recibo) != Recibo)
    throw base::EDFeException(QStringLiteral(
        "Resposta da SEFAZ recusada: o número do recibo (nRec) deve ter só dígitos"));
  dhRecbto = LerCampoDataHora(&ret, u"dhRecbto");
  TMed = LerCampoInteiro(infRec, u"tMed");
  FPMsg = xMotivo;
  // Only 103, batch received, counts as success. With other codes the fields and FPMsg are still
  // filled, so the reason can be shown.
  return cStat == 103;
}

} // namespace tarvio::nfe_engine
