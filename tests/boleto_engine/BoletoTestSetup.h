#pragma once

// A beneficiary and titles that the engine tests share, and the fixture of the bank tests.

#include "FixedClock.h"
#include "RemessaChecks.h"
#include "TempDir.h"
#include "base/Currency.h"
#include "base/DateTime.h"
#include "boleto/engine/TMotorBoleto.h"
#include "platform/Clock.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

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

// Company payers whose every text carries accents and runs past some layouts' widths.
inline void pagadorPadaria(tarvio::boleto::TSacado &s) {
  s.Pessoa = tarvio::boleto::TPessoa::pJuridica;
  s.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  s.NomeSacado = QStringLiteral("Padaria Pão de Açúcar Comércio de Alimentos Ltda");
  s.Logradouro = QStringLiteral("Praça da Sé");
  s.Numero = QStringLiteral("100");
  s.Complemento = QStringLiteral("Sala 2");
  s.Bairro = QStringLiteral("Sé");
  s.CEP = QStringLiteral("01001-000");
  s.Cidade = QStringLiteral("Brasília");
  s.UF = QStringLiteral("DF");
}

// In São Paulo state, as the shared title's payer.
inline void pagadorIndustria(tarvio::boleto::TSacado &s) {
  s.Pessoa = tarvio::boleto::TPessoa::pJuridica;
  s.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  s.NomeSacado = QStringLiteral("Indústria Ótica Ltda");
  s.Logradouro = QStringLiteral("Travessa São João");
  s.Numero = QStringLiteral("7");
  s.Complemento = QStringLiteral("Sala 2");
  s.Bairro = QStringLiteral("Jardim América");
  s.Cidade = QStringLiteral("Ribeirão Preto");
  s.CEP = QStringLiteral("14010-000");
}

inline QDate qdate(TDateTime d) { return tarvio::base::toQDate(d); }

enum class DigitoAgencia { exigido, opcional };

// The engine of one bank with the shared beneficiary, its remittances going to a fresh folder,
// on 2025-03-10 at a fixed time of day.
class BancoTest : public ::testing::Test {
protected:
  explicit BancoTest(tarvio::boleto::TTipoCobranca tipo, QTime hora = QTime(14, 30, 5))
      : relogio(QDateTime(QDate(2025, 3, 10), hora)) {
    motor.Banco.setTipoCobranca(tipo);
    preencherCedente(motor);
    motor.DirArqRemessa = root.path();
  }

  // The records of the remittance, written to a stream.
  QStringList remessa(int numero = 1) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    motor.GerarRemessaStream(numero, buffer);
    return registros(buffer.data());
  }

  // Each beneficiary field a remittance requires, cleared in turn on the shared beneficiary,
  // makes `gerar` fail with its message; the agency digit only where the bank requires one.
  void conferirDadosObrigatorios(const std::function<void()> &gerar, DigitoAgencia digito) {
    using tarvio::boleto::TCedente;
    const struct Caso {
      void (*apagar)(TCedente &);
      const char *mensagem;
    } casos[] = {
        {[](TCedente &c) { c.NomeCedente.clear(); }, "Nome do cedente não informado"},
        {[](TCedente &c) { c.setConta(QString()); }, "Conta não informada"},
        {[](TCedente &c) { c.ContaDigito.clear(); }, "Dígito da conta não informado"},
        {[](TCedente &c) { c.setAgencia(QString()); }, "Agência não informada"},
        {[](TCedente &c) { c.AgenciaDigito.clear(); }, "Dígito da agência não informado"},
    };
    // The agency digit comes last, so a bank that does not require one checks the others.
    const size_t n = std::size(casos) - (digito == DigitoAgencia::opcional ? 1 : 0);
    for (size_t i = 0; i < n; ++i) {
      preencherCedente(motor);
      casos[i].apagar(motor.Cedente);
      EXPECT_EQ(mensagemErro(gerar), QString::fromUtf8(casos[i].mensagem));
    }
  }

  // Under the agreement, a title of the wallet stores `nn` as `armazenado` and refuses a number
  // one digit longer than `maximo`.
  void conferirTamanhoNossoNumero(const char *convenio, const char *carteira, const char *nn,
                                  const char *armazenado, int maximo) {
    SCOPED_TRACE(std::string(convenio) + " " + carteira);
    motor.Cedente.Convenio = QString::fromLatin1(convenio);
    tarvio::boleto::TTitulo &t = motor.CriarTituloNaLista();
    t.setCarteira(QString::fromLatin1(carteira));
    t.setNossoNumero(QString::fromLatin1(nn));
    EXPECT_EQ(t.NossoNumero(), armazenado);
    EXPECT_EQ(mensagemErro([&] { t.setNossoNumero(QString(maximo + 1, QLatin1Char('1'))); }),
              QStringLiteral("Tamanho Máximo do Nosso Número é: ") + QString::number(maximo));
  }

  tarvio::testing::TempRoot root;
  tarvio::testing::FixedClock relogio;
  const tarvio::platform::ScopedClock fixo{relogio};
  tarvio::boleto::TMotorBoleto motor;
};

} // namespace boletotest
