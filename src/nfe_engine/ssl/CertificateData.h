#pragma once

#include "nfe_engine/ssl/DadosCertificado.h"

#include <QString>

struct x509_st;

namespace tarvio::nfe_engine {

// Serial, thumbprint, names, validity, DER and the holder's CNPJ of a certificate whose key is
// held in software (A1).
TDadosCertificado lerDadosCertificado(x509_st *certificate);

// The serial as two upper-case hexadecimal digits per byte, most significant first.
QString serialHex(x509_st *certificate);
// Compares by value: the DER sign byte 00, or any other leading zero, makes no difference.
bool serialMatches(x509_st *certificate, const QString &numeroSerie);

// The ICP-Brasil holder document: from the subject text ("CN=NAME:CNPJ") when it is a valid CNPJ
// or CPF, else from the other-names of the subject alternative name.
QString cnpjDoCertificado(const QString &subjectName, x509_st *certificate);

} // namespace tarvio::nfe_engine
