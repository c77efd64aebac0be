#pragma once

// A beneficiary and titles that the engine tests share. "Now" is fixed by the test itself.

#include "base/Currency.h"
#include "base/DateTime.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QDate>

namespace boletotest {

using tarvio::base::Currency;
using tarvio::base::EncodeDate;
using tarvio::base::TDateTime;

// 11.222.333/0001-81 is the usual example CNPJ with valid check digits.
inline void preencherCedente(tarvio::boleto::TMotorBoleto &motor) {
  tarvio::boleto::TCedente &c = motor.Cedente;
  c.TipoInscricao = tarvio::boleto::TPessoa::pJuridica;
  c.setCNPJCPF(QStringLiteral("11222333000181"));
  c.NomeCedente = QStringLiteral("Comércio Tarvio Ltda");
  c.setAgencia(QStringLiteral("1234"));
  c.AgenciaDigito = QStringLiteral("5");
  c.setConta(QStringLiteral("98765"));
  c.ContaDigito = QStringLiteral("4");
  c.CodigoCedente = QStringLiteral("4567890");
  c.Convenio = QStringLiteral("123456");
}

inline tarvio::boleto::TTitulo &novoTitulo(tarvio::boleto::TMotorBoleto &motor,
                                           const QString &carteira, const QString &nossoNumero,
                                           TDateTime vencimento, Currency valor) {
  tarvio::boleto::TTitulo &t = motor.CriarTituloNaLista();
  t.setCarteira(carteira);
  t.setNossoNumero(nossoNumero);
  t.setVencimento(vencimento);
  t.setValorDocumento(valor);
  t.DataDocumento = EncodeDate(2025, 3, 1);
  t.NumeroDocumento = QStringLiteral("1234A");
  t.Sacado.NomeSacado = QStringLiteral("José da Conceição");
  t.Sacado.CNPJCPF = QStringLiteral("111.444.777-35");
  t.Sacado.Logradouro = QStringLiteral("Rua das Acácias");
  t.Sacado.Numero = QStringLiteral("45");
  t.Sacado.Bairro = QStringLiteral("Centro");
  t.Sacado.Cidade = QStringLiteral("São Paulo");
  t.Sacado.UF = QStringLiteral("SP");
  t.Sacado.CEP = QStringLiteral("01310100");
  return t;
}

inline QDate qdate(TDateTime d) { return tarvio::base::toQDate(d); }

} // namespace boletotest
