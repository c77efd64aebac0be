// Boleto engine: barcode and digitable line of one title; a CNAB 400 remittance of 10 000 titles
// written to a file. Each has a floor beside it: the same work as a bare loop on plain byte
// buffers, with no engine, no checks and no Qt texts, to show how far the engine is from it.
#include "base/Currency.h"
#include "base/DateTime.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace tarvio::boleto;
using tarvio::base::Currency;
using tarvio::base::EncodeDate;

namespace {

// Times the boleto engine and, beside it, hand-written equivalents. The engine runs share one
// set-up: prepararBradesco fills the assignor and novoTitulo appends titles to the engine's own
// list, after which the timed loop asks for barcode and line, or for the remittance file. The
// floors hold their data in char arrays and plain structs, and most of their field helpers advance
// the caller's cursor, so fields have to be written in record order. Titles are built before the
// timed loops start.
void prepararBradesco(TMotorBoleto &motor) {
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBradesco);
  TCedente &c = motor.Cedente;
  c.setCNPJCPF(QStringLiteral("11222333000181"));
  c.NomeCedente = QStringLiteral("Comércio Tarvio Ltda");
  c.setAgencia(QStringLiteral("1234"));
  c.AgenciaDigito = QStringLiteral("5");
  c.setConta(QStringLiteral("98765"));
  c.ContaDigito = QStringLiteral("4");
  c.CodigoCedente = QStringLiteral("4567890");
}

// The title lives in the engine's list and the returned reference points there. n sets its
// numbers, moves its amount in steps of 100 raw units and spreads due dates over 60 values: n =
// 12345 adds 45 to the base date.
TTitulo &novoTitulo(TMotorBoleto &motor, int n) {
  TTitulo &t = motor.CriarTituloNaLista();
  t.setCarteira(QStringLiteral("09"));
  t.setNossoNumero(QString::number(n));
  t.setVencimento(EncodeDate(2025, 3, 20) + n % 60);
  t.setValorDocumento(Currency::fromRaw(1500000 + n * 100));
  t.DataDocumento = EncodeDate(2025, 3, 1);
  t.NumeroDocumento = QStringLiteral("%1A").arg(n);
  t.PercentualMulta = 2;
  t.ValorMoraJuros = 0.05;
  t.Sacado.NomeSacado = QStringLiteral("José da Conceição");
  t.Sacado.CNPJCPF = QStringLiteral("111.444.777-35");
  t.Sacado.Logradouro = QStringLiteral("Rua das Acácias");
  t.Sacado.Numero = QStringLiteral("45");
  t.Sacado.Bairro = QStringLiteral("Centro");
  t.Sacado.CEP = QStringLiteral("01310100");
  return t;
}

// --- Floors: plain bytes, in place -----------------------------------------------------------

void digitos(char *out, long long v, int largura) {
  // Fills from the right and stops at the width: 150 in 4 places gives 0150, while 12345 in 4
  // gives 2345, the high digits being dropped. v must not be negative, and no terminator is
  // written.
  for (int i = largura - 1; i >= 0; --i, v /= 10)
    out[i] = static_cast<char>('0' + v % 10);
}

// Weights 2..9 from the right, modulo 11 (the barcode digit; 0, 10 and 11 become 1).
int modulo11(const char *d, int n) {
  int soma = 0;
  for (int i = n - 1, peso = 2; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1)
    soma += (d[i] - '0') * peso;
  // The remainder is 0 to 10, so r is 1 to 11. Remainders 1 and 0 give 10 and 11, which do not fit
  // in one digit and become 1.
  const int r = 11 - soma % 11;
  return r == 0 || r >= 10 ? 1 : r;
}

// Weights 2, 1, 2, … from the right, products' digits summed, modulo 10.
int modulo10(const char *d, int n) {
  int soma = 0;
  for (int i = n - 1, peso = 2; i >= 0; --i, peso = 3 - peso) {
    const int p = (d[i] - '0') * peso;
    // A product is at most 18, so taking 9 away equals adding its two digits: 7 * 2 = 14 gives 5.
    soma += p > 9 ? p - 9 : p;
  }
  return (10 - soma % 10) % 10;
}

// Writes n + 3 characters and moves out past them: five digits, a dot, the other n - 5 digits, the
// modulo 10 digit and a blank. The digits 237912340 sum to 35, so they come out as 23791.23405 and
// a blank.
void campoLinha(char *&out, const char *d, int n) {
  std::memcpy(out, d, 5);
  out[5] = '.';
  std::memcpy(out + 6, d + 5, n - 5);
  out += n + 1;
  *out++ = static_cast<char>('0' + modulo10(d, n));
  *out++ = ' ';
}

void BM_CodigoBarrasELinhaDigitavel(benchmark::State &state) {
  TMotorBoleto motor;
  prepararBradesco(motor);
  TTitulo &titulo = novoTitulo(motor, 12345);
  for (auto _ : state) {
    const QString barras = motor.Banco.MontarCodigoBarras(titulo);
    benchmark::DoNotOptimize(motor.Banco.MontarLinhaDigitavel(barras, titulo));
  }
}
BENCHMARK(BM_CodigoBarrasELinhaDigitavel);

// The same Bradesco barcode and line as digits in char arrays.
void BM_CodigoBarrasELinhaDigitavelPiso(benchmark::State &state) {
  const int fator = 9000 + 1000;
  const long long centavos = 15000;
  for (auto _ : state) {
    std::array<char, 44> barras;
    std::memcpy(barras.data(), "2379", 4);
    digitos(barras.data() + 5, fator % 10000, 4);
    digitos(barras.data() + 9, centavos, 10);
    digitos(barras.data() + 19, 1234, 4);
    digitos(barras.data() + 23, 9, 2);
    digitos(barras.data() + 25, 12345, 11);
    digitos(barras.data() + 36, 98765, 7);
    barras[43] = '0';
    std::array<char, 43> sem;
    // Position 4 is still unset here, because its digit depends on all the others. The 4 digits
    // before it and the 39 after it make the 43 that modulo11 weighs.
    std::memcpy(sem.data(), barras.data(), 4);
    std::memcpy(sem.data() + 4, barras.data() + 5, 39);
    barras[4] = static_cast<char>('0' + modulo11(sem.data(), 43));
    // The first field takes 12 characters, the next two 13 each, the barcode's check digit and its
    // blank 2, and the tail 14, which makes 54.
    std::array<char, 54> linha;
    char *out = linha.data();
    char campo1[9] = {barras[0], barras[1], barras[2], '9'};
    std::memcpy(campo1 + 4, barras.data() + 19, 5);
    campoLinha(out, campo1, 9);
    campoLinha(out, barras.data() + 24, 10);
    campoLinha(out, barras.data() + 34, 10);
    *out++ = barras[4];
    *out++ = ' ';
    // The tail repeats barcode positions 5 to 18, the four-digit factor and the ten-digit amount,
    // with no check digit of its own.
    std::memcpy(out, barras.data() + 5, 14);
    benchmark::DoNotOptimize(barras);
    benchmark::DoNotOptimize(linha);
  }
}
BENCHMARK(BM_CodigoBarrasELinhaDigitavelPiso);

void BM_Remessa400De10000Titulos(benchmark::State &state) {
  QTemporaryDir pasta;
  TMotorBoleto motor;
  prepararBradesco(motor);
  motor.DirArqRemessa = pasta.path();
  motor.NomeArqRemessa = QStringLiteral("remessa.txt");
  for (int n = 1; n <= 10000; ++n)
    novoTitulo(motor, n);
  for (auto _ : state)
    benchmark::DoNotOptimize(motor.GerarRemessa(1));
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Remessa400De10000Titulos)->Unit(benchmark::kMillisecond);

// A title as plain Latin-1 bytes and numbers.
struct TituloPlano {
  std::string nossoNumero, documento, nome, cpf, endereco, bairro, cep;
  int vencimento[3];
  long long centavos;
};

// Left-aligned text, accents removed and upper-cased through one 256-byte table, blank-filled.
void alfa(char *&out, const std::string &texto, int largura, const std::array<char, 256> &mapa) {
  // Text longer than the field is cut, so the blank count below cannot go negative.
  const int n = std::min<int>(static_cast<int>(texto.size()), largura);
  for (int i = 0; i < n; ++i)
    out[i] = mapa[static_cast<unsigned char>(texto[i])];
  std::memset(out + n, ' ', largura - n);
  out += largura;
}

void num(char *&out, long long v, int largura) {
  digitos(out, v, largura);
  out += largura;
}

// Right-aligned with zeros in front: 12345 in 11 places is 00000012345. A text that is too long
// keeps its first digits, unlike digitos, which keeps the last.
void numTexto(char *&out, const std::string &d, int largura) {
  const int n = std::min<int>(static_cast<int>(d.size()), largura);
  std::memset(out, '0', largura - n);
  std::memcpy(out + largura - n, d.data(), n);
  out += largura;
}

void ddmmyy(char *&out, const int (&data)[3]) {
  num(out, data[0], 2);
  num(out, data[1], 2);
  num(out, data[2] % 100, 2);
}

// A Bradesco-shaped detail record per title (the same field widths and kinds) written into one
// buffer, then the file.
void BM_Remessa400De10000TitulosPiso(benchmark::State &state) {
  std::array<char, 256> mapa{};
  for (int c = 0; c < 256; ++c)
    mapa[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  // Each pair is an accented Latin-1 byte and its plain capital. The literals are split because A,
  // C and E are hex digits and would otherwise join the escape. An accent new to the titles below
  // needs its own pair here.
  for (const char *par : {"\xE1"
                          "A",
                          "\xE7"
                          "C",
                          "\xE3"
                          "A",
                          "\xE9"
                          "E"})
    mapa[static_cast<unsigned char>(par[0])] = par[1];
  std::vector<TituloPlano> titulos;
  for (int n = 1; n <= 10000; ++n)
    titulos.push_back({std::to_string(n),
                       std::to_string(n) + "A",
                       "Jos\xE9 da Concei\xE7\xE3o",
                       "11144477735",
                       "Rua das Ac\xE1"
                       "cias 45",
                       "Centro",
                       "01310100",
                       {20 + n % 9, 3, 2025},
                       150000 + n});
  QTemporaryDir pasta;
  const std::string caminho = (pasta.path() + QStringLiteral("/piso.txt")).toStdString();
  std::string bytes;
  for (auto _ : state) {
    // A record is 400 bytes plus CR LF, and the two extra ones, first and last, stay blank. Blanks
    // laid down first let the skipped fields below be plain pointer moves. The string keeps its
    // capacity, so later turns reuse the 10 002 * 402 = 4 020 804 bytes.
    bytes.assign((titulos.size() + 2) * 402, ' ');
    char *out = bytes.data() + 402;
    int registro = 2;
    for (const TituloPlano &t : titulos) {
      char *inicio = out;
      *out++ = '1';
      out += 19;                             // 2-20 debit account
      numTexto(out, "0009012340098765", 17); // 21-37 beneficiary
      alfa(out, t.documento, 25, mapa);      // 38-62
      num(out, 237, 3);                      // 63-65
      num(out, 2, 1);                        // 66
      num(out, 200, 4);                      // 67-70
      numTexto(out, t.nossoNumero, 11);      // 71-81
      *out++ = '1';                          // 82
      out += 28;                             // 83-110
      alfa(out, t.documento, 10, mapa);      // 111-120
      ddmmyy(out, t.vencimento);             // 121-126
      num(out, t.centavos, 13);              // 127-139
      out += 8;                              // 140-147
      num(out, 99, 2);                       // 148-149
      *out++ = 'N';                          // 150
      ddmmyy(out, t.vencimento);             // 151-156
      out += 4;                              // 157-160
      num(out, 5, 13);                       // 161-173
      out += 45;                             // 174-218
      num(out, 1, 2);                        // 219-220
      numTexto(out, t.cpf, 14);              // 221-234
      alfa(out, t.nome, 40, mapa);           // 235-274
      alfa(out, t.endereco, 40, mapa);       // 275-314
      out += 12;                             // 315-326
      numTexto(out, t.cep, 8);               // 327-334
      alfa(out, t.bairro, 60, mapa);         // 335-394
      num(out, registro++, 6);               // 395-400
      // The widths above already add up to 400; restarting from inicio stops a changed width from
      // shifting the records after it.
      out = inicio + 400;
      *out++ = '\r';
      *out++ = '\n';
    }
    std::FILE *f = std::fopen(caminho.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Remessa400De10000TitulosPiso)->Unit(benchmark::kMillisecond);

} // namespace
