/*
 * Loads a boleto engine from an INI description. The file is read once into a map of sections, and
 * each section is then applied through a table that pairs a key name with a small function; that
 * function parses the text and writes it to a field or hands it to a setter. The parsers throw
 * only a short reason, and the section reader adds the section and key, so one message tells the
 * user where to look. Section names are checked before the engine is touched; then come the bank,
 * the remittance, the beneficiary and the numbered titles, each with its payer and guarantor.
 */
#include "boleto/engine/BoletoIni.h"

#include "base/Exception.h"
#include "base/FormatSettings.h"
#include "boleto/engine/BankTable.h"
#include "boleto/engine/TMotorBoleto.h"
#include "platform/IniFile.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <iterator>

namespace tarvio::boleto {

namespace {

using base::Exception;

// Value parsers; each throws a short reason that the section reader puts in context.

int inteiro(const QString &v) {
  // Blanks around the number are ignored, but the message quotes the text as the file gave it.
  int n = 0;
  if (!base::TryStrToInt(v.trimmed(), n))
    throw Exception(QStringLiteral("número inteiro inválido: ") + v);
  return n;
}

// Blanks inside a number ("150, 00") are dropped.
QString semBrancos(const QString &v) { return QString(v).remove(QLatin1Char(' ')); }

// A dot becomes the process's decimal separator, so where that is a comma "2.5" is read as "2,5".
// A dot therefore never groups thousands: "1.234,56" turns into "1,234,56", with two separators.
double numero(const QString &v) {
  QString t = semBrancos(v);
  t.replace(QLatin1Char('.'), base::FormatSettings::process().DecimalSeparator);
  double n = 0;
  if (!base::TryStrToFloat(t, n))
    throw Exception(QStringLiteral("número inválido: ") + v);
  return n;
}

// The pattern fixes the accepted form before any conversion: an optional minus, at least one
// digit, then at most one separator with or without digits after it. "150, 00" matches once its
// blank is gone and so does "10,", while ",50", "1.234,56" and an empty text do not.
base::Currency dinheiro(const QString &v) {
  const QString t = semBrancos(v);
  static const QRegularExpression valor(QStringLiteral("^-?[0-9]+([.,][0-9]*)?$"));
  try {
    if (valor.match(t).hasMatch())
      return base::Currency::fromText(t);
  } catch (const Exception &) {
    // Too many digits for an amount: reported below as any other unusable value.
  }
  // Reached both when the pattern refuses the text and when the conversion throws, so the two
  // cases give the same message.
  throw Exception(QStringLiteral("valor inválido: ") + v);
}

// An empty text is a value here, not an error: it yields the zero date. The ISO form is tried
// first because it cannot be confused with the other one: "2024-03-05" is taken by it, while
// "05/03/2024" fails there and goes on to the process's own date reading.
base::TDateTime data(const QString &v) {
  const QString t = v.trimmed();
  if (t.isEmpty())
    return base::kZeroDate;
  const QDate iso = QDate::fromString(t, Qt::ISODate);
  if (iso.isValid())
    return base::fromQDate(iso);
  base::TDateTime d = 0;
  if (!base::TryStrToDate(t, d))
    throw Exception(QStringLiteral("data inválida: ") + v);
  return d;
}

// Only the listed words count, in either case, so "Sim" and "TRUE" are accepted. An empty text is
// in neither list and throws rather than counting as false.
bool booleano(const QString &v) {
  static const QStringList sim = {"1", "true", "sim", "s"};
  static const QStringList nao = {"0", "false", "nao", "não", "n"};
  const QString t = v.trimmed().toLower();
  if (sim.contains(t))
    return true;
  if (nao.contains(t))
    return false;
  throw Exception(QStringLiteral("valor lógico inválido: ") + v);
}

// Empty parts are kept, so "a||b" gives three lines with a blank one in the middle, and an empty
// text gives a list holding one empty line.
QStringList linhas(const QString &v) { return v.split(QLatin1Char('|')); }

// Enumerators have no text at run time, so the name accepted in the file is written next to its
// value. The name is compared as Latin-1, so it must stay within that set.
template <typename E> struct NomeEnum {
  const char *nome;
  E valor;
};

// Taking the array by reference lets the compiler deduce its length, so a table can grow without a
// count to maintain. Case and surrounding blanks do not matter: " PJURIDICA " gives pJuridica. An
// empty text matches no name and throws.
template <typename E, std::size_t N> E enumeracao(const NomeEnum<E> (&nomes)[N], const QString &v) {
  for (const NomeEnum<E> &n : nomes)
    if (v.trimmed().compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0)
      return n.valor;
  throw Exception(QStringLiteral("valor desconhecido: ") + v);
}

using enum TLayoutRemessa;
using enum TPessoa;
using enum TResponEmissao;
using enum TCaracTitulo;
using enum TTipoCarteira;
using enum TIdentDistribuicao;
using enum TAceiteTitulo;
using enum TTipoDiasIntrucao;
using enum TCodigoJuros;
using enum TCodigoMulta;
using enum TCodigoDesconto;
using enum TTipoDesconto;
using enum TCarteiraEnvio;
using enum TCodigoNegativacao;
using enum TTipoImpressao;

// The names in this and the following tables are part of the file format: changing one makes
// descriptions that use it fail. An enumerator without a row cannot be chosen from a file.
const NomeEnum<TLayoutRemessa> kLayouts[] = {{"c400", c400}, {"c240", c240}};
// Shared by the beneficiary, the payer and the guarantor, so a change here reaches all three
// sections.
const NomeEnum<TPessoa> kPessoas[] = {
    {"pFisica", pFisica}, {"pJuridica", pJuridica}, {"pOutras", pOutras}, {"pNenhum", pNenhum}};
const NomeEnum<TResponEmissao> kResponEmissao[] = {{"tbCliEmite", tbCliEmite},
                                                   {"tbBancoEmite", tbBancoEmite},
                                                   {"tbBancoReemite", tbBancoReemite},
                                                   {"tbBancoNaoReemite", tbBancoNaoReemite},
                                                   {"tbBancoPreEmite", tbBancoPreEmite}};
// Used by both the beneficiary and the title, each of which has its own CaracTitulo key.
const NomeEnum<TCaracTitulo> kCaracTitulo[] = {{"tcSimples", tcSimples},
                                               {"tcVinculada", tcVinculada},
                                               {"tcCaucionada", tcCaucionada},
                                               {"tcDescontada", tcDescontada},
                                               {"tcVendor", tcVendor},
                                               {"tcDireta", tcDireta},
                                               {"tcSimplesRapComReg", tcSimplesRapComReg},
                                               {"tcCaucionadaRapComReg", tcCaucionadaRapComReg},
                                               {"tcDiretaEspecial", tcDiretaEspecial}};
const NomeEnum<TTipoCarteira> kTipoCarteira[] = {
    {"tctSimples", tctSimples}, {"tctRegistrada", tctRegistrada}, {"tctEletronica", tctEletronica}};
const NomeEnum<TIdentDistribuicao> kIdentDistribuicao[] = {
    {"tbBancoDistribui", tbBancoDistribui}, {"tbClienteDistribui", tbClienteDistribui}};
const NomeEnum<TAceiteTitulo> kAceite[] = {{"atSim", atSim}, {"atNao", atNao}};
// Serves both the protest and the negativation day types.
const NomeEnum<TTipoDiasIntrucao> kTipoDias[] = {{"diCorridos", diCorridos}, {"diUteis", diUteis}};
const NomeEnum<TCodigoJuros> kCodigoJuros[] = {{"cjValorDia", cjValorDia},
                                               {"cjTaxaMensal", cjTaxaMensal},
                                               {"cjIsento", cjIsento},
                                               {"cjValorMensal", cjValorMensal},
                                               {"cjTaxaDiaria", cjTaxaDiaria}};
const NomeEnum<TCodigoMulta> kCodigoMulta[] = {
    {"cmValorFixo", cmValorFixo}, {"cmPercentual", cmPercentual}, {"cmIsento", cmIsento}};
// For the key CodigoDesconto only; the three TipoDesconto keys take their names from
// kTipoDesconto, so the two sets are not interchangeable in a file.
const NomeEnum<TCodigoDesconto> kCodigoDesconto[] = {
    {"cdSemDesconto", cdSemDesconto}, {"cdValorFixo", cdValorFixo}, {"cdPercentual", cdPercentual}};
const NomeEnum<TTipoDesconto> kTipoDesconto[] = {
    {"tdNaoConcederDesconto", tdNaoConcederDesconto},
    {"tdValorFixoAteDataInformada", tdValorFixoAteDataInformada},
    {"tdPercentualAteDataInformada", tdPercentualAteDataInformada},
    {"tdValorAntecipacaoDiaCorrido", tdValorAntecipacaoDiaCorrido},
    {"tdValorAntecipacaoDiaUtil", tdValorAntecipacaoDiaUtil},
    {"tdPercentualSobreValorNominalDiaCorrido", tdPercentualSobreValorNominalDiaCorrido},
    {"tdPercentualSobreValorNominalDiaUtil", tdPercentualSobreValorNominalDiaUtil},
    {"tdCancelamentoDesconto", tdCancelamentoDesconto}};
const NomeEnum<TCarteiraEnvio> kCarteiraEnvio[] = {
    {"tceCedente", tceCedente}, {"tceBanco", tceBanco}, {"tceBancoEmail", tceBancoEmail}};
const NomeEnum<TCodigoNegativacao> kCodigoNegativacao[] = {
    {"cnNenhum", cnNenhum},
    {"cnProtestarCorrido", cnProtestarCorrido},
    {"cnProtestarUteis", cnProtestarUteis},
    {"cnNaoProtestar", cnNaoProtestar},
    {"cnNegativar", cnNegativar},
    {"cnNaoNegativar", cnNaoNegativar},
    {"cnCancelamento", cnCancelamento},
    {"cnNegativarUteis", cnNegativarUteis}};
const NomeEnum<TTipoImpressao> kTipoImpressao[] = {{"tipCarne", tipCarne},
                                                   {"tipNormal", tipNormal}};

// One key of a section and how its text reaches the target. Keys apply in table order, which is
// the order their rules need (bank sizes, wallet before nosso número, due date before protest).
template <typename T> struct Campo {
  // Compared with case, unlike the enumeration names: "uf" does not select "UF".
  const char *chave;
  // A plain function pointer, so the lambdas in the tables cannot capture anything; whatever they
  // need must be reachable from the target. They report an unusable value by throwing
  // base::Exception.
  void (*aplicar)(T &, const QString &);
};

// A table function receives a single target, but this section feeds two objects, so they are
// bundled here. It holds references only and must not outlive either of them.
struct Remessa {
  TMotorBoleto &motor;
  DescricaoBoleto &descricao;
};

// NumeroRemessa is the one key that does not go into the engine: it is returned to the caller in
// the description.
const Campo<Remessa> kCamposRemessa[] = {
    {"LayoutRemessa",
     [](Remessa &r, const QString &v) { r.motor.LayoutRemessa = enumeracao(kLayouts, v); }},
    {"NumeroRemessa", [](Remessa &r, const QString &v) { r.descricao.NumeroRemessa = inteiro(v); }},
    {"NomeArqRemessa", [](Remessa &r, const QString &v) { r.motor.NomeArqRemessa = v; }},
    {"DataArquivo", [](Remessa &r, const QString &v) { r.motor.DataArquivo = data(v); }},
    {"NumeroArquivo", [](Remessa &r, const QString &v) { r.motor.NumeroArquivo = inteiro(v); }},
    {"RemoveAcentosArqRemessa",
     [](Remessa &r, const QString &v) { r.motor.RemoveAcentosArqRemessa = booleano(v); }},
    {"ImprimirMensagemPadrao",
     [](Remessa &r, const QString &v) { r.motor.ImprimirMensagemPadrao = booleano(v); }},
};

// Text fields are stored as read, without trimming. CNPJCPF, Agencia and Conta go through setters
// instead of plain assignment, so keep new code on those setters too.
const Campo<TCedente> kCamposCedente[] = {
    {"TipoInscricao",
     [](TCedente &c, const QString &v) { c.TipoInscricao = enumeracao(kPessoas, v); }},
    {"CNPJCPF", [](TCedente &c, const QString &v) { c.setCNPJCPF(v); }},
    {"NomeCedente", [](TCedente &c, const QString &v) { c.NomeCedente = v; }},
    {"FantasiaCedente", [](TCedente &c, const QString &v) { c.FantasiaCedente = v; }},
    {"Agencia", [](TCedente &c, const QString &v) { c.setAgencia(v); }},
    {"AgenciaDigito", [](TCedente &c, const QString &v) { c.AgenciaDigito = v; }},
    {"Conta", [](TCedente &c, const QString &v) { c.setConta(v); }},
    {"ContaDigito", [](TCedente &c, const QString &v) { c.ContaDigito = v; }},
    {"DigitoVerificadorAgenciaConta",
     [](TCedente &c, const QString &v) { c.DigitoVerificadorAgenciaConta = v; }},
    {"CodigoCedente", [](TCedente &c, const QString &v) { c.CodigoCedente = v; }},
    {"CodigoTransmissao", [](TCedente &c, const QString &v) { c.CodigoTransmissao = v; }},
    {"Convenio", [](TCedente &c, const QString &v) { c.Convenio = v; }},
    {"Modalidade", [](TCedente &c, const QString &v) { c.Modalidade = v; }},
    {"Operacao", [](TCedente &c, const QString &v) { c.Operacao = v; }},
    {"ResponEmissao",
     [](TCedente &c, const QString &v) { c.ResponEmissao = enumeracao(kResponEmissao, v); }},
    {"CaracTitulo",
     [](TCedente &c, const QString &v) { c.CaracTitulo = enumeracao(kCaracTitulo, v); }},
    {"TipoCarteira",
     [](TCedente &c, const QString &v) { c.TipoCarteira = enumeracao(kTipoCarteira, v); }},
    {"TipoDocumento", [](TCedente &c, const QString &v) { c.TipoDocumento = inteiro(v); }},
    {"IdentDistribuicao",
     [](TCedente &c, const QString &v) {
       c.IdentDistribuicao = enumeracao(kIdentDistribuicao, v);
     }},
    {"Logradouro", [](TCedente &c, const QString &v) { c.Logradouro = v; }},
    {"NumeroRes", [](TCedente &c, const QString &v) { c.NumeroRes = v; }},
    {"Complemento", [](TCedente &c, const QString &v) { c.Complemento = v; }},
    {"Bairro", [](TCedente &c, const QString &v) { c.Bairro = v; }},
    {"Cidade", [](TCedente &c, const QString &v) { c.Cidade = v; }},
    {"UF", [](TCedente &c, const QString &v) { c.UF = v; }},
    {"CEP", [](TCedente &c, const QString &v) { c.CEP = v; }},
    {"Telefone", [](TCedente &c, const QString &v) { c.Telefone = v; }},
};

// Row order matters here because several rows call setters. If a file lists DiasDeProtesto first
// and Vencimento last, setVencimento still runs before setDiasDeProtesto. When both DataProtesto
// and DiasDeProtesto are given, the setter for the days runs last, and the negativation pair
// follows the same order. Place a new row after the rows whose fields its setter reads. Amounts
// are parsed with dinheiro, while ValorMoraJuros and PercentualMulta go through numero because
// they are not handled as currency.
const Campo<TTitulo> kCamposTitulo[] = {
    {"Carteira", [](TTitulo &t, const QString &v) { t.setCarteira(v); }},
    {"NossoNumero", [](TTitulo &t, const QString &v) { t.setNossoNumero(v); }},
    {"NumeroDocumento", [](TTitulo &t, const QString &v) { t.NumeroDocumento = v; }},
    {"SeuNumero", [](TTitulo &t, const QString &v) { t.SeuNumero = v; }},
    {"EspecieDoc", [](TTitulo &t, const QString &v) { t.EspecieDoc = v; }},
    {"EspecieMod", [](TTitulo &t, const QString &v) { t.EspecieMod = v; }},
    {"Aceite", [](TTitulo &t, const QString &v) { t.Aceite = enumeracao(kAceite, v); }},
    {"DataDocumento", [](TTitulo &t, const QString &v) { t.DataDocumento = data(v); }},
    {"DataProcessamento", [](TTitulo &t, const QString &v) { t.DataProcessamento = data(v); }},
    {"Vencimento", [](TTitulo &t, const QString &v) { t.setVencimento(data(v)); }},
    {"ValorDocumento", [](TTitulo &t, const QString &v) { t.setValorDocumento(dinheiro(v)); }},
    {"ValorAbatimento", [](TTitulo &t, const QString &v) { t.ValorAbatimento = dinheiro(v); }},
    {"ValorDescontoAntDia",
     [](TTitulo &t, const QString &v) { t.ValorDescontoAntDia = dinheiro(v); }},
    {"ValorIOF", [](TTitulo &t, const QString &v) { t.ValorIOF = dinheiro(v); }},
    {"TipoDesconto",
     [](TTitulo &t, const QString &v) { t.TipoDesconto = enumeracao(kTipoDesconto, v); }},
    {"CodigoDesconto",
     [](TTitulo &t, const QString &v) { t.CodigoDesconto = enumeracao(kCodigoDesconto, v); }},
    {"ValorDesconto", [](TTitulo &t, const QString &v) { t.ValorDesconto = dinheiro(v); }},
    {"DataDesconto", [](TTitulo &t, const QString &v) { t.DataDesconto = data(v); }},
    {"TipoDesconto2",
     [](TTitulo &t, const QString &v) { t.TipoDesconto2 = enumeracao(kTipoDesconto, v); }},
    {"ValorDesconto2", [](TTitulo &t, const QString &v) { t.ValorDesconto2 = dinheiro(v); }},
    {"DataDesconto2", [](TTitulo &t, const QString &v) { t.DataDesconto2 = data(v); }},
    {"TipoDesconto3",
     [](TTitulo &t, const QString &v) { t.TipoDesconto3 = enumeracao(kTipoDesconto, v); }},
    {"ValorDesconto3", [](TTitulo &t, const QString &v) { t.ValorDesconto3 = dinheiro(v); }},
    {"DataDesconto3", [](TTitulo &t, const QString &v) { t.DataDesconto3 = data(v); }},
    {"CodigoMoraJuros",
     [](TTitulo &t, const QString &v) { t.CodigoMoraJuros = enumeracao(kCodigoJuros, v); }},
    {"CodigoMora", [](TTitulo &t, const QString &v) { t.setCodigoMora(v); }},
    {"ValorMoraJuros", [](TTitulo &t, const QString &v) { t.ValorMoraJuros = numero(v); }},
    {"DataMoraJuros", [](TTitulo &t, const QString &v) { t.DataMoraJuros = data(v); }},
    {"CodigoMulta",
     [](TTitulo &t, const QString &v) { t.CodigoMulta = enumeracao(kCodigoMulta, v); }},
    {"PercentualMulta", [](TTitulo &t, const QString &v) { t.PercentualMulta = numero(v); }},
    {"MultaValorFixo", [](TTitulo &t, const QString &v) { t.MultaValorFixo = booleano(v); }},
    {"DataMulta", [](TTitulo &t, const QString &v) { t.DataMulta = data(v); }},
    {"TipoDiasProtesto",
     [](TTitulo &t, const QString &v) { t.setTipoDiasProtesto(enumeracao(kTipoDias, v)); }},
    {"DataProtesto", [](TTitulo &t, const QString &v) { t.setDataProtesto(data(v)); }},
    {"DiasDeProtesto", [](TTitulo &t, const QString &v) { t.setDiasDeProtesto(inteiro(v)); }},
    {"CodigoNegativacao",
     [](TTitulo &t, const QString &v) { t.CodigoNegativacao = enumeracao(kCodigoNegativacao, v); }},
    {"TipoDiasNegativacao",
     [](TTitulo &t, const QString &v) { t.setTipoDiasNegativacao(enumeracao(kTipoDias, v)); }},
    {"DataNegativacao", [](TTitulo &t, const QString &v) { t.setDataNegativacao(data(v)); }},
    {"DiasDeNegativacao", [](TTitulo &t, const QString &v) { t.setDiasDeNegativacao(inteiro(v)); }},
    {"DataBaixa", [](TTitulo &t, const QString &v) { t.DataBaixa = data(v); }},
    {"Instrucao1", [](TTitulo &t, const QString &v) { t.Instrucao1 = v; }},
    {"Instrucao2", [](TTitulo &t, const QString &v) { t.Instrucao2 = v; }},
    {"Instrucao3", [](TTitulo &t, const QString &v) { t.Instrucao3 = v; }},
    {"LocalPagamento", [](TTitulo &t, const QString &v) { t.LocalPagamento = v; }},
    {"Mensagem", [](TTitulo &t, const QString &v) { t.Mensagem = linhas(v); }},
    {"Informativo", [](TTitulo &t, const QString &v) { t.Informativo = linhas(v); }},
    {"UsoBanco", [](TTitulo &t, const QString &v) { t.UsoBanco = v; }},
    {"Parcela", [](TTitulo &t, const QString &v) { t.Parcela = inteiro(v); }},
    {"TotalParcelas", [](TTitulo &t, const QString &v) { t.TotalParcelas = inteiro(v); }},
    {"CodigoGeracao", [](TTitulo &t, const QString &v) { t.setCodigoGeracao(v); }},
    {"CarteiraEnvio",
     [](TTitulo &t, const QString &v) { t.CarteiraEnvio = enumeracao(kCarteiraEnvio, v); }},
    {"CaracTitulo",
     [](TTitulo &t, const QString &v) { t.CaracTitulo = enumeracao(kCaracTitulo, v); }},
    {"TipoImpressao",
     [](TTitulo &t, const QString &v) { t.TipoImpressao = enumeracao(kTipoImpressao, v); }},
};

// The key names differ from those of the beneficiary: the person type is "Pessoa" here and
// "TipoInscricao" there, and the house number is "Numero" here and "NumeroRes" there. No row calls
// a setter, so the order carries no rule.
const Campo<TSacado> kCamposSacado[] = {
    {"Pessoa", [](TSacado &s, const QString &v) { s.Pessoa = enumeracao(kPessoas, v); }},
    {"NomeSacado", [](TSacado &s, const QString &v) { s.NomeSacado = v; }},
    {"CNPJCPF", [](TSacado &s, const QString &v) { s.CNPJCPF = v; }},
    {"Logradouro", [](TSacado &s, const QString &v) { s.Logradouro = v; }},
    {"Numero", [](TSacado &s, const QString &v) { s.Numero = v; }},
    {"Complemento", [](TSacado &s, const QString &v) { s.Complemento = v; }},
    {"Bairro", [](TSacado &s, const QString &v) { s.Bairro = v; }},
    {"Cidade", [](TSacado &s, const QString &v) { s.Cidade = v; }},
    {"UF", [](TSacado &s, const QString &v) { s.UF = v; }},
    {"CEP", [](TSacado &s, const QString &v) { s.CEP = v; }},
    {"Email", [](TSacado &s, const QString &v) { s.Email = v; }},
    {"Fone", [](TSacado &s, const QString &v) { s.Fone = v; }},
    {"Mensagem", [](TSacado &s, const QString &v) { s.Mensagem = v; }},
};

// The target sits inside the payer of the same title. The keys are close to the payer's but not
// equal: InscricaoNr exists only here, and Mensagem is refused as unknown.
const Campo<TSacadoAvalista> kCamposAvalista[] = {
    {"Pessoa", [](TSacadoAvalista &a, const QString &v) { a.Pessoa = enumeracao(kPessoas, v); }},
    {"NomeAvalista", [](TSacadoAvalista &a, const QString &v) { a.NomeAvalista = v; }},
    {"CNPJCPF", [](TSacadoAvalista &a, const QString &v) { a.CNPJCPF = v; }},
    {"Logradouro", [](TSacadoAvalista &a, const QString &v) { a.Logradouro = v; }},
    {"Numero", [](TSacadoAvalista &a, const QString &v) { a.Numero = v; }},
    {"Complemento", [](TSacadoAvalista &a, const QString &v) { a.Complemento = v; }},
    {"Bairro", [](TSacadoAvalista &a, const QString &v) { a.Bairro = v; }},
    {"Cidade", [](TSacadoAvalista &a, const QString &v) { a.Cidade = v; }},
    {"UF", [](TSacadoAvalista &a, const QString &v) { a.UF = v; }},
    {"CEP", [](TSacadoAvalista &a, const QString &v) { a.CEP = v; }},
    {"Email", [](TSacadoAvalista &a, const QString &v) { a.Email = v; }},
    {"Fone", [](TSacadoAvalista &a, const QString &v) { a.Fone = v; }},
    {"InscricaoNr", [](TSacadoAvalista &a, const QString &v) { a.InscricaoNr = v; }},
};

// The file is read once into a table of sections, so a description of many titles loads in
// time proportional to its size. Section and key names match exactly; a section that appears
// twice adds its keys to the first.
class LeitorIni {
public:
  // Merges sections of the same name while keeping the order in which the names first appear.
  explicit LeitorIni(const QString &path) {
    for (const platform::IniFile::Section &s : platform::IniFile(path).Sections()) {
      // Must come before the operator[] below, which creates the entry; after it, each name would
      // look already present and the order list would stay empty.
      if (!secoes_.contains(s.name))
        ordem_.append(s.name);
      // The reference stays valid through the inner loop, since that loop adds keys to this
      // section and no new section to the outer hash.
      QHash<QString, QString> &chaves = secoes_[s.name];
      // insert replaces an existing value, so if a key is repeated, also across two sections of
      // one name, the last value wins.
      for (const platform::IniFile::Entry &e : s.entries)
        chaves.insert(e.key, e.value);
    }
  }

  // Gives the names in order of first appearance, so the unknown section that gets reported is the
  // first one in the file.
  const QStringList &secoes() const { return ordem_; }
  // A section that was listed without any entries counts as present too, which is enough for the
  // loader to create a title.
  bool temSecao(const QString &secao) const { return secoes_.contains(secao); }

  // Only the keys the section holds are looked up in the table, so no key text is made per
  // field; they are applied in the table's order, as some setters depend on fields set before.
  template <typename T, std::size_t N>
  void aplicar(const QString &secao, T &alvo, const Campo<T> (&campos)[N]) const {
    // A missing section is not an error: the target keeps the values it already has.
    const auto s = secoes_.constFind(secao);
    if (s == secoes_.constEnd())
      return;
    // One slot per table row, null meaning that the key is absent. The slots point at values
    // inside the hash, which this const method does not change, so they stay valid until the
    // second loop has used them.
    std::array<const QString *, N> valores{};
    // The first pass only sorts values into slots, because a hash is walked in no useful order. It
    // also finds unknown keys before any value is applied, so such a key leaves the target of this
    // section untouched.
    for (auto v = s->constBegin(); v != s->constEnd(); ++v) {
      const auto conhecida = [&](const Campo<T> &c) { return v.key() == QLatin1String(c.chave); };
      const auto campo = std::find_if(std::begin(campos), std::end(campos), conhecida);
      if (campo == std::end(campos))
        throw Exception(QStringLiteral("Campo desconhecido em [%1]: %2").arg(secao, v.key()));
      // The distance from the table's start is the slot number: "CIP" is the fourth row of
      // kCamposBanco, so its value goes to slot 3.
      valores[campo - std::begin(campos)] = &v.value();
    }
    // The second pass follows the table, which gives the setters their order whatever the file
    // looks like.
    for (std::size_t i = 0; i < N; ++i) {
      // Absent and empty differ: an entry with an empty value has a slot that is not null, so its
      // function runs. An empty Vencimento sets the zero date, while a missing one leaves the
      // field alone.
      if (valores[i] == nullptr)
        continue;
      try {
        campos[i].aplicar(alvo, *valores[i]);
      } catch (const Exception &e) {
        // Adds the context the parsers lack, for example "[Titulo2] Parcela: número inteiro
        // inválido: x". The three texts are passed in one arg call, so a "%1" inside a value is
        // not taken for a placeholder.
        throw Exception(
            QStringLiteral("[%1] %2: %3").arg(secao, QLatin1String(campos[i].chave), e.message()));
      }
    }
  }

private:
  // Section name to its keys and values. Lookups are by exact name.
  QHash<QString, QHash<QString, QString>> secoes_;
  // Kept beside the hash because QHash does not preserve insertion order.
  QStringList ordem_;
};

// Collects the section before anything reaches the engine, since the bank code and the layout must
// both be known to look up the collection type.
struct Banco {
  // Kept as text so that the error message can quote it even when it is not a number.
  QString numero;
  QString layout;
  // Tells a key that is absent from one that is present with an empty value; only the second
  // reaches the setter.
  bool temLocalPagamento = false;
  QString localPagamento;
  QString cip;
};

// The layout is put in upper case so that "sigcb" in a file matches the name SIGCB expected by the
// bank table.
const Campo<Banco> kCamposBanco[] = {
    {"Numero", [](Banco &b, const QString &v) { b.numero = v.trimmed(); }},
    {"Layout", [](Banco &b, const QString &v) { b.layout = v.trimmed().toUpper(); }},
    {"LocalPagamento",
     [](Banco &b, const QString &v) {
       b.temLocalPagamento = true;
       b.localPagamento = v;
     }},
    {"CIP", [](Banco &b, const QString &v) { b.cip = v; }},
};

// Resolves the bank code to a collection type and sets it before the place of payment, so the text
// from the file is the last one written. Without a Numero the engine keeps the collection type it
// had.
void aplicarBanco(LeitorIni &ini, TMotorBoleto &motor) {
  Banco banco;
  ini.aplicar(QStringLiteral("Banco"), banco, kCamposBanco);
  if (!banco.numero.isEmpty()) {
    int codigo = 0;
    // Text that is not a number and a code the table does not hold both end as an empty result,
    // and so share one message. Bank 104 without a layout is also reported this way, as "banco
    // desconhecido: 104".
    const auto tipo = base::TryStrToInt(banco.numero, codigo)
                          ? tipoCobrancaDoBanco(codigo, banco.layout)
                          : std::nullopt;
    if (!tipo)
      throw Exception(QStringLiteral("[Banco] Numero: banco desconhecido: ") + banco.numero);
    motor.Banco.setTipoCobranca(*tipo);
  }
  if (banco.temLocalPagamento)
    motor.Banco.setLocalPagamento(banco.localPagamento);
  // Assigned whether or not the key was given, so a description without it leaves an empty CIP.
  motor.Banco.CIP = banco.cip;
}

// The pattern is anchored and case-sensitive. The first title has no number, so "Titulo" and
// "Titulo2" pass, "Titulo10" passes through the two-digit branch, and "Titulo1", "Titulo02" and
// "Cedente2" are refused. The numbers are not checked for gaps here.
void rejeitarSecoesDesconhecidas(const QStringList &secoes) {
  static const QRegularExpression conhecida(QStringLiteral(
      "^(Banco|Remessa|Cedente|(Titulo|Sacado|SacadoAvalista)([2-9]|[1-9][0-9]+)?)$"));
  for (const QString &secao : secoes)
    if (!conhecida.match(secao).hasMatch())
      throw Exception(QStringLiteral("Seção desconhecida: [%1]").arg(secao));
}

// Gives "Titulo" for 1 and "Titulo2" for 2; it must agree with the numbering the section pattern
// accepts.
QString secaoNumerada(const char *nome, int n) {
  return n == 1 ? QLatin1String(nome) : QLatin1String(nome) + QString::number(n);
}

} // namespace

// Values go straight into the engine, so when a later key throws, whatever was applied before it
// stays there. A caller that goes on after a failure should start from a fresh engine.
DescricaoBoleto carregarBoletoIni(TMotorBoleto &motor, const QString &path) {
  // A directory fails this test as well as a missing path, and both are reported before any
  // reading starts.
  if (!QFileInfo(path).isFile())
    throw Exception(QStringLiteral("Arquivo não encontrado: ") + path);
  LeitorIni ini(path);
  // Done before the first write, so a misspelt section name cannot leave the engine half filled.
  rejeitarSecoesDesconhecidas(ini.secoes());
  DescricaoBoleto descricao;
  // Comes before the beneficiary and the titles because their setters depend on the sizes of the
  // chosen bank.
  aplicarBanco(ini, motor);
  Remessa remessa{motor, descricao};
  ini.aplicar(QStringLiteral("Remessa"), remessa, kCamposRemessa);
  ini.aplicar(QStringLiteral("Cedente"), motor.Cedente, kCamposCedente);
  // Stops at the first missing number, so titles must be numbered without gaps: after [Titulo] and
  // [Titulo2], a [Titulo4] is not reached. A payer or guarantor section is read only together with
  // the title of its number.
  for (int n = 1; ini.temSecao(secaoNumerada("Titulo", n)); ++n) {
    // The title is created inside the engine's list and filled in place. The reference is used
    // only within this round, before the next title is added.
    TTitulo &titulo = motor.CriarTituloNaLista();
    ini.aplicar(secaoNumerada("Titulo", n), titulo, kCamposTitulo);
    ini.aplicar(secaoNumerada("Sacado", n), titulo.Sacado, kCamposSacado);
    ini.aplicar(secaoNumerada("SacadoAvalista", n), titulo.Sacado.SacadoAvalista, kCamposAvalista);
  }
  // Looks at the engine's whole list, so titles that were there before the call count as well.
  if (motor.ListadeBoletos.Count() == 0)
    throw Exception(QStringLiteral("Nenhum título ([Titulo]) em ") + path);
  return descricao;
}

} // namespace tarvio::boleto
