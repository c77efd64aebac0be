/*
 * Records how an NF-e ended in the sale's tables. A failure adds its text to ErrosGerais and then
 * resets the flags of its items; a success stamps VendasLogMov and then deletes the company's
 * errors. The functions share the CRM module's queries: Query2 holds the sale's items, Query3 the
 * movement log and Query6 the errors. Each call replaces what was open in the queries it uses, so
 * a caller must not be walking one of them at the time.
 */
#include "nfe/ResultadoNFe.h"

#include "data/ModuloDados_CRM.h"
#include "data/SalesStates.h"
#include "data/TMemTable.h"
#include "nfe/ComandoSql.h"
#include "platform/Clock.h"

namespace tarvio::nfe {

namespace {

const QString kMotivo = QStringLiteral("Motivo");
const QString kNomeUsuario = QStringLiteral("NomeUsuario");
const QString kNumeroVenda = QStringLiteral("NumeroVenda");
const QString kNumeroLanc = QStringLiteral("NumeroLanc");
const QString kCodProduto = QStringLiteral("CodProduto");

void abrirItens(data::TQuery &q, int numeroVenda) {
  prepararSql(
      q, {"SELECT *", "FROM VendasItens", "WHERE", "NumeroVenda = :Par0", "Order By NumeroLanc"},
      {numeroVenda});
  q.Open();
}

void abrirLogMov(data::TMD_CRM &crm, int numeroVenda) {
  prepararSql(crm.Query3, {"SELECT * FROM VendasLogMov", "WHERE", "NumeroVenda = :Par0"},
              {numeroVenda});
  crm.Query3.Open();
}

// Keeps one row per sale and company. Query6 stays in edit while the user name is read through
// Query3, so the two must remain different queries.
void anotarErro(data::TMD_CRM &crm, int numeroVenda, int codEmpresa, const QString &texto) {
  data::TQuery &erros = crm.Query6;
  prepararSql(
      erros,
      {"SELECT *", "FROM ErrosGerais", "WHERE", "NumeroVenda = :Par0 and", "CodEmpresa  = :Par1"},
      {numeroVenda, codEmpresa});
  erros.Open();
  if (erros.IsEmpty()) {
    erros.Append();
    erros.FieldByName(kNumeroVenda).setAsInteger(numeroVenda);
    erros.FieldByName(QStringLiteral("CodEmpresa")).setAsInteger(codEmpresa);
    erros.FieldByName(kMotivo).setAsString(texto);
  } else {
    erros.Edit();
    // Earlier reasons stay in front, so repeated failures build up a history until
    // registrarSucesso deletes the row.
    erros.FieldByName(kMotivo).setAsString(erros.FieldByName(kMotivo).AsString() +
                                           QLatin1Char('\r') + texto);
  }
  erros.FieldByName(kNomeUsuario).setAsString(nomeUsuarioDaVenda(crm, numeroVenda));
  erros.Post();
  erros.Close();
  crm.Query3.Close();
}

} // namespace

std::vector<ItemDaNFe> itensDaTabela(data::TMemTable &itens) {
  std::vector<ItemDaNFe> lista;
  for (itens.First(); !itens.Eof(); itens.Next())
    lista.push_back(
        {itens.FieldByName(kNumeroLanc).AsInteger(), itens.FieldByName(kCodProduto).AsString()});
  return lista;
}

// The result follows the table, not `lancamentos`: a number the sale no longer has is left out
// without an error, and a repeated one gives a single item.
std::vector<ItemDaNFe> itensDaVenda(data::TMD_CRM &crm, int numeroVenda,
                                    const QList<int> &lancamentos) {
  data::TQuery &q = crm.Query2;
  abrirItens(q, numeroVenda);
  std::vector<ItemDaNFe> lista;
  for (; !q.Eof(); q.Next())
    if (lancamentos.contains(q.FieldByName(kNumeroLanc).AsInteger()))
      lista.push_back(
          {q.FieldByName(kNumeroLanc).AsInteger(), q.FieldByName(kCodProduto).AsString()});
  return lista;
}

QString produtosComProblemas(const std::vector<ItemDaNFe> &itens) {
  QString texto = kProdutosComProblemas;
  for (const ItemDaNFe &item : itens)
    texto += item.CodProduto + QLatin1Char('\r');
  return texto;
}

// Conditional on the flag, so a repetition writes nothing.
void marcarItens(data::TMD_CRM &crm, int numeroVenda, const std::vector<ItemDaNFe> &itens,
                 const QString &emitiuNFe) {
  data::TQuery &q = crm.Query2;
  abrirItens(q, numeroVenda);
  for (const ItemDaNFe &item : itens) {
    // An item no longer in the sale is passed over, and the rest are still marked.
    if (!q.Locate(kNumeroLanc, {item.NumeroLanc}))
      continue;
    data::TField &flag = q.FieldByName(QStringLiteral("EmitiuNFe"));
    if (flag.AsString() == emitiuNFe)
      continue;
    q.Edit();
    flag.setAsString(emitiuNFe);
    q.Post();
  }
}

// Leaves Query3 open on the sale's log; anotarErro closes it after use.
QString nomeUsuarioDaVenda(data::TMD_CRM &crm, int numeroVenda) {
  abrirLogMov(crm, numeroVenda);
  return crm.Query3.FieldByName(kNomeUsuario).AsString();
}

// The reason and the products go into the row in one write, before any item changes, so an
// interruption never leaves items returned without their error.
QString registrarFalha(data::TMD_CRM &crm, data::TMemTable &itens, int numeroVenda, int codEmpresa,
                       const QString &motivo) {
  // Copied out of the memory table once, so the error text and the flags cover exactly the same
  // items.
  const std::vector<ItemDaNFe> lista = itensDaTabela(itens);
  const QString produtos = produtosComProblemas(lista);
  anotarErro(crm, numeroVenda, codEmpresa, motivo + QLatin1Char('\r') + produtos);
  marcarItens(crm, numeroVenda, lista, data::crm::EmitiuNFeNao);
  // Only the product part is returned, without the reason. For products A1 and B2 it is the
  // heading followed by "A1\rB2\r", while the row also holds the reason in front.
  return produtos;
}

void registrarSucesso(data::TMD_CRM &crm, int numeroVenda, int codEmpresa,
                      const QString &nomeUsuarioVenda) {
  abrirLogMov(crm, numeroVenda);
  data::TQuery &log = crm.Query3;
  // The log is looked up by sale alone, so the two NF-e of a split sale share a row and the later
  // one overwrites the time. An existing row keeps its user name.
  if (log.IsEmpty()) {
    log.Append();
    log.FieldByName(kNumeroVenda).setAsInteger(numeroVenda);
    log.FieldByName(kNomeUsuario).setAsString(nomeUsuarioVenda);
  } else {
    log.Edit();
  }
  log.FieldByName(QStringLiteral("DtHEmissao")).setAsDateTime(platform::processClock().Now());
  log.Post();
  log.Close();

  // Limited to this company: in a split sale, the other company's error must outlive this success.
  prepararSql(
      crm.Query6,
      {"DELETE", "FROM ErrosGerais", "WHERE", "NumeroVenda = :Par0 and", "CodEmpresa  = :Par1"},
      {numeroVenda, codEmpresa});
  crm.Query6.ExecSQL();
}

} // namespace tarvio::nfe
