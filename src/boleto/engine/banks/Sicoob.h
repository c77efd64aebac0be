#pragma once

#include "boleto/engine/TBancoClass.h"

namespace tarvio::boleto {

// Sicoob (bank 756): a modulo-11 digit with the weights 3, 1, 9, 7 over agency, beneficiary code
// and nosso número, a free field wallet / agency / modality / beneficiary / nosso número /
// instalment, wallets "1" and "3" only, and its own records of both CNAB 240 (headers, segments
// P, Q, R and S for every title, trailers) and CNAB 400 (header and type-1 detail).
class TBancoSicoob final : public TBancoClass {
public:
  explicit TBancoSicoob(TBanco &owner);

  QString DocumentoDigitoNossoNumero(TTitulo &titulo) override;
  QString DefineCampoLivreCodigoBarras(TTitulo &titulo) override;
  QString DefineEspecieDoc(TTitulo &titulo) override;
  QString CodigoMoraRemessa(TTitulo &titulo) override;
  QString CodigoMultaRemessa(TTitulo &titulo) override;
  QString DataMultaRemessa(TTitulo &titulo, const QString &formato) override;
  QString CodigoEmissaoBoleto() override;
  QString DigitoAgenciaContaRemessa() override;
  QString CalcularDigitoVerificador(TTitulo &titulo) override;
  QString TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) override;
  QString MontarCodigoBarras(TTitulo &titulo) override;
  QString MontarCampoNossoNumero(TTitulo &titulo) override;
  QString MontarCampoCodigoCedente(TTitulo &titulo) override;
  void GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa) override;
  QString GerarRegistroHeader240(int numeroRemessa) override;
  void GerarRegistroTransacao400(TTitulo &titulo, RegistrosRemessa &remessa) override;
  QString GerarRegistroTransacao240(TTitulo &titulo) override;
  QString GerarRegistroTrailler240(RegistrosRemessa &remessa) override;

private:
  static int parcela(const TTitulo &titulo);
  QString segmentoP(TTitulo &titulo);
  QString segmentoQ(TTitulo &titulo);
  QString segmentoR(TTitulo &titulo);
  QString segmentoS(TTitulo &titulo);
};

} // namespace tarvio::boleto
