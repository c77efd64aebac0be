#pragma once

#include "base/DateTime.h"
#include "boleto/engine/TBancoClass.h"

namespace tarvio::boleto {

// Itaú (bank 341): a modulo-10 DAC over wallet and nosso número (with agency and account for
// most wallets), a free field wallet / nosso número / DAC / agency / account, its own CNAB 400
// header and details (type 1 with a type-2 fine record, or type 61 for the direct wallets) and
// CNAB 240 segments P, Q and R inside FEBRABAN's headers and trailers.
class TBancoItau final : public TBancoClass {
public:
  explicit TBancoItau(TBanco &owner);

  QString DocumentoDigitoNossoNumero(TTitulo &titulo) override;
  QString DefineCampoLivreCodigoBarras(TTitulo &titulo) override;
  QString CodigoTipoPessoaSacado(TTitulo &titulo) override;
  QString CodigoInstrucoesRemessa(TTitulo &titulo) override;
  QString CampoConvenio(int width) override;
  QString DigitoAgenciaRemessa() override;
  QString ReservadoHeaderArquivo() override;
  QString ContaCompostaHeader() override;
  void EhObrigatorioAgenciaDV() override;
  QString CalcularDigitoVerificador(TTitulo &titulo) override;
  QString MontarCampoNossoNumero(TTitulo &titulo) override;
  QString MontarCampoCodigoCedente(TTitulo &titulo) override;
  void GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa) override;
  void GerarRegistroTransacao400(TTitulo &titulo, RegistrosRemessa &remessa) override;
  QString GerarRegistroTransacao240(TTitulo &titulo) override;

private:
  static QString nossoNumero8(const TTitulo &titulo);
  static QString carteiraAlinhada(const TTitulo &titulo);
  void definirTitulo(TTitulo &titulo);
  QString diasProtesto(const TTitulo &titulo) const;
  QString registroTipo1(TTitulo &titulo, int numeroRegistro);
  QString registroMulta(const TTitulo &titulo, int numeroRegistro);
  QString registro61(TTitulo &titulo, int numeroRegistro);
  QString segmentoP(TTitulo &titulo);
  QString segmentoQ(TTitulo &titulo);
  QString segmentoR(TTitulo &titulo);

  // Movement code and protest (or negative-registration) instruction of the title being written.
  QString codigoMovimento_ = QStringLiteral("01");
  base::TDateTime dataProtesto_ = base::kZeroDate;
  int diasProtesto_ = 0;
};

} // namespace tarvio::boleto
