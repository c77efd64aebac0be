#pragma once

#include "boleto/engine/TBancoClass.h"

namespace tarvio::boleto {

// Banco do Brasil (bank 1). The nosso número, its size and the barcode depend on the length of
// the beneficiary's agreement (Convenio: up to 4, 5, 6 or 7 digits) and on the wallet; its digit
// is modulo 11 with weights 9 to 2, the remainder itself, 10 written "X". Own CNAB 240 file
// (headers, segments P, Q, R and S, trailers) and CNAB 400 records (detail type 1 or 7, type 5).
class TBancoBrasil final : public TBancoClass {
public:
  explicit TBancoBrasil(TBanco &owner);

  int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                   const QString &convenio) override;
  QString DocumentoDigitoNossoNumero(TTitulo &titulo) override;
  QString TextoDigitoNossoNumero() override;
  QString DefineCampoLivreCodigoBarras(TTitulo &titulo) override;
  QString MontarCampoNossoNumero(TTitulo &titulo) override;
  QString MontarCampoCodigoCedente(TTitulo &titulo) override;
  QString MontarCampoCarteira(TTitulo &titulo) override;
  QString GerarRegistroHeader240(int numeroRemessa) override;
  QString GerarRegistroTransacao240(TTitulo &titulo) override;
  QString GerarRegistroTrailler240(RegistrosRemessa &remessa) override;
  void GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa) override;
  void GerarRegistroTransacao400(TTitulo &titulo, RegistrosRemessa &remessa) override;

private:
  // The 11- or 17-digit nosso número of barcode and remittance.
  struct NossoNumeroComposto {
    QString Numero;
    bool ComDigito; // printed and remitted with its check digit
    bool Livre17;   // wallet 16 or 18, 6-digit agreement, 17-digit free number
  };
  NossoNumeroComposto compor(TTitulo &titulo);
  // Days after the due date up to the later of the payment limit and the write-off; 0 when that
  // is not after the due date.
  static int diasLimite(const TTitulo &titulo);

  struct Instrucoes400 {
    QString Codigos; // positions 157-160
    QString Dias;    // positions 392-393
  };
  Instrucoes400 instrucoes400(TTitulo &titulo);
  QString nossoNumero400(TTitulo &titulo, bool tipo7);
  QString registroMulta400(TTitulo &titulo, int numeroRegistro);

  int versaoArquivo240() const;
  void prepararTitulo240(TTitulo &titulo);
  QString campoNossoNumero240(TTitulo &titulo);
  QString segmentoP(TTitulo &titulo, int numero);
  QString segmentoQ(TTitulo &titulo, int numero);
  QString segmentoR(TTitulo &titulo, int numero);
  QString segmentoS(TTitulo &titulo, int numero);
};

} // namespace tarvio::boleto
