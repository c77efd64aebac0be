#include "nfe_engine/ws/NFeConsulta.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "nfe_engine/ArquivoXML.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/NFeSignature.h"
#include "nfe_engine/Validacoes.h"
#include "nfe_engine/ssl/LibXml2Support.h"
#include "nfe_engine/ws/NFeRetRecepcao.h"
#include "nfe_engine/ws/ProcNFeTexto.h"
#include "nfe_engine/ws/RetornoSoap.h"
#include "nfe_engine/ws/WebServices.h"

#include <QDateTime>
#include <libxml/tree.h>

namespace tarvio::nfe_engine {
namespace {

// The first child element with this local name, in any namespace.
const xmlNode *filho(const xmlNode *no, const char *nome) {
  for (const xmlNode *f = no ? no->children : nullptr; f; f = f->next)
    if (f->type == XML_ELEMENT_NODE &&
        xmlStrEqual(f->name, reinterpret_cast<const xmlChar *>(nome)))
      return f;
  return nullptr;
}

QString texto(const xmlNode *no, const char *nome) {
  const xmlNode *f = filho(no, nome);
  if (f == nullptr)
    return QString();
  xmlChar *conteudo = xmlNodeGetContent(f);
  const QString valor = libxml2::textOf(conteudo).trimmed();
  xmlFree(conteudo);
  return valor;
}

int inteiro(const xmlNode *no, const char *nome) { return texto(no, nome).toInt(); }

base::TDateTime dataHora(const xmlNode *no, const char *nome) {
  const QDateTime momento =
      QDateTime::fromString(texto(no, nome).left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  return momento.isValid() ? base::fromQDateTime(momento) : 0;
}

TnfTipoAmbiente ambienteDe(const QString &codigo) {
  return codigo == QStringLiteral("1") ? TnfTipoAmbiente::taProducao
                                       : TnfTipoAmbiente::taHomologacao;
}

QString atributo(const xmlNode *no, const char *nome) {
  if (no == nullptr)
    return QString();
  xmlChar *valor = xmlGetProp(no, reinterpret_cast<const xmlChar *>(nome));
  const QString texto = libxml2::textOf(valor);
  xmlFree(valor);
  return texto;
}

// The element written out again by the parser.
QString textoDoElemento(xmlDoc *doc, const xmlNode *no) {
  std::unique_ptr<xmlBuffer, void (*)(xmlBuffer *)> buffer(xmlBufferCreate(), xmlBufferFree);
  xmlNodeDump(buffer.get(), doc, const_cast<xmlNode *>(no), 0, 0);
  return QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buffer.get())));
}

// The content of the document's nfeProc element.
QString conteudoNFeProc(const QString &xml) {
  const qsizetype abre = xml.indexOf(QStringLiteral("<nfeProc"));
  const qsizetype inicio = abre < 0 ? -1 : xml.indexOf(QLatin1Char('>'), abre);
  const qsizetype fim = xml.lastIndexOf(QStringLiteral("</nfeProc>"));
  return inicio < 0 || fim < inicio ? QString() : xml.mid(inicio + 1, fim - inicio - 1);
}

} // namespace

TNFeConsulta::TNFeConsulta(TWebServices &owner) : TNFeWebService(owner) {
  FPLayout = TLayOut::LayNfeConsulta;
  FPStatus = TStatusNFe::stNFeConsulta;
  FPArqEnv = QStringLiteral("ped-sit");
  FPArqResp = QStringLiteral("sit");
}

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
}

void TNFeConsulta::setNFeChave(const QString &chave) {
  const QString digitos = base::digitsOnly(chave);
  if (!ValidarChave(digitos))
    throw base::ENFeException(QStringLiteral("Chave \"") + chave + QStringLiteral("\" inválida."));
  NFeChave_ = digitos;
}

TnfTipoAmbiente TNFeConsulta::ambiente() const {
  const TMotorNFe &motor = owner_.motor();
  return motor.NotasFiscais.Count() > 0 ? motor.NotasFiscais.Items(0).NFe.Ide.tpAmb
                                        : motor.Configuracoes.WebServices.Ambiente;
}

void TNFeConsulta::DefinirURL() {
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
  FPDadosMsg = QStringLiteral("<consSitNFe xmlns=\"") + kNamespaceNFe +
               QStringLiteral("\" versao=\"") + FPVersaoServico + QStringLiteral("\"><tpAmb>") +
               tpAmb + QStringLiteral("</tpAmb><xServ>CONSULTAR</xServ><chNFe>") + NFeChave_ +
               QStringLiteral("</chNFe></consSitNFe>");
}

QStringList TNFeConsulta::elementosResultado() const {
  return {QStringLiteral("NfeConsultaNF2Result"), QStringLiteral("NfeConsultaNFResult"),
          QStringLiteral("nfeResultMsg")};
}

void TNFeConsulta::lerResposta(const QString &resultado) {
  libxml2::initialise();
  libxml2::LastError erro;
  const libxml2::DocPtr doc = libxml2::parse(resultado.toUtf8(), erro);
  if (!doc)
    throw base::EDFeException(QStringLiteral("Erro ao interpretar o retorno do webservice: ") +
                              erro.text);
  const xmlNode *raiz = xmlDocGetRootElement(doc.get());
  versao = atributo(raiz, "versao");
  verAplic = texto(raiz, "verAplic");
  TpAmb = ambienteDe(texto(raiz, "tpAmb"));
  cUF = inteiro(raiz, "cUF");
  cStat = inteiro(raiz, "cStat");
  XMotivo = texto(raiz, "xMotivo");
  FPMsg = XMotivo;

  const xmlNode *prot = filho(raiz, "protNFe");
  const xmlNode *infProt = filho(prot, "infProt");
  XMLprotNFe_ = prot ? textoDoElemento(doc.get(), prot) : QString();
  protNFe.tpAmb = ambienteDe(texto(infProt, "tpAmb"));
  protNFe.verAplic = texto(infProt, "verAplic");
  protNFe.chNFe = texto(infProt, "chNFe");
  protNFe.dhRecbto = dataHora(infProt, "dhRecbto");
  protNFe.nProt = texto(infProt, "nProt");
  protNFe.digVal = texto(infProt, "digVal");
  protNFe.cStat = inteiro(infProt, "cStat");
  protNFe.xMotivo = texto(infProt, "xMotivo");
  protNFe.cMsg = inteiro(infProt, "cMsg");
  protNFe.xMsg = texto(infProt, "xMsg");
  protNFe.Versao = versao;

  const xmlNode *infCanc = filho(filho(raiz, "retCancNFe"), "infCanc");
  retCancNFe.tpAmb = ambienteDe(texto(infCanc, "tpAmb"));
  retCancNFe.verAplic = texto(infCanc, "verAplic");
  retCancNFe.cStat = inteiro(infCanc, "cStat");
  retCancNFe.xMotivo = texto(infCanc, "xMotivo");
  retCancNFe.cUF = inteiro(infCanc, "cUF");
  retCancNFe.chNFe = texto(infCanc, "chNFe");
  retCancNFe.dhRecbto = dataHora(infCanc, "dhRecbto");
  retCancNFe.nProt = texto(infCanc, "nProt");

  for (const xmlNode *f = raiz ? raiz->children : nullptr; f; f = f->next)
    if (f->type == XML_ELEMENT_NODE && xmlStrEqual(f->name, BAD_CAST "procEventoNFe"))
      procEventoNFe.append(textoDoElemento(doc.get(), f));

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
  // The answer is read as XML without entity decoding; only one that came escaped as a whole,
  // which no parser could read, is decoded first.
  const QString resultado =
      FPRetWS.startsWith(QStringLiteral("&lt;")) ? DecodificarEntidades(FPRetWS) : FPRetWS;
  procEventoNFe.clear();
  lerResposta(resultado);
  if (!CstatProcessado(cStat) && !CstatCancelada(cStat))
    return false;
  TNotasFiscais &notas = owner_.motor().NotasFiscais;
  for (int i = 0; i < notas.Count(); ++i)
    if (notas.Items(i).NumID() == NFeChave_) {
      atualizarNota(notas.Items(i), resultado);
      break;
    }
  return true;
}

void TNFeConsulta::atualizarNota(NotaFiscal &nota, const QString &resultado) {
  const TConfiguracoes &cfg = owner_.motor().Configuracoes;
  const bool cancelada = CstatCancelada(cStat);
  const bool atualizar =
      (!XMLprotNFe_.isEmpty() && !(cancelada && !cfg.Geral.AtualizarXMLCancelado)) ||
      CstatProcessado(protNFe.cStat);
  const QString &digest = nota.NFe.signature.DigestValue;
  if (cfg.Geral.ValidarDigest && !digest.isEmpty() && !protNFe.digVal.isEmpty() &&
      protNFe.digVal.compare(digest, Qt::CaseInsensitive) != 0)
    throw base::ENFeException(QStringLiteral("DigestValue do documento ") + nota.NumID() +
                              QStringLiteral(" não confere."));

  TProcNFe &proc = nota.NFe.procNFe;
  proc.cStat = cStat;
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
    QString protocolo = XMLprotNFe_;
    protocolo.replace(QLatin1Char('\''), QLatin1Char('"'));
    nota.XMLOriginal = GerarNFeProc(SemDeclaracaoXML(nota.XMLOriginal), protocolo,
                                    versao.isEmpty() ? FPVersaoServico : versao);
  }

  RetNFeDFe.clear();
  const qsizetype eventos = resultado.indexOf(QStringLiteral("<procEventoNFe"));
  if (eventos >= 0) {
    const qsizetype fim = resultado.indexOf(QStringLiteral("</retConsSitNFe"), eventos);
    RetNFeDFe = kDeclaracaoUTF8 + QStringLiteral("<NFeDFe><procNFe versao=\"") + versao +
                QStringLiteral("\">") + conteudoNFeProc(nota.XMLOriginal) +
                QStringLiteral("</procNFe><procEventoNFe versao=\"") + versao +
                QStringLiteral("\">") + resultado.mid(eventos, fim < 0 ? -1 : fim - eventos) +
                QStringLiteral("</procEventoNFe></NFeDFe>");
  }
  if (!cfg.Arquivos.Salvar || !atualizar)
    return;
  if (!RetNFeDFe.isEmpty())
    GravarArquivoXML(nota.CalcularNomeArquivoCompleto(NFeChave_ + QStringLiteral("-NFeDFe.xml")),
                     RetNFeDFe, cfg.Arquivos.PastaSalvar());
  GravarNotaAtualizada(nota);
}

} // namespace tarvio::nfe_engine
