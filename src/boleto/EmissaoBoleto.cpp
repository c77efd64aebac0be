/*
 * Issues bank slips: picks the bank's next number, sets up the engine from the account's
 * configuration row, fills a title for an instalment, records it and produces the remittance and
 * PDF files. configurarMotor empties the engine's title list, so it has to run before criarTitulo,
 * and gravarArquivos comes after both because it generates from what the engine holds. The engine
 * and several queries belong to shared data modules, so state set by one function is seen by the
 * next. Generated files go to a folder first and from there into the database.
 */
#include "boleto/EmissaoBoleto.h"

#include "base/Exception.h"
#include "base/FormatSettings.h"
#include "boleto/Consulta.h"
#include "boleto/engine/BankTable.h"
#include "boleto/engine/TMotorBoleto.h"
#include "boleto/engine/pdf/TBoletoPDF.h"
#include "common/Comum.h"
#include "common/TextRoutines.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_Comum.h"
#include "data/TDataSet.h"
#include "platform/Clock.h"
#include "platform/DataRoot.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace tarvio::boleto {

namespace {

const QString kPastaLogos = QStringLiteral("C:\\Kolt80\\Imagens Boletos");

QString texto(data::TDataSet &config, const char *coluna) {
  return config.FieldByName(QString::fromLatin1(coluna)).AsString();
}

// Blank or non-numeric text gives 0, so callers can't tell it from a real zero.
int inteiroOuZero(const QString &valor) {
  int numero = 0;
  return base::TryStrToInt(valor.trimmed(), numero) ? numero : 0;
}

// The remittance format each LAYOUT value asks for; any other value keeps the engine's choice.
const std::pair<const char *, TLayoutRemessa> kFormatos[] = {
    {"FEBRABAN240", TLayoutRemessa::c240}, {"240", TLayoutRemessa::c240},
    {"SIGCB", TLayoutRemessa::c240},       {"FEBRABAN400", TLayoutRemessa::c400},
    {"400", TLayoutRemessa::c400},         {"", TLayoutRemessa::c400},
    {"SICOB", TLayoutRemessa::c400},       {".", TLayoutRemessa::c400},
};

// The bank code is the part of NUMBANCO before the first "-"; only the whole value "104" tells
// the two Caixa layouts apart by LAYOUT, so "104-0" selects none.
TTipoCobranca tipoCobranca(const QString &numBanco, const QString &layout) {
  // "237-2" gives 237; a value without "-" is taken whole.
  const int codigo = inteiroOuZero(numBanco.section(QLatin1Char('-'), 0, 0));
  if (codigo == 104 && numBanco.trimmed() != QLatin1String("104"))
    return TTipoCobranca::cobNenhum;
  return tipoCobrancaDoBanco(codigo, layout).value_or(TTipoCobranca::cobNenhum);
}

void configurarCedente(TCedente &cedente, data::TDataSet &config, const QString &dadosEmpresa) {
  // The company data is one text with fields separated by "|" and read by position, so the numbers
  // below depend on the order in which that text is built.
  const auto campo = [&](int n) {
    return comum::ExtrairCampo(n, QStringLiteral("|"), dadosEmpresa);
  };
  cedente.TipoInscricao = TPessoa::pJuridica;
  cedente.setAgencia(texto(config, "AGENCIA"));
  cedente.AgenciaDigito = texto(config, "DIGITOAG");
  cedente.setConta(texto(config, "CONTACORRENTE"));
  cedente.ContaDigito = texto(config, "DIGITOCC");
  cedente.CodigoCedente = texto(config, "CODIGOCEDENTE");
  cedente.Convenio = texto(config, "CONVENIO");
  cedente.Modalidade = texto(config, "MODALIDADE");
  cedente.NomeCedente = texto(config, "CEDENTE");
  cedente.setCNPJCPF(comum::SomenteNumeros(texto(config, "CPF_CNPJ")));
  cedente.Logradouro = campo(12);
  cedente.NumeroRes = campo(13);
  cedente.Complemento = campo(14);
  cedente.Bairro = campo(15);
  cedente.Cidade = campo(10);
  cedente.UF = campo(8);
  cedente.CEP = campo(16);
  // Field 19 goes in brackets before field 20. When field 20 is empty, Telefone isn't assigned.
  if (!campo(20).isEmpty())
    cedente.Telefone = QStringLiteral("(") + campo(19) + QStringLiteral(") ") + campo(20);
}

// The payer is the CRM customer, at its collection address when that has a street. The customer
// is read by a query of its own: MD_CRM.QyCadClientes stays open on the sale's customer for the
// second NF-e of a split sale.
void preencherSacado(TSacado &sacado, data::TMD_CRM &crm, int codCliente) {
  data::TQuery cliente(crm.ZConnection1, QStringLiteral("QyClienteSacado"));
  if (!abrirConsulta(cliente, {"SELECT * FROM CadClientes", "WHERE", "CodCliente = :Par0"},
                     {codCliente}))
    throw base::Exception(
        QStringLiteral("Cliente %1 não encontrado para o boleto").arg(codCliente));
  const auto de = [](data::TQuery &q, const char *coluna) {
    return q.FieldByName(QString::fromLatin1(coluna)).AsString();
  };
  sacado.NomeSacado = de(cliente, "nome");
  sacado.CNPJCPF = comum::SomenteNumeros(de(cliente, "cpf_cnpj"));
  // The kind follows the document, so a CNPJ is never coded as a CPF in the remittance.
  sacado.Pessoa = sacado.CNPJCPF.size() == 14 ? TPessoa::pJuridica : TPessoa::pFisica;
  data::TQuery &cobranca = crm.QyCadClientesCob;
  // The street is read only if the select returned a row, because && stops at the first false.
  const bool temCobranca =
      abrirConsulta(cobranca, {"SELECT * FROM CadClientesCob WHERE (CodCliente) = :Par0"},
                    {codCliente}) &&
      !de(cobranca, "endereco").trimmed().isEmpty();
  // The address comes whole from one source: a blank city in the collection address stays blank
  // and isn't filled from the invoice address.
  if (temCobranca) {
    sacado.Logradouro = de(cobranca, "endereco");
    sacado.Numero = de(cobranca, "numero");
    sacado.Bairro = de(cobranca, "bairro");
    sacado.Cidade = de(cobranca, "cidade");
    sacado.UF = de(cobranca, "uf");
    sacado.CEP = comum::SomenteNumeros(de(cobranca, "cep"));
  } else {
    sacado.Logradouro = de(cliente, "endereco_nf");
    sacado.Numero = de(cliente, "numero_nf");
    sacado.Bairro = de(cliente, "bairro_nf");
    sacado.Cidade = de(cliente, "cidade_nf");
    sacado.UF = de(cliente, "uf_nf");
    sacado.CEP = comum::SomenteNumeros(de(cliente, "cep_nf"));
  }
  // This query belongs to the shared data module, so it is closed once its fields have been copied
  // to the payer.
  cobranca.Close();
  cliente.Close();
}

// Gives the title a state without charges. It must run before aplicarEncargos, which may return
// without setting anything and would otherwise clear nothing.
void zerarEncargos(TTitulo &titulo) {
  titulo.ValorAbatimento = base::Currency();
  titulo.ValorMoraJuros = 0;
  titulo.ValorDesconto = base::Currency();
  titulo.DataMulta = base::kZeroDate;
  titulo.DataMoraJuros = base::kZeroDate;
  titulo.DataDesconto = base::kZeroDate;
  titulo.DataAbatimento = base::kZeroDate;
  titulo.setDataProtesto(base::kZeroDate);
  titulo.PercentualMulta = 0;
  titulo.Mensagem.clear();
}

// The monthly rate becomes interest per day; the engine's standard messages describe it.
void aplicarEncargos(TTitulo &titulo, data::TDataSet &config, const Parcela &parcela) {
  const double taxa = config.FieldByName(QStringLiteral("ALIQUOTAMULTAATRASO")).AsFloat();
  // Charges need both an instruction text and a positive rate. Without them the protest date isn't
  // set either, even if DIASPROTESTO is positive.
  if (texto(config, "INSTRUCOESMULTAATRASO").isEmpty() || taxa <= 0)
    return;
  // Takes a month as 30 days: 2% on 1500.00 gives 2 * 1500 / 100 / 30 = 1.00 per day.
  titulo.ValorMoraJuros = taxa * parcela.valor.toDouble() / 100 / 30;
  // The fine counts from the day after the due date, so payment on the due date is still on time.
  titulo.DataMulta = base::IncDay(parcela.vencimento, 1);
  const int diasProtesto = config.FieldByName(QStringLiteral("DIASPROTESTO")).AsInteger();
  // With zero or negative days the title keeps the zero date from zerarEncargos.
  if (diasProtesto > 0)
    titulo.setDataProtesto(base::IncDay(parcela.vencimento, diasProtesto));
  titulo.PercentualMulta = taxa;
}

// Stores one file as a blob; the file goes only once its bytes are in the database.
void armazenar(AmbienteBoleto &ambiente, data::TQuery &query, const char *tabela,
               const QString &caminho, const DestinoArquivos &destino) {
  // A file that doesn't exist is passed over without an entry in the error log.
  if (!QFile::exists(caminho))
    return;
  try {
    QFile arquivo(caminho);
    // Thrown into the catch below, so an unreadable file is logged and kept just like one the
    // database refused.
    if (!arquivo.open(QIODevice::ReadOnly))
      throw base::Exception(arquivo.errorString());
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();
    // Called without lines or values, this only closes the query and clears its SQL. The statement
    // is added by hand because the table name can't be a parameter, and the values are bound by
    // type so that the file goes in as bytes.
    prepararConsulta(query, {}, {});
    query.SQL.Add(QStringLiteral("INSERT INTO %1").arg(QString::fromLatin1(tabela)));
    query.SQL.Add(QStringLiteral("(CodEmpresa, NumeroVenda, NumeroFat, Arquivo, Baixado)"));
    query.SQL.Add(QStringLiteral("VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)"));
    query.ParamByName(QStringLiteral("Par0")).setAsInteger(destino.codEmpresa);
    query.ParamByName(QStringLiteral("Par1")).setAsInteger(destino.numeroVendaCrm);
    query.ParamByName(QStringLiteral("Par2")).setAsString(destino.numeroFat);
    query.ParamByName(QStringLiteral("Par3")).setAsBytes(bytes);
    query.ParamByName(QStringLiteral("Par4")).setAsString(QStringLiteral("N"));
    query.ExecSQL();
    query.Close();
    query.SQL.Clear();
  } catch (const base::Exception &e) {
    // The failure ends here: the query is left closed and empty for its next use, the file stays
    // in the folder and the caller goes on. Exceptions of other types pass through.
    query.Close();
    query.SQL.Clear();
    // The callback may be unset, and calling an empty std::function would throw out of this
    // handler.
    if (ambiente.registrarErro)
      ambiente.registrarErro(
          QStringLiteral("Boleto da venda %1, parcela %2: o arquivo %3 não foi "
                         "gravado em %4 e ficou na pasta: %5")
              .arg(destino.numeroVendaCrm)
              .arg(destino.numeroFat, caminho, QString::fromLatin1(tabela), e.message()));
    return;
  }
  // Reached only after the insert succeeded, since the catch returns earlier; the copy on disk is
  // then no longer needed.
  QFile::remove(caminho);
}

} // namespace

// Doesn't use the number up: until reservarNossoNumero stores the following one, another call on
// the same row returns the same number.
int proximoNossoNumero(data::TDataSet &config) {
  const int proximo = inteiroOuZero(texto(config, "NOSSONUMEROPROXIMO"));
  const int fim = inteiroOuZero(texto(config, "NOSSONUMEROFIM"));
  // The end of the range isn't given out: with NOSSONUMEROFIM at 500, 499 is returned, and 500
  // restarts the count at 1. A blank end reads as 0, so a counter of zero or more restarts too.
  if (proximo < fim)
    return proximo;
  config.Edit();
  config.FieldByName(QStringLiteral("NOSSONUMEROPROXIMO")).setAsString(QStringLiteral("1"));
  config.Post();
  return 1;
}

// Takes the number just used and stores the one after it: 41 leaves 42. The current value isn't
// compared, so an older number would move the counter back.
void reservarNossoNumero(data::TDataSet &config, int numero) {
  config.Edit();
  config.FieldByName(QStringLiteral("NOSSONUMEROPROXIMO")).setAsString(base::IntToStr(numero + 1));
  config.Post();
}

// The comparison is exact, including upper case and blanks.
bool solucaoTarvio(data::TDataSet &config) {
  return texto(config, "SOLUCAO") == QLatin1String("TARVIO");
}

void configurarMotor(TMotorBoleto &motor, data::TDataSet &config, const QString &dadosEmpresa) {
  // Titles left from an earlier run would otherwise go into the new remittance and PDF as well.
  motor.ListadeBoletos.Clear();
  const QString layout = texto(config, "LAYOUT");
  motor.Banco.setTipoCobranca(tipoCobranca(texto(config, "NUMBANCO"), layout));
  configurarCedente(motor.Cedente, config, dadosEmpresa);
  // The match is exact. An empty LAYOUT has its own entry and gives c400, while an unlisted text
  // leaves LayoutRemessa as it was.
  for (const auto &[valor, formato] : kFormatos)
    if (layout == QLatin1String(valor))
      motor.LayoutRemessa = formato;
}

TTitulo &criarTitulo(AmbienteBoleto &ambiente, data::TDataSet &config, const Parcela &parcela,
                     const QString &nossoNumero, int codCliente) {
  TMotorBoleto &motor = ambiente.componentes.MotorBoleto1;
  // Read once, so the document and processing dates agree even if midnight passes in between.
  const base::TDateTime hoje = platform::processClock().Date();
  TTitulo &titulo = motor.CriarTituloNaLista();
  titulo.LocalPagamento = QStringLiteral("PAGAR EM QUALQUER BANCO ATÉ O VENCIMENTO");
  titulo.setVencimento(parcela.vencimento);
  titulo.DataDocumento = hoje;
  titulo.DataProcessamento = hoje;
  titulo.NumeroDocumento = parcela.numeroFat;
  titulo.EspecieDoc = QStringLiteral("DM");
  // Anything other than exactly "SIM", including a blank column, means not accepted.
  titulo.Aceite =
      texto(config, "ACEITE") == QLatin1String("SIM") ? TAceiteTitulo::atSim : TAceiteTitulo::atNao;
  titulo.setCarteira(texto(config, "CARTEIRA"));
  titulo.setNossoNumero(nossoNumero);
  titulo.setValorDocumento(parcela.valor);
  preencherSacado(titulo.Sacado, ambiente.crm, codCliente);
  // Order matters: resetting after aplicarEncargos would wipe the interest, fine and protest date
  // it had set.
  zerarEncargos(titulo);
  aplicarEncargos(titulo, config, parcela);
  titulo.OcorrenciaOriginal.Tipo = TTipoOcorrencia::toRemessaRegistrar;
  return titulo;
}

void registrarCtrlBoleto(AmbienteBoleto &ambiente, int numeroVenda, int codEmpresa,
                         const Parcela &parcela, int remessa, const QString &nossoNumero) {
  // The values follow the order of the ten columns, and each position becomes the matching :Par
  // number. The amount goes as plain text, so it passes through neither a double nor the Brazilian
  // decimal comma.
  executarComando(ambiente.crm.Query5,
                  {"INSERT INTO CtrlBoleto",
                   "(NumeroVenda, CodEmpresa, NumeroFat, VencimentoFat, ValorFat, Emissao,",
                   " NumRemessa, NossoNumero, Pago, Juntado)",
                   "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, :Par7, :Par8, :Par9)"},
                  {numeroVenda, codEmpresa, parcela.numeroFat, base::toQDate(parcela.vencimento),
                   parcela.valor.toPlainText(), base::toQDate(platform::processClock().Date()),
                   remessa, nossoNumero, QStringLiteral("N"), QStringLiteral("N")});
}

QString pastaBoletos(AmbienteBoleto &ambiente, int codEmpresa) {
  // Also changes the shared CaminhoArquivo, which keeps the Windows form of the path; the returned
  // folder is the mapped one, used for the actual files.
  ambiente.comum.CaminhoArquivo = QStringLiteral("C:\\Kolt80\\Dados\\%1_Boleto\\").arg(codEmpresa);
  const QString pasta = platform::mapPath(ambiente.comum.CaminhoArquivo);
  // mkpath also succeeds when the folder already exists, so repeated calls for a company are fine.
  if (!QDir().mkpath(pasta))
    throw base::Exception(QStringLiteral("Não foi possível criar a pasta ") + pasta);
  return pasta;
}

// A slash in the number would be read as a folder: "1234/1" becomes "1234-1".
QString nomeArquivoParcela(const QString &numeroFat) {
  QString nome = numeroFat;
  nome.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
  return nome;
}

// Expects destino.pasta to exist, as pastaBoletos ensures, and the title to be in the engine
// already. Folders and names are set before each generating call because they decide where its
// file goes.
void gravarArquivos(AmbienteBoleto &ambiente, const DestinoArquivos &destino) {
  TMotorBoleto &motor = ambiente.componentes.MotorBoleto1;
  TBoletoPDF &pdf = ambiente.componentes.BoletoPDF1;
  const QString nome = nomeArquivoParcela(destino.numeroFat);
  motor.DirArqRemessa = destino.pasta;
  motor.NomeArqRemessa = nome + QStringLiteral(".txt");
  pdf.DirLogo = kPastaLogos;
  const QString remessa = motor.GerarRemessa(1);
  pdf.NomeArquivo = destino.pasta;
  const QString gerado = motor.GerarPDF(0);
  // The renderer names the file after the digits of the instalment; it is stored under the
  // instalment's own name.
  const QString final =
      platform::joinPath(destino.pasta, QStringLiteral("boleto_") + nome + QStringLiteral(".pdf"));
  // QFile::rename doesn't overwrite, so a PDF from an earlier run is removed first. When both
  // names are equal this is skipped, as the removal would delete the file just generated.
  if (gerado != final) {
    QFile::remove(final);
    if (!QFile::rename(gerado, final))
      throw base::Exception(QStringLiteral("Não foi possível renomear ") + gerado);
  }
  // The two files are stored independently: if the remittance can't be saved, armazenar logs it
  // and the PDF is still tried.
  armazenar(ambiente, ambiente.crm.QyVendasArqTXTBoleto, "VendasArqTXTBoleto", remessa, destino);
  armazenar(ambiente, ambiente.crm.QyVendasArqPDFBoleto, "VendasArqPDFBoleto", final, destino);
}

} // namespace tarvio::boleto
