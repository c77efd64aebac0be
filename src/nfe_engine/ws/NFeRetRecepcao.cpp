#include "nfe_engine/ws/NFeRetRecepcao.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "nfe_engine/ArquivoXML.h"
#include "nfe_engine/Gerador.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/NFeSignature.h"
#include "nfe_engine/ws/ProcNFeTexto.h"
#include "nfe_engine/ws/RetornoSoap.h"
#include "nfe_engine/ws/WebServices.h"
#include "platform/DataRoot.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <thread>

namespace tarvio::nfe_engine {
namespace {

constexpr int intervaloMinimo = 1000;

void aguardar(int ms) {
  if (ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TnfTipoAmbiente ambienteDe(const QString &codigo) {
  return codigo == QStringLiteral("1") ? TnfTipoAmbiente::taProducao
                                       : TnfTipoAmbiente::taHomologacao;
}

TProtDFe lerProtocolo(const QString &xml) {
  TProtDFe p;
  p.XMLprotDFe = xml;
  p.Id = LerAtributo(xml, QStringLiteral("infProt"), QStringLiteral("Id"));
  p.tpAmb = ambienteDe(LerCampo(xml, QStringLiteral("tpAmb")));
  p.verAplic = LerCampo(xml, QStringLiteral("verAplic"));
  p.chDFe = LerCampo(xml, QStringLiteral("chNFe"));
  p.dhRecbto = LerCampoDataHora(xml, QStringLiteral("dhRecbto"));
  p.nProt = LerCampo(xml, QStringLiteral("nProt"));
  p.digVal = LerCampo(xml, QStringLiteral("digVal"));
  p.cStat = LerCampoInteiro(xml, QStringLiteral("cStat"));
  p.xMotivo = LerCampo(xml, QStringLiteral("xMotivo"));
  p.cMsg = LerCampoInteiro(xml, QStringLiteral("cMsg"));
  p.xMsg = LerCampo(xml, QStringLiteral("xMsg"));
  return p;
}

NotaFiscal *notaDaChave(TNotasFiscais &notas, const QString &chave) {
  const QString digitos = base::digitsOnly(chave);
  for (int i = 0; i < notas.Count(); ++i)
    if (notas.Items(i).NumID() == digitos)
      return &notas.Items(i);
  return nullptr;
}

} // namespace

void GravarNotaAtualizada(NotaFiscal &nota) {
  QString escrito;
  if (!nota.NomeArq.isEmpty() && QFile::exists(platform::mapPath(nota.NomeArq))) {
    GravarArquivoXML(nota.NomeArq, nota.XMLOriginal, nota.Configuracoes->Arquivos.PastaSalvar());
    escrito = nota.NomeArq;
  }
  if (escrito.isEmpty() || nota.CalcularNomeArquivoCompleto() != escrito)
    nota.GravarXML();
}

TNFeRetRecepcao::TNFeRetRecepcao(TWebServices &owner) : TNFeWebService(owner) {
  FPLayout = TLayOut::LayNfeRetAutorizacao;
  FPStatus = TStatusNFe::stNFeRetRecepcao;
  FPArqEnv = QStringLiteral("ped-rec");
  FPArqResp = QStringLiteral("pro-rec");
}

void TNFeRetRecepcao::Clear() {
  TNFeWebService::Clear();
  TNotasFiscais &notas = owner_.motor().NotasFiscais;
  for (const TProtDFe &protocolo : ProtDFe) {
    NotaFiscal *nota = notaDaChave(notas, protocolo.chDFe);
    if (nota == nullptr)
      continue;
    TProcNFe &proc = nota->NFe.procNFe;
    proc.verAplic.clear();
    proc.chNFe.clear();
    proc.dhRecbto = 0;
    proc.nProt.clear();
    proc.digVal.clear();
    proc.cStat = 0;
    proc.xMotivo.clear();
    proc.cMsg = 0;
    proc.xMsg.clear();
    proc.XML_prot.clear();
  }
  ProtDFe.clear();
  versao.clear();
  TpAmb = TnfTipoAmbiente::taHomologacao;
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  cUF = 0;
  cMsg = 0;
  xMsg.clear();
  ChaveNFe.clear();
  Protocolo.clear();
}

void TNFeRetRecepcao::DefinirURL() { DefinirURLDoLote(QStringLiteral("NfeRetAutorizacao")); }

void TNFeRetRecepcao::DefinirServicoEAction() {
  ServicoEAcaoPadrao(QStringLiteral("NFeRetAutorizacao4"), QStringLiteral("nfeRetAutorizacaoLote"));
}

void TNFeRetRecepcao::DefinirDadosMsg() {
  const TConfiguracoes &cfg = owner_.motor().Configuracoes;
  TGerador gerador;
  gerador.Opcoes.FormatoAlerta = cfg.Geral.FormatoAlerta;
  gerador.Opcoes.RetirarAcentos = cfg.Geral.RetirarAcentos;
  gerador.Opcoes.RetirarEspacos = cfg.Geral.RetirarEspacos;
  gerador.Opcoes.IdentarXML = false;
  gerador.Opcoes.QuebraLinha = cfg.WebServices.QuebradeLinha;
  gerador.wGrupo(QStringLiteral("consReciNFe ") +
                 gerador.Atributo(QStringLiteral("xmlns"), kNamespaceNFe) + QLatin1Char(' ') +
                 gerador.Atributo(QStringLiteral("versao"), FPVersaoServico));
  const QString tpAmb = cfg.WebServices.Ambiente == TnfTipoAmbiente::taProducao
                            ? QStringLiteral("1")
                            : QStringLiteral("2");
  gerador.wCampo(TnfTipoCampo::tcStr, QStringLiteral("BP03"), QStringLiteral("tpAmb"), 1, 1,
                 TGerador::kObrigatorio, tpAmb, QStringLiteral("Identificação do Ambiente"));
  gerador.wCampo(TnfTipoCampo::tcStr, QStringLiteral("BP04"), QStringLiteral("nRec"), 15, 15,
                 TGerador::kObrigatorio, Recibo, QStringLiteral("Numero do recibo"));
  if (base::digitsOnly(Recibo) != Recibo)
    gerador.wAlerta(QStringLiteral("BP04"), QStringLiteral("nRec"),
                    QStringLiteral("Numero do recibo"), QStringLiteral("Conteúdo inválido"));
  gerador.wGrupo(QStringLiteral("/consReciNFe"));
  FPDadosMsg = gerador.ArquivoFormatoXML;
}

QStringList TNFeRetRecepcao::elementosResultado() const {
  return {QStringLiteral("nfeRetAutorizacaoResult"), QStringLiteral("nfeRetAutorizacaoLoteResult"),
          QStringLiteral("nfeResultMsg"), QStringLiteral("nfeRetRecepcao2Result")};
}

bool TNFeRetRecepcao::TratarResposta() {
  SepararResultado();
  const QString ret = DecodificarEntidades(FPRetWS);
  const QStringList protocolos = ElementosTexto(ret, QStringLiteral("protNFe"));
  QString raiz = ret;
  for (const QString &protocolo : protocolos)
    raiz.remove(protocolo);

  versao = LerAtributo(raiz, QStringLiteral("retConsReciNFe"), QStringLiteral("versao"));
  TpAmb = ambienteDe(LerCampo(raiz, QStringLiteral("tpAmb")));
  verAplic = LerCampo(raiz, QStringLiteral("verAplic"));
  cStat = LerCampoInteiro(raiz, QStringLiteral("cStat"));
  xMotivo = LerCampo(raiz, QStringLiteral("xMotivo"));
  cUF = LerCampoInteiro(raiz, QStringLiteral("cUF"));
  cMsg = LerCampoInteiro(raiz, QStringLiteral("cMsg"));
  xMsg = LerCampo(raiz, QStringLiteral("xMsg"));
  ProtDFe.clear();
  if (cStat == 104)
    for (const QString &protocolo : protocolos)
      ProtDFe.push_back(lerProtocolo(protocolo));
  FPMsg = xMotivo;
  return cStat == 105;
}

bool TNFeRetRecepcao::Executar() {
  struct Idle {
    TWebServices &owner;
    ~Idle() { owner.Status = TStatusNFe::stIdle; }
  } idle{owner_};

  const TConfiguracoesWebServices &cfg = owner_.motor().Configuracoes.WebServices;
  owner_.Status = TStatusNFe::stNFeRetRecepcao;
  aguardar(cfg.AguardarConsultaRet);
  const int intervalo = std::max(intervaloMinimo, cfg.IntervaloTentativas());
  for (int tentativa = 0;; ++tentativa) {
    owner_.Status = TStatusNFe::stNFeRetRecepcao;
    if (!TNFeWebService::Executar() || tentativa >= cfg.Tentativas())
      break;
    owner_.Status = TStatusNFe::stNFeRetRecepcao;
    aguardar(intervalo);
  }
  if (cStat == 104)
    return TratarRecibo();
  FPMsg = xMotivo;
  return false;
}

void TNFeRetRecepcao::anexarProtocolo(NotaFiscal &nota, const TProtDFe &p) {
  const TConfiguracoes &cfg = owner_.motor().Configuracoes;
  if (cfg.Geral.ValidarDigest && !p.digVal.isEmpty() && p.digVal != nota.NFe.signature.DigestValue)
    throw base::ENFeException(QStringLiteral("DigestValue do documento ") + nota.NumID() +
                              QStringLiteral(" não confere."));
  TProcNFe &proc = nota.NFe.procNFe;
  proc.tpAmb = p.tpAmb;
  proc.verAplic = p.verAplic;
  proc.chNFe = p.chDFe;
  proc.dhRecbto = p.dhRecbto;
  proc.nProt = p.nProt;
  proc.digVal = p.digVal;
  proc.cStat = p.cStat;
  proc.xMotivo = p.xMotivo;
  proc.cMsg = p.cMsg;
  proc.xMsg = p.xMsg;
  proc.XML_prot = p.XMLprotDFe;
  if (!CstatProcessado(p.cStat))
    return;
  nota.XMLOriginal =
      GerarNFeProc(SemDeclaracaoXML(nota.XMLAssinado), p.XMLprotDFe, FPVersaoServico);
  if (cfg.Arquivos.Salvar &&
      (!cfg.Arquivos.SalvarApenasNFeProcessadas || CstatProcessado(proc.cStat)))
    GravarNotaAtualizada(nota);
}

bool TNFeRetRecepcao::TratarRecibo() {
  TNotasFiscais &notas = owner_.motor().NotasFiscais;
  if (!ProtDFe.empty()) {
    xMotivo = ProtDFe.front().xMotivo;
    FPMsg = xMotivo;
  }
  for (const TProtDFe &protocolo : ProtDFe)
    if (NotaFiscal *nota = notaDaChave(notas, protocolo.chDFe))
      anexarProtocolo(*nota, protocolo);

  bool algumaConfirmada = false;
  QString naoConfirmadas;
  for (int i = 0; i < notas.Count(); ++i) {
    const NotaFiscal &nota = notas.Items(i);
    const TProcNFe &proc = nota.NFe.procNFe;
    if (CstatConfirmada(proc.cStat)) {
      algumaConfirmada = true;
      continue;
    }
    naoConfirmadas += QString::number(nota.NFe.Ide.nNF) + QStringLiteral("->") +
                      QString::number(proc.cStat) + QLatin1Char('-') + proc.xMotivo +
                      QStringLiteral("\r\n");
  }
  if (!naoConfirmadas.isEmpty())
    FPMsg = QStringLiteral("Nota(s) não confirmadas:\r\n") + naoConfirmadas;
  if (!ProtDFe.empty()) {
    ChaveNFe = ProtDFe.front().chDFe;
    Protocolo = ProtDFe.front().nProt;
    cStat = ProtDFe.front().cStat;
  }
  return algumaConfirmada;
}

} // namespace tarvio::nfe_engine
