/*
 * Carries one web service call from an empty state to an interpreted answer, with the subclass
 * supplying the parts that differ between services. Executar fixes the order: address and service,
 * message, envelope, request on disk, sending, interpretation, answer on disk. The steps pass data
 * through the FP members: FPDadosMsg is wrapped into FPEnvelopeSoap, the reply arrives in
 * FPRetornoWS, and SepararResultado, which a subclass can call from TratarResposta, cuts FPRetWS
 * out of it. Settings and the TLS facade come from the owner, so they must be in place before
 * Executar is called.
 */
#include "nfe_engine/ws/DFeWebService.h"

#include "base/ScopeGuard.h"
#include "nfe_engine/Gerador.h"

#include "base/Exception.h"
#include "base/FormatSettings.h"
#include "nfe_engine/ArquivoXML.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/NFeSignature.h"
#include "nfe_engine/ssl/DFeSSL.h"
#include "nfe_engine/ws/RetornoSoap.h"
#include "nfe_engine/ws/WebServices.h"
#include "platform/Clock.h"
#include "platform/DataRoot.h"

namespace tarvio::nfe_engine {
namespace {

// The soap12 prefix bound here is the default of FPSoapVersion, which DefinirEnvelopeSoap writes
// before Envelope, Header and Body. Changing one without the other leaves those elements with an
// undeclared prefix.
const QString envelopeAttributes =
    QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                   "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                   "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"");

// Bodies for an XML media type go out in UTF-8 with the declaration, except a signed one: the
// signature covers the text as it stands.
QString comDeclaracaoSeNecessario(const QString &envelope, const QString &mimeType) {
  // An empty media type counts as XML because HttpsTransport replaces it with application/soap+xml
  // in UTF-8.
  if (envelope.isEmpty() ||
      !(mimeType.isEmpty() || mimeType.toLower().contains(QStringLiteral("xml"))) ||
      envelope.toLower().contains(QStringLiteral("<signature")))
    return envelope;
  // Only the first 50 characters are searched, and "utf-8" must follow "encoding". In <?xml
  // version="1.0" encoding="UTF-8"?> they are found at 20 and 30, so nothing is added; an envelope
  // that starts with its root element gets the declaration.
  const QString start = envelope.left(50).toLower();
  const qsizetype encoding = start.indexOf(QStringLiteral("encoding"));
  if (encoding >= 0 && start.indexOf(QStringLiteral("utf-8"), encoding) > encoding)
    return envelope;
  return kDeclaracaoUTF8 + envelope;
}

} // namespace

TDFeWebService::TDFeWebService(TWebServices &owner)
    : FPSoapEnvelopeAtributtes(envelopeAttributes), owner_(owner) {}

// Leaves the address, service, action, media type and file suffixes as they are; only the texts of
// the last call go.
void TDFeWebService::Clear() {
  FPDadosMsg.clear();
  FPEnvelopeSoap.clear();
  FPRetornoWS.clear();
  FPRetWS.clear();
  FPMsg.clear();
}

QString TDFeWebService::GetUrlWsd() { return kNamespaceNFe + QStringLiteral("/wsdl/"); }

// "mm" is the month and "nn" the minutes: 5 March 2024, 14:07:09 gives 20240305140709. The clock
// is read again for each file, so a request and its answer can carry different times.
QString TDFeWebService::GerarPrefixoArquivo() const {
  return base::FormatDateTime(QStringLiteral("yyyymmddhhnnss"), platform::processClock().Now());
}

QString TDFeWebService::GerarCabecalhoSoap() const {
  return QStringLiteral("<versaoDados>") + FPVersaoServico + QStringLiteral("</versaoDados>");
}

// Empties the same texts as Clear without calling it, because Clear is virtual and an override
// also resets the subclass's own fields.
void TDFeWebService::InicializarServico() {
  FPDadosMsg.clear();
  FPEnvelopeSoap.clear();
  FPRetornoWS.clear();
  FPRetWS.clear();
  FPMsg.clear();
  // A missing address, service or action ends the call here, before a message is built, saved or
  // sent.
  DefinirURL();
  if (FPURL.isEmpty())
    throw base::EDFeException(QStringLiteral("URL não definida para: ") + nomeClasse());
  DefinirServicoEAction();
  if (FPServico.isEmpty())
    throw base::EDFeException(QStringLiteral("Servico não definido para: ") + nomeClasse());
  if (FPSoapAction.isEmpty())
    throw base::EDFeException(QStringLiteral("SoapAction não definido para: ") + nomeClasse());
  // "*" is how a service says it has no action, since an empty one is refused just above. Cleared
  // here, it makes the request go out without a SOAPAction header.
  if (FPSoapAction == QStringLiteral("*"))
    FPSoapAction.clear();
}

bool TDFeWebService::Executar() {
  // Created before the first step, so that FinalizarServico also runs when InicializarServico or a
  // later step raises.
  const base::ScopeGuard finalizar([this] { FinalizarServico(); });

  InicializarServico();
  DefinirDadosMsg();
  DefinirEnvelopeSoap();
  // Saved before sending, so the request is on disk even when the connection fails.
  SalvarEnvio();
  try {
    EnviarDados();
    return interpretarResposta();
  } catch (const base::Exception &e) {
    // The class of the cause is lost here: callers catch EDFeException and can tell failures apart
    // only by the text.
    throw base::EDFeException(QStringLiteral("\r\n") + e.message());
  } catch (const std::exception &e) {
    throw base::EDFeException(QStringLiteral("\r\n") + QString::fromUtf8(e.what()));
  }
}

bool TDFeWebService::interpretarResposta() {
  bool result = false;
  try {
    // An answer that cannot be interpreted is the one most worth keeping, so it is saved before
    // the exception goes on. When sending itself fails this method is not reached and no answer
    // file is written.
    result = TratarResposta();
  } catch (...) {
    SalvarResposta();
    throw;
  }
  SalvarResposta();
  return result;
}

void TDFeWebService::DefinirEnvelopeSoap() {
  TGerador gerador;
  const QString soap = FPSoapVersion + QLatin1Char(':');
  const QString xmlnsServico = gerador.Atributo(QStringLiteral("xmlns"), FPServico);
  gerador.wGrupo(soap + QStringLiteral("Envelope ") + FPSoapEnvelopeAtributtes);
  // An empty FPHeaderElement leaves out the whole SOAP Header, not just its content.
  if (!FPHeaderElement.isEmpty()) {
    gerador.wGrupo(soap + QStringLiteral("Header"));
    gerador.wGrupo(FPHeaderElement + QLatin1Char(' ') + xmlnsServico);
    gerador.wTexto(GerarCabecalhoSoap());
    gerador.wGrupo(QLatin1Char('/') + FPHeaderElement);
    gerador.wGrupo(QLatin1Char('/') + soap + QStringLiteral("Header"));
  }
  gerador.wGrupo(soap + QStringLiteral("Body"));
  gerador.wGrupo(FPBodyElement + QLatin1Char(' ') + xmlnsServico);
  // The message goes in as markup, so it must be well-formed and carry no XML declaration, which
  // is not allowed inside Body.
  gerador.wTexto(FPDadosMsg);
  gerador.wGrupo(QLatin1Char('/') + FPBodyElement);
  gerador.wGrupo(QLatin1Char('/') + soap + QStringLiteral("Body"));
  gerador.wGrupo(QLatin1Char('/') + soap + QStringLiteral("Envelope"));
  FPEnvelopeSoap = comDeclaracaoSeNecessario(gerador.ArquivoFormatoXML, FPMimeType);
}

void TDFeWebService::EnviarDados() {
  // The settings go to the facade first, because the certificate questions below are put to that
  // same object.
  owner_.motor().AplicarConfiguracoesSSL();
  TDFeSSL &ssl = owner_.ssl();
  const TConfiguracoes &cfg = owner_.motor().Configuracoes;
  // One of the three sources is enough to count as configured. With none, the expiry check is
  // skipped and the certificate data is not asked for.
  const bool configurado =
      !ssl.NumeroSerie().isEmpty() || !ssl.DadosPFX().isEmpty() || !ssl.ArquivoPFX().isEmpty();
  if (configurado && cfg.Certificados.VerificarValidade) {
    const base::TDateTime vencimento = ssl.DadosCertificado().DataVenc;
    if (vencimento < platform::processClock().Now())
      throw base::EDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                                base::FormatDateTime(QStringLiteral("dd/mm/yyyy"), vencimento));
  }
  // If Enviar raises, both texts stay empty instead of holding an earlier answer.
  FPRetornoWS.clear();
  FPRetWS.clear();
  FPRetornoWS = ssl.Enviar(FPEnvelopeSoap, FPURL, FPSoapAction, FPMimeType, FPAuthorizationHeader,
                           FPValidateReturnCode);
}

void TDFeWebService::SepararResultado() {
  FPRetWS = SepararDadosResultado(FPRetornoWS, elementosResultado());
  if (!FPRetWS.isEmpty())
    return;
  // The raw answer is appended, so a SOAP fault or an HTML error page can be read in the message.
  QString message = QStringLiteral("Erro ao obter resposta do webservice.");
  if (!FPRetornoWS.isEmpty())
    message += QStringLiteral("\r\n") + FPRetornoWS;
  throw base::EDFeException(message);
}

// With the default prefix, the suffix "ped-sit" gives 20240305140709-ped-sit.xml, and its envelope
// 20240305140709-ped-sit-soap.xml.
void TDFeWebService::gravar(const QString &sufixo, const QString &texto) const {
  const TConfiguracoes &cfg = owner_.motor().Configuracoes;
  // The prefix may come from an answer (the receipt number): it must name a file of the folder.
  const QString nome = GerarPrefixoArquivo() + QLatin1Char('-') + sufixo + QStringLiteral(".xml");
  if (!platform::isPlainFileName(nome))
    throw base::EDFeException(QStringLiteral("Nome de arquivo recusado: ") + nome);
  GravarArquivoXML(nome, texto, cfg.Arquivos.PastaSalvar());
}

void TDFeWebService::SalvarEnvio() const {
  const TConfiguracoes &cfg = owner_.motor().Configuracoes;
  // Two independent switches: Geral.Salvar keeps the bare message, WebServices.Salvar the full
  // envelope.
  if (cfg.Geral.Salvar)
    gravar(FPArqEnv, FPDadosMsg);
  if (cfg.WebServices.Salvar)
    gravar(FPArqEnv + QStringLiteral("-soap"), FPEnvelopeSoap);
}

void TDFeWebService::SalvarResposta() const {
  const TConfiguracoes &cfg = owner_.motor().Configuracoes;
  // After a failed cut FPRetWS is empty, and only the "-soap" file shows what the server sent.
  if (cfg.Geral.Salvar)
    gravar(FPArqResp, FPRetWS);
  if (cfg.WebServices.Salvar)
    gravar(FPArqResp + QStringLiteral("-soap"), FPRetornoWS);
}

} // namespace tarvio::nfe_engine
