#include "nfe_engine/ws/NFeRecepcao.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/NFeSignature.h"
#include "nfe_engine/ws/RetornoSoap.h"
#include "nfe_engine/ws/WebServices.h"

namespace tarvio::nfe_engine {
namespace {

constexpr int maximoNFe = 50;
constexpr qsizetype maximoDadosMsg = 512000;

// The signed NFe element of a document, character for character, without the declaration.
QString nfeAssinada(const QString &xmlAssinado) {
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
  FPDadosMsg = QStringLiteral("<enviNFe xmlns=\"") + kNamespaceNFe +
               QStringLiteral("\" versao=\"") + FPVersaoServico + QStringLiteral("\"><idLote>") +
               Lote + QStringLiteral("</idLote><indSinc>") +
               (Sincrono ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("</indSinc>") +
               documentos + QStringLiteral("</enviNFe>");
  if (FPDadosMsg.size() > maximoDadosMsg)
    throw base::EDFeException(
        QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
        QString::number(FPDadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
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
  const QString ret = DecodificarEntidades(FPRetWS);
  versao = LerAtributo(ret, QStringLiteral("retEnviNFe"), QStringLiteral("versao"));
  TpAmb = LerCampo(ret, QStringLiteral("tpAmb")) == QStringLiteral("1")
              ? TnfTipoAmbiente::taProducao
              : TnfTipoAmbiente::taHomologacao;
  verAplic = LerCampo(ret, QStringLiteral("verAplic"));
  cStat = LerCampoInteiro(ret, QStringLiteral("cStat"));
  xMotivo = LerCampo(ret, QStringLiteral("xMotivo"));
  cUF = LerCampoInteiro(ret, QStringLiteral("cUF"));
  Recibo = LerCampo(ret, QStringLiteral("nRec"));
  // The layout defines nRec as digits; it names the files of the receipt query.
  if (base::digitsOnly(Recibo) != Recibo)
    throw base::EDFeException(QStringLiteral(
        "Resposta da SEFAZ recusada: o número do recibo (nRec) deve ter só dígitos"));
  dhRecbto = LerCampoDataHora(ret, QStringLiteral("dhRecbto"));
  TMed = LerCampoInteiro(ret, QStringLiteral("tMed"));
  FPMsg = xMotivo;
  return cStat == 103;
}

} // namespace tarvio::nfe_engine
