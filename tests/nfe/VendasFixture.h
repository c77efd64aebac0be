/*
 * Gives the processing-cycle tests a populated pair of databases, a fake emitter and readers for
 * the outcome. Helpers such as venda, item and faturadoPor insert rows directly; processar() then
 * selects the pending sales, runs the cycle and closes its datasets, and estado, flags and erros
 * turn the stored rows into short strings to compare. The emitter and unidade are built on the
 * same modules and the same comum. Rows must be seeded before the selection that should find them.
 */
#pragma once

#include "EmissorNFeFalso.h"
#include "FixedClock.h"
#include "FixtureDatabases.h"
#include "RecordingNotice.h"
#include "TempDir.h"
#include "nfe/ProcessarNotaFiscalBoleto.h"
#include "platform/Clock.h"
#include "platform/Notice.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

namespace tarvio::nfe::testing {

// Both fixture databases with companies 3 and 4 (the split pair) and 7, their numbering, one
// customer and the customisation row; the clock fixed at 20/05/2024 10:30.
class VendasTest : public ::testing::Test {
protected:
  static inline const QDate kHoje{2024, 5, 20};

  VendasTest() {
    databases.writeConnectionFiles();
    crm.DataModuleCreate();
    kolt.DataModuleCreate();
    // The number is the last one used, so company 3 starts issuing at 121. A leading digit in the
    // regime text gives the regime, 3 and 1 here; "Normal" has none and the tests expect 1.
    empresa(3, "3 - Regime Normal", 120);
    empresa(4, "1 - Simples Nacional", 40);
    empresa(7, "Normal", 70);
    koltSql("INSERT INTO Customizacao (ExibirModulos, AjustarNumNFAuto) VALUES ('SIM', 'NAO')");
    crmSql("INSERT INTO CadClientes (CodCliente, Nome) VALUES (5, 'Oficina Conceição')");
  }

  data::ResultSet crmSql(const QString &sql, const QVariantList &values = {}) {
    return crm.ZConnection1.execute(sql, values);
  }
  data::ResultSet koltSql(const QString &sql, const QVariantList &values = {}) {
    return kolt.ZConnection1.execute(sql, values);
  }

  void empresa(int cod, const QString &regime, int numeroNF) {
    koltSql("INSERT INTO CadEmpresas (CodEmpresa, RazaoSocial, RegimeTributario) VALUES (?, ?, ?)",
            {cod, QStringLiteral("Empresa %1 Ltda").arg(cod), regime});
    koltSql("INSERT INTO NumeroNF (CodEmpresa, NumeroNF) VALUES (?, ?)", {cod, numeroNF});
  }

  // Stores an unclaimed sale (Status 0) of customer 5, the one the constructor inserts. Amounts
  // are text with a point, such as "15.50". No seller row is written, so unless vendedor() adds
  // one the sale is split between 3 and 4.
  void venda(int numero, const QString &situacao = "PNF", const QString &frete = "0",
             const QString &oda = "0") {
    crmSql("INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, ValorFrete, ValorODA) "
           "VALUES (?, ?, 0, 5, ?, ?)",
           {numero, situacao, frete, oda});
  }
  void vendedor(int numero, const QVariant &codEmpresa) {
    crmSql("INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa) VALUES (?, ?)",
           {numero, codEmpresa});
  }
  // The defaults agree with each other: 2.5 × 40.5 = 101.25, less 1.25 gives the total 100; 5% and
  // 18% of 101.25 give 5.06 and 18.23. A test passing its own valorTotal changes just that column,
  // which is the one the split weighs.
  void item(int numero, int lanc, const QString &grupo, const QString &produto,
            const QString &valorTotal = "100", const QVariant &emitiu = QVariant(),
            const QString &descricao = "Peça") {
    crmSql("INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, "
           "Descricao, Unidade, SitTributaria, ClasFiscal, CFOP, CEST, Quantidade, Desconto, "
           "ValorUnitItem, ValorTotalItem, AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS, "
           "EmitiuNFe) VALUES (?, ?, '2024-05-18', ?, ?, ?, 'UN', '000', '8708.99.90', '5102', "
           "'0107100', 2.5, 1.25, 40.5, ?, 5, 18, 5.06, 18.23, ?)",
           {numero, lanc, grupo, produto, descricao, valorTotal, emitiu});
  }
  void faturadoPor(int codEmpresa, const QString &grupo, const QString &produto) {
    crmSql("INSERT INTO CadProdutosFat (CodEmpresa, CodGrupo, CodProduto) VALUES (?, ?, ?)",
           {codEmpresa, grupo, produto});
  }
  void nuncaFaturado(const QString &grupo, const QString &produto) {
    crmSql("INSERT INTO CadProdutosSomaEnt (CodGrupo, CodProduto) VALUES (?, ?)", {grupo, produto});
  }
  void logMov(int numero, const QString &usuario) {
    crmSql("INSERT INTO VendasLogMov (NumeroVenda, NomeUsuario) VALUES (?, ?)", {numero, usuario});
  }
  void erroAnterior(int numero, int codEmpresa, const QString &motivo) {
    crmSql("INSERT INTO ErrosGerais (NumeroVenda, CodEmpresa, Motivo) VALUES (?, ?, ?)",
           {numero, codEmpresa, motivo});
  }
  // Writes to KOLT's Vendas table, not the CRM's. The date counts back from kHoje: 15 days gives
  // 05/05/2024, 16 gives 04/05/2024.
  void nfeNoKolt(int codEmpresa, int numeroNFe, int diasAtras, const QString &situacao = "NF") {
    koltSql("INSERT INTO Vendas (CodEmpresa, NumeroNFe, DataEmissao, Situacao) VALUES (?, ?, ?, ?)",
            {codEmpresa, numeroNFe, kHoje.addDays(-diasAtras), situacao});
  }

  // The cycle's selection of the pending sales and its KOLT tables, as the cycle leaves them.
  void selecionar() {
    data::TQuery &q = crm.QyVendas;
    q.SQL.Clear();
    // Claimed sales have another Status and are not selected; the order by NumeroVenda makes the
    // sequence of calls predictable when a test has several sales.
    for (const char *line :
         {"SELECT *", "FROM Vendas", "WHERE", "(Situacao = :Par0 or Situacao = :Par1) and",
          "Status   = :Par2", "Order By NumeroVenda"})
      q.SQL.Add(line);
    q.ParamByName("Par0").setAsString("PNF");
    q.ParamByName("Par1").setAsString("PNFC");
    q.ParamByName("Par2").setAsInteger(0);
    q.Open();
    kolt.TbCadEmpresas.Open();
    kolt.TbNumeroNF.Open();
  }
  // Needs selecionar() to have run. Closing the datasets lets a test select afresh and see rows
  // the cycle changed.
  void processarSelecao() {
    unidade.ProcessarNotaFiscalBoleto();
    for (data::TDataSet *d : std::initializer_list<data::TDataSet *>{
             &crm.QyVendas, &crm.TbCadProdutosSomaEnt, &kolt.TbCadEmpresas, &kolt.TbNumeroNF})
      d->Close();
  }
  void processar() {
    selecionar();
    processarSelecao();
  }

  // "Situacao/Status" of a CRM sale.
  QString estado(int numero) {
    // The sale must exist, because row 0 is read without a check.
    const auto r = crmSql("SELECT Situacao, Status FROM Vendas WHERE NumeroVenda = ?", {numero});
    return r.rows[0][0].toString() + "/" + r.rows[0][1].toString();
  }
  // "NumeroLanc=EmitiuNFe" of every item, in order; a null flag shows as "-".
  QStringList flags(int numero) {
    QStringList f;
    // The loop binds to the rows member of a temporary result, which keeps that result alive until
    // the loop ends.
    for (const QVariantList &row :
         crmSql("SELECT NumeroLanc, EmitiuNFe FROM VendasItens WHERE NumeroVenda = ? ORDER BY "
                "NumeroLanc",
                {numero})
             .rows)
      f << row[0].toString() + "=" + (row[1].isNull() ? "-" : row[1].toString());
    return f;
  }
  // "CodEmpresa: Motivo" of every error row of the sale.
  QStringList erros(int numero) {
    QStringList e;
    for (const QVariantList &row :
         crmSql("SELECT CodEmpresa, Motivo FROM ErrosGerais WHERE NumeroVenda = ? ORDER BY "
                "CodEmpresa",
                {numero})
             .rows)
      e << row[0].toString() + ": " + row[1].toString();
    return e;
  }
  int movimentos(int numero) {
    return static_cast<int>(
        crmSql("SELECT NumeroVenda FROM VendasLogMov WHERE NumeroVenda = ?", {numero}).rows.size());
  }
  // The -1 tells a missing row from a stored 0.
  int numeroNF(int codEmpresa) {
    const auto r = koltSql("SELECT NumeroNF FROM NumeroNF WHERE CodEmpresa = ?", {codEmpresa});
    return r.rows.empty() ? -1 : r.rows[0][0].toInt();
  }

  // Order matters here: kolt needs notice, usingClock needs clock, and emissor and unidade take
  // the modules and comum, so they are built last and destroyed first. usingClock keeps the fixed
  // time in force for the whole test.
  tarvio::testing::TempRoot root;
  tarvio::testing::FixtureDatabases databases;
  tarvio::testing::RecordingNotice notice;
  data::TMD_CRM crm;
  data::TMD_KOLT kolt{notice};
  comum::Comum comum;
  tarvio::testing::FixedClock clock{QDateTime(kHoje, QTime(10, 30))};
  platform::ScopedClock usingClock{clock};
  EmissorNFeFalso emissor{comum, crm, kolt};
  TProcessarNotaFiscalBoleto unidade{crm, kolt, comum, emissor, [] {}};
};

} // namespace tarvio::nfe::testing
