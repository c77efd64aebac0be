// Build + write + sign + validate of one sale's NF-e, with 1 and 50 items, on fixture databases;
// the compiled schema is reused between iterations as in the program.
#include "FixtureDatabases.h"
#include "TempDir.h"
#include "TestCertificates.h"
#include "TestSchemas.h"
#include "common/Comum.h"
#include "common/ConfiguraMotorNFe.h"
#include "common/PositionalRecords.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_Comum.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe/GerarXMLNFe.h"
#include "platform/Notice.h"

#include <QHash>
#include <benchmark/benchmark.h>

namespace {

using namespace tarvio;

// Times the NF-e builder alone, and then with signing and validation, over databases seeded with
// one sale. VendaBench does the costly set-up once: it inserts client, sale and operation, opens
// the queries, fills the company record and loads the items into a memory table. Each timed turn
// calls gerar(), which runs a new TGerarXMLNFe over those same modules. Signing and validation
// then work on the engine inside md, so they must follow gerar() in the same turn.
void executar(data::TConnection &c, const QString &sql) { c.execute(sql); }

// A sale of n items on fresh fixture databases, with the company and the engine set up as the
// per-sale processing leaves them.
struct VendaBench {
  explicit VendaBench(int n);

  nfe_engine::NotaFiscal &gerar() {
    return nfe::TGerarXMLNFe({crm, kolt, md, comum, {}}).GerarXMLNFe();
  }

  // Declaration order matters: certificados is built from root.path() and kolt takes aviso, so
  // root and aviso must come first. Members are destroyed in reverse, so the data modules go
  // before the databases they use.
  testing::TempRoot root;
  testing::FixtureDatabases databases;
  testing::TestCertificates certificados{root.path()};
  platform::LogNotice aviso;
  data::TMD_CRM crm;
  data::TMD_KOLT kolt{aviso};
  data::TMD_Comum md;
  comum::Comum comum;
};

// The connection files are written before the modules are created, and the inserts come after,
// since they run through the modules' own connections. The keys tie the rows together: sale 500
// points to client 7, and its detail row to sale 500.
VendaBench::VendaBench(int itens) {
  databases.writeConnectionFiles();
  crm.DataModuleCreate();
  kolt.DataModuleCreate();
  executar(crm.ZConnection1, "INSERT INTO CadClientes (CodCliente, Nome, Tipo, CPF_CNPJ, UF_NF, "
                             "Endereco_NF, Numero_NF, Bairro_NF, Cidade_NF, CodMunicipio_NF, "
                             "Cep_NF, IndInscEstadual, InscEstadual) VALUES (7, 'CLIENTE', 'J', "
                             "'99887766000105', 'SP', 'RUA', '1', 'CENTRO', 'SAO PAULO', "
                             "'3550308', '01001000', '1-CONTRIBUINTE DE ICMS', '110042490114')");
  executar(crm.ZConnection1, "INSERT INTO Vendas (NumeroVenda, NumeroCli, ValorFrete) VALUES "
                             "(500, 7, 30)");
  executar(crm.ZConnection1, "INSERT INTO VendasDet (NumeroVenda, Calculos) VALUES (500, 2)");
  // The code has to match the CFOP given to the items further down.
  executar(kolt.ZConnection1, "INSERT INTO NatOperacao VALUES ('5.102', 'VENDA')");
  // The queries are opened after the inserts so that they see the new rows. They have no filter,
  // so a second sale or client inserted above would also appear in them.
  crm.QyVendas.SQL.Clear();
  crm.QyVendas.SQL.Add("SELECT * FROM Vendas");
  crm.QyVendas.Open();
  crm.QyCadClientes.SQL.Clear();
  crm.QyCadClientes.SQL.Add("SELECT * FROM CadClientes");
  crm.QyCadClientes.Open();
  // Values are texts, with a decimal comma in the rates, as they go into the positional record.
  const QHash<QString, QString> perfil = {{"RazaoSocial", "EMPRESA TESTE LTDA"},
                                          {"CNPJ", "11222333000181"},
                                          {"InscEstadual", "110042490114"},
                                          {"UF", "SP"},
                                          {"CodUF", "35"},
                                          {"Municipio", "SAO PAULO"},
                                          {"CodMunicipio", "3550308"},
                                          {"Endereco", "RUA"},
                                          {"Numero", "1"},
                                          {"Bairro", "CENTRO"},
                                          {"Cep", "01001000"},
                                          {"SerieNFe", "1"},
                                          {"AmbienteNFe", "2"},
                                          {"AliquotaPIS", "1,65"},
                                          {"AliquotaCofins", "7,6"},
                                          {"SenhaCert", testing::TestCertificates::password()},
                                          {"NumSerieCert", certificados.empresa().serial}};
  // The layout asks for each field by name. A name that is absent from perfil yields an empty
  // text, not an error, so a misspelt key passes unnoticed here.
  comum.DadosEmpresa = comum::buildRecord(
      {comum::companyProfileLayout()}, [&](const QString &c) { return perfil.value(c); },
      comum::RecordEnd::Open);
  comum.SenhaCertificado.emplace().assign(perfil.value(QStringLiteral("SenhaCert")));
  comum.CodEmpresaAtual = 1;
  comum.NumeroNFAtual = 1;
  comum.RegimeTributarioAtual = 3;
  data::TMemTable &t = kolt.FDMemVendasItens;
  // Each item is one Append and Post pair, and items differ in launch number and product code
  // alone.
  for (int n = 1; n <= itens; ++n) {
    t.Append();
    t.FieldByName("NumeroLanc").setAsInteger(n);
    t.FieldByName("CodProduto").setAsString(QStringLiteral("P%1").arg(n));
    t.FieldByName("Descricao").setAsString("PRODUTO");
    t.FieldByName("Unidade").setAsString("UN");
    t.FieldByName("SitTributaria").setAsString("000");
    t.FieldByName("ClasFiscal").setAsString("7318.15.00");
    t.FieldByName("CFOP").setAsString("5.102");
    // Quantity, unit price and total are set separately and must agree: 2 * 12,5 = 25. With 50
    // items the goods add up to 1250.
    t.FieldByName("Quantidade").setAsString("2");
    t.FieldByName("ValorUnitItem").setAsString("12,5");
    t.FieldByName("ValorTotalItem").setAsString("25");
    t.FieldByName("AliquotaICMS").setAsString("18");
    t.Post();
  }
}

// The builder alone: the part of the chain that is the builder's.
void BM_Gerar(benchmark::State &state) {
  // The argument is the item count, and the whole fixture is built before timing starts.
  VendaBench venda(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(venda.gerar().NFe.Total.ICMSTot.vNF);
}

// The company's certificate is configured once, as for every NF-e of a company in a cycle.
void BM_GerarAssinarValidar(benchmark::State &state) {
  VendaBench venda(static_cast<int>(state.range(0)));
  data::TMD_Comum &md = venda.md;
  comum::configuraCertificadoMotorNFe(md.MotorNFe1, venda.comum);
  for (auto _ : state) {
    nfe_engine::NotaFiscal &nota = venda.gerar();
    // The schema folder must be set before Validar(), and Assinar() must run first so that there
    // is a signed text to validate. The reference in nota shows that text once both are done.
    md.MotorNFe1.Configuracoes.Arquivos.PathSchemas = testing::schemasFolder();
    md.MotorNFe1.NotasFiscais.Assinar();
    md.MotorNFe1.NotasFiscais.Validar();
    benchmark::DoNotOptimize(nota.XMLAssinado);
  }
}

} // namespace

BENCHMARK(BM_Gerar)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GerarAssinarValidar)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);
