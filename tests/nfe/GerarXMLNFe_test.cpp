// Complete sales through the builder: each document is schema-valid, signed and comes back
// authorised (100) from the SEFAZ test double, which applies the authority's rules on totals.
#include "nfe/GerarXMLNFe.h"

#include "SefazSimProcess.h"
#include "VendaTeste.h"
#include "base/Exception.h"
#include "data/DatabaseError.h"
#include "nfe/RateioCentavos.h"
#include "nfe_engine/MotorNFe.h"

#include <QRegularExpression>
#include <functional>

namespace tarvio::nfe::teste {
namespace {

using base::Currency;
using namespace nfe_engine;

Currency C(const char *v) { return Currency::fromText(QString::fromLatin1(v)); }

class GerarXMLNFeTest : public VendaTeste {
protected:
  // Signs and validates the document; returns the signed text.
  QString assinar(NotaFiscal &nota) {
    prepararAssinatura();
    md.MotorNFe1.NotasFiscais.Assinar();
    md.MotorNFe1.NotasFiscais.Validar();
    return nota.XMLAssinado;
  }

  // The SEFAZ test double, trusted by the engine and named in its service table.
  std::unique_ptr<testing::SefazSimProcess> iniciarSefaz() {
    QDir().mkpath(root.path() + "/raizes");
    QFile::copy(certificados.caPem(), root.path() + "/raizes/ca.pem");
    auto sim = std::make_unique<testing::SefazSimProcess>(certificados);
    TConfiguracoes &c = md.MotorNFe1.Configuracoes;
    c.WebServices.PathRaizesAdicionais = root.path() + "/raizes";
    c.WebServices.Params = {"[NFe_SP_H]", "NfeAutorizacao_4.00=" + sim->url("NFeAutorizacao4"),
                            "NfeRetAutorizacao_4.00=" + sim->url("NFeRetAutorizacao4")};
    return sim;
  }

  // Signs, validates and sends the document; the authority's status for it.
  int enviar(NotaFiscal &nota) {
    assinar(nota);
    try {
      md.MotorNFe1.Enviar(0);
    } catch (const base::EDFeException &) {
      // A refusal: the status stays on the document.
    }
    return nota.NFe.procNFe.cStat;
  }

  void autorizar(NotaFiscal &nota) {
    const auto sim = iniciarSefaz();
    ASSERT_TRUE(sim->started()) << sim->error().toStdString();
    EXPECT_EQ(enviar(nota), 100) << nota.NFe.procNFe.xMotivo.toStdString();
  }

  // The written document without its signature (the key of the fixed test certificate changes
  // with every run), as the writer makes it for a fixed clock and numeric code.
  QString assinarSemAssinatura(NotaFiscal &nota) {
    prepararAssinatura();
    return nota.GerarXML();
  }

  // The expected bytes are the writer's unsigned output for the sale of the test, written once
  // with TARVIO_UPDATE_GOLDEN=1 (which rewrites them) and then checked by hand, field by field,
  // against the sale's rows and the values the test asserts before comparing; the same document
  // signed is then authorised by the test double. Unsigned, because the test certificate and so
  // the signature are new on every run.
  static void compararComGolden(const QString &xml, const char *nome) {
    const QString caminho = QStringLiteral(TARVIO_FIXTURES_DIR "/") + QLatin1String(nome);
    QFile arquivo(caminho);
    if (qEnvironmentVariableIsSet("TARVIO_UPDATE_GOLDEN")) {
      ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
      arquivo.write(xml.toUtf8());
      return;
    }
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()).toStdString(), xml.toStdString());
  }
};

// Normal regime, one item per CST, with freight, discount, IPI and other expenses, three
// instalments of vNF.
TEST_F(GerarXMLNFeTest, NormalRegimeSaleWithEveryChargeIsAuthorised) {
  venda["ValorFrete"] = "30.00";
  venda["ValorODA"] = "10.01";
  venda["TotalDesc"] = "10.00";
  venda["TotalIPI"] = "5.00";
  calculos(2);
  item({{"SitTributaria", "000"},
        {"ValorUnitItem", "100"},
        {"ValorTotalItem", "100"},
        {"Desconto", "10"},
        {"AliquotaICMS", "18"},
        {"AliquotaIPI", "5"},
        {"ValorIPI", "4.50"}});
  item({{"SitTributaria", "010"},
        {"ValorUnitItem", "50"},
        {"ValorTotalItem", "50"},
        {"AliquotaICMS", "18"},
        {"BaseICMSST", "70"},
        {"AliquotaICMSST", "18"},
        {"ValorICMSST", "3.60"},
        {"AliquotaFCP", "0"}});
  item({{"SitTributaria", "020"},
        {"ValorUnitItem", "40"},
        {"ValorTotalItem", "40"},
        {"AliquotaICMS", "18"},
        {"AliquotaICMSRedVenda", "33.33"},
        {"BaseICMSRedVenda", "26.67"},
        {"ValorICMSRedVenda", "4.80"},
        {"AliquotaFCP", "2"},
        {"MotDesICMS_NFe", "9-OUTROS"}});
  item({{"SitTributaria", "060"},
        {"ValorUnitItem", "20"},
        {"ValorTotalItem", "20"},
        {"ValorICMSRetAntComp", "1.50"},
        {"AliquotaICMSFCPRetAntComp", "0"}});
  item({{"SitTributaria", "070"},
        {"ValorUnitItem", "30"},
        {"ValorTotalItem", "30"},
        {"AliquotaICMS", "18"},
        {"AliquotaICMSRedVenda", "10"},
        {"BaseICMSRedVenda", "27"},
        {"ValorICMSRedVenda", "4.86"},
        {"BaseICMSST", "40"},
        {"AliquotaICMSST", "18"},
        {"ValorICMSST", "2.34"},
        {"AliquotaFCP", "0"},
        {"MotDesICMS_NFe", ""}});
  item({{"SitTributaria", "090"},
        {"ValorUnitItem", "10"},
        {"ValorTotalItem", "10"},
        {"AliquotaICMS", "18"},
        {"ValorICMSVenda", "1.80"},
        {"BaseICMSST", "0"},
        {"AliquotaICMSST", "0"},
        {"ValorICMSST", "0"},
        {"AliquotaFCP", "0"},
        {"MotDesICMS_NFe", ""}});
  parcelas({"100", "100", "100"});
  NotaFiscal &nota = gerar();
  const TNFe &nfe = nota.NFe;

  const TICMS &i00 = nfe.Det[0].Imposto.ICMS;
  EXPECT_EQ(i00.vBC, C("100.01")); // 90 + ODA 10,01 over the one CST 00 item
  EXPECT_EQ(nfe.Det[0].Imposto.IPI.CST, TnfCstIpi::ipi50);
  EXPECT_EQ(nfe.Det[0].Imposto.IPI.vIPI, C("4.50"));
  EXPECT_EQ(nfe.Det[0].Imposto.PIS.CST, TnfCstPis::pis01);
  EXPECT_EQ(nfe.Det[0].Imposto.PIS.vPIS, C("1.485"));
  EXPECT_EQ(nfe.Det[1].Imposto.PISST.vPIS, C("0.825"));

  // Freight and other expenses in whole cents by net value (90, 50, 40, 20, 30, 10 of 240).
  Currency fretes, outras;
  for (int k = 0; k < nfe.Det.Count(); ++k) {
    fretes += nfe.Det[k].Prod.vFrete;
    outras += nfe.Det[k].Prod.vOutro;
  }
  EXPECT_EQ(fretes, C("30"));
  EXPECT_EQ(outras, C("10.01"));
  EXPECT_EQ(nfe.Det[0].Prod.vFrete, C("11.25"));
  EXPECT_EQ(nfe.Det[0].Prod.vOutro, C("3.75")); // the three cents left go to larger remainders
  EXPECT_EQ(nfe.Det[2].Prod.vOutro, C("1.67"));

  const TICMSTot &t = nfe.Total.ICMSTot;
  EXPECT_EQ(t.vProd, C("250"));
  EXPECT_EQ(t.vDesc, C("10"));
  EXPECT_EQ(t.vST, C("5.94"));
  EXPECT_EQ(t.vNF, C("250") - C("10") + C("5.94") + C("30") + C("10.01") + C("4.50"));
  EXPECT_EQ(nfe.Cobr.Fat.vLiq, t.vNF);
  EXPECT_EQ(nfe.pag[0].vPag, t.vNF);
  EXPECT_EQ(nfe.pag[0].indPag, TnfIndicadorPagamento::ipPrazo);
  EXPECT_EQ(nfe.Cobr.Dup.Count(), 3);
  compararComGolden(assinarSemAssinatura(nota), "nfe/venda-regime-normal.xml");
  autorizar(nota);
}

// Relief for a customer whose DesonerarICMS is "S": CST 40, subtracted from vNF and marked so.
TEST_F(GerarXMLNFeTest, ReliefIsSubtractedAndMarkedForTheAuthority) {
  cliente["DesonerarICMS"] = "S";
  calculos(2);
  item({{"SitTributaria", "041"},
        {"Quantidade", "2"},
        {"ValorUnitItem", "50"},
        {"ValorTotalItem", "100"},
        {"AliquotaICMS", "18"},
        {"MotDesICMS_NFe", ""},
        {"ValorICMSRetAntComp", "0"}});
  parcelas({"82"});
  NotaFiscal &nota = gerar();
  const TICMS &icms = nota.NFe.Det[0].Imposto.ICMS;
  EXPECT_EQ(icms.CST, TnfCSTIcms::cst40);
  EXPECT_EQ(icms.vICMSDeson, C("18"));
  EXPECT_EQ(icms.motDesICMS, TnfMotivoDesoneracaoICMS::mdiOutros);
  EXPECT_EQ(icms.indDeduzDeson, TIndicadorEx::tieSim);
  EXPECT_EQ(nota.NFe.Total.ICMSTot.vNF, C("82"));
  EXPECT_EQ(nota.NFe.pag[0].indPag, TnfIndicadorPagamento::ipVista);
  autorizar(nota);
}

// Simplified regime: 101 with credit, 102, 201, 500 and 900 with a return CFOP; no instalment.
TEST_F(GerarXMLNFeTest, SimplifiedRegimeSaleIsAuthorised) {
  comum.RegimeTributarioAtual = 1;
  perfil["AliquotaCredSN"] = "1,25";
  calculos(1);
  item({{"SitTributaria", "101"}, {"ValorUnitItem", "200"}, {"ValorTotalItem", "200"}});
  item({{"SitTributaria", "102"}, {"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
  item({{"SitTributaria", "201"},
        {"ValorUnitItem", "100"},
        {"ValorTotalItem", "100"},
        {"modBCST_NFe", "4"},
        {"BaseICMSST", "140"},
        {"AliquotaICMSST", "18"},
        {"ValorICMSST", "7.20"},
        {"AliquotaFCP", "0"}});
  item({{"SitTributaria", "500"}, {"ValorUnitItem", "15"}, {"ValorTotalItem", "15"}});
  item({{"SitTributaria", "900"},
        {"CFOP", "5.202"},
        {"ValorUnitItem", "50"},
        {"ValorTotalItem", "50"},
        {"AliquotaICMS", "12"},
        {"modBC_NFe", "3"},
        {"modBCST_NFe", ""},
        {"ValorICMSST", "0"},
        {"ValorICMSRetAntComp", "0"},
        {"AliquotaFCP", "0"},
        {"AliquotaIPIVenda", "10"},
        {"cEnqIPI_NFe", "999"},
        {"CSTIPI_NFe", "50"},
        {"ValorIPI", "5"},
        {"AliquotaICMSRedVenda", "0"}});
  NotaFiscal &nota = gerar();
  const TNFe &nfe = nota.NFe;
  EXPECT_EQ(nfe.Det[0].Imposto.ICMS.CSOSN, TnfCSOSNIcms::csosn101);
  EXPECT_EQ(nfe.Det[0].Imposto.ICMS.vCredICMSSN, C("2.5"));
  EXPECT_EQ(nfe.Det[2].Imposto.ICMS.vCredICMSSN, C("1.25"));
  const TICMS &i900 = nfe.Det[4].Imposto.ICMS;
  EXPECT_EQ(i900.vBC, C("55"));
  EXPECT_EQ(i900.vICMS, C("6.6"));
  kolt.FDMemVendasItens.Last();
  EXPECT_EQ(kolt.FDMemVendasItens.FieldByName("ValorICMS").AsCurrency(), C("6.6"));
  EXPECT_EQ(nfe.Det[0].Imposto.PIS.CST, TnfCstPis::pis08);
  EXPECT_EQ(nfe.Total.ICMSTot.vIPI, C("5"));
  EXPECT_EQ(nfe.pag[0].tPag, TnfFormaPagamento::fpSemPagamento);
  EXPECT_TRUE(nfe.InfAdic.infCpl.contains("R$ 2,50 CORRESPONDENTE A ALIQUOTA DE 1,25%"));
  compararComGolden(assinarSemAssinatura(nota), "nfe/venda-simples-nacional.xml");
  autorizar(nota);
}

// Interstate sale to a non-contributor in BA: the difference to the destination, a delivery
// place without a document, a carrier of the ERP's list.
TEST_F(GerarXMLNFeTest, InterstateSaleWithDifferenceDeliveryAndCarrierIsAuthorised) {
  cliente["UF_NF"] = "BA";
  cliente["Cidade_NF"] = "SALVADOR";
  cliente["CodMunicipio_NF"] = "2927408";
  cliente["IndInscEstadual"] = "9-NÃO CONTRIBUINTE";
  cliente["InscEstadual"] = "";
  calculos(1);
  inserir(kolt.ZConnection1, "TabelaICMS", {{"UF", "SP"}, {"BA", "20.5"}});
  comum.DadosCustomizacao = QString("|").repeated(20) + "Não";
  item({{"SitTributaria", "000"},
        {"CFOP", "6.102"},
        {"ValorUnitItem", "1000"},
        {"ValorTotalItem", "1000"},
        {"AliquotaICMS", "7"},
        {"ValorICMS", "70"}});
  inserir(crm.ZConnection1, "CadClientesEnt",
          {{"CodCliente", 7},
           {"Endereco", "RUA DA ENTREGA"},
           {"Numero", "5"},
           {"Bairro", "CENTRO"},
           {"Cidade", "SALVADOR"},
           {"CodMunicipio", "2927408"},
           {"UF", "BA"},
           {"CEP", "40000000"}});
  inserir(kolt.ZConnection1, "CadTransportadora",
          {{"Nome", "TRANSPORTES RAPIDOS"},
           {"Tipo", "J"},
           {"CNPJ", "11.222.333/0001-81"},
           {"Endereco", "RUA A"},
           {"Numero", "1"},
           {"Cidade", "SAO PAULO"},
           {"Estado", "SP"}});
  inserir(crm.ZConnection1, "VendasTransp",
          {{"NumeroVenda", 500},
           {"CodEmpresa", 1},
           {"Transporte", "TRANSPORTES RAPIDOS"},
           {"FreteConta", "1"},
           {"QuantidadeTransp", "2"},
           {"EspecieTransp", "CAIXA"},
           {"PesoBruto", "12,5"}});
  parcelas({"1000"});
  NotaFiscal &nota = gerar();
  const TNFe &nfe = nota.NFe;
  const TICMSUFDest &d = nfe.Det[0].Imposto.ICMSUFDest;
  EXPECT_EQ(d.pICMSInter, C("7"));
  EXPECT_EQ(d.vICMSUFDest, C("135"));
  EXPECT_EQ(d.vFCPUFDest, C("20"));
  EXPECT_EQ(nfe.Entrega.CNPJCPF, "99887766000105");
  EXPECT_EQ(nfe.Transp.Transporta.CNPJCPF, "11222333000181");
  EXPECT_EQ(nfe.Transp.Vol[0].pesoB, C("12.5"));
  EXPECT_TRUE(nfe.InfAdic.infCpl.contains("FCP.: R$ 20,00 | Difal Dest.: R$ 135,00"));
  autorizar(nota);
}

// The two NF-e of a split sale share its freight by their net values and invoice it once.
TEST_F(GerarXMLNFeTest, PartOfASplitSaleInvoicesItsShareOfTheFreight) {
  venda["ValorFrete"] = "10.00";
  venda["TotalIPI"] = "99";
  calculos(1);
  const std::vector<Currency> partes = ratear(C("10"), {C("100"), C("200")});
  EXPECT_EQ(partes, (std::vector<Currency>{C("3.33"), C("6.67")}));
  item({{"SitTributaria", "000"},
        {"ValorUnitItem", "100"},
        {"ValorTotalItem", "100"},
        {"AliquotaICMS", "18"}});
  parcelas({"103.33"});
  NotaFiscal &nota = gerar(ParteDaVenda{partes[0], Currency()});
  EXPECT_EQ(nota.NFe.Total.ICMSTot.vFrete, C("3.33"));
  EXPECT_EQ(nota.NFe.Det[0].Imposto.ICMS.vBC, C("103.33")); // the sale's TotalIPI is not used
  EXPECT_EQ(nota.NFe.Total.ICMSTot.vNF, C("103.33"));
  autorizar(nota);
}

// Normal regime CST 30 with FCP on the ST and CST 51 with a reduced base, picked up by the
// customer, one instalment.
TEST_F(GerarXMLNFeTest, SubstitutionAndDeferralPickedUpByTheCustomerAreAuthorised) {
  calculos(2);
  item({{"SitTributaria", "030"},
        {"ValorUnitItem", "80"},
        {"ValorTotalItem", "80"},
        {"BaseICMSST", "100"},
        {"AliquotaICMSST", "18"},
        {"ValorICMSST", "4.00"},
        {"AliquotaFCP", "2"},
        {"MotDesICMS_NFe", "7-SUFRAMA"}});
  item({{"SitTributaria", "151"},
        {"ValorUnitItem", "60"},
        {"ValorTotalItem", "60"},
        {"AliquotaICMS", "18"},
        {"AliquotaICMSRedVenda", "33.33"},
        {"ValorICMSVenda", "7.20"},
        {"AliquotaFCP", "0"}});
  inserir(crm.ZConnection1, "VendasTransp",
          {{"NumeroVenda", 500}, {"CodEmpresa", 1}, {"Transporte", "RETIRA"}, {"FreteConta", "9"}});
  parcelas({"146"});
  NotaFiscal &nota = gerar();
  const TNFe &nfe = nota.NFe;
  const TICMS &i30 = nfe.Det[0].Imposto.ICMS;
  EXPECT_EQ(i30.CST, TnfCSTIcms::cst30);
  EXPECT_EQ(i30.vBCST, C("100"));
  EXPECT_EQ(i30.vFCPST, C("2"));
  EXPECT_EQ(i30.motDesICMS, TnfMotivoDesoneracaoICMS::mdiSuframa);
  const TICMS &i51 = nfe.Det[1].Imposto.ICMS;
  EXPECT_EQ(i51.CST, TnfCSTIcms::cst51);
  EXPECT_EQ(i51.orig, TnfOrigemMercadoria::oeEstrangeiraImportacaoDireta);
  EXPECT_EQ(i51.vBC, C("60"));
  EXPECT_EQ(i51.vICMS, C("7.2"));
  EXPECT_EQ(nfe.Total.ICMSTot.vNF, C("146")); // 140 + ST 4 + FCP-ST 2
  EXPECT_EQ(nfe.Transp.modFrete, TnfModalidadeFrete::mfSemFrete);
  EXPECT_EQ(nfe.Transp.Transporta.xNome, "RETIRA");
  EXPECT_EQ(nfe.Transp.Transporta.CNPJCPF, "");
  EXPECT_EQ(nfe.Cobr.Dup.Count(), 1);
  EXPECT_EQ(nfe.pag[0].indPag, TnfIndicadorPagamento::ipVista);
  autorizar(nota);
}

// A foreign customer, carried in the company's own vehicle, nothing to pay in instalments.
TEST_F(GerarXMLNFeTest, ForeignCustomerCarriedByOurOwnVehicleIsAuthorised) {
  cliente["UF_NF"] = "EX";
  cliente["Tipo"] = "E";
  cliente["CPF_CNPJ"] = "";
  cliente["Cidade_NF"] = "MONTEVIDEO";
  calculos(2);
  inserir(kolt.ZConnection1, "NatOperacao",
          {{"CodFiscalOP", "7.102"}, {"NatOperacao", "VENDA PARA O EXTERIOR"}});
  item({{"SitTributaria", "000"},
        {"CFOP", "7.102"},
        {"ValorUnitItem", "10"},
        {"ValorTotalItem", "10"}});
  inserir(crm.ZConnection1, "VendasTransp",
          {{"NumeroVenda", 500},
           {"CodEmpresa", 1},
           {"Transporte", "NOSSO CARRO"},
           {"FreteConta", "0"}});
  NotaFiscal &nota = gerar();
  const TNFe &nfe = nota.NFe;
  EXPECT_EQ(nfe.Ide.idDest, TnfDestinoOperacao::doExterior);
  EXPECT_EQ(nfe.Ide.natOp, "VENDA PARA O EXTERIOR");
  EXPECT_EQ(nfe.Dest.CNPJCPF, "");
  EXPECT_EQ(nfe.Dest.EnderDest.cMun, 9999999);
  EXPECT_EQ(nfe.Dest.EnderDest.xMun, "EXTERIOR");
  EXPECT_EQ(nfe.Dest.EnderDest.fone, "");
  EXPECT_EQ(nfe.Dest.IE, "");
  EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1058);
  EXPECT_EQ(nfe.Transp.modFrete, TnfModalidadeFrete::mfContaEmitente);
  EXPECT_EQ(nfe.Transp.Transporta.xNome, "NOSSO CARRO");
  EXPECT_EQ(nfe.Cobr.Dup.Count(), 0);
  EXPECT_EQ(nfe.pag[0].tPag, TnfFormaPagamento::fpSemPagamento);
  autorizar(nota);
}

// A CRM without the extra item columns still invoices the items that need none of them.
TEST_F(GerarXMLNFeTest, ACrmWithoutAnExtraColumnFailsOnlyTheItemsThatNeedIt) {
  calculos(2);
  crm.ZConnection1.execute("ALTER TABLE VendasItens DROP BaseICMSST");
  item({{"SitTributaria", "000"}, {"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
  EXPECT_EQ(gerar().NFe.Det.Count(), 1);

  item({{"SitTributaria", "010"}, {"ValorUnitItem", "10"}, {"ValorTotalItem", "10"}});
  try {
    TGerarXMLNFe({crm, kolt, md, comum, {}}).GerarXMLNFe();
    ADD_FAILURE() << "an item needing BaseICMSST was built without it";
  } catch (const data::EDatabaseError &e) {
    EXPECT_EQ(e.message(), "VendasItens: Field 'BaseICMSST' not found");
  }
}

// The same documents as the rules written literally would make them are refused by the test
// double: its rules on totals are live, and each mend answers one of them.
TEST_F(GerarXMLNFeTest, DocumentsWithoutTheMendsAreRefused) {
  venda["ValorFrete"] = "30.00";
  venda["ValorODA"] = "10.00";
  venda["TotalDesc"] = "10.00";
  venda["TotalIPI"] = "5.00";
  calculos(2);
  item({{"SitTributaria", "000"},
        {"ValorUnitItem", "100"},
        {"ValorTotalItem", "100"},
        {"Desconto", "10"},
        {"AliquotaICMS", "18"},
        {"AliquotaIPI", "5"},
        {"ValorIPI", "4.50"}});
  item({{"SitTributaria", "010"},
        {"ValorUnitItem", "50"},
        {"ValorTotalItem", "50"},
        {"AliquotaICMS", "18"},
        {"BaseICMSST", "70"},
        {"AliquotaICMSST", "18"},
        {"ValorICMSST", "3.60"},
        {"AliquotaFCP", "0"}});
  parcelas({"100"});
  NotaFiscal &nota = gerar();
  const TNFe mendado = nota.NFe;
  const auto sim = iniciarSefaz();
  ASSERT_TRUE(sim->started()) << sim->error().toStdString();

  struct SemCorrecao {
    const char *regra;
    std::function<void(TNFe &)> desfazer;
    int cStat;
  };
  const SemCorrecao casos[] = {
      {"vNF of the items and ST only",
       [](TNFe &n) { n.Total.ICMSTot.vNF = n.pag[0].vPag = n.Cobr.Fat.vLiq = C("153.6"); }, 610},
      {"item discount and freight left at 0, the sale's values in the totals",
       [](TNFe &n) {
         for (int k = 0; k < n.Det.Count(); ++k)
           n.Det[k].Prod.vDesc = n.Det[k].Prod.vFrete = Currency();
       },
       535},
      {"IPI as CST 53 (not charged) while the total keeps the sale's IPI",
       [](TNFe &n) { n.Det[0].Imposto.IPI.CST = TnfCstIpi::ipi53; }, 538},
      {"the sale's TotalIPI in the total instead of the items' IPI",
       [](TNFe &n) { n.Total.ICMSTot.vIPI = C("5"); }, 538},
      {"PIS/COFINS totals left at 0", [](TNFe &n) { n.Total.ICMSTot.vPIS = Currency(); }, 602},
      {"payment that does not follow vNF", [](TNFe &n) { n.pag[0].vPag = C("153.6"); }, 865},
      {"none: the mended document", [](TNFe &) {}, 100},
  };
  for (const SemCorrecao &c : casos) {
    nota.NFe = mendado;
    c.desfazer(nota.NFe);
    nota.NFe.infNFe.ID = "321";
    EXPECT_EQ(enviar(nota), c.cStat) << c.regra << ": " << nota.NFe.procNFe.xMotivo.toStdString();
  }
}

} // namespace
} // namespace tarvio::nfe::teste
