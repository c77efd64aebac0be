#pragma once

#include "boleto/engine/TBancoClass.h"

namespace tarvio::boleto {

// Bradesco (bank 237): free field agency / wallet / nosso número / account, a modulo-11 digit
// with weights 2 to 7 that writes a remainder of 1 as "P", its own CNAB 400 detail (types 1, 2
// and 7) and CNAB 240 segments P, Q and R; headers and trailers are FEBRABAN's.
class TBancoBradesco final : public TBancoClass {
public:
  explicit TBancoBradesco(TBanco &owner);

  QString TextoDigitoNossoNumero() override;
  QString DefineCampoLivreCodigoBarras(TTitulo &titulo) override;
  TNossoNumeroRemessa NossoNumeroEDigitoRemessa(TTitulo &titulo) override;
  QString MontarCampoNossoNumero(TTitulo &titulo) override;
  QString MontaInstrucoesCNAB400(TTitulo &titulo, int numeroRegistro) override;
  void GerarRegistroTransacao400(TTitulo &titulo, RegistrosRemessa &remessa) override;
  QString GerarRegistroTransacao240(TTitulo &titulo) override;

private:
  QString registroAvalista400(TTitulo &titulo, int numeroRegistro);
  QString segmentoP(TTitulo &titulo, int numero);
  QString segmentoQ(TTitulo &titulo, int numero);
  QString segmentoR(TTitulo &titulo, int numero);
};

} // namespace tarvio::boleto
