/*
 * Issues one order instalment's boleto from the counters of the current ConfigBoletos row, which
 * the caller must have opened for entrada.codEmpresa, with DadosEmpresa loaded for the same
 * company. The final post leaves both counters ready for the next instalment.
 */
#include "boleto/GerarBoletoPD.h"

#include "base/FormatSettings.h"
#include "boleto/EmissaoBoleto.h"
#include "boleto/engine/TMotorBoleto.h"
#include "common/Comum.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_Comum.h"
#include "data/ModuloDados_KOLT.h"
#include "platform/Clock.h"

namespace tarvio::boleto {

void GerarBoletoPD(AmbienteBoleto &ambiente, const ParcelaPedido &entrada) {
  data::TQuery &config = ambiente.kolt.QyConfigBoletos;
  int proximo = proximoNossoNumero(config);
  int remessa = 0;
  if (solucaoTarvio(config)) {
    // A stored 7 goes to CtrlBoleto as 8 and is posted below as 9; without TARVIO the initial 0 is
    // posted.
    remessa = config.FieldByName(QStringLiteral("NUMREMESSA")).AsInteger();
    reservarNossoNumero(config, proximo);
    TMotorBoleto &motor = ambiente.componentes.MotorBoleto1;
    const auto limpa = listaDeBoletosLimpa(motor);
    configurarMotor(motor, config, ambiente.comum.DadosEmpresa);
    const Parcela &p = entrada.parcela;
    criarTitulo(ambiente, config, p, base::IntToStr(proximo), entrada.codCliente);
    registrarCtrlBoleto(ambiente, entrada.numeroVenda, entrada.codEmpresa, p, remessa + 1,
                        base::IntToStr(proximo));
    gravarArquivos(ambiente, {entrada.codEmpresa, entrada.numeroVenda, p.numeroFat,
                              pastaBoletos(ambiente, entrada.codEmpresa)});
    ++proximo;
    remessa += 2;
  }
  config.Edit();
  config.FieldByName(QStringLiteral("NUMREMESSA")).setAsInteger(remessa);
  // Repeats the reserved value: 57 was already posted as 58.
  config.FieldByName(QStringLiteral("NOSSONUMEROPROXIMO")).setAsString(base::IntToStr(proximo));
  config.Post();
}

} // namespace tarvio::boleto
