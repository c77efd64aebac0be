// The work of "tarvio-util boleto DESCRICAO.ini --remessa PASTA" on a description of 10 000
// titles: the INI loaded into the engine, then barcode and digitable line of every title and the
// CNAB 400 file. The floor reads the same file and splits it into sections and keys on bytes.
#include "boleto/engine/BoletoIni.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>

using namespace tarvio::boleto;

namespace {

// An Itaú description of `titulos` titles, each with its payer, as an operator would write it.
QString escreverDescricao(const QTemporaryDir &pasta, int titulos) {
  QByteArray ini = "[Banco]\r\nNumero=341\r\n\r\n[Remessa]\r\nLayoutRemessa=c400\r\n"
                   "NumeroRemessa=1\r\n\r\n[Cedente]\r\nTipoInscricao=pJuridica\r\n"
                   "CNPJCPF=11.222.333/0001-81\r\nNomeCedente=Com\xC3\xA9rcio Tarvio Ltda\r\n"
                   "Agencia=1234\r\nConta=98765\r\nContaDigito=4\r\n";
  for (int n = 1; n <= titulos; ++n) {
    const QByteArray sufixo = n == 1 ? QByteArray() : QByteArray::number(n);
    ini += "\r\n[Titulo" + sufixo + "]\r\nCarteira=109\r\nNossoNumero=" + QByteArray::number(n) +
           "\r\nNumeroDocumento=D" + QByteArray::number(n) +
           "\r\nVencimento=" + QByteArray::number(10 + n % 18) +
           "/04/2025\r\nValorDocumento=" + QByteArray::number(100 + n % 900) +
           ",50\r\nDataDocumento=01/03/2025\r\n"
           "PercentualMulta=2\r\nDataMulta=21/04/2025\r\nValorMoraJuros=0,05\r\n"
           "DataMoraJuros=21/04/2025\r\n\r\n[Sacado" +
           sufixo +
           "]\r\n"
           "NomeSacado=Jos\xC3\xA9 da Concei\xC3\xA7\xC3\xA3o\r\nCNPJCPF=111.444.777-35\r\n"
           "Logradouro=Rua das Ac\xC3\xA1"
           "cias\r\nNumero=45\r\nBairro=Centro\r\n"
           "Cidade=S\xC3\xA3o Paulo\r\nUF=SP\r\nCEP=01310-100\r\n";
  }
  const QString caminho = pasta.filePath(QStringLiteral("titulos.ini"));
  QFile arquivo(caminho);
  arquivo.open(QIODevice::WriteOnly);
  arquivo.write(ini);
  return caminho;
}

void BM_CarregarIniDe10000Titulos(benchmark::State &state) {
  QTemporaryDir pasta;
  const QString ini = escreverDescricao(pasta, 10000);
  for (auto _ : state) {
    TMotorBoleto motor;
    benchmark::DoNotOptimize(carregarBoletoIni(motor, ini));
  }
}
BENCHMARK(BM_CarregarIniDe10000Titulos)->Unit(benchmark::kMillisecond);

// What the utility does with --remessa, except printing.
void BM_UtilBoletoRemessaDe10000Titulos(benchmark::State &state) {
  QTemporaryDir pasta;
  const QString ini = escreverDescricao(pasta, 10000);
  for (auto _ : state) {
    TMotorBoleto motor;
    const DescricaoBoleto descricao = carregarBoletoIni(motor, ini);
    for (int i = 0; i < motor.ListadeBoletos.Count(); ++i) {
      TTitulo &titulo = motor.ListadeBoletos[i];
      const QString barras = motor.Banco.MontarCodigoBarras(titulo);
      benchmark::DoNotOptimize(motor.Banco.MontarLinhaDigitavel(barras, titulo));
    }
    motor.DirArqRemessa = pasta.path();
    // One name for every run: the free-name search of the default would run out.
    motor.NomeArqRemessa = QStringLiteral("remessa.rem");
    benchmark::DoNotOptimize(motor.GerarRemessa(descricao.NumeroRemessa));
  }
}
BENCHMARK(BM_UtilBoletoRemessaDe10000Titulos)->Unit(benchmark::kMillisecond);

// The file read and cut into section headers and key=value pairs, bytes only.
void BM_CarregarIniDe10000TitulosPiso(benchmark::State &state) {
  QTemporaryDir pasta;
  const QString ini = escreverDescricao(pasta, 10000);
  for (auto _ : state) {
    QFile arquivo(ini);
    arquivo.open(QIODevice::ReadOnly);
    const QByteArray bytes = arquivo.readAll();
    const char *p = bytes.constData();
    const char *fim = p + bytes.size();
    long secoes = 0, chaves = 0;
    while (p < fim) {
      const char *eol = static_cast<const char *>(std::memchr(p, '\n', fim - p));
      if (eol == nullptr)
        eol = fim;
      if (*p == '[')
        ++secoes;
      else if (std::memchr(p, '=', eol - p) != nullptr)
        ++chaves;
      p = eol + 1;
    }
    benchmark::DoNotOptimize(secoes + chaves);
  }
}
BENCHMARK(BM_CarregarIniDe10000TitulosPiso)->Unit(benchmark::kMillisecond);

} // namespace
