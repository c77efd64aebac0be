#include "SefazSimProcess.h"
#include "VendaTeste.h"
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

} // namespace
} // namespace tarvio::nfe::teste
