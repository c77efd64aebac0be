/*
 * Prepares one sale numbered 500 and runs the NF-e builder on it, for tests that inspect the
 * resulting document. The constructor fills the perfil, cliente and venda maps with working
 * defaults; a test edits those maps and adds rows through item(), parcelas() or calculos(), and
 * gerar() then writes the maps to the databases and builds. Map changes made after gerar()
 * therefore do not reach the note, while item() writes at once. CasoVendaTeste drives the same
 * steps from a table of cases.
 */
#pragma once

// A sale in fresh CRM and KOLT fixture databases, with the company profile, the item memory table
// and the engine set up as the per-sale processing leaves them before the NF-e builder runs.

#include "FixedClock.h"
#include "FixtureDatabases.h"
#include "TempDir.h"
#include "TestCertificates.h"
#include "TestSchemas.h"
#include "common/Comum.h"
#include "common/ConfiguraMotorNFe.h"
#include "common/PositionalRecords.h"
#include "data/ItemColumns.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_Comum.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe/GerarXMLNFe.h"
#include "platform/Clock.h"
#include "platform/Notice.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <functional>
#include <gtest/gtest.h>

namespace tarvio::nfe::teste {

using Colunas = QHash<QString, QVariant>;

class VendaTeste : public ::testing::Test {
public:
  VendaTeste() : certificados(root.path()), kolt(aviso) {
    databases.writeConnectionFiles();
    crm.DataModuleCreate();
    kolt.DataModuleCreate();
    // Text as it goes into the company record, so rates use a decimal comma ("1,65"). A test
    // changes an entry by its key, spelt as here, because the lookup in gravarVenda() is
    // case-sensitive and an unknown key yields empty text.
    perfil = {{"CodEmpresa", "1"},
              {"RazaoSocial", "EMPRESA TESTE LTDA"},
              {"NomeFantasia", "TESTE"},
              {"CNPJ", "11.222.333/0001-81"},
              {"InscEstadual", "110.042.490.114"},
              {"UF", "SP"},
              {"CodUF", "35"},
              {"Municipio", "SAO PAULO"},
              {"CodMunicipio", "3550308"},
              {"Endereco", "RUA DAS INDUSTRIAS"},
              {"Numero", "1500"},
              {"Bairro", "CENTRO"},
              {"Cep", "01001-000"},
              {"DDD", "11"},
              {"Fone", "3333-4444"},
              {"SerieNFe", "1"},
              {"AmbienteNFe", "2"},
              {"AliquotaPIS", "1,65"},
              {"AliquotaCofins", "7,6"},
              {"TipoDanfe", "Retrato"},
              {"SegurancaSSL", "5"},
              {"SenhaCert", testing::TestCertificates::password()},
              {"NumSerieCert", certificados.empresa().serial}};
    comum.CodEmpresaAtual = 1;
    comum.NumeroNFAtual = 321;
    comum.RegimeTributarioAtual = 3;
    cliente = {{"CodCliente", 7},
               {"Nome", "CLIENTE TESTE SA"},
               {"Tipo", "J"},
               {"CPF_CNPJ", "99.887.766/0001-05"},
               {"InscEstadual", "110042490114"},
               {"IndInscEstadual", "1-CONTRIBUINTE DE ICMS"},
               {"DesonerarICMS", "N"},
               {"Endereco_NF", "AVENIDA PAULISTA"},
               {"Numero_NF", "1000"},
               {"Bairro_NF", "BELA VISTA"},
               {"Cidade_NF", "SAO PAULO"},
               {"CodMunicipio_NF", "3550308"},
               {"UF_NF", "SP"},
               {"Cep_NF", "01310-100"},
               {"DDD1_NF", "11"},
               {"Fone1_NF", "5555-6666"}};
    // Sale 500 and customer 7 must stay as they are: gravarVenda() selects both as literals, and
    // item(), parcelas() and calculos() write 500 too. Status -1 is that of a sale already
    // claimed.
    venda = {{"NumeroVenda", 500},
             {"Situacao", "PNF"},
             {"Status", -1},
             {"NumeroCli", 7},
             {"DataSaida", QDate(2026, 3, 10)}};
    inserir(kolt.ZConnection1, "NatOperacao", {{"CodFiscalOP", "5.102"}, {"NatOperacao", "VENDA"}});
    inserir(kolt.ZConnection1, "NatOperacao",
            {{"CodFiscalOP", "6.102"}, {"NatOperacao", "VENDA INTERESTADUAL"}});
    inserir(kolt.ZConnection1, "NatOperacao",
            {{"CodFiscalOP", "5.202"}, {"NatOperacao", "DEVOLUCAO DE COMPRA"}});
    inserir(kolt.ZConnection1, "TabelaIBPT",
            {{"Codigo", "0"}, {"AliqNac", "13.45"}, {"AliqImp", "25"}, {"AliqEst", "18"}});
  }

  // Builds a parameterised INSERT from a column map. QHash has no fixed order, but names and
  // values are collected in the same pass, so each ? lines up with its column. The table and
  // column names go into the SQL as text and must exist; an empty map would give an empty column
  // list.
  static void inserir(data::TConnection &c, const QString &tabela, const Colunas &colunas) {
    QStringList nomes, marcas;
    QVariantList valores;
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
      nomes << it.key();
      marcas << QStringLiteral("?");
      valores << it.value();
    }
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabela, nomes.join(','), marcas.join(',')),
              valores);
  }

  // An item in the CRM's VendasItens and its copy in the memory table, as the item copy makes it.
  void item(const Colunas &colunas) {
    Colunas c = {{"NumeroVenda", 500},
                 {"NumeroLanc", ++lancamentos},
                 {"CodGrupo", "G"},
                 {"CodProduto", QStringLiteral("P%1").arg(lancamentos)},
                 {"Descricao", "PRODUTO"},
                 {"Unidade", "UN"},
                 {"ClasFiscal", "7318.15.00"},
                 {"CFOP", "5.102"},
                 {"Quantidade", "1"},
                 {"Desconto", "0"},
                 {"AliquotaIPI", "0"},
                 {"AliquotaICMS", "0"},
                 {"ValorIPI", "0"},
                 {"ValorICMS", "0"}};
    // A key replaces a default only when spelt the same: "cfop" would be added next to "CFOP" and
    // name the column twice in the INSERT.
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
      c[it.key()] = it.value();
    inserir(crm.ZConnection1, "VendasItens", c);
    data::TMemTable &t = kolt.FDMemVendasItens;
    t.Append();
    for (auto it = c.begin(); it != c.end(); ++it) {
      data::TField &f = t.FieldByName(it.key());
      const QString texto = it.value().toString();
      // Numeric fields of the memory table take a decimal comma, so "12.50" is entered as "12,50";
      // fields of other kinds keep their dots.
      const bool numero =
          f.DataType() == data::FieldKind::Float || f.DataType() == data::FieldKind::Exact;
      f.setAsString(numero ? QString(texto).replace('.', ',') : texto);
    }
    t.Post();
  }

  // Stores the maps and leaves QyVendas and QyCadClientes open on the sale and its customer, then
  // packs perfil into DadosEmpresa by the layout's columns. It inserts rows each time, so a second
  // call would insert sale 500 again.
  void gravarVenda() {
    inserir(crm.ZConnection1, "CadClientes", cliente);
    inserir(crm.ZConnection1, "Vendas", venda);
    abrir(crm.QyVendas, "SELECT * FROM Vendas WHERE NumeroVenda = 500");
    abrir(crm.QyCadClientes, "SELECT * FROM CadClientes WHERE CodCliente = 7");
    QHash<QString, QString> textos;
    for (auto it = perfil.begin(); it != perfil.end(); ++it)
      textos[it.key()] = it.value().toString();
    comum.DadosEmpresa = comum::buildRecord(
        {comum::companyProfileLayout()}, [&](const QString &c) { return textos.value(c); },
        comum::RecordEnd::Open);
    comum.SenhaCertificado.emplace().assign(textos.value(QStringLiteral("SenhaCert")));
  }

  static void abrir(data::TQuery &q, const char *sql) {
    q.SQL.Clear();
    q.SQL.Add(QString::fromLatin1(sql));
    q.Open();
  }

  // Builds the NF-e; the key's numeric code is fixed so the document is the same on every run.
  nfe_engine::NotaFiscal &gerar(std::optional<ParteDaVenda> parte = {}) {
    gravarVenda();
    // The fixed time, 10/03/2026 14:30:05, applies until this method returns; code the test runs
    // afterwards does not get it from here.
    platform::ScopedClock relogio(clock);
    TGerarXMLNFe builder({crm, kolt, md, comum, parte});
    nfe_engine::NotaFiscal &nota = builder.GerarXMLNFe();
    nota.NFe.Ide.cNF = 12345678;
    return nota;
  }

  // VendasFatura of the sale: instalment n is the n-th value, due a month after the previous one.
  void parcelas(std::initializer_list<const char *> valores) {
    Colunas f = {{"NumeroVenda", 500}, {"CodEmpresa", 1}};
    int n = 0;
    for (const char *v : valores) {
      ++n;
      f[QStringLiteral("ValorFat%1").arg(n)] = v;
      // Counting starts at 10/04/2026: three values fall due on 10/04, 10/05 and 10/06. CodEmpresa
      // 1 above matches CodEmpresaAtual.
      f[QStringLiteral("VencimentoFat%1").arg(n)] = QDate(2026, 4, 10).addMonths(n - 1);
    }
    inserir(crm.ZConnection1, "VendasFatura", f);
  }

  void calculos(int modo) {
    inserir(crm.ZConnection1, "VendasDet",
            {{"NumeroVenda", 500}, {"Calculos", modo}, {"BenefFiscal", 0}, {"AliquotaFCP", "2"}});
  }

  // The settings a run on this machine needs besides the company's: the schemas, a fixed UTC
  // offset and the certificate.
  void prepararAssinatura() {
    nfe_engine::TConfiguracoes &c = md.MotorNFe1.Configuracoes;
    c.Arquivos.PathSchemas = testing::schemasFolder();
    c.WebServices.TimeZoneConf.ModoDeteccao = nfe_engine::TTimeZoneModo::tzManual;
    c.WebServices.TimeZoneConf.setTimeZoneStr(QStringLiteral("-03:00"));
    // Works from comum, whose profile and password are filled by gravarVenda(), so this method
    // belongs after gerar().
    comum::configuraCertificadoMotorNFe(md.MotorNFe1, comum);
  }

  // Declaration order matters: certificados is built from root.path() and kolt from aviso, so both
  // sources come first and are destroyed later than their users.
  testing::TempRoot root;
  testing::FixtureDatabases databases;
  testing::TestCertificates certificados;
  platform::LogNotice aviso;
  data::TMD_CRM crm;
  data::TMD_KOLT kolt;
  data::TMD_Comum md;
  comum::Comum comum;
  tarvio::testing::FixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5))};
  Colunas perfil;
  Colunas cliente;
  Colunas venda;
  int lancamentos = 0;
};

// One row of a table of cases: what it sets up in the sale, and what the built NF-e must show.
struct CasoVenda {
  const char *nome;
  std::function<void(VendaTeste &)> preparar;
  std::function<void(const nfe_engine::TNFe &, VendaTeste &)> verificar;
};

// GoogleTest uses the result in the test's name, so nome must be unique within a table and made of
// letters, digits and underscores.
inline std::string nomeDoCaso(const ::testing::TestParamInfo<CasoVenda> &info) {
  return info.param.nome;
}

// Each case on a sale of its own.
class CasoVendaTeste : public VendaTeste, public ::testing::WithParamInterface<CasoVenda> {
protected:
  void executar() {
    GetParam().preparar(*this);
    const nfe_engine::NotaFiscal &nota = gerar();
    GetParam().verificar(nota.NFe, *this);
  }
};

} // namespace tarvio::nfe::teste
