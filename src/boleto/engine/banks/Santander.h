#pragma once

#include "base/Currency.h"
#include "boleto/engine/TBancoClass.h"

namespace tarvio::boleto {

// Santander (bank 33): a 12-digit nosso número with a modulo-11 digit (weights 2 to 9), a free
// field of beneficiary code, nosso número and wallet; CNAB 400 with a message record after every
// title and a trailer that totals the file, and CNAB 240 with segments P, Q, R, Y and S.
class TBancoSantander final : public TBancoClass {
public:
  explicit TBancoSantander(TBanco &owner);

  QString DocumentoDigitoNossoNumero(TTitulo &titulo) override;
  QString DefineCampoLivreCodigoBarras(TTitulo &titulo) override;
  QString DefineEspecieDoc(TTitulo &titulo) override;
  QString CodigoInstrucoesRemessa(TTitulo &titulo) override;
  QString MontarCampoNossoNumero(TTitulo &titulo) override;
  QString MontarCampoCodigoCedente(TTitulo &titulo) override;
  void GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa) override;
  QString GerarRegistroHeader240(int numeroRemessa) override;
  void GerarRegistroTransacao400(TTitulo &titulo, RegistrosRemessa &remessa) override;
  QString GerarRegistroTransacao240(TTitulo &titulo) override;
  void GerarRegistroTrailler400(RegistrosRemessa &remessa) override;
  QString GerarRegistroTrailler240(RegistrosRemessa &remessa) override;

private:
  static QString codigoChavePix(TTipoChavePIX tipo);
  static QString blocoAgencia(const TCedente &cedente);
  QString codigoCarteira(const TTitulo &titulo) const;
  QString protesto400(TTitulo &titulo);
  QString protestoBaixa240(TTitulo &titulo);
  QString registroMensagens400(TTitulo &titulo, int numeroRegistro);
  QString registroPix400(TTitulo &titulo, int numeroRegistro);
  QString segmentoP(TTitulo &titulo, int numero);
  QString segmentoQ(TTitulo &titulo, int numero);
  QString segmentoR(TTitulo &titulo, int numero);
  QString segmentoY(TTitulo &titulo, int numero);
  QString segmentoS(TTitulo &titulo, int numero);

  // Sum of the titles written since the last CNAB 400 header, for its trailer.
  base::Currency FvTotalTitulos;
};

} // namespace tarvio::boleto
