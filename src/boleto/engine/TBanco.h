#pragma once

#include "boleto/engine/BoletoTypes.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace tarvio::boleto {

class RegistrosRemessa;
class TBancoClass;
class TMotorBoleto;
class TTitulo;

// The bank of the engine: selects the layout object from the collection type and forwards to it.
class TBanco {
public:
  explicit TBanco(TMotorBoleto &owner);
  ~TBanco();
  TBanco(const TBanco &) = delete;
  TBanco &operator=(const TBanco &) = delete;

  QString CIP;

  TMotorBoleto &Motor() const { return *owner_; }
  TBancoClass &BancoClass() const { return *layout_; }

  TTipoCobranca TipoCobranca() const { return tipoCobranca_; }
  // Replaces the layout object by the one of the new type (the base class for a type without
  // a layout). A local-payment text still at the old layout's default is dropped with it.
  void setTipoCobranca(TTipoCobranca tipo);

  // The layout's text until one is set; a set text is right-trimmed.
  QString LocalPagamento();
  void setLocalPagamento(const QString &value);

  int Numero() const;
  int Digito() const;
  QString Nome() const;
  int TamanhoMaximoNossoNum() const;
  int TamanhoAgencia() const;
  int TamanhoConta() const;
  int TamanhoCarteira() const;
  const QStringList &OrientacoesBanco() const;
  QString CodigosMoraAceitos() const;
  QString CodigosGeracaoAceitos() const;

  // Throws the refusals of ConferenciaBoleto.h for a title the bank cannot take.
  QString MontarCodigoBarras(TTitulo &titulo);
  QString MontarLinhaDigitavel(const QString &codigoBarras, TTitulo &titulo);
  QString MontarCampoNossoNumero(TTitulo &titulo);
  QString MontarCampoCodigoCedente(TTitulo &titulo);
  QString MontarCampoCarteira(TTitulo &titulo);
  QString CalcularDigitoVerificador(TTitulo &titulo);
  int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                   const QString &convenio);
  QString CalcularNomeArquivoRemessa();
  void GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa);
  QString GerarRegistroHeader240(int numeroRemessa);
  void GerarRegistroTransacao400(TTitulo &titulo, RegistrosRemessa &remessa);
  QString GerarRegistroTransacao240(TTitulo &titulo);
  void GerarRegistroTrailler400(RegistrosRemessa &remessa);
  QString GerarRegistroTrailler240(RegistrosRemessa &remessa);

private:
  TMotorBoleto *owner_;
  TTipoCobranca tipoCobranca_ = TTipoCobranca::cobNenhum;
  std::unique_ptr<TBancoClass> layout_;
  QString localPagamento_;
};

} // namespace tarvio::boleto
