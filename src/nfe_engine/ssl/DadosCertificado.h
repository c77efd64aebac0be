#pragma once

#include "base/DateTime.h"
#include "nfe_engine/ssl/SSLTypes.h"

#include <QString>

namespace tarvio::nfe_engine {

// What the engine knows of the loaded certificate.
struct TDadosCertificado {
  QString NumeroSerie; // upper-case hexadecimal, most significant byte first
  QString ThumbPrint;  // SHA-1 of the DER encoding, upper-case hexadecimal
  QString SubjectName;
  QString RazaoSocial;
  QString CNPJ; // a CNPJ, or the CPF of the holder; empty when the certificate names neither
  QString IssuerName;
  QString Certificadora; // common name of the issuing authority
  base::TDateTime DataVenc = base::kZeroDate;
  base::TDateTime DataInicioValidade = base::kZeroDate;
  TSSLTipoCertificado Tipo = TSSLTipoCertificado::tpcDesconhecido;
  QString DER64base; // Base64 without line breaks
};

} // namespace tarvio::nfe_engine
