#pragma once

#include "boleto/engine/TBancoClass.h"

namespace tarvio::boleto {

// Caixa Econômica Federal, SICOB collection (bank 104 with CNAB 400). The nosso número is
// composed from the wallet ("CS", "CR", "SR", "DE") and, for the electronic "SR" wallet of an
// 870 agreement, has 15 digits; its digit is modulo 11 with weights 9 to 2 (remainder 10 written
// "0"). The beneficiary code (operation and account) carries a modulo-11 digit of its own. Own
// CNAB 400 header and detail; the trailer and the CNAB 240 records are FEBRABAN's.
class TCaixaEconomicaSICOB final : public TBancoClass {
public:
  explicit TCaixaEconomicaSICOB(TBanco &owner);

  QString GetLocalPagamento() override;
  int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                   const QString &convenio) override;
  QString DocumentoDigitoNossoNumero(TTitulo &titulo) override;
  QString TextoDigitoNossoNumero() override;
  QString DefineCampoLivreCodigoBarras(TTitulo &titulo) override;
  QString MontarCampoNossoNumero(TTitulo &titulo) override;
  QString MontarCampoCodigoCedente(TTitulo &titulo) override;
  QString TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) override;
  // The agency check digit is optional for this bank.
  void EhObrigatorioAgenciaDV() override;
  void GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa) override;
  void GerarRegistroTransacao400(TTitulo &titulo, RegistrosRemessa &remessa) override;

private:
  QString nossoNumeroComposto(TTitulo &titulo);
  QString codigoCedente11();
  QString agencia4();
  QString digitoCodigoCedente();
  QString codigoCedenteImpresso();
  QString campoNossoNumero400(TTitulo &titulo);
};

} // namespace tarvio::boleto
