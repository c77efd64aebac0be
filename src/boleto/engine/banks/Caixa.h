#pragma once

#include "boleto/engine/TBancoClass.h"

namespace tarvio::boleto {

// Caixa Econômica Federal, registered collection SIGCB (bank 104, wallets "RG" and "SR"): a
// 17-digit nosso número led by the modality, modulo-11 check digits written as the remainder,
// a free field that interleaves the nosso número with its modality digits, and its own CNAB 240
// headers, segments P, Q, R (S for messages) and trailers.
class TCaixaEconomica final : public TBancoClass {
public:
  explicit TCaixaEconomica(TBanco &owner);

  QString GetLocalPagamento() override;
  QString DefineCampoLivreCodigoBarras(TTitulo &titulo) override;
  void EhObrigatorioAgenciaDV() override;
  QString CalcularDigitoVerificador(TTitulo &titulo) override;
  QString MontarCampoNossoNumero(TTitulo &titulo) override;
  QString MontarCampoCodigoCedente(TTitulo &titulo) override;
  QString GerarRegistroHeader240(int numeroRemessa) override;
  QString GerarRegistroTransacao240(TTitulo &titulo) override;
  QString GerarRegistroTrailler240(RegistrosRemessa &remessa) override;

private:
  QString modalidade(const TTitulo &titulo) const;
  QString campoNossoNumero(const TTitulo &titulo) const;
  QString digitoModulo11(const QString &digits);
  QString codigoBeneficiario() const;
  QString codigoBeneficiario7() const;
  QString segmentoP(TTitulo &titulo);
  QString segmentoQ(TTitulo &titulo);
  QString segmentoR(TTitulo &titulo);
  QString segmentoS(TTitulo &titulo);
};

} // namespace tarvio::boleto
