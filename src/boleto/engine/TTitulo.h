#pragma once

#include "base/Collection.h"
#include "base/Currency.h"
#include "base/DateTime.h"
#include "boleto/engine/BoletoTypes.h"
#include "boleto/engine/TSacado.h"

#include <QString>
#include <QStringList>

namespace tarvio::boleto {

class TMotorBoleto;

// Movement requested for a title in the remittance.
struct TOcorrencia {
  TTipoOcorrencia Tipo = TTipoOcorrencia::toRemessaRegistrar;
  QString ComplementoOutrosDados;
};

// Settlement data of return files.
struct TLiquidacao {
  int Banco = 0;
  QString Agencia;
  QString Origem;
  QString FormaPagto;
};

// An invoice a title refers to.
struct TDadosNFe {
  QString ChaveNFe;
  base::TDateTime EmissaoNFe = base::kZeroDate;
  QString NumNFe;
  base::Currency ValorNFe;
};

struct TQrCode {
  QString emv;
  QString url;
  QString txId;
};

// One boleto. Fields with rules (nosso número, wallet, amount, due and protest dates, codes that
// the bank must accept) are set through member functions; every other field is plain. A title
// belongs to one engine, whose bank layout and beneficiary its rules consult.
class TTitulo {
public:
  explicit TTitulo(TMotorBoleto &owner);

  QString Instrucao1;
  QString Instrucao2;
  QString Instrucao3;
  QString Instrucao4;
  QString Instrucao5;
  QString LocalPagamento;
  TOcorrencia OcorrenciaOriginal;
  TTipoDesconto TipoDesconto = TTipoDesconto::tdNaoConcederDesconto;
  TTipoDesconto TipoDesconto2 = TTipoDesconto::tdNaoConcederDesconto;
  TTipoDesconto TipoDesconto3 = TTipoDesconto::tdNaoConcederDesconto;
  int Parcela = 0;
  double PercentualMulta = 0;
  bool MultaValorFixo = false;
  QString SeuNumero;
  TTipoImpressao TipoImpressao = TTipoImpressao::tipNormal;
  int TotalParcelas = 0;
  base::Currency ValorDescontoAntDia;
  base::TDateTime DataDocumento = base::kZeroDate;
  QString NumeroDocumento;
  QString EspecieDoc = QStringLiteral("DM");
  TAceiteTitulo Aceite = TAceiteTitulo::atNao;
  base::TDateTime DataProcessamento;
  QString NossoNumeroCorrespondente;
  QString UsoBanco;
  QString EspecieMod;
  QStringList Mensagem;
  QStringList Informativo;
  QStringList Instrucoes;
  TSacado Sacado;
  TLiquidacao Liquidacao;
  QStringList Detalhamento;
  bool Verso = false;
  QString ArquivoLogoEmp;
  QString Competencia;
  QStringList MotivoRejeicaoComando;
  QStringList DescricaoMotivoRejeicaoComando;
  base::TDateTime DataOcorrencia = base::kZeroDate;
  base::TDateTime DataCredito = base::kZeroDate;
  base::TDateTime DataAbatimento = base::kZeroDate;
  base::TDateTime DataDesconto = base::kZeroDate;
  base::TDateTime DataDesconto2 = base::kZeroDate;
  base::TDateTime DataDesconto3 = base::kZeroDate;
  base::TDateTime DataMoraJuros = base::kZeroDate;
  base::TDateTime DataMulta = base::kZeroDate;
  base::TDateTime DataBaixa = base::kZeroDate;
  QString HoraBaixa;
  base::TDateTime DataLimitePagto = base::kZeroDate;
  base::Currency ValorDespesaCobranca;
  base::Currency ValorAbatimento;
  base::Currency ValorDesconto;
  base::Currency ValorDesconto2;
  base::Currency ValorDesconto3;
  double ValorMoraJuros = 0;
  base::Currency ValorIOF;
  base::Currency ValorOutrasDespesas;
  base::Currency ValorOutrosCreditos;
  base::Currency ValorRecebido;
  QString Referencia;
  QString Versao;
  QString TextoLivre;
  QString LinhaDigitada;
  QString CodigoLiquidacao;
  QString CodigoLiquidacaoDescricao;
  TCarteiraEnvio CarteiraEnvio;
  TCodigoNegativacao CodigoNegativacao = TCodigoNegativacao::cnNenhum;
  TCodigoDesconto CodigoDesconto = TCodigoDesconto::cdSemDesconto;
  TCodigoJuros CodigoMoraJuros = TCodigoJuros::cjValorDia;
  TCodigoMulta CodigoMulta = TCodigoMulta::cmValorFixo;
  base::Currency ValorPago;
  TCaracTitulo CaracTitulo;
  base::Collection<TDadosNFe> ListaDadosNFe;
  TTipoPagamento TipoPagamento = TTipoPagamento::tpNenhum;
  int QtdePagamentoParcial = 0;
  int QtdeParcelas = 0;
  base::Currency ValorMinPagamento;
  base::Currency ValorMaxPagamento;
  double PercentualMinPagamento = 0;
  double PercentualMaxPagamento = 0;
  TQrCode QrCode;
  QString RetornoWeb;
  QString OrgaoNegativador;

  TMotorBoleto &Motor() const { return *owner_; }

  const QString &NossoNumero() const { return nossoNumero_; }
  const QString &Carteira() const { return carteira_; }
  base::Currency ValorDocumento() const { return valorDocumento_; }
  base::TDateTime Vencimento() const { return vencimento_; }
  base::TDateTime DataProtesto() const { return dataProtesto_; }
  int DiasDeProtesto() const { return diasDeProtesto_; }
  TTipoDiasIntrucao TipoDiasProtesto() const { return tipoDiasProtesto_; }
  base::TDateTime DataNegativacao() const { return dataNegativacao_; }
  int DiasDeNegativacao() const { return diasDeNegativacao_; }
  TTipoDiasIntrucao TipoDiasNegativacao() const { return tipoDiasNegativacao_; }
  const QString &CodigoMora() const { return codigoMora_; }
  const QString &CodigoGeracao() const { return codigoGeracao_; }

  // Keeps the digits, zero-filled to the bank's maximum for this wallet and agreement. Throws
  // "Tamanho Máximo do Nosso Número é: " + maximum for a longer number. Set Carteira first.
  void setNossoNumero(const QString &value);
  // A positive integer is zero-filled to the bank's TamanhoCarteira; letters stay as given.
  void setCarteira(const QString &value);
  // Rounded to cents by ABNT NBR 5891.
  void setValorDocumento(base::Currency value);
  void setVencimento(base::TDateTime value);
  // Protest date and days follow each other: setting one re-derives the other from Vencimento.
  void setDataProtesto(base::TDateTime value);
  void setDiasDeProtesto(int value);
  void setTipoDiasProtesto(TTipoDiasIntrucao value);
  void setDataNegativacao(base::TDateTime value);
  void setDiasDeNegativacao(int value);
  void setTipoDiasNegativacao(TTipoDiasIntrucao value);
  // Throws "Código de Mora/Juros informado não é permitido para este banco!".
  void setCodigoMora(const QString &value);
  // Throws "Código de Geração Inválido!".
  void setCodigoGeracao(const QString &value);

  // Writes this title's PDF through the engine; returns the path written.
  QString GerarPDF();

private:
  void deriveProtesto();
  void deriveNegativacao();

  TMotorBoleto *owner_;
  QString nossoNumero_;
  QString carteira_;
  base::Currency valorDocumento_;
  base::TDateTime vencimento_ = base::kZeroDate;
  base::TDateTime dataProtesto_ = base::kZeroDate;
  int diasDeProtesto_ = 0;
  TTipoDiasIntrucao tipoDiasProtesto_ = TTipoDiasIntrucao::diCorridos;
  base::TDateTime dataNegativacao_ = base::kZeroDate;
  int diasDeNegativacao_ = 0;
  TTipoDiasIntrucao tipoDiasNegativacao_ = TTipoDiasIntrucao::diCorridos;
  QString codigoMora_;
  QString codigoGeracao_ = QStringLiteral("2");
};

} // namespace tarvio::boleto
