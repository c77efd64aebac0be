#include "boleto/engine/banks/Itau.h"

#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/TMotorBoleto.h"
#include "platform/Clock.h"

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

const QString kDdmmyy = QStringLiteral("ddmmyy");
const QString kDdmmyyyy = QStringLiteral("ddmmyyyy");

// Wallets whose DAC covers wallet and nosso número only; every other wallet adds agency and
// account in front.
const QStringList kCarteirasSemConta = {"116", "117", "119", "134", "135", "136",
                                        "104", "147", "105", "112", "212", "166",
                                        "113", "126", "131", "145", "150", "168"};

// Direct wallets, registered with a type-61 record instead of type 1.
const QStringList kCarteirasDiretas = {"102", "103", "107", "172", "173", "196"};

// Movements that may carry a segment R.
const QStringList kMovimentosComSegmentoR = {"01", "49", "31"};

QString nossoNumero8(const TTitulo &t) { return zeroFill(t.NossoNumero(), 8); }

QString enderecoSacado(const TSacado &s) {
  return QStringList{s.Logradouro, s.Numero, s.Complemento}.join(QLatin1Char(' '));
}

QString carteiraAlinhada(const TTitulo &t) { return padLeft(t.Carteira().trimmed(), 3); }

struct Inscricao {
  QString Tipo;
  QString Numero;
};

// Who the CNAB 400 detail names in positions 2-17: a guarantor with a CPF ("3") or a CNPJ ("4"),
// else the beneficiary by its own kind; a guarantor document of another length is "9".
Inscricao inscricaoCedente400(const TTitulo &t, const QString &tipoCedente, const TCedente &c) {
  const QString avalista = digitsOnly(t.Sacado.SacadoAvalista.CNPJCPF);
  const QString cedente = digitsOnly(c.CNPJCPF());
  if (avalista.isEmpty())
    return {tipoCedente, cedente};
  if (avalista.size() == 11)
    return {QStringLiteral("3"), avalista};
  if (avalista.size() == 14)
    return {QStringLiteral("4"), avalista};
  return {QStringLiteral("9"), cedente};
}

} // namespace

TBancoItau::TBancoItau(TBanco &owner) : TBancoClass(owner, TTipoCobranca::cobItau) {
  TamanhoNumeroDocumento = 10;
  DensidadeGravacao = QStringLiteral("0");
  ModuloMultiplicadorInicial = 1;
  ModuloMultiplicadorFinal = 2;
  ModuloMultiplicadorAtual = 2;
  CodigosMoraAceitos = QStringLiteral("123590919305");
}

QString TBancoItau::DocumentoDigitoNossoNumero(TTitulo &t) {
  const QString carteiraENumero = t.Carteira() + nossoNumero8(t);
  if (kCarteirasSemConta.contains(t.Carteira()))
    return carteiraENumero;
  return Cedente().Agencia() + Cedente().Conta() + carteiraENumero;
}

// Weights 2, 1, 2, … from the right, two-digit products counted by their digits.
QString TBancoItau::CalcularDigitoVerificador(TTitulo &t) {
  Calculadora.CalculoPadrao();
  Calculadora.FormulaDigito = TCalcDigFormula::frModulo10;
  Calculadora.MultIni = ModuloMultiplicadorInicial;
  Calculadora.MultFim = ModuloMultiplicadorFinal;
  Calculadora.MultAtu = ModuloMultiplicadorAtual;
  Calculadora.Docto = DocumentoDigitoNossoNumero(t);
  Calculadora.Calcular();
  return TextoDigitoNossoNumero();
}

// Wallet (3), nosso número (8), DAC, agency (4) + account (5) + account digit, "000".
QString TBancoItau::DefineCampoLivreCodigoBarras(TTitulo &t) {
  const TCedente &c = Cedente();
  return zeroFill(t.Carteira(), 3) + nossoNumero8(t) + CalcularDigitoVerificador(t) +
         zeroFill(digitsOnly(c.Agencia() + c.Conta() + c.ContaDigito), 10) + QStringLiteral("000");
}

QString TBancoItau::CodigoTipoPessoaSacado(TTitulo &t) {
  switch (t.Sacado.Pessoa) {
  case TPessoa::pFisica:
    return QStringLiteral("1");
  case TPessoa::pJuridica:
    return QStringLiteral("2");
  default:
    return QStringLiteral("9");
  }
}

// Protest by calendar ("81") or business ("82") days, else negative registration ("66"). A title
// without a first instruction of its own takes the code as its first instruction.
QString TBancoItau::CodigoInstrucoesRemessa(TTitulo &t) {
  QString codigo;
  if (t.DataProtesto() > t.Vencimento())
    codigo = t.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis ? QStringLiteral("82")
                                                                : QStringLiteral("81");
  else if (t.DataNegativacao() > t.Vencimento())
    codigo = QStringLiteral("66");
  if (!codigo.isEmpty() && padLeft(t.Instrucao1.trimmed(), 2, QLatin1Char('0')) == "00")
    t.Instrucao1 = codigo;
  return codigo;
}

QString TBancoItau::CampoConvenio(int width) { return blanks(width); }

QString TBancoItau::DigitoAgenciaRemessa() { return blanks(1); }

QString TBancoItau::ReservadoHeaderArquivo() {
  return blanks(54) + QStringLiteral("000") + blanks(12);
}

QString TBancoItau::ContaCompostaHeader() {
  return zeroFill(Cedente().Conta(), 12) + blanks(1) + zeroFill(Cedente().ContaDigito, 1);
}

// Itaú agencies have no check digit.
void TBancoItau::EhObrigatorioAgenciaDV() {}

QString TBancoItau::MontarCampoNossoNumero(TTitulo &t) {
  return t.Carteira() + QLatin1Char('/') + nossoNumero8(t) + QLatin1Char('-') +
         CalcularDigitoVerificador(t);
}

QString TBancoItau::MontarCampoCodigoCedente(TTitulo &) {
  const TCedente &c = Cedente();
  return c.Agencia() + QLatin1Char('/') + c.Conta() + QLatin1Char('-') + c.ContaDigito;
}

// The movement code and the protest instruction of a title: a negative-registration code ("7")
// takes the negative-registration date, a "do not" code ("3", "8") none, anything else the
// protest date.
void TBancoItau::definirTitulo(TTitulo &t) {
  codigoMovimento_ = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  const QString negativacao = CodigoNegativacaoRemessa(t);
  if (negativacao == QLatin1String("7")) {
    dataProtesto_ = t.DataNegativacao();
    diasProtesto_ = t.DiasDeNegativacao();
  } else if (negativacao == QLatin1String("3") || negativacao == QLatin1String("8")) {
    dataProtesto_ = base::kZeroDate;
    diasProtesto_ = 0;
  } else {
    dataProtesto_ = t.DataProtesto();
    diasProtesto_ = t.DiasDeProtesto();
  }
}

QString TBancoItau::diasProtesto(const TTitulo &t) const {
  return dataProtesto_ > t.Vencimento() ? zeroFill(diasProtesto_, 2) : QStringLiteral("00");
}

void TBancoItau::GerarRegistroHeader400(int, QStringList &remessa) {
  const TCedente &c = Cedente();
  const QString hoje = dateText(platform::processClock().Now(), kDdmmyy);
  remessa.append(CnabRecord()
                     .text(QStringLiteral("01REMESSA01"))   // 1-11
                     .alpha(QStringLiteral("COBRANCA"), 15) // 12-26
                     .num(digitsOnly(c.Agencia()), 4)       // 27-30
                     .text(QStringLiteral("00"))            // 31-32
                     .num(c.Conta(), 5)                     // 33-37
                     .num(c.ContaDigito, 1)                 // 38
                     .blanks(8)                             // 39-46
                     .alpha(c.NomeCedente, 30)              // 47-76
                     .text(QStringLiteral("341"))           // 77-79
                     .alpha(Nome, 15)                       // 80-94
                     .text(hoje)                            // 95-100
                     .blanks(294)                           // 101-394
                     .text(QStringLiteral("000001"))        // 395-400
                     .upper());
}

void TBancoItau::GerarRegistroTransacao400(TTitulo &t, QStringList &remessa) {
  definirTitulo(t);
  if (kCarteirasDiretas.contains(t.Carteira().trimmed())) {
    remessa.append(registro61(t, static_cast<int>(remessa.size()) + 1));
    return;
  }
  remessa.append(registroTipo1(t, static_cast<int>(remessa.size()) + 1));
  if (t.PercentualMulta > 0)
    remessa.append(registroMulta(t, static_cast<int>(remessa.size()) + 1));
}

QString TBancoItau::registroTipo1(TTitulo &t, int numeroRegistro) {
  const TCedente &c = Cedente();
  const TSacado &s = t.Sacado;
  const Inscricao inscricao = inscricaoCedente400(t, CodigoTipoInscricaoCedente(), c);
  CodigoInstrucoesRemessa(t);
  return CnabRecord()
      .text(QStringLiteral("1"))                                                 // 1
      .num(inscricao.Tipo, 2)                                                    // 2-3
      .num(inscricao.Numero, 14)                                                 // 4-17
      .num(digitsOnly(c.Agencia()), 4)                                           // 18-21
      .text(QStringLiteral("00"))                                                // 22-23
      .num(digitsOnly(c.Conta()), 5)                                             // 24-28
      .alpha(c.ContaDigito, 1)                                                   // 29
      .blanks(4)                                                                 // 30-33
      .text(QStringLiteral("0000"))                                              // 34-37
      .alpha(t.SeuNumero, 25)                                                    // 38-62
      .num(nossoNumero8(t), 8)                                                   // 63-70
      .zeros(13)                                                                 // 71-83
      .text(carteiraAlinhada(t))                                                 // 84-86
      .blanks(21)                                                                // 87-107
      .text(QStringLiteral("I"))                                                 // 108
      .alpha(codigoMovimento_, 2)                                                // 109-110
      .alpha(t.NumeroDocumento, 10)                                              // 111-120
      .alpha(dateText(t.Vencimento(), kDdmmyy), 6)                               // 121-126
      .num(t.ValorDocumento().cents(), 13)                                       // 127-139
      .text(QStringLiteral("341"))                                               // 140-142
      .text(QStringLiteral("00000"))                                             // 143-147
      .num(DefineEspecieDoc(t), 2)                                               // 148-149
      .alpha(CodigoAceiteAN(t), 1)                                               // 150
      .alpha(dateText(t.DataDocumento, kDdmmyy), 6)                              // 151-156
      .num(t.Instrucao1.trimmed(), 2)                                            // 157-158
      .num(t.Instrucao2.trimmed(), 2)                                            // 159-160
      .num(scaledRounded(t.ValorMoraJuros), 13)                                  // 161-173
      .alpha(DefineDataDesconto(t, kDdmmyy), 6)                                  // 174-179
      .num(t.ValorDesconto > base::Currency() ? t.ValorDesconto.cents() : 0, 13) // 180-192
      .num(t.ValorIOF.cents(), 13)                                               // 193-205
      .num(t.ValorAbatimento.cents(), 13)                                        // 206-218
      .num(CodigoTipoPessoaSacado(t), 2)                                         // 219-220
      .num(digitsOnly(s.CNPJCPF), 14)                                            // 221-234
      .alpha(s.NomeSacado, 30)                                                   // 235-264
      .blanks(10)                                                                // 265-274
      .alpha(enderecoSacado(s), 40)                                              // 275-314
      .alpha(s.Bairro, 12)                                                       // 315-326
      .num(digitsOnly(s.CEP), 8)                                                 // 327-334
      .alpha(s.Cidade, 15)                                                       // 335-349
      .alpha(s.UF, 2)                                                            // 350-351
      .alpha(s.SacadoAvalista.NomeAvalista, 30)                                  // 352-381
      .blanks(4)                                                                 // 382-385
      .alpha(DataMoraJurosRemessa(t, kDdmmyy), 6)                                // 386-391
      .text(diasProtesto(t))                                                     // 392-393
      .blanks(1)                                                                 // 394
      .num(numeroRegistro, 6)                                                    // 395-400
      .upper();
}

// Type 2: the fine, as an amount ("1") or a percentage ("2").
QString TBancoItau::registroMulta(const TTitulo &t, int numeroRegistro) {
  return CnabRecord()
      .text(QStringLiteral("2"))                                          // 1
      .text(t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")) // 2
      .text(dateOrZeros(t.DataMulta, kDdmmyyyy))                          // 3-10
      .num(scaledRounded(t.PercentualMulta), 13)                          // 11-23
      .blanks(371)                                                        // 24-394
      .num(numeroRegistro, 6)                                             // 395-400
      .upper();
}

QString TBancoItau::registro61(TTitulo &t, int numeroRegistro) {
  const TCedente &c = Cedente();
  const TSacado &s = t.Sacado;
  const QString nossoNumero = MontarCampoNossoNumero(t);
  // Numeric in the layout, so a guarantor document stored with its punctuation goes as digits.
  return CnabRecord()
      .text(QStringLiteral("61"))                       // 1-2
      .num(digitsOnly(c.Agencia()), 4)                  // 3-6
      .text(QStringLiteral("00"))                       // 7-8
      .num(digitsOnly(c.Conta()), 5)                    // 9-13
      .alpha(c.ContaDigito, 1)                          // 14
      .text(carteiraAlinhada(t))                        // 15-17
      .num(nossoNumero8(t), 8)                          // 18-25
      .text(nossoNumero.right(1))                       // 26
      .text(QStringLiteral("0"))                        // 27
      .alpha(QStringLiteral("R$"), 4)                   // 28-31
      .num(t.ValorDocumento().cents(), 13)              // 32-44
      .alpha(t.SeuNumero, 10)                           // 45-54
      .alpha(dateText(t.Vencimento(), kDdmmyy), 6)      // 55-60
      .num(DefineEspecieDoc(t), 2)                      // 61-62
      .alpha(CodigoAceiteAN(t), 1)                      // 63
      .alpha(dateText(t.DataDocumento, kDdmmyy), 6)     // 64-69
      .num(CodigoTipoPessoaSacado(t), 2)                // 70-71
      .num(digitsOnly(s.CNPJCPF), 15)                   // 72-86
      .alpha(s.NomeSacado, 30)                          // 87-116
      .blanks(9)                                        // 117-125
      .alpha(enderecoSacado(s), 40)                     // 126-165
      .alpha(s.Bairro, 12)                              // 166-177
      .num(digitsOnly(s.CEP), 8)                        // 178-185
      .alpha(s.Cidade, 15)                              // 186-200
      .alpha(s.UF, 2)                                   // 201-202
      .alpha(s.SacadoAvalista.NomeAvalista, 30)         // 203-232
      .blanks(4)                                        // 233-236
      .alpha(base::removeAccents(t.LocalPagamento), 55) // 237-291
      .blanks(55)                                       // 292-346
      .text(QStringLiteral("01"))                       // 347-348
      .num(digitsOnly(s.SacadoAvalista.CNPJCPF), 15)    // 349-363
      .blanks(31)                                       // 364-394
      .num(numeroRegistro, 6)                           // 395-400
      .upper();
}

// Segments P and Q, and R for a second or third discount or a fine; every segment takes the
// next number of the batch, and the title counts towards the batch trailer.
QString TBancoItau::GerarRegistroTransacao240(TTitulo &t) {
  definirTitulo(t);
  QStringList segmentos{segmentoP(t), segmentoQ(t)};
  const bool comValores = t.ValorDesconto2 > base::Currency() ||
                          t.ValorDesconto3 > base::Currency() || t.PercentualMulta > 0;
  if (comValores && kMovimentosComSegmentoR.contains(codigoMovimento_))
    segmentos.append(segmentoR(t));
  QtdRegsCobranca += 1;
  VlrRegsCobranca += t.ValorDocumento();
  return segmentos.join(kQuebraLinha);
}

CnabRecord TBancoItau::inicioSegmento(QChar segmento) {
  QtdRegsLote += 1;
  CnabRecord registro;
  registro
      .text(QStringLiteral("341"))  // 1-3
      .text(QStringLiteral("0001")) // 4-7
      .text(QStringLiteral("3"))    // 8
      .num(QtdRegsLote, 5)          // 9-13
      .text(QString(segmento))      // 14
      .blanks(1)                    // 15
      .alpha(codigoMovimento_, 2);  // 16-17
  return registro;
}

QString TBancoItau::segmentoP(TTitulo &t) {
  const TCedente &c = Cedente();
  const bool baixa = t.DataBaixa > t.Vencimento();
  const bool juros = t.ValorMoraJuros > 0;
  const bool desconto = t.ValorDesconto > base::Currency();
  return inicioSegmento(QLatin1Char('P'))
      .text(QStringLiteral("0"))                                    // 18
      .num(digitsOnly(c.Agencia()), 4)                              // 19-22
      .blanks(1)                                                    // 23
      .text(QStringLiteral("0000000"))                              // 24-30
      .num(digitsOnly(c.Conta()), 5)                                // 31-35
      .blanks(1)                                                    // 36
      .alpha(c.ContaDigito, 1)                                      // 37
      .text(carteiraAlinhada(t))                                    // 38-40
      .num(nossoNumero8(t), 8)                                      // 41-48
      .alpha(CalcularDigitoVerificador(t), 1)                       // 49
      .blanks(8)                                                    // 50-57
      .text(QStringLiteral("00000"))                                // 58-62
      .alpha(t.NumeroDocumento, 10)                                 // 63-72
      .blanks(5)                                                    // 73-77
      .alpha(dateText(t.Vencimento(), kDdmmyyyy), 8)                // 78-85
      .num(t.ValorDocumento().cents(), 15)                          // 86-100
      .text(QStringLiteral("00000"))                                // 101-105
      .text(QStringLiteral("0"))                                    // 106
      .alpha(DefineEspecieDoc(t), 2)                                // 107-108
      .alpha(CodigoAceiteAN(t), 1)                                  // 109
      .alpha(dateText(t.DataDocumento, kDdmmyyyy), 8)               // 110-117
      .text(QStringLiteral("0"))                                    // 118
      .alpha(DataMoraJurosRemessa(t, kDdmmyyyy), 8)                 // 119-126
      .num(juros ? scaledRounded(t.ValorMoraJuros) : 0, 15)         // 127-141
      .text(QStringLiteral("0"))                                    // 142
      .alpha(DefineDataDesconto(t, kDdmmyyyy), 8)                   // 143-150
      .num(desconto ? t.ValorDesconto.cents() : 0, 15)              // 151-165
      .num(t.ValorIOF.cents(), 15)                                  // 166-180
      .num(t.ValorAbatimento.cents(), 15)                           // 181-195
      .alpha(t.SeuNumero, 25)                                       // 196-220
      .alpha(CodigoNegativacaoRemessa(t), 1)                        // 221
      .text(diasProtesto(t))                                        // 222-223
      .text(baixa ? QStringLiteral("1") : QStringLiteral("0"))      // 224
      .num(baixa ? daysBetween(t.Vencimento(), t.DataBaixa) : 0, 2) // 225-226
      .zeros(13)                                                    // 227-239
      .blanks(1)                                                    // 240
      .str();
}

// The CEP and the guarantor's document are numeric fields: their digits are sent, so that a
// value stored with punctuation is neither cut nor sent with separators.
QString TBancoItau::segmentoQ(TTitulo &t) {
  const TSacado &s = t.Sacado;
  return inicioSegmento(QLatin1Char('Q'))
      .alpha(CodigoTipoPessoaSacado(t), 1)           // 18
      .num(digitsOnly(s.CNPJCPF), 15)                // 19-33
      .alpha(s.NomeSacado, 30)                       // 34-63
      .blanks(10)                                    // 64-73
      .alpha(enderecoSacado(s), 40)                  // 74-113
      .alpha(s.Bairro, 15)                           // 114-128
      .num(digitsOnly(s.CEP), 8)                     // 129-136
      .alpha(s.Cidade, 15)                           // 137-151
      .alpha(s.UF, 2)                                // 152-153
      .alpha(CodigoTipoPessoaAvalista(t), 1)         // 154
      .num(digitsOnly(s.SacadoAvalista.CNPJCPF), 15) // 155-169
      .alpha(s.SacadoAvalista.NomeAvalista, 30)      // 170-199
      .blanks(10)                                    // 200-209
      .text(QStringLiteral("000"))                   // 210-212
      .blanks(28)                                    // 213-240
      .str();
}

QString TBancoItau::segmentoR(TTitulo &t) {
  const auto data = [](base::Currency valor, base::TDateTime d) {
    return valor > base::Currency() ? dateOrZeros(d, kDdmmyyyy) : zeros(8);
  };
  const bool multa = t.PercentualMulta > 0;
  const QString codigoMulta = !multa             ? QStringLiteral("0")
                              : t.MultaValorFixo ? QStringLiteral("1")
                                                 : QStringLiteral("2");
  return inicioSegmento(QLatin1Char('R'))
      .text(QStringLiteral("0"))                                    // 18
      .text(data(t.ValorDesconto2, t.DataDesconto2))                // 19-26
      .num(t.ValorDesconto2.cents(), 15)                            // 27-41
      .text(QStringLiteral("0"))                                    // 42
      .text(data(t.ValorDesconto3, t.DataDesconto3))                // 43-50
      .num(t.ValorDesconto3.cents(), 15)                            // 51-65
      .text(codigoMulta)                                            // 66
      .text(multa ? dateOrZeros(t.DataMulta, kDdmmyyyy) : zeros(8)) // 67-74
      .num(multa ? scaledRounded(t.PercentualMulta) : 0, 15)        // 75-89
      .blanks(10)                                                   // 90-99
      .blanks(40)                                                   // 100-139
      .blanks(60)                                                   // 140-199
      .zeros(8)                                                     // 200-207
      .zeros(8)                                                     // 208-215
      .blanks(1)                                                    // 216
      .zeros(12)                                                    // 217-228
      .blanks(2)                                                    // 229-230
      .text(QStringLiteral("0"))                                    // 231
      .blanks(9)                                                    // 232-240
      .str();
}

} // namespace tarvio::boleto
