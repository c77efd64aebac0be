#pragma once

#include "boleto/engine/BoletoTypes.h"

#include <QString>

namespace tarvio::boleto {

// Guarantor ("sacador avalista") of a title; the system leaves it empty.
struct TSacadoAvalista {
  TPessoa Pessoa = TPessoa::pNenhum;
  QString NomeAvalista;
  QString CNPJCPF;
  QString Logradouro;
  QString Numero;
  QString Complemento;
  QString Bairro;
  QString Cidade;
  QString UF;
  QString CEP;
  QString Email;
  QString Fone;
  QString InscricaoNr;
};

// Payer of a title; every text is stored as given.
struct TSacado {
  TSacadoAvalista SacadoAvalista;
  TPessoa Pessoa = TPessoa::pFisica;
  QString NomeSacado;
  QString CNPJCPF;
  QString Logradouro;
  QString Numero;
  QString Complemento;
  QString Bairro;
  QString Cidade;
  QString UF;
  QString CEP;
  QString Email;
  QString Fone;
  QString Mensagem;
};

} // namespace tarvio::boleto
