#pragma once

#include "boleto/engine/BoletoTypes.h"

#include <QString>

namespace tarvio::boleto {

class TMotorBoleto;

// Web-service credentials of the beneficiary; the system leaves them empty.
struct TCedenteWS {
  QString ClientID;
  QString ClientSecret;
  QString KeyUser;
  QString Scope;
};

// PIX key of the beneficiary; the system leaves it empty.
struct TCedentePIX {
  TTipoChavePIX TipoChavePIX = TTipoChavePIX::tchNenhuma;
  QString Chave;
};

// The beneficiary: the firm that issues the boletos. Agency, account and CNPJ/CPF go through
// setters because their stored form depends on the bank layout and on the document kind.
class TCedente {
public:
  explicit TCedente(TMotorBoleto &owner) : owner_(&owner) {}

  QString CodigoTransmissao;
  QString Logradouro;
  QString Bairro;
  QString NumeroRes;
  QString CEP;
  QString Cidade;
  QString CodigoCedente;
  QString Complemento;
  QString Telefone;
  QString NomeCedente;
  QString FantasiaCedente;
  QString AgenciaDigito;
  QString ContaDigito;
  QString Modalidade;
  QString Convenio;
  int TipoDocumento = 1;
  TResponEmissao ResponEmissao = TResponEmissao::tbCliEmite;
  TCaracTitulo CaracTitulo = TCaracTitulo::tcSimples;
  TPessoa TipoInscricao = TPessoa::pJuridica;
  QString UF;
  TTipoCarteira TipoCarteira = TTipoCarteira::tctSimples;
  QString DigitoVerificadorAgenciaConta;
  TIdentDistribuicao IdentDistribuicao = TIdentDistribuicao::tbClienteDistribui;
  QString Operacao;
  TCedenteWS CedenteWS;
  TCedentePIX PIX;

  const QString &Agencia() const { return agencia_; }
  const QString &Conta() const { return conta_; }
  const QString &CNPJCPF() const { return cnpjcpf_; }

  // A non-zero integer is zero-filled to the bank's TamanhoAgencia / TamanhoConta; anything
  // else is kept as given.
  void setAgencia(const QString &value);
  void setConta(const QString &value);
  // Stores the printed form of a valid CPF or CNPJ, or "" when the value has no digits.
  // Throws the validator's message for an invalid number.
  void setCNPJCPF(const QString &value);

private:
  TMotorBoleto *owner_;
  QString agencia_;
  QString conta_;
  QString cnpjcpf_;
};

} // namespace tarvio::boleto
