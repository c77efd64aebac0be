/*
 * Asks for the result of a batch by its receipt and carries the protocols over to the documents.
 * Executar repeats the base call while TratarResposta returns true, which here means still in
 * process, not success. Once the batch is processed, TratarRecibo pairs protocols and documents by
 * access key, and anexarProtocolo checks the digest, copies the fields and builds the nfeProc
 * text. The documents belong to the engine's NotasFiscais and are changed in place. Recibo must be
 * set before the call.
 */
#include "nfe_engine/ws/NFeRetRecepcao.h"

#include "base/Exception.h"
#include "base/ScopeGuard.h"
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

// One protNFe of the answer `ret`, its text kept as received.
TProtDFe lerProtocolo(const QString &ret, const TXmlNo &prot) {
  // A protNFe without infProt still gives an entry, with empty texts and zeros. The ret passed in
  // must be the very text prot was parsed from, because textoOriginal takes the element out of it.
  const TXmlNo *inf = prot.filho(u"infProt");
  TProtDFe p;
  p.XMLprotDFe = prot.textoOriginal(ret);
  p.Id = inf ? inf->atributo(u"Id") : QString();
  p.tpAmb = LerCampoAmbiente(inf);
  p.verAplic = LerCampo(inf, u"verAplic");
  p.chDFe = LerCampo(inf, u"chNFe");
  p.dhRecbto = LerCampoDataHora(inf, u"dhRecbto");
  p.nProt = LerCampo(inf, u"nProt");
  p.digVal = LerCampo(inf, u"digVal");
  p.cStat = LerCampoInteiro(inf, u"cStat");
  p.xMotivo = LerCampo(inf, u"xMotivo");
  p.cMsg = LerCampoInteiro(inf, u"cMsg");
  p.xMsg = LerCampo(inf, u"xMsg");
  return p;
}

NotaFiscal *notaDaChave(TNotasFiscais &notas, const QString &chave) {
  // The key may come with other characters around its digits. The pointer returned leads into the
  // collection, so the caller does not own it.
  const QString digitos = base::digitsOnly(chave);
  for (int i = 0; i < notas.Count(); ++i)
    if (notas.Items(i).NumID() == digitos)
      return &notas.Items(i);
  return nullptr;
}

} // namespace

// escrito holds the file rewritten here, if there was one. Without one, GravarXML writes the
// document; with one, it runs only when the computed name differs, so the same file is not written
// twice.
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
  // This has to run before ProtDFe is emptied, since its keys tell which documents the last answer
  // concerned. Recibo is left alone, being the input of the query.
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
  ConfigurarGerador(gerador);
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
  // The protocols keep their text as received, escaped as it came.
  const TXmlNo raiz = LerRetorno(FPRetWS);
  versao = raiz.atributo(u"versao");
  TpAmb = LerCampoAmbiente(&raiz);
  verAplic = LerCampo(&raiz, u"verAplic");
  cStat = LerCampoInteiro(&raiz, u"cStat");
  xMotivo = LerCampo(&raiz, u"xMotivo");
  cUF = LerCampoInteiro(&raiz, u"cUF");
  cMsg = LerCampoInteiro(&raiz, u"cMsg");
  xMsg = LerCampo(&raiz, u"xMsg");
  // Each round replaces the list, so repeated queries do not pile up protocols; an answer other
  // than 104 leaves it empty.
  ProtDFe.clear();
  if (cStat == 104)
    for (const TXmlNo *protocolo : raiz.filhosChamados(u"protNFe"))
      ProtDFe.push_back(lerProtocolo(FPRetWS, *protocolo));
  FPMsg = xMotivo;
  // True asks Executar for another round: 105 is a batch still in process.
  return cStat == 105;
}

bool TNFeRetRecepcao::Executar() {
  // Sets the status back to idle on every way out, exceptions included.
  const base::ScopeGuard idle([this] { owner_.Status = TStatusNFe::stIdle; });

  const TConfiguracoesWebServices &cfg = owner_.motor().Configuracoes.WebServices;
  owner_.Status = TStatusNFe::stNFeRetRecepcao;
  aguardar(cfg.AguardarConsultaRet);
  // At least one second between queries: a setting of 200 becomes 1000, one of 5000 stays.
  const int intervalo = std::max(intervaloMinimo, cfg.IntervaloTentativas());
  for (int tentativa = 0;; ++tentativa) {
    owner_.Status = TStatusNFe::stNFeRetRecepcao;
    // The limit is tested after the query, so Tentativas counts the repeats: with 3 there are up
    // to four queries and three waits, with 0 a single query.
    if (!TNFeWebService::Executar() || tentativa >= cfg.Tentativas())
      break;
    // FinalizarServico sets the status to idle, so it is set again for the wait.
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
  // Compared before any field is changed, so a mismatch raises with the document untouched. A
  // protocol without digVal skips the comparison.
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
  // A document that was not processed keeps the protocol fields, which TratarRecibo reports, but
  // gets no nfeProc text and no file.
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
  // Every document is looked at, also one without a protocol in this answer. A single confirmed
  // one is enough for a true result: with one confirmed and one refused, the method returns true
  // and FPMsg lists the refused one.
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
  // From here cStat is the first protocol's code, say 100, and no longer the batch's 104, so
  // Executar has to test for 104 before this call.
  if (!ProtDFe.empty()) {
    ChaveNFe = ProtDFe.front().chDFe;
    Protocolo = ProtDFe.front().nProt;
    cStat = ProtDFe.front().cStat;
  }
  return algumaConfirmada;
}

} // namespace tarvio::nfe_engine
