/*
 * Turns the selected orders into boletos, one order at a time. ProcessaBoletoPedido finds the
 * issuing company, processarPedido claims the order, processarEmpresa loads the company's data and
 * ConfigBoletos row into the shared modules, and gerarParcelas hands each filled slot to
 * GerarBoletoPD, which reads that shared state. The claim has to come first, and the company load
 * before the instalments. Query1 and Query2 hold the customer and invoice rows meanwhile, while
 * Query3 runs the updates on Vendas.
 */
#include "boleto/ProcessaBoletoPedido.h"
#include "data/DatabaseError.h"

#include "boleto/Consulta.h"
#include "boleto/EmissaoBoleto.h"
#include "boleto/GerarBoletoPD.h"
#include "common/Comum.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_KOLT.h"
#include "data/SalesStates.h"

namespace tarvio::boleto {

namespace {

constexpr int kSlots = 12;
// An order without a company of its own is split between these two, in this order.
constexpr int kEmpresasDivididas[] = {3, 4};

QString campo(data::TDataSet &dataSet, const QString &nome) {
  return dataSet.FieldByName(nome).AsString();
}

} // namespace

TProcessaBoletoPedido::TProcessaBoletoPedido(AmbienteBoleto ambiente,
                                             std::function<void()> processEvents)
    : ambiente_(std::move(ambiente)), processEvents_(std::move(processEvents)) {}

void TProcessaBoletoPedido::ProcessaBoletoPedido() {
  data::TQuery &pedidos = ambiente_.crm.QyVendas;
  while (!pedidos.Eof() && !paradaSolicitada()) {
    if (processEvents_)
      processEvents_();
    const int numeroVenda = pedidos.FieldByName(QStringLiteral("NumeroVenda")).AsInteger();
    const int numeroCli = pedidos.FieldByName(QStringLiteral("NumeroCli")).AsInteger();
    data::TQuery &vendedor = ambiente_.crm.QyVendasVendedor;
    abrirConsulta(
        vendedor,
        {"SELECT NumeroVenda,CodEmpresa", "FROM VendasVendedor", "WHERE", "NumeroVenda = :Par0"},
        {numeroVenda});
    const QString empresa =
        vendedor.IsEmpty() ? QString() : campo(vendedor, QStringLiteral("CodEmpresa")).trimmed();
    vendedor.Close();
    // No row, an empty value and text that is not a number all become 0 through toInt, which
    // selects the split between the two companies; a negative code skips the order unclaimed.
    const int codEmpresa = empresa.toInt();
    if (codEmpresa >= 0)
      processarPedido(numeroVenda, numeroCli, codEmpresa == 0, codEmpresa);
    pedidos.Next();
  }
  for (data::TQuery *q : {&ambiente_.crm.Query1, &ambiente_.crm.Query2, &ambiente_.crm.Query3,
                          &ambiente_.crm.Query4, &ambiente_.crm.Query5, &ambiente_.crm.Query6}) {
    q->Close();
    q->SQL.Clear();
  }
  ambiente_.kolt.TbCadEmpresas.Close();
  ambiente_.kolt.TbNumeroNF.Close();
}

// The old status in the WHERE makes this change nothing when the order has moved to another status
// in the meantime.
void TProcessaBoletoPedido::mudarStatus(int numeroVenda, data::crm::StatusTransition mudanca) {
  executarComando(ambiente_.crm.Query3,
                  {"UPDATE Vendas", "SET Status  = :Par0", "WHERE", "Status      = :Par1 and",
                   "NumeroVenda = :Par2"},
                  {mudanca.to, mudanca.from, numeroVenda});
}

// Only a claim that changed the row goes on: another copy of the program, or the CRM, may hold
// the order, and then it is theirs. The claim repeats the order's state ("PDB"), so an order that
// another copy closed and released after this cycle selected it is not taken again.
bool TProcessaBoletoPedido::reservar(int numeroVenda) {
  try {
    executarComando(ambiente_.crm.Query3,
                    {"UPDATE Vendas", "SET Status  = :Par0", "WHERE", "Status      = :Par1 and",
                     "Situacao    = :Par2 and", "NumeroVenda = :Par3"},
                    {data::crm::Reservar.to, data::crm::Reservar.from,
                     QString(data::crm::SituacaoPDB), numeroVenda});
  } catch (const data::ELockConflict &) {
    // A row locked by someone else counts as an order already taken; other database errors pass
    // through to the caller.
    return false;
  }
  // Zero rows means that status or situation no longer matched.
  return ambiente_.crm.Query3.RowsAffected() == 1;
}

void TProcessaBoletoPedido::processarPedido(int numeroVenda, int numeroCli, bool dividido,
                                            int codEmpresa) {
  if (!reservar(numeroVenda))
    return;
  abrirConsulta(ambiente_.crm.QyCadClientes,
                {"SELECT * FROM CadClientes", "WHERE", "CodCliente = :Par0"}, {numeroCli});
  data::TTable &customizacao = ambiente_.kolt.TbCustomizacao;
  // Read again for each claimed order, so a changed setting applies from the next order on.
  customizacao.Open();
  ambiente_.comum.CarregarCustomizacao(ambiente_.kolt);
  customizacao.Close();
  if (!dividido) {
    processarEmpresa(numeroVenda, numeroCli, codEmpresa, ExigirEmpresa::Sim);
    return;
  }
  for (const int empresa : kEmpresasDivididas)
    processarEmpresa(numeroVenda, numeroCli, empresa, ExigirEmpresa::Nao);
}

// A single company that is not found leaves the order claimed; the two companies of a split
// order are taken as found, as the order's own settings decide.
void TProcessaBoletoPedido::processarEmpresa(int numeroVenda, int numeroCli, int codEmpresa,
                                             ExigirEmpresa exigir) {
  data::TTable &empresas = ambiente_.kolt.TbCadEmpresas;
  // The table stays open from one company to the next and is closed when the walk ends; Locate
  // only moves its row.
  if (!empresas.Active())
    empresas.Open();
  const bool encontrada = empresas.Locate(QStringLiteral("CodEmpresa"), {codEmpresa});
  if (exigir == ExigirEmpresa::Sim && !encontrada)
    return;
  ambiente_.comum.CarregarDadosEmpresa(ambiente_.kolt);
  ambiente_.comum.CodEmpresaAtual = codEmpresa;
  abrirConsulta(ambiente_.kolt.QyConfigBoletos,
                {"SELECT *", "FROM ConfigBoletos", "WHERE", "CodEmpresa = :Par0"}, {codEmpresa});
  // Called for its effect of creating the folder, even if no instalment follows.
  pastaBoletos(ambiente_, codEmpresa);
  gerarParcelas(numeroVenda, numeroCli, codEmpresa);
  // Both updates come after the boletos, so an error in gerarParcelas skips them.
  executarComando(
      ambiente_.crm.Query3,
      {"UPDATE Vendas", "SET Situacao = :Par0", "WHERE", "Situacao     = :Par1 and",
       "NumeroVenda  = :Par2"},
      {QString(data::crm::ConcluirPDB.to), QString(data::crm::ConcluirPDB.from), numeroVenda});
  mudarStatus(numeroVenda, data::crm::Liberar);
}

void TProcessaBoletoPedido::gerarParcelas(int numeroVenda, int numeroCli, int codEmpresa) {
  data::TQuery &cliente = ambiente_.crm.Query1;
  data::TQuery &fatura = ambiente_.crm.Query2;
  const bool temCliente = abrirConsulta(
      cliente, {"SELECT * ", "FROM CadClientes", "WHERE", "CodCliente = :Par0"}, {numeroCli});
  const bool temFatura = abrirConsulta(
      fatura,
      {"SELECT * FROM VendasFatura", "WHERE", "NumeroVenda = :Par0 and", "CodEmpresa  = :Par1"},
      {numeroVenda, codEmpresa});
  // A missing customer, invoice row or configuration ends this company without boletos and without
  // an error, and processarEmpresa goes on to its closing updates.
  if (!temCliente || !temFatura || ambiente_.kolt.QyConfigBoletos.IsEmpty())
    return;
  const int codCliente = cliente.FieldByName(QStringLiteral("CodCliente")).AsInteger();
  // Query2 must keep standing on the invoice row for the whole loop, since later slots are read
  // from it after GerarBoletoPD has run for earlier ones.
  for (int n = 1; n <= kSlots; ++n) {
    const QString numero = campo(fatura, QStringLiteral("NumeroFat%1").arg(n));
    const QString vencimento = campo(fatura, QStringLiteral("VencimentoFat%1").arg(n));
    const QString valor = campo(fatura, QStringLiteral("ValorFat%1").arg(n));
    // Gaps are allowed: with slots 1 and 3 filled and slot 2 lacking a due date, 1 and 3 still get
    // their boletos.
    if (numero.isEmpty() || vencimento.isEmpty() || valor.isEmpty())
      continue;
    ParcelaPedido parcela;
    parcela.parcela.numeroFat = numero;
    parcela.parcela.vencimento =
        fatura.FieldByName(QStringLiteral("VencimentoFat%1").arg(n)).AsDateTime();
    parcela.parcela.valor = fatura.FieldByName(QStringLiteral("ValorFat%1").arg(n)).AsCurrency();
    parcela.codEmpresa = codEmpresa;
    parcela.numeroVenda = numeroVenda;
    parcela.codCliente = codCliente;
    // Each call posts its counters to the row that the next one reads: with TARVIO, starting at 57
    // and well inside the range, two filled slots get 57 and 58.
    GerarBoletoPD(ambiente_, parcela);
  }
}

} // namespace tarvio::boleto
