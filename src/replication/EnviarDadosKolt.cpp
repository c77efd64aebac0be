/*
 * Copies authorised NF-e documents from the NF-e component into the ERP's database.
 * EnviarDadosKolt walks the loaded documents, copiarNFeKolt filters them and repeats an attempt
 * that met a lock, and copiarUmaVez runs one attempt inside a transaction. CopiaNFe then writes
 * the rows table by table. Its steps share the customer and sale numbers kept in the ERP data
 * module, so the customer must be written before the sale, and the sale before the rows that hang
 * on it. Rows are looked up before they are written, so a document can be copied over an earlier,
 * incomplete one.
 */
#include "replication/EnviarDadosKolt.h"

#include "base/Exception.h"
#include "base/FormatSettings.h"
#include "boleto/Consulta.h"
#include "boleto/GerarBoletoNFe.h"
#include "common/Comum.h"
#include "common/TextRoutines.h"
#include "data/DatabaseError.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_Comum.h"
#include "data/ModuloDados_KOLT.h"
#include "data/UnitOfWork.h"
#include "platform/Clock.h"
#include "replication/CodigosKolt.h"

#include <QFile>

#include <chrono>
#include <thread>

namespace tarvio::replication {

namespace {

constexpr int kTentativasDeCopia = 5;
// Multiplied by the attempt's number: the waits are 50, 100, 150 and 200 ms, half a second in all
// before the fifth and last attempt.
constexpr int kPausaEntreTentativasMs = 50;

using boleto::abrirConsulta;
using boleto::executarComando;
using data::TDataSet;
using data::TQuery;
using nfe_engine::TNFe;

void texto(TDataSet &d, const char *coluna, const QString &valor) {
  d.FieldByName(QString::fromLatin1(coluna)).setAsString(valor);
}
void inteiro(TDataSet &d, const char *coluna, int valor) {
  d.FieldByName(QString::fromLatin1(coluna)).setAsInteger(valor);
}
void dinheiro(TDataSet &d, const char *coluna, base::Currency valor) {
  d.FieldByName(QString::fromLatin1(coluna)).setAsCurrency(valor);
}
// Cuts off the time of day, so the column receives a plain date.
void data_(TDataSet &d, const char *coluna, base::TDateTime valor) {
  d.FieldByName(QString::fromLatin1(coluna)).setAsDateTime(base::DateOf(valor));
}
// No value means the column is not touched: an edited row keeps what it had, and nothing is
// assigned in a new one.
void opcional(TDataSet &d, const char *coluna, const std::optional<QString> &valor) {
  if (valor)
    texto(d, coluna, *valor);
}

// Edits the row the query found, or inserts one with the key column set.
void editarOuInserir(TQuery &q, bool encontrado, const char *chave, int valor) {
  if (encontrado) {
    q.Edit();
    return;
  }
  q.Insert();
  inteiro(q, chave, valor);
}

// The copy of one document in one attempt. It holds the NF-e by reference, so the document must
// outlive it, and it gathers values from one step for later ones. A new attempt needs a new
// object, because maiorTotal_ only grows. Opening and committing the transaction is the caller's
// task.
class CopiaNFe {
public:
  CopiaNFe(boleto::AmbienteBoleto &ambiente, const TNFe &nfe, const VendaCrm &venda)
      : a_(ambiente), k_(ambiente.kolt), nfe_(nfe), venda_(venda),
        empresa_(ambiente.comum.CodEmpresaAtual) {}

  bool jaCopiado();
  void copiar(const QString &xml);

private:
  void cliente();
  void entrega();
  void venda();
  void xml(const QString &texto);
  void naturezaOperacao();
  void transportadora();
  void transporte();
  void chaveProtocolo();
  void dadosAdicionais();
  void parcelas();
  void parcela(int n, const nfe_engine::TDupCollectionItem &dup);
  void controleFaturamento(const QString &numeroFat, const nfe_engine::TDupCollectionItem &dup);
  void contaCorrente(const QString &numeroFat, const nfe_engine::TDupCollectionItem &dup);
  void formaPagamento();
  void itens();
  void cfopVenda();

  boleto::AmbienteBoleto &a_;
  data::TMD_KOLT &k_;
  const TNFe &nfe_;
  VendaCrm venda_;
  int empresa_;
  // Set by cliente(), then written into the sale and the current-account entries.
  QString nomeCliente_;
  // The largest item total seen by itens(), by which cfopVenda() finds its item.
  base::Currency maiorTotal_;
};

// The sale must match by company, number and access key together. A sale that has the number but
// not this key does not count as copied, and copiar() then updates it.
bool CopiaNFe::jaCopiado() {
  TQuery &q = k_.Query1;
  const bool existe = abrirConsulta(q,
                                    {"SELECT v.NumeroVenda FROM Vendas v",
                                     "JOIN VendasChaveProtNFe c ON c.NumeroVenda = v.NumeroVenda",
                                     "WHERE", "(v.CodEmpresa) = :Par0 and",
                                     "(v.NumeroNFe)  = :Par1 and", "(c.ChaveAcesso) = :Par2"},
                                    {empresa_, nfe_.Ide.nNF, nfe_.procNFe.chNFe});
  q.Close();
  return existe;
}

// The boleto configuration is opened first because parcela() asks whether the company has one. The
// order of the steps matters: cliente() settles the customer number, venda() the sale number, and
// itens() the largest total that cfopVenda() needs.
void CopiaNFe::copiar(const QString &texto) {
  abrirConsulta(k_.QyConfigBoletos,
                {"SELECT *", "FROM ConfigBoletos", "WHERE", "CodEmpresa = :Par0"}, {empresa_});
  cliente();
  entrega();
  venda();
  xml(texto);
  naturezaOperacao();
  transportadora();
  transporte();
  chaveProtocolo();
  dadosAdicionais();
  parcelas();
  formaPagamento();
  itens();
  cfopVenda();
  k_.QyConfigBoletos.Close();
  k_.QyCadClientes.Close();
  k_.QyVendas.Close();
}

void CopiaNFe::cliente() {
  const nfe_engine::TDest &dest = nfe_.Dest;
  const auto &e = dest.EnderDest;
  const QString chave = formatarCPFCNPJ(dest.CNPJCPF);
  TQuery &q = k_.QyCadClientes;
  // The search uses the punctuated number, the same form that is stored below; searching by bare
  // digits would miss the row and insert the customer again. For a known customer the shared
  // number is set to the row's own, so that the later steps refer to it. For a new one no number
  // is assigned here: it comes from the hooks on the data module.
  if (abrirConsulta(q, {"SELECT * FROM CadClientes WHERE (CPF_CNPJ) = :Par0"}, {chave})) {
    k_.ProximoCodCliente = q.FieldByName(QStringLiteral("CodCliente")).AsInteger();
    q.Edit();
  } else {
    q.Insert();
  }
  nomeCliente_ = dest.xNome.toUpper();
  texto(q, "Nome", nomeCliente_);
  texto(q, "InscSuframa", dest.ISUF);
  texto(q, "InscEstadual", dest.IE);
  texto(q, "CPF_CNPJ", chave);
  texto(q, "IndInscEstadual", indInscEstadual(dest.indIEDest));
  opcional(q, "Tipo", tipoCliente(dest));
  texto(q, "UF_NF", e.UF);
  texto(q, "Cep_NF", cepKolt(e.CEP));
  const Logradouro rua = logradouroCliente(e.xLgr, e.nro);
  texto(q, "Endereco_NF", rua.endereco);
  texto(q, "Numero_NF", rua.numero);
  texto(q, "Complemento_NF", e.xCpl.toUpper());
  texto(q, "Bairro_NF", e.xBairro.toUpper());
  texto(q, "Cidade_NF", e.xMun.toUpper());
  texto(q, "CodMunicipio_NF", QString::number(e.cMun));
  const Telefone fone = telefoneCliente(e.fone);
  // Without an area code the stored one is left alone, while the number is still replaced.
  if (!fone.ddd.isEmpty())
    texto(q, "DDD1_NF", fone.ddd);
  texto(q, "Fone1_NF", fone.numero);
  q.Post();
}

void CopiaNFe::entrega() {
  const nfe_engine::TLocal &l = nfe_.Entrega;
  // No municipality code means the NF-e names no separate delivery place, and the customer's
  // stored one stays as it is.
  if (l.cMun <= 0)
    return;
  TQuery &q = k_.QyCadClientesEnt;
  // The row is found by customer, not by sale, so a later NF-e with another delivery place writes
  // over this one.
  editarOuInserir(q,
                  abrirConsulta(q, {"SELECT * FROM CadClientesEnt WHERE (CodCliente) = :Par0"},
                                {k_.ProximoCodCliente}),
                  "CodCliente", k_.ProximoCodCliente);
  texto(q, "CPF_CNPJ", l.CNPJCPF);
  texto(q, "UF", l.UF);
  texto(q, "Cep", cepKolt(l.CEP));
  texto(q, "Endereco", l.xLgr.toUpper());
  texto(q, "Numero", l.nro.toUpper());
  texto(q, "Complemento", l.xCpl.toUpper());
  texto(q, "Bairro", l.xBairro.toUpper());
  texto(q, "Cidade", l.xMun.toUpper());
  inteiro(q, "CodMunicipio", l.cMun);
  texto(q, "DDD1", l.fone.left(2));
  texto(q, "Fone1", l.fone.mid(2, 12));
  q.Post();
  q.Close();
}

void CopiaNFe::venda() {
  TQuery &q = k_.QyVendas;
  // Looked up by company and NF-e number, without the access key. When the sale exists its number
  // becomes the shared one, and the steps that follow then find and update that sale's rows
  // instead of adding a second set.
  if (abrirConsulta(
          q, {"SELECT * FROM Vendas", "WHERE", "(CodEmpresa) = :Par0 and", "(NumeroNFe)  = :Par1"},
          {empresa_, nfe_.Ide.nNF})) {
    k_.ProximoNumeroVenda = q.FieldByName(QStringLiteral("NumeroVenda")).AsInteger();
    q.Edit();
  } else {
    q.Insert();
  }
  const auto &t = nfe_.Total.ICMSTot;
  inteiro(q, "NumeroCli", k_.ProximoCodCliente);
  inteiro(q, "CodEmpresa", empresa_);
  texto(q, "Nome", nomeCliente_);
  inteiro(q, "NumeroNFe", nfe_.Ide.nNF);
  data_(q, "DataEmissao", nfe_.Ide.dEmi);
  data_(q, "DataSaida", nfe_.Ide.dSaiEnt);
  texto(q, "HoraSaida", base::FormatDateTime(QStringLiteral("hh:nn:ss"), nfe_.Ide.hSaiEnt));
  dinheiro(q, "BaseCalcICMS", t.vBC);
  dinheiro(q, "TotalICMS", t.vICMS);
  dinheiro(q, "BaseCalcICMSSB", t.vBCST);
  dinheiro(q, "TotalICMSSB", t.vST);
  dinheiro(q, "TotalIPI", t.vIPI);
  dinheiro(q, "TotalPIS", t.vPIS);
  dinheiro(q, "TotalCOFINS", t.vCOFINS);
  dinheiro(q, "TotalDesc", t.vDesc);
  dinheiro(q, "TotalProd", t.vProd);
  dinheiro(q, "TotalGeral", t.vNF);
  dinheiro(q, "ValorFrete", t.vFrete);
  dinheiro(q, "ValorSeguro", t.vSeg);
  dinheiro(q, "ValorODA", t.vOutro);
  texto(q, "Situacao", situacaoVenda(nfe_));
  texto(q, "TipoNF",
        nfe_.Ide.tpNF == nfe_engine::TnfTipoNFe::tnSaida ? QStringLiteral("S")
                                                         : QStringLiteral("E"));
  inteiro(q, "Status", 1);
  q.Post();
}

// The stored XML is a copy for the ERP's convenience: a failure to store it does not stop the
// copy of the document.
void CopiaNFe::xml(const QString &conteudo) {
  // With no text to store, a copy saved earlier is kept rather than blanked.
  if (conteudo.isEmpty())
    return;
  TQuery &q = k_.Query2;
  try {
    editarOuInserir(q,
                    abrirConsulta(q,
                                  {"SELECT * FROM VendasXMLNFe", "WHERE", "(NumeroVenda) = :Par0"},
                                  {k_.ProximoNumeroVenda}),
                    "NumeroVenda", k_.ProximoNumeroVenda);
    texto(q, "XML", conteudo);
    q.Post();
  } catch (const base::Exception &e) {
    if (a_.registrarErro)
      a_.registrarErro(QStringLiteral("XML da NF-e %1 não gravado no KOLT: %2")
                           .arg(nfe_.Ide.nNF)
                           .arg(e.message()));
  }
  // Placed after the handler so that the shared query is closed and emptied whether or not the row
  // was stored.
  q.Close();
  q.SQL.Clear();
}

// Fills in just the description of the operation. The same row gets its CFOP from cfopVenda(),
// which has to wait for the items.
void CopiaNFe::naturezaOperacao() {
  TQuery &q = k_.QyVendasCodFiscalOP;
  editarOuInserir(
      q,
      abrirConsulta(q, {"SELECT * FROM VendasCodFiscalOP", "WHERE", "(NumeroVenda) = :Par0"},
                    {k_.ProximoNumeroVenda}),
      "NumeroVenda", k_.ProximoNumeroVenda);
  texto(q, "NatOperacao", nfe_.Ide.natOp);
  q.Post();
  q.Close();
}

void CopiaNFe::transportadora() {
  const nfe_engine::TTransporta &t = nfe_.Transp.Transporta;
  const QString numero = comum::LimparTexto(t.CNPJCPF);
  // A carrier without a name or without a number is not registered; transporte() still records
  // what the NF-e says on the sale itself.
  if (t.xNome.isEmpty() || numero.isEmpty())
    return;
  // A number that is neither a CPF nor a CNPJ has no column to be found by.
  const bool cpf = t.CNPJCPF.size() == 11;
  if (!cpf && t.CNPJCPF.size() != 14)
    return;
  const QString formatado = formatarCPFCNPJ(t.CNPJCPF);
  TQuery &q = k_.QyCadTransportadoras;
  // CPF and CNPJ have separate columns, both stored with punctuation, so the length of the number
  // picks the column to search.
  const bool existe =
      cpf ? abrirConsulta(q, {"SELECT * FROM CadTransportadora", "WHERE", "(CPF) = :Par0"},
                          {formatado})
          : abrirConsulta(q, {"SELECT * FROM CadTransportadora", "WHERE", "(CNPJ) = :Par0"},
                          {formatado});
  // A carrier already registered is left as it is: its data may differ from the NF-e's and is not
  // overwritten.
  if (!existe) {
    q.Insert();
    texto(q, "Nome", t.xNome.toUpper());
    texto(q, "CPF", cpf ? formatado : QString());
    texto(q, "CNPJ", cpf ? QString() : formatado);
    texto(q, "Tipo", cpf ? QStringLiteral("F") : QStringLiteral("J"));
    texto(q, "InscEstadual", t.IE);
    texto(q, "Estado", t.UF);
    texto(q, "Endereco", t.xEnder.toUpper());
    texto(q, "Cidade", t.xMun.toUpper());
    q.Post();
  }
  q.Close();
}

void CopiaNFe::transporte() {
  const nfe_engine::TTransp &t = nfe_.Transp;
  TQuery &q = k_.QyVendasTransp;
  editarOuInserir(q,
                  abrirConsulta(q, {"SELECT * FROM VendasTransp", "WHERE", "(NumeroVenda) = :Par0"},
                                {k_.ProximoNumeroVenda}),
                  "NumeroVenda", k_.ProximoNumeroVenda);
  texto(q, "Transporte", t.Transporta.xNome.toUpper());
  // A freight mode with no ERP code leaves the column unwritten.
  opcional(q, "FreteConta", freteConta(t.modFrete));
  texto(q, "UFVeiculo", t.veicTransp.UF);
  texto(q, "PlacaVeiculo", t.veicTransp.placa);
  texto(q, "ANTT", t.veicTransp.RNTC);
  for (const auto &vol : t.Vol) {
    texto(q, "QuantidadeTransp", QString::number(vol.qVol));
    texto(q, "EspecieTransp", vol.esp);
    texto(q, "MarcaTransp", vol.marca);
    texto(q, "PesoBruto", base::CurrToStr(vol.pesoB));
    texto(q, "PesoLiquido", base::CurrToStr(vol.pesoL));
  }
  q.Post();
  q.Close();
}

// This row is what jaCopiado() joins to the sale. Without it the same NF-e would be taken as not
// yet copied and go through all the steps again.
void CopiaNFe::chaveProtocolo() {
  TQuery &q = k_.QyVendasChaveProtNFe;
  editarOuInserir(
      q,
      abrirConsulta(q, {"SELECT * FROM VendasChaveProtNFe", "WHERE", "(NumeroVenda) = :Par0"},
                    {k_.ProximoNumeroVenda}),
      "NumeroVenda", k_.ProximoNumeroVenda);
  texto(q, "ChaveAcesso", nfe_.procNFe.chNFe);
  texto(q, "Protocolo", nfe_.procNFe.nProt);
  q.Post();
  q.Close();
}

void CopiaNFe::dadosAdicionais() {
  if (nfe_.InfAdic.infCpl.isEmpty())
    return;
  TQuery &q = k_.QyVendasDadosAdicionais;
  // Inserted once and not updated: text already stored for the sale wins over the NF-e's.
  if (!abrirConsulta(q, {"SELECT * FROM VendasDadosAdicionais", "WHERE", "(NumeroVenda) = :Par0"},
                     {k_.ProximoNumeroVenda})) {
    q.Insert();
    inteiro(q, "NumeroVenda", k_.ProximoNumeroVenda);
    texto(q, "DadosAdicionais", nfe_.InfAdic.infCpl);
    q.Post();
  }
  q.Close();
}

// The position in the list, counted from 1, gives each instalment its letter. NF-e 1234 with three
// instalments gives 1234A, 1234B and 1234C, so a copy repeated over the same sale finds its rows
// as long as the order is the same. The three queries are reopened for each instalment and closed
// once, after the last.
void CopiaNFe::parcelas() {
  int n = 0;
  for (const auto &dup : nfe_.Cobr.Dup)
    parcela(++n, dup);
  k_.QyCtrlFaturamento.Close();
  k_.QyContaCorrente.Close();
  k_.QyVendasFatura.Close();
}

// An instalment that the sale already has keeps its row and its boleto.
void CopiaNFe::parcela(int n, const nfe_engine::TDupCollectionItem &dup) {
  const QString numeroFat = QString::number(nfe_.Ide.nNF) + LetrasParcela(n);
  TQuery &q = k_.QyVendasFatura;
  if (!abrirConsulta(q,
                     {"SELECT * FROM VendasFatura", "WHERE", "(NumeroVenda) = :Par0 and",
                      "(NumeroFat) = :Par1"},
                     {k_.ProximoNumeroVenda, numeroFat})) {
    q.Insert();
    inteiro(q, "NumeroVenda", k_.ProximoNumeroVenda);
    texto(q, "NumeroFat", numeroFat);
    data_(q, "VencimentoFat", dup.dVenc);
    dinheiro(q, "ValorFat", dup.vDup);
    q.Post();
    boleto::ParcelaNFe entrada;
    // Taken back from the posted row, so the boleto is made from the values the dataset holds for
    // the instalment.
    entrada.parcela.numeroFat = q.FieldByName(QStringLiteral("NumeroFat")).AsString();
    entrada.parcela.vencimento = q.FieldByName(QStringLiteral("VencimentoFat")).AsDateTime();
    entrada.parcela.valor = q.FieldByName(QStringLiteral("ValorFat")).AsCurrency();
    entrada.indice = n;
    entrada.numeroVendaKolt = k_.ProximoNumeroVenda;
    entrada.numeroVendaCrm = venda_.numeroVenda;
    entrada.codClienteCrm = venda_.codCliente;
    // A company with no boleto configuration still gets its instalments, just without boletos.
    if (!k_.QyConfigBoletos.IsEmpty())
      boleto::GerarBoletoNFe(a_, entrada);
  }
  // Outside the test above, so an instalment that was already there has its billing control and
  // account entry brought up to date too.
  controleFaturamento(numeroFat, dup);
  contaCorrente(numeroFat, dup);
}

void CopiaNFe::controleFaturamento(const QString &numeroFat,
                                   const nfe_engine::TDupCollectionItem &dup) {
  TQuery &q = k_.QyCtrlFaturamento;
  // The issue date and the billing type are set on insertion alone; an update keeps the day on
  // which the instalment was first recorded. The due date and the amount follow the NF-e in both
  // cases.
  if (abrirConsulta(q,
                    {"SELECT * FROM CtrlFaturamento", "WHERE", "(NumeroVenda) = :Par0 and",
                     "(CodEmpresa)  = :Par1 and", "(NumeroFat)   = :Par2"},
                    {k_.ProximoNumeroVenda, empresa_, numeroFat})) {
    q.Edit();
  } else {
    q.Insert();
    inteiro(q, "NumeroVenda", k_.ProximoNumeroVenda);
    inteiro(q, "CodEmpresa", empresa_);
    texto(q, "Cobranca", QStringLiteral("BE"));
    data_(q, "Emissao", platform::processClock().Date());
  }
  inteiro(q, "NumeroCli", k_.ProximoCodCliente);
  texto(q, "Pago", QStringLiteral("N"));
  texto(q, "NumeroFat", numeroFat);
  data_(q, "VencimentoFat", dup.dVenc);
  dinheiro(q, "ValorFat", dup.vDup);
  q.Post();
}

void CopiaNFe::contaCorrente(const QString &numeroFat, const nfe_engine::TDupCollectionItem &dup) {
  TQuery &q = k_.QyContaCorrente;
  // All six values must agree for the entry to count as present. An instalment of 100.00 whose due
  // date has changed is therefore not found and gets another entry. The query stays open on either
  // way out; parcelas() closes it.
  if (abrirConsulta(q,
                    {"SELECT * FROM ContaCorrente", "WHERE", "(CodEmpresa)   = :Par0 and",
                     "(DataVencto)   = :Par1 and", "(NumDocumento) = :Par2 and",
                     "(Credito)      = :Par3 and", "(NumeroVenda)  = :Par4 and",
                     "(NumeroCli)    = :Par5"},
                    {empresa_, base::toQDate(dup.dVenc), numeroFat, dup.vDup.toPlainText(),
                     k_.ProximoNumeroVenda, k_.ProximoCodCliente}))
    return;
  q.Insert();
  texto(q, "NumBanco", QStringLiteral("121128"));
  texto(q, "CodBanco", QString());
  texto(q, "Banco", QStringLiteral("LANCAMENTO LIVRE"));
  inteiro(q, "CodEmpresa", empresa_);
  data_(q, "DataLanc", platform::processClock().Date());
  data_(q, "DataVencto", dup.dVenc);
  texto(q, "NumDocumento", numeroFat);
  texto(q, "Codigo", QStringLiteral("NF SAIDA"));
  texto(q, "Descricao", nomeCliente_);
  dinheiro(q, "Debito", base::Currency());
  dinheiro(q, "Credito", dup.vDup);
  dinheiro(q, "Saldo", base::Currency());
  texto(q, "Transferido", QStringLiteral("N"));
  texto(q, "TipoLanc", QStringLiteral("S"));
  texto(q, "Pago", QStringLiteral("N"));
  inteiro(q, "NumeroVenda", k_.ProximoNumeroVenda);
  inteiro(q, "NumeroCli", k_.ProximoCodCliente);
  q.Post();
}

void CopiaNFe::formaPagamento() {
  // A sale without instalments keeps whatever payment form it has.
  if (nfe_.Cobr.Dup.Count() == 0)
    return;
  // Deleting first leaves exactly one row for the sale, however often the copy is repeated.
  executarComando(k_.Query3,
                  {"DELETE FROM VendasFaturaFormaPagto", "WHERE", "(NumeroVenda) = :Par0"},
                  {k_.ProximoNumeroVenda});
  executarComando(
      k_.Query3,
      {"INSERT INTO VendasFaturaFormaPagto (NumeroVenda, FormaPagto)", "VALUES (:Par0, :Par1)"},
      {k_.ProximoNumeroVenda, QStringLiteral("BOLETO")});
}

// An item that the sale already has (same NumeroLanc) is written over, never added twice.
void CopiaNFe::itens() {
  TQuery &q = k_.QyVendasItens;
  for (const auto &det : nfe_.Det) {
    const auto &p = det.Prod;
    const auto &i = det.Imposto;
    // Sale and item number together find the row. The helper sets the sale number on insertion;
    // the item number is written just below in both cases.
    editarOuInserir(q,
                    abrirConsulta(q,
                                  {"SELECT * FROM VendasItens", "WHERE",
                                   "(NumeroVenda) = :Par0 and", "(NumeroLanc) = :Par1"},
                                  {k_.ProximoNumeroVenda, p.nItem}),
                    "NumeroVenda", k_.ProximoNumeroVenda);
    inteiro(q, "NumeroLanc", p.nItem);
    data_(q, "Emissao", nfe_.Ide.dEmi);
    texto(q, "CodGrupo", QStringLiteral("LANCLIVRE"));
    texto(q, "CodProduto", p.cProd.toUpper());
    texto(q, "Descricao", p.xProd.toUpper());
    texto(q, "Unidade", p.uCom.toUpper());
    // When the ERP has no code for the item's origin and tax situation, the column is left alone
    // and the item is still stored.
    opcional(q, "SitTributaria", sitTributaria(i.ICMS, nfe_.Emit.CRT));
    dinheiro(q, "ValorICMSRet", i.ICMS.vICMSSTRet);
    texto(q, "ClasFiscal", p.NCM);
    texto(q, "CFOP", p.CFOP);
    dinheiro(q, "Quantidade", p.qCom);
    dinheiro(q, "AliquotaIPI", i.IPI.pIPI);
    dinheiro(q, "AliquotaICMS", i.ICMS.pICMS);
    // The ERP's column has always received the ICMS rate, not the base reduction.
    dinheiro(q, "ReducaoICMS", i.ICMS.pICMS);
    // Written as a floating-point number, unlike the amounts around it: an NF-e unit price may
    // have up to ten decimal places.
    q.FieldByName(QStringLiteral("ValorUnitItem")).setAsFloat(p.vUnCom);
    dinheiro(q, "ValorTotalItem", p.vProd);
    dinheiro(q, "ValorICMS", i.ICMS.vICMS);
    dinheiro(q, "ValorIPI", i.IPI.vIPI);
    dinheiro(q, "ValorPIS", i.PIS.vPIS);
    dinheiro(q, "ValorCOFINS", i.COFINS.vCOFINS);
    q.Post();
    // Read back from the row rather than from the NF-e, because cfopVenda() searches the stored
    // column for an equal value.
    const base::Currency total = q.FieldByName(QStringLiteral("ValorTotalItem")).AsCurrency();
    if (total > maiorTotal_)
      maiorTotal_ = total;
  }
  q.Close();
}

// Gives the sale the CFOP of its most valuable item. Ties go to the lowest item number: with
// totals 100, 250 and 250, item 2 supplies it. If no item matches, an empty CFOP is written.
void CopiaNFe::cfopVenda() {
  TQuery &itens = k_.Query4;
  const QString cfop =
      abrirConsulta(itens,
                    {"SELECT * FROM VendasItens", "WHERE", "(NumeroVenda)    = :Par0 and",
                     "(ValorTotalItem) = :Par1", "ORDER BY NumeroLanc"},
                    {k_.ProximoNumeroVenda, maiorTotal_.toPlainText()})
          ? itens.FieldByName(QStringLiteral("CFOP")).AsString()
          : QString();
  itens.Close();
  TQuery &q = k_.QyVendasCodFiscalOP;
  // naturezaOperacao() has already made this row, so normally it is edited, and the description
  // stored there is kept.
  editarOuInserir(
      q,
      abrirConsulta(q, {"SELECT * FROM VendasCodFiscalOP", "WHERE", "(NumeroVenda) = :Par0"},
                    {k_.ProximoNumeroVenda}),
      "NumeroVenda", k_.ProximoNumeroVenda);
  texto(q, "CodFiscalOP", cfop);
  q.Post();
  q.Close();
}

// The company's data is one text with fields parted by "|", of which the fourth is compared. That
// field is cleaned first, while the issuer's number is compared as it stands in the NF-e.
bool doEmitente(const TNFe &nfe, const QString &dadosEmpresa) {
  return nfe.Emit.CNPJCPF ==
         comum::LimparTexto(comum::ExtrairCampo(4, QStringLiteral("|"), dadosEmpresa));
}

// A file that cannot be opened gives an empty text and no error; EnviarDadosKolt then turns to the
// signed XML held by the component.
QString lerArquivo(const QString &caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(arquivo.readAll());
}

// One attempt in one transaction over both databases.
ResultadoCopia copiarUmaVez(boleto::AmbienteBoleto &ambiente, const TNFe &nfe, const QString &xml,
                            const VendaCrm &venda) {
  data::UnitOfWork unidade(ambiente.kolt.ZConnection1, ambiente.crm.ZConnection1);
  CopiaNFe copia(ambiente, nfe, venda);
  // Asked inside the transaction. Leaving here without a commit loses nothing, as the check only
  // reads.
  if (copia.jaCopiado())
    return ResultadoCopia::JaCopiado;
  // Rolling back the databases does not touch these two numbers, which live in memory. They are
  // saved before the first write so that a failed attempt can put them back; otherwise the next
  // one would start from numbers whose rows no longer exist.
  const int codCliente = ambiente.kolt.ProximoCodCliente;
  const int numeroVenda = ambiente.kolt.ProximoNumeroVenda;
  try {
    copia.copiar(xml);
    unidade.Commit();
  } catch (...) {
    // Nothing of the document stays: neither its rows nor the numbers the hooks gave out.
    ambiente.kolt.ProximoCodCliente = codCliente;
    ambiente.kolt.ProximoNumeroVenda = numeroVenda;
    // Passed on unchanged, so that copiarNFeKolt can tell a lock conflict, which it repeats, from
    // other failures.
    throw;
  }
  return ResultadoCopia::Copiado;
}

} // namespace

ResultadoCopia copiarNFeKolt(boleto::AmbienteBoleto &ambiente, const TNFe &nfe, const QString &xml,
                             const VendaCrm &venda) {
  // Three conditions are tested before a transaction is opened: the document has a number, it has
  // an access key from the protocol, and the current company issued it. Failing one of them is an
  // outcome, not an error.
  if (nfe.Ide.nNF <= 0 || nfe.procNFe.chNFe.isEmpty() ||
      !doEmitente(nfe, ambiente.comum.DadosEmpresa))
    return ResultadoCopia::Ignorado;
  // Another copy of the program copying an NF-e of the same customer holds its KOLT row until it
  // commits; the attempt that meets it was rolled back whole, so it starts again.
  for (int tentativa = 1;; ++tentativa) {
    try {
      return copiarUmaVez(ambiente, nfe, xml, venda);
    } catch (const data::ELockConflict &) {
      // The fifth conflict goes out to the caller. Any other kind of exception leaves the loop at
      // the first attempt.
      if (tentativa >= kTentativasDeCopia)
        throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(kPausaEntreTentativasMs * tentativa));
    }
  }
}

// Copies the loaded documents one after another, each in its own transaction, so those already
// copied stay when a later one fails. The outcome of a copy is not reported back; failures go to
// the error callback, if one is set.
void EnviarDadosKolt(boleto::AmbienteBoleto &ambiente, const VendaCrm &venda) {
  nfe_engine::TNotasFiscais &notas = ambiente.componentes.MotorNFe1.NotasFiscais;
  const QString arquivo = lerArquivo(ambiente.comum.CaminhoArquivo);
  for (int i = 0; i < notas.Count(); ++i) {
    const nfe_engine::NotaFiscal &nota = notas.Items(i);
    // The file's text comes first, and the component's signed XML serves when the file gave
    // nothing.
    const QString xml = arquivo.isEmpty() ? nota.XMLAssinado : arquivo;
    // Caught inside the loop so that one failing document does not keep the next ones from being
    // copied.
    try {
      copiarNFeKolt(ambiente, nota.NFe, xml, venda);
    } catch (const base::Exception &e) {
      if (ambiente.registrarErro)
        ambiente.registrarErro(QStringLiteral("Cópia para o KOLT falhou: empresa %1, NF-e %2, "
                                              "chave %3: %4")
                                   .arg(ambiente.comum.CodEmpresaAtual)
                                   .arg(nota.NFe.Ide.nNF)
                                   .arg(nota.NFe.procNFe.chNFe, e.message()));
    }
  }
}

} // namespace tarvio::replication
