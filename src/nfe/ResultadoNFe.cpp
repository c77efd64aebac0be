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

void abrirLogMov(data::TMD_CRM &crm, int numeroVenda) {
  prepararSql(crm.Query3, {"SELECT * FROM VendasLogMov", "WHERE", "NumeroVenda = :Par0"},
              {numeroVenda});
  crm.Query3.Open();
}

QString produtosDaNFe(data::TMemTable &itens) {
  QString texto = kProdutosComProblemas;
  for (itens.First(); !itens.Eof(); itens.Next())
    texto += itens.FieldByName(QStringLiteral("CodProduto")).AsString() + QLatin1Char('\r');
  return texto;
}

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
    erros.FieldByName(kMotivo).setAsString(erros.FieldByName(kMotivo).AsString() +
                                           QLatin1Char('\r') + texto);
  }
  erros.FieldByName(kNomeUsuario).setAsString(nomeUsuarioDaVenda(crm, numeroVenda));
  erros.Post();
  erros.Close();
  crm.Query3.Close();
}

// Each item of the NF-e is found by its own NumeroLanc: looking it up by product would flag the
// first item of that product, which may be one already invoiced ("S"), and leave the failed one.
void devolverItens(data::TMD_CRM &crm, data::TMemTable &itens, int numeroVenda) {
  data::TQuery &q = crm.Query2;
  prepararSql(
      q, {"SELECT *", "FROM VendasItens", "WHERE", "NumeroVenda = :Par0", "Order By NumeroLanc"},
      {numeroVenda});
  q.Open();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (!q.Locate(kNumeroLanc, {itens.FieldByName(kNumeroLanc).AsInteger()}))
      continue;
    q.Edit();
    q.FieldByName(QStringLiteral("EmitiuNFe")).setAsString(data::crm::EmitiuNFeNao);
    q.Post();
  }
}

} // namespace

QString nomeUsuarioDaVenda(data::TMD_CRM &crm, int numeroVenda) {
  abrirLogMov(crm, numeroVenda);
  return crm.Query3.FieldByName(kNomeUsuario).AsString();
}

// The reason and the products go into the row in one write, before any item changes, so an
// interruption never leaves items returned without their error.
QString registrarFalha(data::TMD_CRM &crm, data::TMemTable &itens, int numeroVenda, int codEmpresa,
                       const QString &motivo) {
  const QString produtos = produtosDaNFe(itens);
  anotarErro(crm, numeroVenda, codEmpresa, motivo + QLatin1Char('\r') + produtos);
  devolverItens(crm, itens, numeroVenda);
  return produtos;
}

void registrarSucesso(data::TMD_CRM &crm, int numeroVenda, int codEmpresa,
                      const QString &nomeUsuarioVenda) {
  abrirLogMov(crm, numeroVenda);
  data::TQuery &log = crm.Query3;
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

  prepararSql(
      crm.Query6,
      {"DELETE", "FROM ErrosGerais", "WHERE", "NumeroVenda = :Par0 and", "CodEmpresa  = :Par1"},
      {numeroVenda, codEmpresa});
  crm.Query6.ExecSQL();
}

} // namespace tarvio::nfe
