/*
 * Runs the pending-sale cycle against seeded CRM and KOLT fixture databases and compares both the
 * calls that reach the fake emitter and the rows left behind. A test seeds sales, items and
 * company links, calls processar(), then reads emissor.chamadas for what each NF-e was given and
 * estado, flags, erros and movimentos for the stored result. Seeding has to come first because
 * processar() selects the sales before it works on them; one test runs the two halves apart to
 * change a sale in between. Failures are planted per company through emissor.recusar and
 * emissor.lancar.
 */
#include "nfe/ProcessarNotaFiscalBoleto.h"

#include "VendasFixture.h"
#include "data/ItemColumns.h"

#include <QSet>
#include <optional>

namespace tarvio::nfe::testing {
namespace {

using base::Currency;

// Heading of the product list in an error text. Each failing item adds its code and a \r after it,
// so items B and B2 give this heading plus "B\rB2\r".
const QString kProdutos = QStringLiteral("Produtos com problemas:\r\r");

// The seller record with company 7 sends the whole sale to one NF-e, so no CadProdutosFat rows are
// needed. Of the four items only P4 stays out, its flag being "S"; items with a null or "N" flag
// are eligible, and so is the loan item with value 0.
TEST_F(VendasTest, OneCompanyGetsEveryEligibleItemWithAllItsColumnsAndTheIssueIsRecorded) {
  venda(10, "PNFC", "15.50", "3.25");
  vendedor(10, 7);
  item(10, 1, "PECAS", "P1", "81");
  item(10, 2, "COMODATO", "C1", "0", QVariant(), "Cadeira|lote 7");
  item(10, 3, "PECAS", "P3", "50", "N");
  item(10, 4, "PECAS", "P4", "10", "S");
  logMov(10, "maria");
  // Two earlier errors on the same sale: success must clear the row of company 7, which issued,
  // and leave the row of company 3 alone.
  erroAnterior(10, 7, "Rejeição anterior");
  erroAnterior(10, 3, "Erro de outra empresa");

  processar();

  ASSERT_EQ(emissor.empresas(), QList<int>({7}));
  const ChamadaNFe &c = emissor.chamadas[0];
  EXPECT_EQ(c.NumeroNFAtual, 71);
  EXPECT_EQ(c.RegimeTributarioAtual, 1); // "Normal" has no leading digit
  EXPECT_TRUE(c.DadosEmpresa.contains("Empresa 7 Ltda")) << c.DadosEmpresa.toStdString();
  EXPECT_TRUE(c.DadosCustomizacao.startsWith("SIM")) << c.DadosCustomizacao.toStdString();
  EXPECT_EQ(c.NumeroVenda, 10);
  EXPECT_EQ(c.Cliente, "Oficina Conceição");
  // A single-company NF-e invoices the whole sale, freight and other expenses included.
  EXPECT_FALSE(c.parte.has_value());
  EXPECT_EQ(c.produtos(), QStringList({"P1", "C1", "P3"}));
  // Single-company sales keep the whole description of loan items.
  EXPECT_EQ(c.itens[1].value("DESCRICAO"), "Cadeira|lote 7");

  // The expected key set comes from itemColumns(), so a column missing from the copy, or one too
  // many, fails even when its value is not listed below.
  QSet<QString> colunas;
  for (const data::ColumnDef &d : data::itemColumns())
    colunas.insert(d.name.toUpper());
  const QHash<QString, QString> esperado = {
      {"NUMEROVENDA", "10"},     {"NUMEROLANC", "1"},      {"EMISSAO", "18/05/2024"},
      {"CODGRUPO", "PECAS"},     {"CODPRODUTO", "P1"},     {"DESCRICAO", "Peça"},
      {"UNIDADE", "UN"},         {"SITTRIBUTARIA", "000"}, {"CLASFISCAL", "8708.99.90"},
      {"CFOP", "5102"},          {"CEST", "0107100"},      {"QUANTIDADE", "2,5"},
      {"DESCONTO", "1,25"},      {"ALIQUOTAIPI", "5"},     {"ALIQUOTAICMS", "18"},
      {"VALORUNITITEM", "40,5"}, {"VALORTOTALITEM", "81"}, {"VALORIPI", "5,06"},
      {"VALORICMS", "18,23"}};
  EXPECT_EQ(QSet<QString>(c.itens[0].keyBegin(), c.itens[0].keyEnd()), colunas);
  for (auto it = esperado.begin(); it != esperado.end(); ++it)
    EXPECT_EQ(c.itens[0].value(it.key()), it.value()) << it.key().toStdString();

  EXPECT_EQ(estado(10), "PD/0");
  EXPECT_EQ(erros(10), QStringList({"3: Erro de outra empresa"}));
  const auto log =
      crmSql("SELECT NomeUsuario, DtHEmissao FROM VendasLogMov WHERE NumeroVenda = 10");
  // The row seeded by logMov is filled in rather than joined by a second one: its user stays and
  // its null DtHEmissao becomes the fixed clock's time.
  ASSERT_EQ(log.rows.size(), 1u);
  EXPECT_EQ(log.rows[0][0].toString(), "maria");
  EXPECT_EQ(log.rows[0][1].toDateTime(), QDateTime(kHoje, QTime(10, 30)));
  EXPECT_EQ(flags(10), QStringList({"1=-", "2=-", "3=N", "4=S"}));
  EXPECT_EQ(kolt.FDMemVendasItens.RecordCount(), 0);
  EXPECT_EQ(kolt.FDMemTable3.RecordCount(), 0);
}

// Without a seller record the sale is split by CadProdutosFat: A goes to 3, B and AMBAS to 4.
// SEMFAT has no row and OUTRA belongs to company 5, so neither is invoiced, while the loan item C
// goes to company 3 without needing a row.
TEST_F(VendasTest, ASplitSaleGoesProductByProductToCompaniesThreeAndFour) {
  venda(20, "PNF", "10.00", "3.00");
  item(20, 1, "PECAS", "A", "300");
  item(20, 2, "PECAS", "B", "100");
  item(20, 3, "PECAS", "SEMFAT", "50");
  item(20, 4, "COMODATO", "C", "0", QVariant(), "Cadeira|lote 7");
  item(20, 5, "PECAS", "X", "20");
  item(20, 6, "PECAS", "E", "0", "S");
  item(20, 7, "PECAS", "OUTRA", "10");
  item(20, 8, "PECAS", "AMBAS", "0", "N");
  faturadoPor(3, "PECAS", "A");
  faturadoPor(4, "PECAS", "B");
  faturadoPor(5, "PECAS", "OUTRA");
  faturadoPor(4, "PECAS", "AMBAS"); // the first row returned decides
  faturadoPor(3, "PECAS", "AMBAS");
  nuncaFaturado("PECAS", "X");

  processar();

  ASSERT_EQ(emissor.empresas(), QList<int>({3, 4}));
  const ChamadaNFe &tres = emissor.chamadas[0];
  const ChamadaNFe &quatro = emissor.chamadas[1];
  EXPECT_EQ(tres.produtos(), QStringList({"A", "C"}));
  // On a split sale the loan description stops at the bar: "Cadeira|lote 7" becomes "Cadeira".
  EXPECT_EQ(tres.itens[1].value("DESCRICAO"), "Cadeira");
  EXPECT_EQ(tres.NumeroNFAtual, 121);
  EXPECT_EQ(tres.RegimeTributarioAtual, 3);
  EXPECT_TRUE(tres.DadosEmpresa.contains("Empresa 3 Ltda"));
  EXPECT_EQ(quatro.produtos(), QStringList({"B", "AMBAS"}));
  EXPECT_EQ(quatro.NumeroNFAtual, 41);
  EXPECT_EQ(quatro.RegimeTributarioAtual, 1);
  EXPECT_TRUE(quatro.DadosEmpresa.contains("Empresa 4 Ltda"));
  // Freight and other expenses by item value, 300 against 100, adding up to the sale's.
  ASSERT_TRUE(tres.parte && quatro.parte);
  // Items left out do not weigh in: company 3 gets 10.00 × 300 / 400 = 7.50 of the freight and
  // 3.00 × 300 / 400 = 2.25 of the other expenses. Counting SEMFAT, X and OUTRA too would make the
  // base 480 and the freight share 6.25.
  EXPECT_EQ(tres.parte->valorFrete, Currency::fromText("7.50"));
  EXPECT_EQ(quatro.parte->valorFrete, Currency::fromText("2.50"));
  EXPECT_EQ(tres.parte->valorODA, Currency::fromText("2.25"));
  EXPECT_EQ(quatro.parte->valorODA, Currency::fromText("0.75"));

  // X, listed in CadProdutosSomaEnt, is the one flag that changes, from null to "0"; items with no
  // company of the pair stay null.
  EXPECT_EQ(flags(20), QStringList({"1=-", "2=-", "3=-", "4=-", "5=0", "6=S", "7=-", "8=N"}));
  EXPECT_EQ(estado(20), "PD/0");
  EXPECT_EQ(movimentos(20), 1);
  EXPECT_EQ(erros(20), QStringList());
}

struct CasoVendedor {
  const char *nome;
  std::optional<QVariant> codEmpresa; // no seller record when empty
  QList<int> empresas;
  const char *estado;
};

class ModoDaVenda : public VendasTest, public ::testing::WithParamInterface<CasoVendedor> {};

TEST_P(ModoDaVenda, TheSellerRecordChoosesTheCompanies) {
  const CasoVendedor &caso = GetParam();
  venda(30);
  item(30, 1, "PECAS", "A");
  item(30, 2, "PECAS", "B");
  faturadoPor(3, "PECAS", "A");
  faturadoPor(4, "PECAS", "B");
  if (caso.codEmpresa)
    vendedor(30, *caso.codEmpresa);

  processar();

  EXPECT_EQ(emissor.empresas(), caso.empresas);
  EXPECT_EQ(estado(30), caso.estado);
  const bool processada = !caso.empresas.isEmpty();
  EXPECT_EQ(movimentos(30), processada ? 1 : 0);
  EXPECT_EQ(flags(30), QStringList({"1=-", "2=-"}));
}

// A missing record, a null company and company 0 lead to the same split; a positive company
// overrides the CadProdutosFat rows of both items.
INSTANTIATE_TEST_SUITE_P(
    Casos, ModoDaVenda,
    ::testing::Values(CasoVendedor{"SemRegistro", std::nullopt, {3, 4}, "PD/0"},
                      CasoVendedor{"EmpresaNula", QVariant(), {3, 4}, "PD/0"},
                      CasoVendedor{"EmpresaZero", 0, {3, 4}, "PD/0"},
                      CasoVendedor{"EmpresaSete", 7, {7}, "PD/0"},
                      // A negative company leaves the sale for the next cycle, unclaimed.
                      CasoVendedor{"EmpresaNegativa", -2, {}, "PNF/0"}),
    [](const auto &info) { return std::string(info.param.nome); });

// Nothing is left to invoice in either mode: sale 40 is split, sale 41 goes to company 7. Both
// still move to PD, or the next cycle would pick them again.
TEST_F(VendasTest, SalesWithNothingToInvoiceAreClosedWithoutRecords) {
  venda(40);
  item(40, 1, "PECAS", "A", "10", "S");
  item(40, 2, "PECAS", "X");
  venda(41, "PNFC");
  vendedor(41, 7);
  item(41, 1, "PECAS", "X", "10", "S");
  item(41, 2, "PECAS", "B", "10", "0");
  nuncaFaturado("PECAS", "X");

  processar();

  EXPECT_TRUE(emissor.chamadas.empty());
  EXPECT_EQ(estado(40), "PD/0");
  EXPECT_EQ(estado(41), "PD/0");
  EXPECT_EQ(flags(40), QStringList({"1=S", "2=0"}));
  // Being in CadProdutosSomaEnt beats an earlier "S": item 1 goes from "S" to "0". Item 2 was
  // seeded with "0", which also keeps it out.
  EXPECT_EQ(flags(41), QStringList({"1=0", "2=0"}));
  EXPECT_EQ(movimentos(40) + movimentos(41), 0);
  EXPECT_EQ(erros(40) + erros(41), QStringList());
}

TEST_F(VendasTest, TheNumberCatchesUpWithTheErpsInvoicesOfTheLastFifteenDays) {
  venda(50);
  item(50, 1, "PECAS", "A");
  item(50, 2, "PECAS", "B");
  faturadoPor(3, "PECAS", "A");
  faturadoPor(4, "PECAS", "B");
  // Company 3 starts at 120. Of its four KOLT rows 118 is behind, 140 is 16 days old and 150 is an
  // NFC, so 125, dated 05/05/2024, is the number to catch up with.
  nfeNoKolt(3, 118, 3);
  nfeNoKolt(3, 125, 15); // the first day of the window counts
  nfeNoKolt(3, 140, 16);
  nfeNoKolt(3, 150, 1, "NFC");
  nfeNoKolt(4, 30, 2); // behind company 4's own number: nothing changes

  processar();

  ASSERT_EQ(emissor.empresas(), QList<int>({3, 4}));
  EXPECT_EQ(emissor.chamadas[0].NumeroNFGravado, 125);
  EXPECT_EQ(emissor.chamadas[0].NumeroNFAtual, 126);
  EXPECT_EQ(emissor.chamadas[1].NumeroNFGravado, 40);
  EXPECT_EQ(emissor.chamadas[1].NumeroNFAtual, 41);
  EXPECT_EQ(numeroNF(3), 125);
  EXPECT_EQ(numeroNF(4), 40);
}

TEST_F(VendasTest, TheFirstCompanySucceedsAndTheSecondFails) {
  venda(60);
  item(60, 1, "PECAS", "A");
  item(60, 2, "PECAS", "B");
  item(60, 3, "PECAS", "B2", "10", "N");
  faturadoPor(3, "PECAS", "A");
  faturadoPor(4, "PECAS", "B");
  faturadoPor(4, "PECAS", "B2");
  emissor.recusar[4] = "Rejeição 225: Falha no Schema XML";

  processar();

  EXPECT_EQ(emissor.empresas(), QList<int>({3, 4}));
  EXPECT_EQ(movimentos(60), 1);
  EXPECT_EQ(erros(60),
            QStringList({"4: Rejeição 225: Falha no Schema XML\r" + kProdutos + "B\rB2\r"}));
  // Just the items of the failed NF-e are marked: item 2 goes from null to "N" and item 3 keeps
  // its "N", while A of company 3 stays null.
  EXPECT_EQ(flags(60), QStringList({"1=-", "2=N", "3=N"}));
  EXPECT_EQ(estado(60), "PD/0");
  EXPECT_EQ(comum.MensagemErroNFe, kProdutos + "B\rB2\r");
}

TEST_F(VendasTest, ASecondFailureIsAppendedToTheCompanysError) {
  venda(61);
  vendedor(61, 3);
  item(61, 1, "PECAS", "A");
  erroAnterior(61, 3, "Rejeição anterior");
  logMov(61, "maria");
  // The surrounding spaces are trimmed before the text is stored, and a \r joins it to the earlier
  // message instead of replacing it.
  emissor.lancar[3] = "  Rejeição 539: Duplicidade de NF-e  ";

  processar();

  EXPECT_EQ(erros(61), QStringList({"3: Rejeição anterior\rRejeição 539: Duplicidade de NF-e\r" +
                                    kProdutos + "A\r"}));
  const auto row = crmSql("SELECT NomeUsuario FROM ErrosGerais WHERE NumeroVenda = 61");
  EXPECT_EQ(row.rows[0][0].toString(), "maria");
  const auto log = crmSql("SELECT DtHEmissao FROM VendasLogMov WHERE NumeroVenda = 61");
  ASSERT_EQ(log.rows.size(), 1u);
  EXPECT_TRUE(log.rows[0][0].isNull());
  EXPECT_EQ(flags(61), QStringList({"1=N"}));
  EXPECT_EQ(estado(61), "PD/0");
}

// Every item of the failed NF-e returns to "N" by its own line; an earlier line of the same
// product that was already invoiced stays "S".
TEST_F(VendasTest, AProductTwiceInAFailedInvoiceReturnsEachOfItsItems) {
  venda(62);
  vendedor(62, 7);
  item(62, 1, "PECAS", "X", "10", "S");
  item(62, 2, "PECAS", "X");
  item(62, 3, "PECAS", "X", "10", "N");
  item(62, 4, "PECAS", "Y");
  emissor.recusar[7] = "Erro";

  processar();

  EXPECT_EQ(emissor.chamadas[0].produtos(), QStringList({"X", "X", "Y"}));
  EXPECT_EQ(flags(62), QStringList({"1=S", "2=N", "3=N", "4=N"}));
  // The list has one entry per item, not per product, so X appears twice; the line already
  // invoiced is absent.
  EXPECT_EQ(erros(62), QStringList({"7: Erro\r" + kProdutos + "X\rX\rY\r"}));
}

TEST_F(VendasTest, ABuilderErrorWithoutTextIsStillAFailure) {
  venda(63);
  vendedor(63, 7);
  item(63, 1, "PECAS", "A");
  // A blank message trims to nothing, and an empty text must not pass for success; a fixed
  // description takes its place.
  emissor.lancar[7] = " \r\n ";

  processar();

  EXPECT_EQ(erros(63),
            QStringList({"7: Erro sem descrição ao gerar a NF-e.\r" + kProdutos + "A\r"}));
  EXPECT_EQ(movimentos(63), 0);
  EXPECT_EQ(flags(63), QStringList({"1=N"}));
}

struct CasoCadastro {
  const char *nome;
  std::optional<int> vendedor; // split when empty
  const char *semLinha;        // the KOLT row taken away before the cycle
  QList<int> empresas;
  QStringList erros;
  int numeroNF; // company's NumeroNF afterwards; -1 when it has none
  int empresaDoNumero;
};

class EmpresaSemCadastro : public VendasTest, public ::testing::WithParamInterface<CasoCadastro> {};

// The company without its profile or numbering gets an error of its own; the other company is
// invoiced with its own profile and number.
TEST_P(EmpresaSemCadastro, GetsAnErrorOfItsOwnAndNoOtherCompanysData) {
  const CasoCadastro &caso = GetParam();
  venda(70);
  item(70, 1, "PECAS", "A");
  item(70, 2, "PECAS", "B");
  faturadoPor(3, "PECAS", "A");
  faturadoPor(4, "PECAS", "B");
  if (caso.vendedor)
    vendedor(70, *caso.vendedor);
  koltSql(caso.semLinha);

  processar();

  EXPECT_EQ(emissor.empresas(), caso.empresas);
  // Each call is checked against its own company number, so a profile or number left over from the
  // other company would show up here.
  for (const ChamadaNFe &c : emissor.chamadas) {
    EXPECT_TRUE(c.DadosEmpresa.contains(QStringLiteral("Empresa %1 Ltda").arg(c.CodEmpresaAtual)));
    EXPECT_EQ(c.NumeroNFAtual, c.NumeroNFGravado + 1);
  }
  EXPECT_EQ(erros(70), caso.erros);
  EXPECT_EQ(numeroNF(caso.empresaDoNumero), caso.numeroNF);
  EXPECT_EQ(estado(70), "PD/0");
}

// A missing NumeroNF row is an error in a split sale, whereas the single company 7 is invoiced and
// ends with a row holding 0. Company 9 is never seeded, so its DELETE finds nothing and numeroNF()
// gives -1.
INSTANTIATE_TEST_SUITE_P(
    Casos, EmpresaSemCadastro,
    ::testing::Values(
        CasoCadastro{"DivididaSemCadEmpresas",
                     std::nullopt,
                     "DELETE FROM CadEmpresas WHERE CodEmpresa = 4",
                     {3},
                     {"4: Empresa 4 não cadastrada em CadEmpresas: a NF-e não foi emitida.\r"
                      "Produtos com problemas:\r\rB\r"},
                     40,
                     4},
        CasoCadastro{"DivididaSemNumeroNF",
                     std::nullopt,
                     "DELETE FROM NumeroNF WHERE CodEmpresa = 3",
                     {4},
                     {"3: Empresa 3 sem numeração de NF-e em NumeroNF: a NF-e não foi emitida.\r"
                      "Produtos com problemas:\r\rA\r"},
                     -1,
                     3},
        CasoCadastro{
            "UnicaSemNumeroNF", 7, "DELETE FROM NumeroNF WHERE CodEmpresa = 7", {7}, {}, 0, 7},
        CasoCadastro{"UnicaSemCadEmpresas",
                     9,
                     "DELETE FROM CadEmpresas WHERE CodEmpresa = 9",
                     {},
                     {"9: Empresa 9 não cadastrada em CadEmpresas: a NF-e não foi emitida.\r"
                      "Produtos com problemas:\r\rA\rB\r"},
                     -1,
                     9}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(VendasTest, ASaleClaimedByAnotherRunIsLeftToIt) {
  venda(80);
  vendedor(80, 7);
  item(80, 1, "PECAS", "A");
  selecionar();
  // The sale was selected with Status 0 and is claimed afterwards, so the selection alone cannot
  // tell; the cycle must notice the claim when it comes to take the sale.
  crmSql("UPDATE Vendas SET Status = -1 WHERE NumeroVenda = 80");

  processarSelecao();

  EXPECT_TRUE(emissor.chamadas.empty());
  // Status stays -1, since resetting it would release a sale that another run is working on.
  EXPECT_EQ(estado(80), "PNF/-1");
  EXPECT_EQ(flags(80), QStringList({"1=-"}));
}

// An older CRM without one of the item columns: the copy leaves that column empty.
TEST_F(VendasTest, AnItemTableWithoutAColumnLeavesItEmpty) {
  crmSql("ALTER TABLE VendasItens DROP CEST");
  venda(90);
  vendedor(90, 7);
  crmSql("INSERT INTO VendasItens (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, Quantidade, "
         "ValorTotalItem) VALUES (90, 1, 'PECAS', 'A', 3, 12.5)");

  processar();

  ASSERT_EQ(emissor.chamadas.size(), 1u);
  const auto &copiado = emissor.chamadas[0].itens.at(0);
  EXPECT_EQ(copiado.value("CEST"), "");
  EXPECT_EQ(copiado.value("QUANTIDADE"), "3");
  EXPECT_EQ(copiado.value("VALORTOTALITEM"), "12,5");
  EXPECT_EQ(copiado.value("ALIQUOTAICMS"), "0"); // the tax columns move as numbers
}

} // namespace
} // namespace tarvio::nfe::testing
