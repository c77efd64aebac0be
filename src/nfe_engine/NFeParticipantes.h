/*
 * Holds the parties of a note as plain values: issuer, recipient, pick-up and delivery places, and
 * the other documents named in it. Where a party may be a company or a person, CNPJ and CPF share
 * one field and the number of digits tells them apart. Issuer and recipient addresses are aliases
 * of one struct, as are the two places, so a change made for one side reaches the other.
 */
#pragma once

#include "base/Collection.h"
#include "base/Currency.h"
#include "base/DateTime.h"
#include "nfe_engine/NFeEnums.h"

#include <QString>

namespace tarvio::nfe_engine {

// Address of the issuer and of the recipient (the same properties).
struct TEndereco {
  QString xLgr;
  QString nro;
  QString xCpl;
  QString xBairro;
  int cMun = 0; // IBGE municipality code
  QString xMun;
  QString UF;
  // Held as a number, so leading zeros are lost: "01001000" is read as 1001000 and needs padding
  // to eight digits when shown.
  int CEP = 0;
  // Stays 1058 when the address has no cPais, while a TLocal without one stays 0.
  int cPais = 1058;
  QString xPais;
  QString fone;
};
using TenderEmit = TEndereco;
using TenderDest = TEndereco;

struct TEmit {
  QString CNPJCPF; // digits only: 14 is a CNPJ, 11 a CPF
  QString xNome;
  QString xFant;
  TenderEmit EnderEmit;
  QString IE;
  QString IEST;
  QString IM;
  QString CNAE;
  TnfCRT CRT = TnfCRT::crtRegimeNormal;
};

struct TAvulsa {
  QString CNPJ;
  QString xOrgao;
  QString matr;
  QString xAgente;
  QString fone;
  QString UF;
  QString nDAR;
  base::TDateTime dEmi = 0;
  base::Currency vDAR;
  QString repEmi;
  base::TDateTime dPag = 0;
};

struct TDest {
  QString CNPJCPF;
  QString idEstrangeiro;
  QString xNome;
  TenderDest EnderDest;
  TnfindIEDest indIEDest = TnfindIEDest::inContribuinte;
  QString IE;
  QString ISUF;
  QString IM;
  QString Email;
};

// Pick-up and delivery places (the same properties).
struct TLocal {
  QString CNPJCPF;
  QString xNome;
  QString xLgr;
  QString nro;
  QString xCpl;
  QString xBairro;
  int cMun = 0;
  QString xMun;
  QString UF;
  int CEP = 0;
  int cPais = 0;
  QString xPais;
  QString fone;
  QString Email;
  QString IE;
};
using TRetirada = TLocal;
using TEntrega = TLocal;

struct TautXMLCollectionItem {
  QString CNPJCPF;
};
using TautXMLCollection = base::Collection<TautXMLCollectionItem>;

} // namespace tarvio::nfe_engine
