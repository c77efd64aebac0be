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

void executar(data::TConnection &c, const QString &sql) { c.execute(sql); }

void BM_GerarAssinarValidar(benchmark::State &state) {
  testing::TempRoot root;
  testing::FixtureDatabases databases;
  databases.writeConnectionFiles();
  testing::TestCertificates certificados(root.path());
  platform::LogNotice aviso;
  data::TMD_CRM crm;
  data::TMD_KOLT kolt(aviso);
  data::TMD_Comum md;
  comum::Comum comum;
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
  executar(kolt.ZConnection1, "INSERT INTO NatOperacao VALUES ('5.102', 'VENDA')");
  crm.QyVendas.SQL.Clear();
  crm.QyVendas.SQL.Add("SELECT * FROM Vendas");
  crm.QyVendas.Open();
  crm.QyCadClientes.SQL.Clear();
  crm.QyCadClientes.SQL.Add("SELECT * FROM CadClientes");
  crm.QyCadClientes.Open();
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
  comum.DadosEmpresa = comum::buildRecord(
      {comum::companyProfileLayout()}, [&](const QString &c) { return perfil.value(c); },
      comum::RecordEnd::Open);
  comum.CodEmpresaAtual = 1;
  comum.NumeroNFAtual = 1;
  comum.RegimeTributarioAtual = 3;
  data::TMemTable &itens = kolt.FDMemVendasItens;
  for (int n = 1; n <= state.range(0); ++n) {
    itens.Append();
    itens.FieldByName("NumeroLanc").setAsInteger(n);
    itens.FieldByName("CodProduto").setAsString(QStringLiteral("P%1").arg(n));
    itens.FieldByName("Descricao").setAsString("PRODUTO");
    itens.FieldByName("Unidade").setAsString("UN");
    itens.FieldByName("SitTributaria").setAsString("000");
    itens.FieldByName("ClasFiscal").setAsString("7318.15.00");
    itens.FieldByName("CFOP").setAsString("5.102");
    itens.FieldByName("Quantidade").setAsString("2");
    itens.FieldByName("ValorUnitItem").setAsString("12,5");
    itens.FieldByName("ValorTotalItem").setAsString("25");
    itens.FieldByName("AliquotaICMS").setAsString("18");
    itens.Post();
  }
  for (auto _ : state) {
    nfe_engine::NotaFiscal &nota = nfe::TGerarXMLNFe({crm, kolt, md, comum, {}}).GerarXMLNFe();
    md.MotorNFe1.Configuracoes.Arquivos.PathSchemas = testing::schemasFolder();
    comum::configuraCertificadoMotorNFe(md.MotorNFe1, comum.DadosEmpresa);
    md.MotorNFe1.NotasFiscais.Assinar();
    md.MotorNFe1.NotasFiscais.Validar();
    benchmark::DoNotOptimize(nota.XMLAssinado);
  }
}

} // namespace

BENCHMARK(BM_GerarAssinarValidar)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);
