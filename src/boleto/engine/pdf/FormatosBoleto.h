#pragma once

#include "base/Currency.h"
#include "base/DateTime.h"
#include "boleto/engine/BoletoTypes.h"

#include <QString>

// How the boleto page writes the values of a title.
namespace tarvio::boleto {

class TCedente;
struct TSacado;
struct TSacadoAvalista;

// Number zero-filled to 3, "-", check digit; a digit above 9 is written "X" (099-X).
QString formatarNumeroBanco(int numero, int digito);
// "dd/mm/yyyy"; empty for a date that is not after the zero date.
QString formatarData(base::TDateTime data);
// 1.234,56; empty for an amount of 0 or less.
QString formatarValorDocumento(base::Currency valor);
// The title's currency, trimmed; "R$" when there is none.
QString formatarEspecieMoeda(const QString &especieMod);
// Digits of a CPF/CNPJ in the CNPJ pattern when there are 14, else in the CPF pattern (a
// shorter number gets its lost leading zeros back); empty when there are none.
QString formatarInscricao(const QString &cnpjcpf);
// "CPF: ", "CNPJ: " or "DOC.: ".
QString rotuloInscricao(TPessoa pessoa);

// Name, " - ", kind and the digits of the beneficiary's CNPJ/CPF.
QString linhaBeneficiario(const TCedente &cedente);
QString enderecoBeneficiario(const TCedente &cedente);
QString enderecoSacado(const TSacado &sacado);
// The guarantor's line and address; both empty when it has no name.
QString linhaAvalista(const TSacadoAvalista &avalista);
QString enderecoAvalista(const TSacadoAvalista &avalista);

} // namespace tarvio::boleto
