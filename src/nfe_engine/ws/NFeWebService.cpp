/*
 * Gives the NF-e services their common steps around a call: choosing model, authoriser and
 * version, looking the address up, and saving and restoring connection settings. LerServico sets
 * the version and the state code that InicializarServico, the message builders and
 * GerarCabecalhoSoap read, so the lookup has to come before those reads. The TLS type belongs to
 * the shared owner, so InicializarServico and FinalizarServico work as a pair.
 */
#include "nfe_engine/ws/NFeWebService.h"

#include "base/Exception.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/ssl/DFeSSL.h"
#include "nfe_engine/ws/CodigosUF.h"
#include "nfe_engine/ws/ServiceVersion.h"
#include "nfe_engine/ws/WebServices.h"

namespace tarvio::nfe_engine {
namespace {

QString nomeModelo(int modelo) {
  return modelo == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

// The contingency authorisers take the place of the state's own.
QString autorizador(TnfTipoEmissao forma, int cUF) {
  if (forma == TnfTipoEmissao::teSVCAN)
    return QStringLiteral("SVC-AN");
  if (forma == TnfTipoEmissao::teSVCRS)
    return QStringLiteral("SVC-RS");
  return SiglaDaUF(cUF);
}

} // namespace

void TNFeWebService::Clear() {
  TDFeWebService::Clear();
  owner_.ssl().UseCertificateHTTP = true;
}

void TNFeWebService::InicializarServico() {
  TDFeWebService::InicializarServico();
  FOldSSLType = owner_.ssl().SSLType;
  FOldHeaderElement = FPHeaderElement;
  guardado_ = true;
  // Versions above 3.10 go without the header element: 4.00 gives 400 and clears it, while 3.10
  // gives 310 and keeps it, as does an unreadable version, taken as 0. The copy to restore is
  // saved first.
  if (versionHundredths(readVersion(FPVersaoServico).value_or(0)) > 310)
    FPHeaderElement.clear();
  owner_.Status = FPStatus;
}

void TNFeWebService::FinalizarServico() {
  // Without the flag, a call with nothing saved would put the member defaults in place of the real
  // settings.
  if (guardado_) {
    owner_.ssl().SSLType = FOldSSLType;
    FPHeaderElement = FOldHeaderElement;
    guardado_ = false;
  }
  owner_.Status = TStatusNFe::stIdle;
}

QString TNFeWebService::GerarCabecalhoSoap() const {
  return TDFeWebService::GerarCabecalhoSoap() + QStringLiteral("<cUF>") +
         QString::number(cUFCabecalho_) + QStringLiteral("</cUF>");
}

double TNFeWebService::VersaoDF() const {
  const TMotorNFe &motor = owner_.motor();
  // The first document speaks for the whole batch; a version of 0 counts as not set.
  if (motor.NotasFiscais.Count() > 0 && motor.NotasFiscais.Items(0).NFe.infNFe.Versao > 0)
    return motor.NotasFiscais.Items(0).NFe.infNFe.Versao;
  return VersaoNumero(motor.Configuracoes.Geral.VersaoDF);
}

void TNFeWebService::DefinirURLDoLote(const QString &servico) {
  const TMotorNFe &motor = owner_.motor();
  const TConfiguracoes &cfg = motor.Configuracoes;
  int modelo = ModeloNumero(cfg.Geral.ModeloDF);
  int cUF = CodigoDaUF(cfg.WebServices.UF);
  if (motor.NotasFiscais.Count() > 0) {
    const TIde &ide = motor.NotasFiscais.Items(0).NFe.Ide;
    modelo = ide.modelo;
    cUF = ide.cUF;
    if (ide.tpAmb != cfg.WebServices.Ambiente)
      throw base::ENFeException(
          QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                         "(Configuracoes.WebServices.Ambiente)"));
  }
  LerServico(modelo, cUF, cfg.WebServices.Ambiente, servico);
}

void TNFeWebService::LerServico(int modelo, int cUF, TnfTipoAmbiente ambiente,
                                const QString &servico) {
  // The header carries the state's own number even when a contingency authoriser is looked up.
  cUFCabecalho_ = cUF;
  double versao = VersaoDF();
  owner_.LerServicoDeParams(nomeModelo(modelo),
                            autorizador(owner_.motor().Configuracoes.Geral.FormaEmissao, cUF),
                            ambiente, servico, versao, FPURL, FPServico, FPSoapAction);
  FPVersaoServico = versionText(versao);
}

void TNFeWebService::ServicoEAcaoPadrao(const QString &servico, const QString &operacao) {
  if (FPServico.isEmpty())
    FPServico = GetUrlWsd() + servico;
  // Comes second because the default action is built on FPServico, whether it was already set or
  // filled in just above.
  if (FPSoapAction.isEmpty())
    FPSoapAction = FPServico + QLatin1Char('/') + operacao;
}

void TNFeWebService::ConfigurarGerador(TGerador &gerador) const {
  const TConfiguracoes &cfg = owner_.motor().Configuracoes;
  gerador.Opcoes.FormatoAlerta = cfg.Geral.FormatoAlerta;
  gerador.Opcoes.RetirarAcentos = cfg.Geral.RetirarAcentos;
  gerador.Opcoes.RetirarEspacos = cfg.Geral.RetirarEspacos;
  gerador.Opcoes.IdentarXML = false;
  gerador.Opcoes.QuebraLinha = cfg.WebServices.QuebradeLinha;
}

} // namespace tarvio::nfe_engine
