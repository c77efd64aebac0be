/*
 * Issues the boleto of one invoiced instalment and moves the company's counters on. GerarBoletoNFe
 * picks the number, sets up the shared MotorBoleto1, builds one title, writes the control rows in
 * KOLT and then in the CRM, and last produces the files from the title still in the engine's list.
 * The ConfigBoletos row is both input and output: numbering and bank settings are read from it,
 * and the final post writes the counters from which the next call starts.
 */
#include "boleto/GerarBoletoNFe.h"

#include "base/FormatSettings.h"
#include "boleto/Consulta.h"
#include "boleto/EmissaoBoleto.h"
#include "boleto/engine/TMotorBoleto.h"
#include "common/Comum.h"
#include "common/TextRoutines.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_Comum.h"
#include "data/ModuloDados_KOLT.h"
#include "platform/Clock.h"

namespace tarvio::boleto {

namespace {

struct Numeracao {
  QString nossoNumero; // as the title and KOLT CtrlFaturamento carry it
  qint64 controle = 0; // as CRM CtrlBoleto carries it
};

// "S" ties the nosso número to the instalment: its digits followed by the index for the title
// (1234 and 2 give 12342), but their sum for CtrlBoleto (1236), as the CRM has always read it.
Numeracao numeracao(data::TDataSet &config, const ParcelaNFe &entrada, int proximo) {
  if (config.FieldByName(QStringLiteral("ASSOCIARNNNF")).AsString() != QLatin1String("S"))
    return {base::IntToStr(proximo), proximo};
  const QString digitos = comum::SomenteNumeros(entrada.parcela.numeroFat);
  // toLongLong gives 0 when there are no digits or the value does not fit 64 bits; the control
  // number is then the index alone.
  return {digitos + base::IntToStr(entrada.indice), digitos.toLongLong() + entrada.indice};
}

void gravarCtrlFaturamentoKolt(AmbienteBoleto &ambiente, data::TDataSet &config,
                               const ParcelaNFe &entrada, int remessa, const QString &nossoNumero) {
  data::TQuery &q = ambiente.kolt.QyCtrlFaturamento;
  const int empresa = ambiente.comum.CodEmpresaAtual;
  // Sale, company and instalment number identify the row. Issuing the same instalment again finds
  // it and overwrites the billing fields below instead of adding a second row.
  if (abrirConsulta(q,
                    {"SELECT * FROM CtrlFaturamento", "WHERE", "(NumeroVenda) = :Par0 and",
                     "(CodEmpresa)  = :Par1 and", "(NumeroFat)   = :Par2"},
                    {entrada.numeroVendaKolt, empresa, entrada.parcela.numeroFat})) {
    q.Edit();
  } else {
    q.Insert();
    q.FieldByName(QStringLiteral("NumeroVenda")).setAsInteger(entrada.numeroVendaKolt);
    q.FieldByName(QStringLiteral("CodEmpresa")).setAsInteger(empresa);
    q.FieldByName(QStringLiteral("NumeroFat")).setAsString(entrada.parcela.numeroFat);
  }
  q.FieldByName(QStringLiteral("Cobranca")).setAsString(QStringLiteral("BE"));
  q.FieldByName(QStringLiteral("Emissao")).setAsDateTime(platform::processClock().Date());
  q.FieldByName(QStringLiteral("NumRemessa")).setAsInteger(remessa);
  q.FieldByName(QStringLiteral("NossoNumero")).setAsString(nossoNumero);
  q.FieldByName(QStringLiteral("RemessaGerada"))
      .setAsString(config.FieldByName(QStringLiteral("REMESSAAPOSIMPRESSAO")).AsString());
  q.FieldByName(QStringLiteral("Pago")).setAsString(QStringLiteral("N"));
  q.FieldByName(QStringLiteral("Instrucoes"))
      .setAsString(config.FieldByName(QStringLiteral("INSTRUCOESMULTAATRASO")).AsString());
  q.Post();
  q.Close();
}

void gravarCrm(AmbienteBoleto &ambiente, const ParcelaNFe &entrada, int remessa,
               qint64 nossoNumero) {
  const int empresa = ambiente.comum.CodEmpresaAtual;
  const Parcela &p = entrada.parcela;
  registrarCtrlBoleto(ambiente, entrada.numeroVendaCrm, empresa, p, remessa,
                      QString::number(nossoNumero));
  // The CRM numbers its control rows 1, 2, …; the row of this instalment takes its number.
  data::TQuery &q = ambiente.crm.Query6;
  // The lookup uses the index as text: instalment 2 finds the row with NumeroFat "2" and leaves it
  // with the invoice's own number, such as 1234/2. With no match nothing is written.
  if (abrirConsulta(q,
                    {"SELECT NumeroVenda,CodEmpresa,NumeroFat FROM CtrlFaturamento", "WHERE",
                     "(NumeroVenda) = :Par0 and", "(CodEmpresa)  = :Par1 and",
                     "(NumeroFat)   = :Par2"},
                    {entrada.numeroVendaCrm, empresa, base::IntToStr(entrada.indice)})) {
    q.Edit();
    q.FieldByName(QStringLiteral("NumeroFat")).setAsString(p.numeroFat);
    q.Post();
  }
  q.Close();
}

} // namespace

void GerarBoletoNFe(AmbienteBoleto &ambiente, const ParcelaNFe &entrada) {
  data::TQuery &config = ambiente.kolt.QyConfigBoletos;
  int proximo = proximoNossoNumero(config);
  const QString pasta = pastaBoletos(ambiente, ambiente.comum.CodEmpresaAtual);
  const bool tarvio = solucaoTarvio(config);
  const bool associado =
      config.FieldByName(QStringLiteral("ASSOCIARNNNF")).AsString() == QLatin1String("S");
  // The control rows carry NUMREMESSA + 1: a stored 7 gives them 8, and the increment after the
  // files makes the posted counter 9.
  int remessa = config.FieldByName(QStringLiteral("NUMREMESSA")).AsInteger() + 1;
  if (tarvio) {
    const Numeracao numero = numeracao(config, entrada, proximo);
    // A number built from the instalment does not use up the range, so the counter is neither
    // reserved here nor written at the end.
    if (!associado)
      reservarNossoNumero(config, proximo);
    TMotorBoleto &motor = ambiente.componentes.MotorBoleto1;
    // Must live to the end of the block: gravarArquivos still needs the title in the list.
    const auto limpa = listaDeBoletosLimpa(motor);
    configurarMotor(motor, config, ambiente.comum.DadosEmpresa);
    criarTitulo(ambiente, config, entrada.parcela, numero.nossoNumero, entrada.codClienteCrm);
    gravarCtrlFaturamentoKolt(ambiente, config, entrada, remessa, numero.nossoNumero);
    gravarCrm(ambiente, entrada, remessa, numero.controle);
    gravarArquivos(ambiente, {ambiente.comum.CodEmpresaAtual, entrada.numeroVendaCrm,
                              entrada.parcela.numeroFat, pasta});
    ++remessa;
    ++proximo;
  }
  config.Edit();
  config.FieldByName(QStringLiteral("NUMREMESSA")).setAsInteger(tarvio ? remessa : 0);
  // After a reservation this repeats the posted value: 57 was stored as 58 and proximo is now 58.
  // Without TARVIO it stores what proximoNossoNumero returned.
  if (!associado)
    config.FieldByName(QStringLiteral("NOSSONUMEROPROXIMO")).setAsString(base::IntToStr(proximo));
  config.Post();
}

} // namespace tarvio::boleto
