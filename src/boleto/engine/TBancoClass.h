#pragma once

#include "base/Currency.h"
#include "base/DateTime.h"
#include "boleto/engine/BoletoTypes.h"
#include "boleto/engine/TCalcDigito.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The base of every bank layout: identity and sizes, the check-digit calculator, the FEBRABAN
// barcode and digitable line, the generic CNAB 240 and CNAB 400 records and every code table a
// record needs. A layout object belongs to a TBanco, which creates it from the bank table
// (BankTable.cpp) whenever TipoCobranca changes.
//
// Adding a bank (one file in banks/, aim under ~400 lines; a bank with records of its own in
// both CNAB formats keeps its boleto side in Bank.cpp and each format in Bank240.cpp and
// Bank400.cpp, one class and one header):
// - Derive from TBancoClass and call TBancoClass(owner, TTipoCobranca::cobX): that takes Numero,
//   Digito, Nome, the agency/account/wallet/nosso-número sizes and the layout versions from the
//   bank table. Set the remaining constructor values (DensidadeGravacao, CodigosMoraAceitos,
//   the ModuloMultiplicador* weights, …) in your constructor.
// - Boleto side: override DefineCampoLivreCodigoBarras (the 25-character free field) and keep the
//   base MontarCodigoBarras, or override MontarCodigoBarras when the bank composes the barcode
//   itself. For the nosso-número digit override DocumentoDigitoNossoNumero (the digits) and
//   TextoDigitoNossoNumero (how the result is written, reading Calculadora after Calcular), or
//   CalcularDigitoVerificador as a whole. Printed fields: MontarCampoNossoNumero,
//   MontarCampoCodigoCedente, MontarCampoCarteira; GetLocalPagamento for a bank's own text.
// - Remittance: override the Gerar* records the bank replaces; the others are FEBRABAN's.
//   CNAB 400 operations append their records to the list (record number = list size + 1);
//   CNAB 240 operations return one entry that may hold several records joined by CR LF. Start
//   CNAB 240 records from the shared parts below (inicioSegmento240, the header and trailer
//   parts); CamposRemessa.h holds the fields that several layouts derive alike.
// - Put the class in the factory column of its row in BankTable.cpp.
// Operations take the title by non-const reference because some banks' rules write back into
// it (a wallet code, a document-kind letter, an instruction).
namespace tarvio::boleto {

class CnabRecord;
class RegistrosRemessa;
class TBanco;
class TCedente;
class TMotorBoleto;
class TTitulo;

struct TNossoNumeroRemessa {
  QString NossoNumero;
  QString Digito;
};

class TBancoClass {
public:
  explicit TBancoClass(TBanco &owner);
  TBancoClass(TBanco &owner, TTipoCobranca tipo);
  virtual ~TBancoClass();
  TBancoClass(const TBancoClass &) = delete;
  TBancoClass &operator=(const TBancoClass &) = delete;

  int Digito = 0;
  QString Nome = QStringLiteral("Não definido");
  int Numero = 0;
  TCalcDigito Calculadora;
  int TamanhoAgencia = 4;
  int TamanhoCarteira = 0;
  int TamanhoConta = 10;
  int TamanhoMaximoNossoNum = 10;
  int TamanhoNumeroDocumento = 15;
  QStringList OrientacoesBanco;
  QString CodigosMoraAceitos = QStringLiteral("12");
  QString CodigosGeracaoAceitos = QStringLiteral("0123456789");
  int NumeroCorrespondente = 0;
  int LayoutVersaoArquivo = 0;
  int LayoutVersaoLote = 0;
  int CasasDecimaisMoraJuros = 2;
  int ModuloMultiplicadorInicial = 0;
  int ModuloMultiplicadorFinal = 0;
  int ModuloMultiplicadorAtual = 0;
  QString CodParametroMovimento;
  QString DensidadeGravacao;
  // Counters of the CNAB 240 batch trailer, accumulated by the detail records of one file.
  int QtdRegsLote = 0;
  int QtdRegsCobranca = 0;
  base::Currency VlrRegsCobranca;
  int DigitosSequencialArquivoRemessa = 2;
  // The remittance formats the layout writes; another is refused (ConferenciaBoleto.h).
  QList<TLayoutRemessa> FormatosRemessa{TLayoutRemessa::c240, TLayoutRemessa::c400};
  // Widest day count (protest, negative registration) of the layout's two-digit fields.
  int MaximoDiasInstrucao = 99;

  TBanco &Banco() const { return *owner_; }
  TMotorBoleto &Motor() const;
  TCedente &Cedente() const;

  // Virtual operations, in the order of their slots. Reading of return files, web services and
  // PIX are not part of this system and have no slots here.
  virtual QString GetLocalPagamento();
  virtual QString FatorVencimento(base::TDateTime date);
  virtual QString DigitoCodigoBarras(const QString &digits43);
  virtual QString ValorJurosRemessa(int width, TTitulo &titulo);
  virtual QString DocumentoDigitoNossoNumero(TTitulo &titulo);
  virtual QString TextoDigitoNossoNumero();
  virtual QString DefineCampoLivreCodigoBarras(TTitulo &titulo);
  virtual TNossoNumeroRemessa NossoNumeroEDigitoRemessa(TTitulo &titulo);
  virtual QString MontaInstrucoesCNAB400(TTitulo &titulo, int numeroRegistro);
  virtual QString DefineEspecieDoc(TTitulo &titulo);
  virtual QString CodigoTipoPessoaSacado(TTitulo &titulo);
  virtual QString CodigoTipoPessoaAvalista(TTitulo &titulo);
  virtual QString CodigoCarteiraEnvio(TTitulo &titulo);
  virtual QString CodigoInstrucoesRemessa(TTitulo &titulo);
  virtual QString CodigoCaracTitulo(TTitulo &titulo);
  virtual QString CodigoNegativacaoRemessa(TTitulo &titulo);
  virtual QString CodigoTipoDiasProtesto(TTitulo &titulo);
  virtual QString CodigoAceiteAN(TTitulo &titulo);
  virtual QString CodigoMoraRemessa(TTitulo &titulo);
  virtual QString DataMoraJurosRemessa(TTitulo &titulo, const QString &formato);
  virtual QString CodigoDescontoRemessa(TTitulo &titulo);
  virtual QString DefineDataDesconto(TTitulo &titulo, const QString &formato);
  virtual QString CodigoMultaRemessa(TTitulo &titulo);
  virtual QString DataMultaRemessa(TTitulo &titulo, const QString &formato);
  virtual QString CodigoTipoInscricaoCedente();
  virtual QString CodigoEmissaoBoleto();
  virtual QString CampoConvenio(int width);
  virtual QString DigitoAgenciaRemessa();
  virtual QString DigitoContaRemessa();
  virtual QString DigitoAgenciaContaRemessa();
  virtual QString ReservadoHeaderArquivo();
  virtual QString ContaCompostaHeader();
  virtual QString CodigoTipoDocumento();
  virtual QString CodigoAceiteSN(TTitulo &titulo);
  virtual void EhObrigatorioAgencia();
  virtual void EhObrigatorioAgenciaDV();
  virtual void EhObrigatorioConta();
  virtual void EhObrigatorioContaDV();
  virtual void EhObrigatorioNomeBeneficiario();
  virtual QString CalcularDigitoVerificador(TTitulo &titulo);
  virtual int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                           const QString &convenio);
  virtual QString TipoDescontoToString(TTipoDesconto tipo);
  virtual QString TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo);
  virtual QString MontarCodigoBarras(TTitulo &titulo);
  virtual QString MontarCampoNossoNumero(TTitulo &titulo);
  virtual QString MontarLinhaDigitavel(const QString &codigoBarras, TTitulo &titulo);
  virtual QString MontarCampoCodigoCedente(TTitulo &titulo);
  virtual QString MontarCampoCarteira(TTitulo &titulo);
  virtual void GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa);
  virtual QString GerarRegistroHeader240(int numeroRemessa);
  virtual void GerarRegistroTransacao400(TTitulo &titulo, RegistrosRemessa &remessa);
  virtual QString GerarRegistroTransacao240(TTitulo &titulo);
  virtual void GerarRegistroTrailler400(RegistrosRemessa &remessa);
  virtual QString GerarRegistroTrailler240(RegistrosRemessa &remessa);
  virtual double CalcularPadraoJuros(TTitulo &titulo);
  virtual double CalcularPadraoMulta(TTitulo &titulo);
  virtual QString CalcularNomeArquivoRemessa();

protected:
  // The 14-character account block of the generic CNAB 240 headers.
  QString contaHeader240();

  // CNAB 240 record parts that FEBRABAN fixes and most layouts write alike.
  // File header 1-32: bank, batch "0000", type "0", reserved, beneficiary kind and document.
  CnabRecord inicioHeaderArquivo240(const QString &cnpj);
  // File header 133-166: reserved, "1" (remittance), date and time, file number, layout version.
  QString geracaoHeaderArquivo240(base::TDateTime agora, int numeroRemessa, int versao);
  // Batch header 1-33: bank, batch "0001", "1R01", batch layout version, beneficiary kind and
  // document.
  CnabRecord inicioHeaderLote240(const QString &cnpj);
  // Batch header 74-240: beneficiary name, file number and date.
  QString fimHeaderLote240(int numeroRemessa, base::TDateTime agora);
  // Segment 1-17: bank, batch "0001", type "3", number in the batch, letter, movement code.
  CnabRecord inicioSegmento240(int numero, QChar segmento, TTitulo &titulo);
  // Segment R 18-65: second and third discounts; date and amount only under a discount kind.
  QString descontos2e3SegmentoR(TTitulo &titulo);
  // Batch trailer 1-23: bank, batch "0001", type "5", reserved, records of the batch.
  CnabRecord inicioTrailerLote240(int64_t registros);
  // File trailer 1-29: bank, "9999", type "9", reserved, one batch, records of the file.
  CnabRecord inicioTrailerArquivo240(int64_t registros);
  void zerarContadoresLote();

private:
  TBanco *owner_;
};

} // namespace tarvio::boleto
