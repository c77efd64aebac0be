#pragma once

#include "boleto/engine/TBancoClass.h"

namespace tarvio::boleto {

// Sicredi (bank 748): a nosso número of year, generation code and five digits whose modulo-11
// digit also covers agency, post and beneficiary code; a free field with a check digit of its
// own; the cooperative's CNAB 400 records (header, type 1, type 2 for messages, trailer "91748")
// and its ".crm" file names. CNAB 240 is not offered for this bank: the remittance refuses it
// instead of writing a file without titles.
class TBancoSicredi final : public TBancoClass {
public:
  explicit TBancoSicredi(TBanco &owner);

  QString GetLocalPagamento() override;
  QString DocumentoDigitoNossoNumero(TTitulo &titulo) override;
  QString DefineCampoLivreCodigoBarras(TTitulo &titulo) override;
  QString DefineEspecieDoc(TTitulo &titulo) override;
  QString TipoDescontoToString(TTipoDesconto tipo) override;
  QString TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) override;
  QString MontarCampoNossoNumero(TTitulo &titulo) override;
  QString MontarCampoCodigoCedente(TTitulo &titulo) override;
  void GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa) override;
  void GerarRegistroTransacao400(TTitulo &titulo, RegistrosRemessa &remessa) override;
  void GerarRegistroTrailler400(RegistrosRemessa &remessa) override;
  QString CalcularNomeArquivoRemessa() override;

private:
  QString blocoNossoNumero(const TTitulo &titulo) const;
  QString digitosNossoNumero(TTitulo &titulo);
  QString codigoMora(TTitulo &titulo);
  QString registroMensagens(TTitulo &titulo, int numeroRegistro);
};

} // namespace tarvio::boleto
