#pragma once

#include "nfe_engine/NFe.h"

#include <QString>

#include <optional>

namespace tarvio::replication {

// The values the ERP stores for the codes of an NF-e, and the numbering of its instalments.

// Letter n (from 1) of the instalments: "A" to "V" and "X" (no "W", "Y" or "Z"). Past the 23rd,
// two letters go on from "XA": 24 is "XA", 25 "XB", … 46 "XX", 47 "XXA", so that every instalment
// number of a sale stays unique and sorts after the one-letter numbers.
QString LetrasParcela(int n);

// 123.456.789-01 for 11 characters, 12.345.678/0001-95 for 14, the text unchanged otherwise.
QString formatarCPFCNPJ(const QString &numero);

QString indInscEstadual(nfe_engine::TnfindIEDest indicador);
// "J" for UF "EX", else by the length of the number; empty when neither applies.
std::optional<QString> tipoCliente(const nfe_engine::TDest &dest);
std::optional<QString> freteConta(nfe_engine::TnfModalidadeFrete modalidade);
QString situacaoVenda(const nfe_engine::TNFe &nfe);
// Origin digit followed by the CST (regime normal) or CSOSN (Simples Nacional); empty when the
// ERP has no code for the combination.
std::optional<QString> sitTributaria(const nfe_engine::TICMS &icms, nfe_engine::TnfCRT regime);

// The customer's telephone split as the ERP keeps it: the area code of a number of 10 digits or
// more, and the rest. Every digit is kept (a mobile number does not fit 32 bits); a text that is
// not a whole number after LimparTexto is "0".
struct Telefone {
  QString ddd;
  QString numero;
};
Telefone telefoneCliente(const QString &fone);

// The decimal CEP with one "0" put in front when it is not 8 characters long.
QString cepKolt(int cep);

// Street and number: a number that reads as a non-zero whole number is kept; otherwise the
// digits of the street become the number and are cut from the street.
struct Logradouro {
  QString endereco;
  QString numero;
};
Logradouro logradouroCliente(const QString &xLgr, const QString &nro);

} // namespace tarvio::replication
