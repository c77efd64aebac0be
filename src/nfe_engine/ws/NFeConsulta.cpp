/*
 * Asks the authority for the situation of one NF-e by its access key and brings the answer into
 * the loaded document with that key. The key must be set through setNFeChave first: the address,
 * the message and the search for the document all depend on it. The base class drives the call;
 * TratarResposta then has lerResposta turn the answer into fields, and atualizarNota applies them
 * to the document and writes the files. Pieces of XML are cut from the received text rather than
 * generated again.
 */
#include "nfe_engine/ws/NFeConsulta.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "nfe_engine/ArquivoXML.h"
#include "nfe_engine/Gerador.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/NFeSignature.h"
#include "nfe_engine/Validacoes.h"
#include "nfe_engine/ws/NFeRetRecepcao.h"
#include "nfe_engine/ws/ProcNFeTexto.h"
#include "nfe_engine/ws/RetornoSoap.h"
#include "nfe_engine/ws/WebServices.h"

namespace tarvio::nfe_engine {
namespace {

// The content of our own nfeProc text; empty for a document without its protocol.
QString conteudoNFeProc(const QString &xml) {
  const TXmlNo raiz = LerArvoreXml(xml);
  return raiz.nome == u"nfeProc" ? raiz.conteudoOriginal(xml) : QString();
}

// The events of the answer as they stand in it, from the first to the last; empty when none.
QString eventosOriginais(const QString &resultado, const TXmlNo &raiz) {
  // The positions in raiz refer to resultado, so both must come from the same text. The cut runs
  // from the start of the first event to the end of the last, including whatever stands between
  // them.
  const std::vector<const TXmlNo *> eventos = raiz.filhosChamados(u"procEventoNFe");
  if (eventos.empty())
    return QString();
  return resultado.mid(eventos.front()->inicio, eventos.back()->fim - eventos.front()->inicio);
}

} // namespace

TNFeConsulta::TNFeConsulta(TWebServices &owner) : TNFeWebService(owner) {
  FPLayout = TLayOut::LayNfeConsulta;
  FPStatus = TStatusNFe::stNFeConsulta;
  FPArqEnv = QStringLiteral("ped-sit");
  FPArqResp = QStringLiteral("sit");
}

// The key is not reset, so a query can be repeated after Clear.
void TNFeConsulta::Clear() {
  TNFeWebService::Clear();
  versao.clear();
  TpAmb = TnfTipoAmbiente::taHomologacao;
  verAplic.clear();
  cStat = 0;
  XMotivo.clear();
  cUF = 0;
  Protocolo.clear();
  DhRecbto = 0;
  protNFe = TProcNFe();
  retCancNFe = TRetCancNFe();
  procEventoNFe.clear();
  RetNFeDFe.clear();
  XMLprotNFe_.clear();
  eventos_.clear();
}

void TNFeConsulta::setNFeChave(const QString &chave) {
  // Punctuation and letters are dropped before validation, while the error shows the key as it was
  // given. An invalid key leaves the earlier one in place.
  const QString digitos = base::digitsOnly(chave);
  if (!ValidarChave(digitos))
    throw base::ENFeException(QStringLiteral("Chave \"") + chave + QStringLiteral("\" inválida."));
  NFeChave_ = digitos;
}

// The first loaded document decides the environment, and the configuration only when none is
// loaded. DefinirURL and DefinirDadosMsg both ask here, so the address and the tpAmb sent to it
// agree.
TnfTipoAmbiente TNFeConsulta::ambiente() const {
  const TMotorNFe &motor = owner_.motor();
  return motor.NotasFiscais.Count() > 0 ? motor.NotasFiscais.Items(0).NFe.Ide.tpAmb
                                        : motor.Configuracoes.WebServices.Ambiente;
}

void TNFeConsulta::DefinirURL() {
  // In the 44-digit key the first two digits are the state and digits 21 and 22 the model: a key
  // starting with 35 and holding 65 there goes to state 35's service for model 65. A model other
  // than 55 or 65 falls back to the configured one.
  const int modeloDaChave = NFeChave_.mid(20, 2).toInt();
  const int modelo = modeloDaChave == 55 || modeloDaChave == 65
                         ? modeloDaChave
                         : ModeloNumero(owner_.motor().Configuracoes.Geral.ModeloDF);
  LerServico(modelo, NFeChave_.left(2).toInt(), ambiente(), QStringLiteral("NfeConsultaProtocolo"));
}

void TNFeConsulta::DefinirServicoEAction() {
  ServicoEAcaoPadrao(QStringLiteral("NFeConsultaProtocolo4"), QStringLiteral("nfeConsultaNF"));
}

void TNFeConsulta::DefinirDadosMsg() {
  const QString tpAmb =
      ambiente() == TnfTipoAmbiente::taProducao ? QStringLiteral("1") : QStringLiteral("2");
  TGerador gerador;
  ConfigurarGerador(gerador);
  gerador.wGrupo(QStringLiteral("consSitNFe ") +
                 gerador.Atributo(QStringLiteral("xmlns"), kNamespaceNFe) + QLatin1Char(' ') +
                 gerador.Atributo(QStringLiteral("versao"), FPVersaoServico));
  gerador.wCampo(TnfTipoCampo::tcStr, QStringLiteral("EP03"), QStringLiteral("tpAmb"), 1, 1,
                 TGerador::kObrigatorio, tpAmb, QStringLiteral("Identificação do Ambiente"));
  gerador.wCampo(TnfTipoCampo::tcStr, QStringLiteral("EP04"), QStringLiteral("xServ"), 9, 9,
                 TGerador::kObrigatorio, QStringLiteral("CONSULTAR"),
                 QStringLiteral("Serviço Solicitado"));
  gerador.wCampo(TnfTipoCampo::tcStr, QStringLiteral("EP05"), QStringLiteral("chNFe"), 44, 44,
                 TGerador::kObrigatorio, NFeChave_, QStringLiteral("Chave de Acesso da NF-e"));
  gerador.wGrupo(QStringLiteral("/consSitNFe"));
  FPDadosMsg = gerador.ArquivoFormatoXML;
}

QStringList TNFeConsulta::elementosResultado() const {
  return {QStringLiteral("NfeConsultaNF2Result"), QStringLiteral("NfeConsultaNFResult"),
          QStringLiteral("nfeResultMsg")};
}

void TNFeConsulta::lerResposta(const QString &resultado) {
  const TXmlNo raiz = LerRetorno(resultado);
  versao = raiz.atributo(u"versao");
  verAplic = LerCampo(&raiz, u"verAplic");
  TpAmb = LerCampoAmbiente(&raiz);
  cUF = LerCampoInteiro(&raiz, u"cUF");
  cStat = LerCampoInteiro(&raiz, u"cStat");
  XMotivo = LerCampo(&raiz, u"xMotivo");
  FPMsg = XMotivo;

  const TXmlNo *prot = raiz.filho(u"protNFe");
  // infProt stays null when the answer has no protocol, and infCanc below when it has no
  // cancellation; the field readers are called with that null, so they have to accept it.
  const TXmlNo *infProt = prot ? prot->filho(u"infProt") : nullptr;
  XMLprotNFe_ = prot ? prot->textoOriginal(resultado) : QString();
  protNFe.tpAmb = LerCampoAmbiente(infProt);
  protNFe.verAplic = LerCampo(infProt, u"verAplic");
  protNFe.chNFe = LerCampo(infProt, u"chNFe");
  protNFe.dhRecbto = LerCampoDataHora(infProt, u"dhRecbto");
  protNFe.nProt = LerCampo(infProt, u"nProt");
  protNFe.digVal = LerCampo(infProt, u"digVal");
  protNFe.cStat = LerCampoInteiro(infProt, u"cStat");
  protNFe.xMotivo = LerCampo(infProt, u"xMotivo");
  protNFe.cMsg = LerCampoInteiro(infProt, u"cMsg");
  protNFe.xMsg = LerCampo(infProt, u"xMsg");
  // The version is that of the answer's root, not an attribute of protNFe.
  protNFe.Versao = versao;

  const TXmlNo *retCanc = raiz.filho(u"retCancNFe");
  const TXmlNo *infCanc = retCanc ? retCanc->filho(u"infCanc") : nullptr;
  retCancNFe.tpAmb = LerCampoAmbiente(infCanc);
  retCancNFe.verAplic = LerCampo(infCanc, u"verAplic");
  retCancNFe.cStat = LerCampoInteiro(infCanc, u"cStat");
  retCancNFe.xMotivo = LerCampo(infCanc, u"xMotivo");
  retCancNFe.cUF = LerCampoInteiro(infCanc, u"cUF");
  retCancNFe.chNFe = LerCampo(infCanc, u"chNFe");
  retCancNFe.dhRecbto = LerCampoDataHora(infCanc, u"dhRecbto");
  retCancNFe.nProt = LerCampo(infCanc, u"nProt");

  // Appends only, so the caller has to empty the list first, as TratarResposta does.
  for (const TXmlNo *evento : raiz.filhosChamados(u"procEventoNFe"))
    procEventoNFe.append(evento->textoOriginal(resultado));
  eventos_ = eventosOriginais(resultado, raiz);

  // A cancellation outranks the authorisation: its protocol and date are the ones published, and
  // FPMsg keeps the reason from the answer's root. With only a protocol, FPMsg becomes the
  // protocol's own reason.
  if (retCancNFe.cStat > 0) {
    Protocolo = retCancNFe.nProt;
    DhRecbto = retCancNFe.dhRecbto;
  } else if (!protNFe.nProt.isEmpty()) {
    Protocolo = protNFe.nProt;
    DhRecbto = protNFe.dhRecbto;
    FPMsg = protNFe.xMotivo;
  }
}

bool TNFeConsulta::TratarResposta() {
  SepararResultado();
  procEventoNFe.clear();
  lerResposta(FPRetWS);
  // False means the authority answered with a status that is neither processed nor cancelled; the
  // loaded documents are left untouched.
  if (!CstatProcessado(cStat) && !CstatCancelada(cStat))
    return false;
  TNotasFiscais &notas = owner_.motor().NotasFiscais;
  // Only the first document with the key is updated. With none loaded the result is still true,
  // because the query itself succeeded.
  for (int i = 0; i < notas.Count(); ++i)
    if (notas.Items(i).NumID() == NFeChave_) {
      atualizarNota(notas.Items(i));
      break;
    }
  return true;
}

void TNFeConsulta::atualizarNota(NotaFiscal &nota) {
  const TConfiguracoes &cfg = owner_.motor().Configuracoes;
  const bool cancelada = CstatCancelada(cStat);
  // A received protocol updates the document unless the note is cancelled and
  // AtualizarXMLCancelado is off. Even then, a protocol whose own status counts as processed
  // brings the update about through the second condition.
  const bool atualizar =
      (!XMLprotNFe_.isEmpty() && !(cancelada && !cfg.Geral.AtualizarXMLCancelado)) ||
      CstatProcessado(protNFe.cStat);
  const QString &digest = nota.NFe.signature.DigestValue;
  // Checked before the document is changed, so a mismatch leaves it as it was. The comparison
  // needs a digest on both sides and is skipped when one is empty.
  if (cfg.Geral.ValidarDigest && !digest.isEmpty() && !protNFe.digVal.isEmpty() &&
      protNFe.digVal.compare(digest, Qt::CaseInsensitive) != 0)
    throw base::ENFeException(QStringLiteral("DigestValue do documento ") + nota.NumID() +
                              QStringLiteral(" não confere."));

  TProcNFe &proc = nota.NFe.procNFe;
  // Set even when nothing else is updated; the branch for a received protocol replaces it with the
  // protocol's status.
  proc.cStat = cStat;
  // For a cancelled note the data comes from the answer's root, with the protocol and date that
  // lerResposta chose. They are filled in before GerarXML builds the document's XML again.
  if (atualizar && cancelada && cfg.Geral.AtualizarXMLCancelado) {
    proc.tpAmb = TpAmb;
    proc.verAplic = verAplic;
    proc.chNFe = NFeChave_;
    proc.xMotivo = XMotivo;
    proc.dhRecbto = DhRecbto;
    proc.nProt = Protocolo;
    proc.digVal = protNFe.digVal;
    proc.Versao = versao;
    nota.GerarXML();
  } else if (atualizar) {
    proc.tpAmb = protNFe.tpAmb;
    proc.verAplic = protNFe.verAplic;
    proc.chNFe = protNFe.chNFe;
    proc.dhRecbto = protNFe.dhRecbto;
    proc.nProt = protNFe.nProt;
    proc.digVal = protNFe.digVal;
    proc.cStat = protNFe.cStat;
    proc.xMotivo = protNFe.xMotivo;
    proc.cMsg = protNFe.cMsg;
    proc.xMsg = protNFe.xMsg;
    proc.Versao = versao;
    proc.XML_prot = XMLprotNFe_;
    // The protocol goes into the nfeProc as received, a well-formed element of the answer.
    nota.XMLOriginal = GerarNFeProc(SemDeclaracaoXML(nota.XMLOriginal), XMLprotNFe_,
                                    versao.isEmpty() ? FPVersaoServico : versao);
  }

  // Emptied first, so an answer without events does not leave the joined text of an earlier query
  // behind.
  RetNFeDFe.clear();
  if (!eventos_.isEmpty()) {
    TGerador gerador;
    const QString atributoVersao = gerador.Atributo(QStringLiteral("versao"), versao);
    gerador.wTexto(kDeclaracaoUTF8);
    gerador.wGrupo(QStringLiteral("NFeDFe"));
    gerador.wGrupo(QStringLiteral("procNFe ") + atributoVersao);
    // Read after the update above, so a protocol just added is part of the joined text.
    gerador.wTexto(conteudoNFeProc(nota.XMLOriginal));
    gerador.wGrupo(QStringLiteral("/procNFe"));
    gerador.wGrupo(QStringLiteral("procEventoNFe ") + atributoVersao);
    gerador.wTexto(eventos_);
    gerador.wGrupo(QStringLiteral("/procEventoNFe"));
    gerador.wGrupo(QStringLiteral("/NFeDFe"));
    RetNFeDFe = gerador.ArquivoFormatoXML;
  }
  // RetNFeDFe stays available in memory even when nothing is written to disk.
  if (!cfg.Arquivos.Salvar || !atualizar)
    return;
  if (!RetNFeDFe.isEmpty())
    GravarArquivoXML(nota.CalcularNomeArquivoCompleto(NFeChave_ + QStringLiteral("-NFeDFe.xml")),
                     RetNFeDFe, cfg.Arquivos.PastaSalvar());
  GravarNotaAtualizada(nota);
}

} // namespace tarvio::nfe_engine
