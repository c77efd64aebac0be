#pragma once

#include "boleto/AmbienteBoleto.h"
#include "nfe_engine/NFe.h"

#include <QString>

namespace tarvio::replication {

// The CRM sale whose NF-e is copied: its number and customer (the payer of the boletos).
struct VendaCrm {
  int numeroVenda = 0;
  int codCliente = 0;
};

enum class ResultadoCopia { Copiado, JaCopiado, Ignorado };

// Copies one authorised NF-e into the KOLT database for company CodEmpresaAtual (whose profile
// DadosEmpresa holds): customer, delivery address, sale, XML text, operation nature and CFOP of
// the most valuable item, transporter and transport, key and protocol, additional information,
// the instalments with their boletos (written in the CRM database), receivable control, cash
// book, payment form and items.
//
// One unit of work over both databases: every row of the document, in KOLT and the boleto rows
// and blobs in the CRM, is committed together or not at all. A document is recognised as copied
// by its key: a KOLT sale of the company with its number whose VendasChaveProtNFe holds the same
// ChaveAcesso; it is left as it is (JaCopiado). A document of another issuer, without a recorded
// answer (procNFe.chNFe) or with nNF 0 is skipped (Ignorado). Errors raise, with nothing written.
ResultadoCopia copiarNFeKolt(boleto::AmbienteBoleto &ambiente, const nfe_engine::TNFe &nfe,
                             const QString &xml, const VendaCrm &venda);

// Unit EnviarDadosKolt: copies every document of MD_Comum.MotorNFe1.NotasFiscais, in list order,
// with the XML text of the file CaminhoArquivo (or the document's signed XML when the file is
// missing). The copy of each document is independent: a failure is written to the error log
// with the company, NF-e number and key, and the remaining documents are still copied; such a
// document can be copied later with "tarvio-util copiar-kolt". Never throws.
void EnviarDadosKolt(boleto::AmbienteBoleto &ambiente, const VendaCrm &venda);

} // namespace tarvio::replication
