#pragma once

#include "base/Collection.h"
#include "base/DateTime.h"
#include "boleto/engine/BoletoTypes.h"
#include "boleto/engine/TBanco.h"
#include "boleto/engine/TCedente.h"
#include "boleto/engine/TTitulo.h"

#include <QString>
#include <QStringList>

class QIODevice;

namespace tarvio::boleto {

class RegistrosRemessa;
class TBoletoFCClass;

// Bank web-service settings; the system does not use the bank web services.
struct TConfiguracoesBoleto {
  struct {
    QString VersaoDF = QStringLiteral("1.2");
  } WebService;
};

// The boleto engine: a bank, a beneficiary and a list of titles, from which it builds barcodes,
// the CNAB remittance file and (through its renderer) the PDF of each boleto. Titles keep a
// reference to their engine, so the engine is neither copied nor moved.
class TMotorBoleto {
public:
  TMotorBoleto();
  ~TMotorBoleto();
  TMotorBoleto(const TMotorBoleto &) = delete;
  TMotorBoleto &operator=(const TMotorBoleto &) = delete;

  TBanco Banco{*this};
  QString DirArqRemessa;
  QString DirArqRetorno;
  TLayoutRemessa LayoutRemessa = TLayoutRemessa::c400;
  bool ImprimirMensagemPadrao = true;
  base::Collection<TTitulo> ListadeBoletos;
  TCedente Cedente{*this};
  QString NomeArqRemessa;
  QString NomeArqRetorno;
  int NumeroArquivo = 0;
  base::TDateTime DataArquivo = base::kZeroDate;
  base::TDateTime DataCreditoLanc = base::kZeroDate;
  bool LeCedenteRetorno = false;
  bool Homologacao = false;
  bool LerNossoNumeroCompleto = false;
  bool RemoveAcentosArqRemessa = true;
  TConfiguracoesBoleto Configuracoes;
  QString PrefixArqRemessa;

  // The renderer that draws the boletos; linking it also points the renderer at this engine.
  TBoletoFCClass *BoletoFC() const { return boletoFC_; }
  void setBoletoFC(TBoletoFCClass *renderer);

  // A new title with the defaults of the current bank and beneficiary, owned by the list.
  TTitulo &CriarTituloNaLista();
  // Position of a title in ListadeBoletos, -1 when it is not there.
  int IndiceDoTitulo(const TTitulo &titulo) const;

  // Writes the remittance file into DirArqRemessa (created when missing) and returns its path.
  // Throws "Lista de Boletos está vazia", the required-data messages, "Diretório inválido:"
  // + line break + folder, and leaves nothing half written.
  QString GerarRemessa(int numeroRemessa);
  // The same content into a stream; returns the path GerarRemessa would write.
  QString GerarRemessaStream(int numeroRemessa, QIODevice &stream);
  // The PDF of the title at `indice` (all titles when -1) through BoletoFC; returns its path.
  // Throws "Nenhum componente "BoletoFC" associado" without a renderer.
  QString GerarPDF(int indice);

  void ChecarDadosObrigatorios();
  void EhObrigatorioAgencia();
  void EhObrigatorioAgenciaDV();
  void EhObrigatorioConta();
  void EhObrigatorioContaDV();
  void EhObrigatorioNomeBeneficiario();

  // Appends the protest, interest and fine messages of a title, when ImprimirMensagemPadrao.
  void AdicionarMensagensPadroes(TTitulo &titulo, QStringList &mensagens);

private:
  TBoletoFCClass *boletoFC_ = nullptr;

  void checarListaNaoVazia() const;
  void conferirRemessa() const;
  QString caminhoRemessa();
  void registrosRemessa(int numeroRemessa, RegistrosRemessa &remessa);
};

} // namespace tarvio::boleto
