// What a bank cannot take is refused with a message naming the field and its limit, by the
// engine (which the sale and order boletos call) and by tarvio-util boleto, which then exits 1
// without writing a remittance or a PDF. Each row starts from a bank's valid description in
// tests/fixtures/boleto and changes what makes it wrong.
#include "RemessaChecks.h"
#include "TempDir.h"
#include "base/Exception.h"
#include "boleto/engine/BoletoIni.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <initializer_list>

using namespace tarvio::boleto;

namespace {

// Values are UTF-8 text. An empty string is not a removal: it leaves the key in place with nothing
// after the equals sign.
struct Troca {
  const char *secao, *chave, *valor; // valor nullptr: the key is removed
};

// The fixture's text with each key set (added under its section when missing) or removed.
QString descricao(const char *fixture, std::initializer_list<Troca> trocas) {
  // The changes are applied in order, each one seeing the result of those before. A fixture that
  // cannot be opened is reported with EXPECT, because ASSERT cannot be used in a function that
  // returns a value.
  QFile f(QStringLiteral(TARVIO_FIXTURES_DIR "/boleto/") + QLatin1String(fixture));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fixture;
  QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  for (const Troca &t : trocas) {
    const QString cabecalho = QLatin1Char('[') + QLatin1String(t.secao) + QLatin1Char(']');
    const QString prefixo = QLatin1String(t.chave) + QLatin1Char('=');
    // Compares whole lines, so a header must stand alone on its line; when a section name occurs
    // more than once, only the first is changed.
    qsizetype inicio = linhas.indexOf(cabecalho);
    if (inicio < 0) {
      linhas.append(cabecalho);
      inicio = linhas.size() - 1;
    }
    qsizetype i = inicio + 1;
    // Stops at the key, the next section or the end of the text, so a key of the same name in
    // another section is left alone. As the prefix holds the equals sign, Conta does not match a
    // longer key that merely begins with Conta.
    while (i < linhas.size() && !linhas[i].startsWith(QLatin1Char('[')) &&
           !linhas[i].startsWith(prefixo))
      ++i;
    const bool existe = i < linhas.size() && linhas[i].startsWith(prefixo);
    if (t.valor == nullptr) {
      if (existe)
        linhas.removeAt(i);
    } else if (existe) {
      linhas[i] = prefixo + QString::fromUtf8(t.valor);
    } else {
      // Placed directly under the header, which works for a section just appended and needs no
      // search for the section's end.
      linhas.insert(inicio + 1, prefixo + QString::fromUtf8(t.valor));
    }
  }
  return linhas.join(QLatin1Char('\n'));
}

// The engine's own answer: every barcode, then the remittance into memory.
QString recusaDoMotor(const QString &ini) {
  // Returns the first refusal met while loading, building barcodes or generating, and an empty
  // string when nothing was refused; as each expected message has text, an accepted description
  // fails the comparison. Other exception types are not caught here.
  try {
    TMotorBoleto motor;
    carregarBoletoIni(motor, ini);
    for (TTitulo &t : motor.ListadeBoletos)
      motor.Banco.MontarCodigoBarras(t);
    // The remittance goes to memory, so this step leaves no file that the later checks on the
    // tool's output could find.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    motor.GerarRemessaStream(1, buffer);
  } catch (const tarvio::base::Exception &e) {
    return e.message();
  }
  return QString();
}

struct Recusa {
  const char *caso;
  QString ini;
  const char *mensagem;
};

} // namespace

TEST(Recusas, WhatTheBankCannotTakeIsRefusedAndNothingIsWritten) {
  // Each row gives the full message expected. For the upper limit, the barcode has ten digits for
  // the amount in cents: 99.999.999,99 is 9999999999 and fits, while 100000000,00 needs eleven.
  // The nosso número appears padded in the messages, yet its leading zeros do not count:
  // 000012345678 exceeds seven digits because eight remain.
  const Recusa recusas[] = {
      {"valor acima do campo do código de barras",
       descricao("bradesco.ini", {{"Titulo", "ValorDocumento", "100000000,00"}}),
       "Valor do Documento acima do máximo de 99.999.999,99 do código de barras"},
      {"valor negativo", descricao("bradesco.ini", {{"Titulo", "ValorDocumento", "-10,00"}}),
       "Valor do Documento não pode ser negativo"},
      {"juros negativos", descricao("bradesco.ini", {{"Titulo", "ValorMoraJuros", "-1"}}),
       "Valor de Mora/Juros não pode ser negativo"},
      {"multa negativa", descricao("bradesco.ini", {{"Titulo", "PercentualMulta", "-2"}}),
       "Multa não pode ser negativo"},
      {"desconto negativo", descricao("bradesco.ini", {{"Titulo", "ValorDesconto", "-5"}}),
       "Valor do Desconto não pode ser negativo"},
      {"abatimento negativo", descricao("bradesco.ini", {{"Titulo", "ValorAbatimento", "-5"}}),
       "Valor do Abatimento não pode ser negativo"},
      {"banco sem leiaute", descricao("itau.ini", {{"Banco", "Numero", "041"}}),
       "Banco 041 (Banrisul) sem leiaute de boleto"},
      {"outro banco sem leiaute", descricao("itau.ini", {{"Banco", "Numero", "070"}}),
       "Banco 070 (BRB) sem leiaute de boleto"},
      {"sem banco", descricao("itau.ini", {{"Banco", "Numero", nullptr}}), "Banco não informado"},
      {"Caixa SIGCB em CNAB 400", descricao("caixa.ini", {{"Remessa", "LayoutRemessa", "c400"}}),
       "Remessa CNAB 400 não disponível para o Caixa Economica Federal: use o layout CNAB 240"},
      {"Caixa SICOB em CNAB 240",
       descricao("caixasicob.ini", {{"Remessa", "LayoutRemessa", "c240"}}),
       "Remessa CNAB 240 não disponível para o Caixa Economica Federal: use o layout CNAB 400"},
      {"letra na agência", descricao("bradesco.ini", {{"Cedente", "Agencia", "12A4"}}),
       "Agência deve conter somente dígitos: 12A4"},
      {"letra na conta", descricao("bradesco.ini", {{"Cedente", "Conta", "98X65"}}),
       "Conta deve conter somente dígitos: 98X65"},
      {"letras no código do cedente",
       descricao("santander.ini", {{"Cedente", "CodigoCedente", "ABCDE"}}),
       "Código do Cedente deve conter somente dígitos: ABCDE"},
      {"dias de protesto além do campo",
       descricao("bradesco.ini", {{"Titulo", "DiasDeProtesto", "150"}}),
       "Dias de Protesto acima do máximo de 99 do leiaute: 150"},
      {"CPF do pagador com dígito errado",
       descricao("bradesco.ini", {{"Sacado", "CNPJCPF", "111.444.777-36"}}),
       "CPF/CNPJ do Sacado inválido: 111.444.777-36"},
      {"CNPJ do pagador com dígito errado",
       descricao("bradesco.ini", {{"Sacado", "CNPJCPF", "11.222.333/0001-82"}}),
       "CPF/CNPJ do Sacado inválido: 11.222.333/0001-82"},
      {"Santander CNAB 400 com mais de 7 dígitos",
       descricao("santander.ini", {{"Titulo", "NossoNumero", "12345678"}}),
       "Nosso Número da remessa CNAB 400 excede 7 dígitos: 000012345678"},
      {"Banco do Brasil, convênio 7 e número de 11 dígitos",
       descricao("bancobrasil.ini",
                 {{"Cedente", "Convenio", "1234567"}, {"Titulo", "NossoNumero", "12345678901"}}),
       "Nosso Número do convênio de 7 dígitos excede 10 dígitos: 00000012345678901"},
      {"Banco do Brasil, convênio 6 na carteira 11 com 6 dígitos",
       descricao("bancobrasil.ini",
                 {{"Titulo", "Carteira", "11"}, {"Titulo", "NossoNumero", "123456"}}),
       "Nosso Número do convênio de 6 dígitos excede 5 dígitos: 00000123456"},
      {"valor que não é número", descricao("bradesco.ini", {{"Titulo", "ValorDocumento", "abc"}}),
       "[Titulo] ValorDocumento: valor inválido: abc"},
  };
  for (const Recusa &r : recusas) {
    SCOPED_TRACE(r.caso);
    const QString mensagem = QString::fromUtf8(r.mensagem);
    // A new folder for each row, so output from one row cannot be mistaken for that of another.
    tarvio::testing::TempRoot pasta;
    const QString ini = pasta.path() + QStringLiteral("/boleto.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(r.ini.toUtf8());
    // Closing flushes the text to disk before the engine and the tool open the file by name.
    f.close();
    EXPECT_EQ(recusaDoMotor(ini).toStdString(), mensagem.toStdString());

    const QString remessas = pasta.path() + QStringLiteral("/remessas");
    const QString pdf = pasta.path() + QStringLiteral("/boletos.pdf");
    QProcess util;
    // Both outputs are requested, so their absence afterwards comes from the refusal and not from
    // a missing option.
    util.start(QStringLiteral(TARVIO_UTIL_BINARY),
               {QStringLiteral("boleto"), ini, QStringLiteral("--remessa"), remessas,
                QStringLiteral("--pdf"), pdf});
    // Also false when the tool cannot start; the assertion then ends the test, since exit code and
    // output would mean nothing.
    ASSERT_TRUE(util.waitForFinished(30000));
    EXPECT_EQ(util.exitCode(), 1);
    // Qt may warn on stderr first (an unset XDG_RUNTIME_DIR); the tool's own message comes last.
    const QString erro = QString::fromUtf8(util.readAllStandardError());
    // The message must fill the last line completely: either it is all of stderr or a line break
    // stands right before it.
    EXPECT_TRUE(erro == mensagem + QLatin1Char('\n') ||
                erro.endsWith(QLatin1Char('\n') + mensagem + QLatin1Char('\n')))
        << erro.toStdString();
    EXPECT_FALSE(
        QString::fromUtf8(util.readAllStandardOutput()).contains(QStringLiteral("Remessa:")));
    // Holds whether the folder was never created or was left without files.
    EXPECT_TRUE(QDir(remessas).isEmpty(QDir::Files | QDir::NoDotAndDotDot));
    EXPECT_FALSE(QFile::exists(pdf));
  }
}
