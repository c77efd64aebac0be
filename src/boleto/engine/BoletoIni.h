#pragma once

#include <QString>

namespace tarvio::boleto {

class TMotorBoleto;

struct DescricaoBoleto {
  int NumeroRemessa = 1;
};

// Fills an engine from a boleto description: an INI file whose keys are the engine's field names.
//   [Banco]          Numero (the bank code, e.g. 237), Layout (bank 104: SIGCB or SICOB),
//                    LocalPagamento, CIP
//   [Remessa]        LayoutRemessa (c400 / c240), NumeroRemessa, NomeArqRemessa, DataArquivo,
//                    NumeroArquivo, RemoveAcentosArqRemessa, ImprimirMensagemPadrao
//   [Cedente]        the beneficiary (Agencia, Conta, CNPJCPF, NomeCedente, …)
//   [Titulo]         a title (Carteira, NossoNumero, Vencimento, ValorDocumento, …); further
//                    titles in [Titulo2], [Titulo3], …
//   [Sacado], [SacadoAvalista]   its payer and guarantor ([Sacado2], … for the further titles)
// Dates are dd/mm/yyyy or yyyy-mm-dd, amounts use "," or "." as decimal separator, enumerations
// take their value names (pJuridica, atSim, …), Mensagem lines are separated by "|"; a value
// is read as written, without one pair of surrounding quotes ("Av. Paulista, 1000"). The bank is
// set before the beneficiary, and the wallet before the nosso número, whatever the key order.
// Throws Exception naming the section and key of a value it cannot use, or of an unknown key.
DescricaoBoleto carregarBoletoIni(TMotorBoleto &motor, const QString &path);

} // namespace tarvio::boleto
