#pragma once

#include "nfe_engine/ws/WebServiceTypes.h"

#include <QString>
#include <QStringList>

namespace tarvio::nfe_engine {

class TWebServices;

// One call of an authority's web service: find the service, build the message and the SOAP 1.2
// envelope, keep the request on disk, send it through the engine's TDFeSSL, cut the result out of
// the answer, interpret it and keep the answer on disk.
class TDFeWebService {
public:
  explicit TDFeWebService(TWebServices &owner);
  virtual ~TDFeWebService() = default;
  TDFeWebService(const TDFeWebService &) = delete;
  TDFeWebService &operator=(const TDFeWebService &) = delete;

  // The result of TratarResposta. Failures while sending or interpreting raise EDFeException
  // with CR LF + the cause; those before sending reach the caller as they are.
  virtual bool Executar();
  virtual void Clear();

  const QString &RetWS() const { return FPRetWS; }
  const QString &Msg() const { return FPMsg; }

  QString FPSoapVersion = QStringLiteral("soap12");
  QString FPHeaderElement = QStringLiteral("nfeCabecMsg");
  QString FPBodyElement = QStringLiteral("nfeDadosMsg");
  QString FPSoapEnvelopeAtributtes;
  QString FPURL;
  QString FPServico;
  QString FPSoapAction;
  QString FPVersaoServico;
  QString FPDadosMsg;
  QString FPEnvelopeSoap;
  QString FPRetornoWS;
  QString FPRetWS;
  QString FPMsg;
  QString FPArqEnv;
  QString FPArqResp;
  QString FPMimeType;
  QString FPAuthorizationHeader;
  bool FPValidateReturnCode = true;
  TLayOut FPLayout = TLayOut::LayNfeAutorizacao;
  TStatusNFe FPStatus = TStatusNFe::stIdle;

protected:
  virtual QString nomeClasse() const = 0;
  virtual void InicializarServico();
  virtual void DefinirURL() = 0;
  virtual void DefinirServicoEAction() = 0;
  virtual void DefinirDadosMsg() = 0;
  virtual bool TratarResposta() = 0;
  virtual void FinalizarServico() {}
  virtual QString GerarPrefixoArquivo() const;
  // The result element names tried, in order.
  virtual QStringList elementosResultado() const = 0;
  // The content of the SOAP header of layouts before 4.00.
  virtual QString GerarCabecalhoSoap() const;

  // The engine's namespace + "/wsdl/", the prefix of the service namespaces.
  static QString GetUrlWsd();
  // FPRetWS cut out of FPRetornoWS; "Erro ao obter resposta do webservice." when there is none.
  void SepararResultado();

  TWebServices &owner_;

private:
  void DefinirEnvelopeSoap();
  void EnviarDados();
  // TratarResposta; the answer goes to disk also when it raises.
  bool interpretarResposta();
  void SalvarEnvio() const;
  void SalvarResposta() const;
  void gravar(const QString &sufixo, const QString &texto) const;
};

} // namespace tarvio::nfe_engine
