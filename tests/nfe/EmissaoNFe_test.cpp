#include "SefazSimProcess.h"
#include "VendaTeste.h"
#include "base/Exception.h"
#include "nfe/EmissaoNFe.h"
#include "nfe/PendenciaNFe.h"
#include "platform/InstallationSettings.h"

namespace tarvio::nfe::teste {
namespace {

// The last stage of the builder against the SEFAZ test double: one sale of one item, company 1
// with its profile in KOLT and NumeroNF 320, so the NF-e is number 321.
class EmissaoNFeTest : public VendaTeste {
protected:
  EmissaoNFeTest() {
    Colunas empresa = perfil;
    for (const char *decimal : {"AliquotaPIS", "AliquotaCofins"})
      empresa[decimal] = empresa[decimal].toString().replace(',', '.');
    inserir(kolt.ZConnection1, "CadEmpresas", empresa);
    inserir(kolt.ZConnection1, "NumeroNF", {{"CodEmpresa", 1}, {"NumeroNF", 320}});
    const QString raizes = root.path() + "/Certificados/Raizes";
    QDir().mkpath(raizes);
    QFile::copy(certificados.caPem(), raizes + "/ca.pem");
    item({{"SitTributaria", "000"},
          {"Quantidade", "2"},
          {"ValorUnitItem", "50"},
          {"ValorTotalItem", "100"},
          {"AliquotaICMS", "18"},
          {"ValorICMS", "18"}});
    inserir(crm.ZConnection1, "VendasDet",
            {{"NumeroVenda", 500}, {"Calculos", 2}, {"BenefFiscal", 0}, {"AliquotaFCP", "2"}});
  }
  ~EmissaoNFeTest() override { platform::InstallationSettings::install(anterior); }

  // The double with this scenario, named by the service table of the installation.
  void sefaz(const testing::SefazSimScenario &cenario) {
    sim.emplace(certificados, cenario);
    ASSERT_TRUE(sim->started()) << sim->error().toStdString();
    const QString tabela = root.path() + "/servicos-sim.ini";
    QFile f(tabela);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[NFe_SP_H]\nNfeAutorizacao_4.00=" + sim->url("NFeAutorizacao4") +
             "\nNfeRetAutorizacao_4.00=" + sim->url("NFeRetAutorizacao4") +
             "\nNfeConsultaProtocolo_4.00=" + sim->url("NFeConsultaProtocolo4") + "\n")
                .toUtf8());
    f.close();
    platform::InstallationSettings s = anterior;
    s.serviceTable = tabela;
    s.schemaFolder = testing::schemasFolder();
    platform::InstallationSettings::install(s);
    md.MotorNFe1.Configuracoes.WebServices.Params.clear();
  }

  ResultadoEmissao emitir() {
    if (!gravada)
      gravarVenda();
    gravada = true;
    platform::ScopedClock relogio(clock);
    md.MotorNFe1.Configuracoes.WebServices.TimeZoneConf.ModoDeteccao =
        nfe_engine::TTimeZoneModo::tzManual;
    md.MotorNFe1.Configuracoes.WebServices.TimeZoneConf.setTimeZoneStr(QStringLiteral("-03:00"));
    return emissao.GerarXMLNFe(std::nullopt);
  }

  QVariantList linha(data::TConnection &c, const QString &sql) {
    const auto r = c.execute(sql);
    return r.rows.empty() ? QVariantList() : r.rows[0];
  }
  QString flag() {
    return linha(crm.ZConnection1, "SELECT EmitiuNFe FROM VendasItens")[0].toString();
  }
  int numeroNF() { return linha(kolt.ZConnection1, "SELECT NumeroNF FROM NumeroNF")[0].toInt(); }
  int lotesRecebidos() { return sim->requests().filter(QStringLiteral("NFeAutorizacao4")).size(); }

  platform::InstallationSettings anterior = platform::InstallationSettings::current();
  std::optional<testing::SefazSimProcess> sim;
  QStringList erros;
  QStringList copias;
  bool gravada = false;
  std::vector<TentativaNFe> tentativas;
  TEmissaoNFe emissao{
      boleto::AmbienteBoleto{crm, kolt, md, comum, [this](const QString &m) { erros << m; }},
      [this](const nfe_engine::TNFe &nfe, const QString &xml, int venda, int cliente) {
        copias << QStringLiteral("%1/%2/%3/%4")
                      .arg(nfe.procNFe.nProt)
                      .arg(venda)
                      .arg(cliente)
                      .arg(xml.contains("<nfeProc"));
      },
      [this](const TentativaNFe &t) { tentativas.push_back(t); }, 3};
};

// Authorised and denied NF-e are recorded alike: key and protocol, XML, items "S", the number
// consumed, the output folder and the pending folder empty.
TEST_F(EmissaoNFeTest, AuthorisedOrDeniedNFeIsRecordedOnceAndFoldersAreEmpty) {
  for (const char *cenario : {"100", "110"}) {
    SCOPED_TRACE(cenario);
    sefaz({cenario});
    ASSERT_EQ(emitir(), ResultadoEmissao::Emitida) << erros.join('\n').toStdString();
    const QVariantList chave = linha(
        crm.ZConnection1, "SELECT NumeroVenda, CodEmpresa, NumeroCli, ChaveAcesso, Protocolo FROM "
                          "VendasChaveProtNFe");
    ASSERT_EQ(chave.size(), 5);
    EXPECT_EQ(chave[3].toString().size(), 44);
    EXPECT_EQ(chave[3].toString().mid(25, 9), "000000321");
    EXPECT_EQ(chave[4].toString().size(), 15);
    const QVariantList xml =
        linha(crm.ZConnection1, "SELECT CodEmpresa, NumeroNFe, XML FROM VendasXMLNFe");
    ASSERT_EQ(xml.size(), 3);
    EXPECT_EQ(xml[1].toInt(), 321);
    EXPECT_TRUE(xml[2].toString().contains("<nfeProc"))
        << xml[2].toString().left(200).toStdString();
    EXPECT_TRUE(xml[2].toString().contains(chave[4].toString()));
    EXPECT_EQ(flag(), "S");
    EXPECT_EQ(numeroNF(), 321);
    EXPECT_EQ(QDir(root.path() + "/C/Kolt80/Tarvio/XML").entryList({"*.xml", "*.pdf"}),
              QStringList());
    EXPECT_TRUE(lerPendencias().empty());
    ASSERT_EQ(copias.size(), 1);
    EXPECT_EQ(copias[0], chave[4].toString() + "/500/7/1");
    ASSERT_EQ(tentativas.size(), 1u);
    EXPECT_EQ(tentativas[0].cStat, QString(cenario).toInt());
    EXPECT_EQ(tentativas[0].NumeroNFe, 321);
    // Run again from scratch for the next scenario.
    crm.ZConnection1.execute("DELETE FROM VendasChaveProtNFe");
    crm.ZConnection1.execute("DELETE FROM VendasXMLNFe");
    crm.ZConnection1.execute("UPDATE VendasItens SET EmitiuNFe = NULL");
    kolt.ZConnection1.execute("DELETE FROM Vendas");
    kolt.ZConnection1.execute("UPDATE NumeroNF SET NumeroNF = 320");
    kolt.TbNumeroNF.Close();
    crm.TbVendasChaveProtNFe.Close();
    tentativas.clear();
    copias.clear();
  }
}

// A rejection records the authority's reason and the products, the items go back to "N" and
// the number stays free; a second one appends.
TEST_F(EmissaoNFeTest, RejectionRecordsTheReasonAndASecondOneAppends) {
  sefaz({"225"});
  ASSERT_EQ(emitir(), ResultadoEmissao::Registrada);
  ASSERT_EQ(emitir(), ResultadoEmissao::Registrada);
  const QString motivo =
      linha(crm.ZConnection1, "SELECT Motivo FROM NFNaoEmitidas WHERE NumeroVenda = 500")[0]
          .toString();
  EXPECT_EQ(motivo.count("Produtos com problemas:"), 2) << motivo.toStdString();
  EXPECT_TRUE(motivo.startsWith(motivo.section('\r', 0, 0) + "\rProdutos com problemas:\r\rP1\r"));
  EXPECT_FALSE(motivo.section('\r', 0, 0).isEmpty()) << motivo.toStdString();
  EXPECT_EQ(flag(), "N");
  EXPECT_EQ(numeroNF(), 320);
  EXPECT_TRUE(lerPendencias().empty());
  EXPECT_EQ(linha(crm.ZConnection1, "SELECT COUNT(*) FROM VendasChaveProtNFe")[0].toInt(), 0);
}

// Every answer says the number was used: each attempt takes the next number, up to the bound.
TEST_F(EmissaoNFeTest, NumberAlreadyUsedTakesTheNextNumberUpToTheBound) {
  sefaz({"539"});
  ASSERT_EQ(emitir(), ResultadoEmissao::Registrada);
  ASSERT_EQ(tentativas.size(), 3u);
  EXPECT_EQ(tentativas[0].NumeroNFe, 321);
  EXPECT_EQ(tentativas[1].NumeroNFe, 322);
  EXPECT_EQ(tentativas[2].NumeroNFe, 323);
  EXPECT_EQ(numeroNF(), 323);
  EXPECT_EQ(flag(), "N");
  EXPECT_TRUE(lerPendencias().empty());
}

// No answer: the NF-e stays pending with its signed XML; the company issues nothing until the
// key is answered, and then the authorised steps run with the document read back.
TEST_F(EmissaoNFeTest, WithoutAnAnswerTheNFeIsPendingUntilItsKeyIsAnswered) {
  sefaz({"queda"});
  ASSERT_EQ(emitir(), ResultadoEmissao::Registrada);
  ASSERT_EQ(lerPendencias().size(), 1u);
  const PendenciaNFe p = lerPendencias().front();
  EXPECT_EQ(p.NumeroNFe, 321);
  EXPECT_FALSE(xmlPendente(p.Chave).isEmpty());
  EXPECT_EQ(flag(), "N");
  EXPECT_FALSE(emissao.empresaLiberada(1));

  // The double comes back and never received it: the number is free again.
  sefaz({"100"});
  emissao.resolverPendentes();
  EXPECT_TRUE(lerPendencias().empty());
  EXPECT_TRUE(emissao.empresaLiberada(1));
  EXPECT_EQ(numeroNF(), 320);
}

// The schema refuses a CFOP outside its list while the field writer, which checks only that it
// has four digits, raises no alert: the recorded reason is empty and the products follow it.
TEST_F(EmissaoNFeTest, ASchemaMessageWithoutAnAlertRecordsAnEmptyReasonAndTheProducts) {
  inserir(kolt.ZConnection1, "NatOperacao", {{"CodFiscalOP", "4.102"}, {"NatOperacao", "VENDA"}});
  crm.ZConnection1.execute("UPDATE VendasItens SET CFOP = '4.102'");
  kolt.FDMemVendasItens.First();
  kolt.FDMemVendasItens.Edit();
  kolt.FDMemVendasItens.FieldByName(QStringLiteral("CFOP")).setAsString("4.102");
  kolt.FDMemVendasItens.Post();
  sefaz({"100"});
  ASSERT_EQ(emitir(), ResultadoEmissao::Registrada) << erros.join('\n').toStdString();
  const QString motivo =
      linha(crm.ZConnection1, "SELECT Motivo FROM NFNaoEmitidas WHERE NumeroVenda = 500")[0]
          .toString();
  EXPECT_EQ(motivo, "\rProdutos com problemas:\r\rP1\r");
  // The refusal is the schema's, on the CFOP, with no alert of the writer in it.
  try {
    md.MotorNFe1.NotasFiscais.Validar();
    ADD_FAILURE() << "o schema aceitou o CFOP 4102";
  } catch (const base::Exception &e) {
    EXPECT_TRUE(e.message().contains("CFOP")) << e.message().toStdString();
    EXPECT_FALSE(e.message().contains("TAG:")) << e.message().toStdString();
  }
  EXPECT_EQ(flag(), "N");
  EXPECT_EQ(numeroNF(), 320);
  EXPECT_EQ(lotesRecebidos(), 0);
  ASSERT_EQ(tentativas.size(), 1u);
  EXPECT_EQ(tentativas[0].situacao, "inválida");
  EXPECT_TRUE(copias.isEmpty());
  EXPECT_TRUE(lerPendencias().empty());
}

// A customer missing in KOLT is inserted from the document's recipient on the first NF-e; the
// second NF-e of the same CPF_CNPJ finds that row and inserts none.
TEST_F(EmissaoNFeTest, AMissingKoltCustomerIsInsertedOnceAndFoundByTheNextNFe) {
  cliente["Nome"] = "Cliente Teste SA";
  cliente["Complemento_NF"] = "sala 4";
  sefaz({"225"});
  ASSERT_EQ(emitir(), ResultadoEmissao::Registrada);
  ASSERT_EQ(emitir(), ResultadoEmissao::Registrada);
  EXPECT_EQ(lotesRecebidos(), 2);
  const auto r = kolt.ZConnection1.execute(
      "SELECT CodCliente, Nome, InscSuframa, InscEstadual, IndInscEstadual, Tipo, UF_NF, Cep_NF, "
      "Complemento_NF, Bairro_NF, Cidade_NF, CodMunicipio_NF FROM CadClientes WHERE CPF_CNPJ = "
      "'99.887.766/0001-05'");
  ASSERT_EQ(r.rows.size(), 1u);
  const QVariantList &c = r.rows[0];
  EXPECT_EQ(c[1].toString(), "CLIENTE TESTE SA");
  EXPECT_EQ(c[2].toString(), "");
  EXPECT_EQ(c[3].toString(), "110042490114");
  EXPECT_EQ(c[4].toString(), "1-CONTRIBUINTE DE ICMS");
  EXPECT_EQ(c[5].toString(), "J");
  EXPECT_EQ(c[6].toString(), "SP");
  EXPECT_EQ(c[7].toString(), "01310100");
  EXPECT_EQ(c[8].toString(), "SALA 4");
  EXPECT_EQ(c[9].toString(), "BELA VISTA");
  EXPECT_EQ(c[10].toString(), "SAO PAULO");
  EXPECT_EQ(c[11].toString(), "3550308");
  EXPECT_EQ(kolt.ProximoCodCliente, c[0].toInt());
  EXPECT_EQ(linha(kolt.ZConnection1, "SELECT COUNT(*) FROM CadClientes")[0].toInt(), 1);
}

// A second sale of the customer on the same day with the same total as an NF-e already in KOLT
// is not sent: the message names the first number and the double receives one batch only.
TEST_F(EmissaoNFeTest, ASecondSaleOfTheSameDayAndTotalIsNotSent) {
  sefaz({"100"});
  ASSERT_EQ(emitir(), ResultadoEmissao::Emitida) << erros.join('\n').toStdString();
  ASSERT_EQ(lotesRecebidos(), 1);
  // The sale as the copy into KOLT leaves it.
  const nfe_engine::TNFe &primeira = md.MotorNFe1.NotasFiscais.Items(0).NFe;
  const int codCliente = linha(kolt.ZConnection1, "SELECT CodCliente FROM CadClientes")[0].toInt();
  inserir(kolt.ZConnection1, "Vendas",
          {{"NumeroVenda", 1},
           {"CodEmpresa", 1},
           {"NumeroNFe", primeira.Ide.nNF},
           {"NumeroCli", codCliente},
           {"DataEmissao", QDate(2026, 3, 10)},
           {"TotalGeral", primeira.Total.ICMSTot.vNF.toPlainText()}});

  // The next sale of the same customer, the same items and total.
  Colunas segunda = venda;
  segunda["NumeroVenda"] = 501;
  inserir(crm.ZConnection1, "Vendas", segunda);
  crm.ZConnection1.execute(
      "INSERT INTO VendasItens (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, "
      "Descricao) SELECT 501, NumeroLanc, CodGrupo, CodProduto, Descricao "
      "FROM VendasItens WHERE NumeroVenda = 500");
  inserir(crm.ZConnection1, "VendasDet",
          {{"NumeroVenda", 501}, {"Calculos", 2}, {"BenefFiscal", 0}, {"AliquotaFCP", "2"}});
  abrir(crm.QyVendas, "SELECT * FROM Vendas WHERE NumeroVenda = 501");
  comum.NumeroNFAtual = 322;
  ASSERT_EQ(emitir(), ResultadoEmissao::Registrada) << erros.join('\n').toStdString();
  EXPECT_EQ(comum.MensagemErroNFe, "Nota já emitida com o número: 321");
  EXPECT_EQ(lotesRecebidos(), 1);
  ASSERT_EQ(tentativas.size(), 2u);
  EXPECT_EQ(tentativas[1].situacao, "já emitida");
  EXPECT_EQ(numeroNF(), 321);
  EXPECT_EQ(copias.size(), 1);
  EXPECT_TRUE(lerPendencias().empty());
  EXPECT_EQ(linha(crm.ZConnection1, "SELECT COUNT(*) FROM NFNaoEmitidas")[0].toInt(), 0);
}

} // namespace
} // namespace tarvio::nfe::teste
