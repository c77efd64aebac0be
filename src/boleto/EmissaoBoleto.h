#pragma once

#include "base/ScopeGuard.h"
#include "boleto/AmbienteBoleto.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QString>

namespace tarvio::data {
class TDataSet;
}

namespace tarvio::boleto {

class TTitulo;

// The steps that the boletos of invoiced sales and of orders share, on the company's
// ConfigBoletos row: the nosso-número range, the bank and layout, the beneficiary, the title with
// its payer and charges, and the files stored in the CRM database.

// The next nosso número of the range. At or past NOSSONUMEROFIM the range starts again at 1 (the
// last number is never issued); the restart is posted at once.
int proximoNossoNumero(data::TDataSet &config);

// Takes the number for a title and posts NOSSONUMEROPROXIMO = numero + 1 before the title is
// built, so a call that fails afterwards leaves the number used rather than handing it out twice.
void reservarNossoNumero(data::TDataSet &config, int numero);

bool solucaoTarvio(data::TDataSet &config);

// Bank by NUMBANCO (and, for the whole value "104", LAYOUT), the remittance format by LAYOUT, and
// the beneficiary from ConfigBoletos and the company profile. Clears the title list.
void configurarMotor(TMotorBoleto &motor, data::TDataSet &config, const QString &dadosEmpresa);

// The one title of an instalment with its payer (the CRM customer) and charges.
TTitulo &criarTitulo(AmbienteBoleto &ambiente, data::TDataSet &config, const Parcela &parcela,
                     const QString &nossoNumero, int codCliente);

// Records the title in the CRM table CtrlBoleto, not paid and not joined.
void registrarCtrlBoleto(AmbienteBoleto &ambiente, int numeroVenda, int codEmpresa,
                         const Parcela &parcela, int remessa, const QString &nossoNumero);

// The folder of the company's boleto files, "C:\Kolt80\Dados\<company>_Boleto\", created when
// missing; CaminhoArquivo takes its Windows form.
QString pastaBoletos(AmbienteBoleto &ambiente, int codEmpresa);

// Where the files of one instalment are stored in the CRM database.
struct DestinoArquivos {
  int codEmpresa = 0;
  int numeroVendaCrm = 0;
  QString numeroFat;
  QString pasta; // local path of the boleto folder
};

// Empties the engine's title list when the call ends, also by an error.
inline auto listaDeBoletosLimpa(TMotorBoleto &motor) {
  return base::ScopeGuard([&motor] { motor.ListadeBoletos.Clear(); });
}

// The file name an instalment number gives on disk: path separators become "-", so a number
// such as 1234/1 still names one file inside the folder.
QString nomeArquivoParcela(const QString &numeroFat);

// Writes the remittance (sequence number 1) and the PDF of the one title, stores both in
// VendasArqTXTBoleto and VendasArqPDFBoleto and deletes each file once it is stored. A file whose
// blob cannot be stored stays in the folder under its name and the failure goes to the error log
// with the sale and instalment: it may be the only copy of the remittance.
void gravarArquivos(AmbienteBoleto &ambiente, const DestinoArquivos &destino);

} // namespace tarvio::boleto
