#pragma once

#include "nfe_engine/ConfiguracoesEnums.h"
#include "nfe_engine/Gerador.h"
#include "nfe_engine/NFeEnums.h"
#include "nfe_engine/TimeZoneConf.h"
#include "nfe_engine/ssl/SSLTypes.h"
#include "nfe_engine/ssl/ScrambledSecret.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tarvio::nfe_engine {

// Engine defaults. The program's own values are applied by the data module that owns the
// engine before each document.

struct TConfiguracoesGeral {
  // Choosing the library sets the three back-ends; choosing a back-end on its own sets the
  // library that matches the three, or libCustom.
  TSSLLib SSLLib() const { return sslLib_; }
  void setSSLLib(TSSLLib lib);
  TSSLCryptLib SSLCryptLib() const { return backends_.crypt; }
  void setSSLCryptLib(TSSLCryptLib lib);
  TSSLHttpLib SSLHttpLib() const { return backends_.http; }
  void setSSLHttpLib(TSSLHttpLib lib);
  TSSLXmlSignLib SSLXmlSignLib() const { return backends_.xmlSign; }
  void setSSLXmlSignLib(TSSLXmlSignLib lib);

  QString FormatoAlerta = kFormatoAlertaPadrao;
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  bool IdentarXML = false;
  bool AtualizarXMLCancelado = false;
  TpcnVersaoQrCode VersaoQRCode = TpcnVersaoQrCode::veqr000;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
  TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;
  TpcnModeloDF ModeloDF = TpcnModeloDF::moNFe;
  TpcnVersaoDF VersaoDF = TpcnVersaoDF::ve400;
  TnfTipoEmissao FormaEmissao = TnfTipoEmissao::teNormal;
  bool ExibirErroSchema = true;
  bool Salvar = true; // the request and answer files of each web-service call
  bool ValidarDigest = true;
  bool CamposFatObrigatorios = true;

private:
  TSSLLib sslLib_ = TSSLLib::libOpenSSL;
  SSLLibBackends backends_{TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL,
                           TSSLXmlSignLib::xsLibXml2};
};

struct TDownloadDFeConf {
  QString PathDownload;
};

struct TConfiguracoesArquivos {
  QString PathNFe;
  QString PathSalvar; // empty: the program folder + "Docs"
  QString PathSchemas;
  QString IniServicos; // empty: the program folder + "MotorNFeServicos.ini"
  bool Salvar = false;
  bool SalvarApenasNFeProcessadas = false;
  bool EmissaoPathNFe = false; // date sub-folders from dEmi instead of today
  QList<TOrdenacaoPath> OrdenacaoPath;
  QString Literal = QStringLiteral("NFe"); // the opLiteral sub-folder
  TDownloadDFeConf DownloadDFe;
  bool NormatizarMunicipios = false;
  QString PathArquivoMunicipios;

  // PathSalvar, or the program folder + "Docs" when empty.
  QString PastaSalvar() const;
};

struct TConfiguracoesWebServices {
  QString UF = QStringLiteral("SP");
  TnfTipoAmbiente Ambiente = TnfTipoAmbiente::taHomologacao;
  int AguardarConsultaRet = 0;
  QString QuebradeLinha = QStringLiteral("|");
  bool Visualizar = false;
  bool Salvar = false; // also the whole envelopes
  QStringList Params;  // the service table, once loaded
  QString ResourceName = QStringLiteral("MotorNFeServicos");
  QString ProxyHost;
  QString ProxyPort;
  QString ProxyUser;
  // Roots trusted besides the system's when verifying the authorities' servers (PEM or DER
  // files); empty: <data root>/Certificados/Raizes.
  QString PathRaizesAdicionais;
  TTimeZoneConf TimeZoneConf;

  void setProxyPass(const QString &senha) { proxyPass_.assign(senha); }
  SecretBytes ProxyPass() const { return proxyPass_.reveal(); }

  int IntervaloTentativas() const { return intervaloTentativas_; }
  void setIntervaloTentativas(int ms) { intervaloTentativas_ = ms < 1000 ? 1000 : ms; }
  int Tentativas() const { return tentativas_; }
  void setTentativas(int n) { tentativas_ = n < 1 ? 5 : n; }
  int TimeOut() const { return timeOut_; }
  void setTimeOut(int ms) { timeOut_ = ms; }

private:
  ScrambledSecret proxyPass_;
  int intervaloTentativas_ = 1000;
  int tentativas_ = 5;
  int timeOut_ = 5000;
};

// The certificate settings. The password is never held in the clear: it stays scrambled and is
// revealed only into wiped bytes, on its way to the engine's TDFeSSL.
class TConfiguracoesCertificados {
public:
  bool VerificarValidade = true;

  // Upper-case hexadecimal without blanks, as typed with or without spaces.
  void setNumeroSerie(const QString &serie);
  const QString &NumeroSerie() const { return numeroSerie_; }
  void setSenha(const QString &senha);
  // Takes over a password revealed from another scrambled holder without a QString in between.
  void setSenha(const SecretBytes &senha);
  SecretBytes Senha() const { return senha_.reveal(); }
  // Counts the password assignments, so that the engine passes a new one on exactly once.
  int RevisaoSenha() const { return revisaoSenha_; }

private:
  QString numeroSerie_;
  ScrambledSecret senha_;
  int revisaoSenha_ = 0;
};

struct TConfiguracoesRespTec {
  int IdCSRT = 0;
  QString CSRT;
};

struct TConfiguracoes {
  TConfiguracoesGeral Geral;
  TConfiguracoesArquivos Arquivos;
  TConfiguracoesWebServices WebServices;
  TConfiguracoesCertificados Certificados;
  TConfiguracoesRespTec RespTec;
};

} // namespace tarvio::nfe_engine
