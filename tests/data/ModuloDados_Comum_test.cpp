/*
 * Pins the state of the shared data module right after construction: the settings of its NF-e
 * engine, DANFE renderer and boleto engine, and the links between engines and renderers. No
 * profile is applied here, so these are the values that hold until a set-up replaces them. A
 * changed default in an engine shows up here only if the module does not set the value itself.
 */
#include "data/ModuloDados_Comum.h"

#include "boleto/engine/TBancoClass.h"

#include <gtest/gtest.h>

namespace tarvio::data {
namespace {

using namespace nfe_engine;

// The values below are the creation values of the data module's components as the system has
// them; the engines' own defaults differ in several (AtualizarXMLCancelado, the rejection 938
// tag, SalvarApenasNFeProcessadas, IdentDistribuicao, AlterarEscalaPadrao).
TEST(ModuloDadosComum, NFeEngineCreationValues) {
  const TMD_Comum md;
  const TConfiguracoes &cfg = md.MotorNFe1.Configuracoes;
  // The starting point only: ConfiguraGeralMotorNFe later switches these to the Windows libraries.
  EXPECT_EQ(cfg.Geral.SSLLib(), TSSLLib::libOpenSSL);
  EXPECT_EQ(cfg.Geral.SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
  EXPECT_EQ(cfg.Geral.SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
  EXPECT_EQ(cfg.Geral.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
  EXPECT_EQ(cfg.Geral.FormatoAlerta,
            QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
  EXPECT_TRUE(cfg.Geral.AtualizarXMLCancelado);
  EXPECT_EQ(cfg.Geral.VersaoQRCode, TpcnVersaoQrCode::veqr000);
  EXPECT_EQ(cfg.Geral.ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSempre);
  EXPECT_TRUE(cfg.Arquivos.OrdenacaoPath.isEmpty());
  EXPECT_TRUE(cfg.Arquivos.SalvarApenasNFeProcessadas);
  // Holds until a profile brings its own UF.
  EXPECT_EQ(cfg.WebServices.UF, QStringLiteral("SP"));
  EXPECT_EQ(cfg.WebServices.AguardarConsultaRet, 0);
  EXPECT_EQ(cfg.WebServices.QuebradeLinha, QStringLiteral("|"));
  EXPECT_EQ(cfg.RespTec.IdCSRT, 0);
}

// The engine has the DANFE renderer attached: a new NF-e takes its printing type, and the
// environment of the engine, homologation until a profile names one.
TEST(ModuloDadosComum, NewNFeTakesTheDanfeTypeAndHomologation) {
  TMD_Comum md;
  // Nothing is set between building the module and adding the note, so both values read below come
  // from Add and the module's creation values.
  const TIde &ide = md.MotorNFe1.NotasFiscais.Add().NFe.Ide;
  EXPECT_EQ(ide.tpImp, TnfTipoImpressao::tiRetrato);
  EXPECT_EQ(ide.tpAmb, TnfTipoAmbiente::taHomologacao);
}

TEST(ModuloDadosComum, DanfeCreationValues) {
  const TMD_Comum md;
  const TDANFeRL &danfe = md.DANFeRL1;
  EXPECT_DOUBLE_EQ(danfe.MargemInferior, 8);
  EXPECT_DOUBLE_EQ(danfe.MargemSuperior, 8);
  EXPECT_DOUBLE_EQ(danfe.MargemEsquerda, 6);
  EXPECT_DOUBLE_EQ(danfe.MargemDireita, 5.1);
  const TExpandeLogoMarcaConfig &logo = danfe.ExpandeLogoMarcaConfig;
  EXPECT_EQ(logo.Altura + logo.Esquerda + logo.Topo + logo.Largura, 0);
  EXPECT_FALSE(logo.Dimensionar);
  EXPECT_TRUE(logo.Esticar);
  const TCasasDecimaisDANFe &casas = danfe.CasasDecimais;
  EXPECT_EQ(casas.Formato, TDetFormato::tdetInteger);
  // The first entry is written as a std::pair so that the type of the list can be deduced; the
  // other two take it over. Each pair joins a number of decimals with the mask that prints it, and
  // the two must agree: 2 goes with a mask of two decimals.
  for (const auto &[casasDecimais, mascara] : {std::pair{casas.qCom, casas.MaskqCom},
                                               {casas.vUnCom, casas.MaskvUnCom},
                                               {casas.Aliquota, casas.MaskAliquota}}) {
    EXPECT_EQ(casasDecimais, 2);
    EXPECT_EQ(mascara, QStringLiteral(",0.00"));
  }
  EXPECT_TRUE(danfe.AlterarEscalaPadrao);
  EXPECT_FALSE(danfe.ExibeCampoFatura);
  EXPECT_EQ(danfe.TamanhoFonteInfComplementares, 7);
  EXPECT_FALSE(danfe.Sistema.isEmpty());
}

TEST(ModuloDadosComum, BoletoEngineCreationValuesAndRenderer) {
  TMD_Comum md;
  boleto::TMotorBoleto &motor = md.MotorBoleto1;
  // The link runs both ways, and addresses are compared: the engine must point at this module's
  // own renderer and the renderer back at this module's engine. Setting one side alone would fail
  // here.
  EXPECT_EQ(motor.BoletoFC(), &md.BoletoPDF1);
  EXPECT_EQ(md.BoletoPDF1.MotorBoleto, &motor);
  EXPECT_TRUE(md.BoletoPDF1.AlterarEscalaPadrao);

  EXPECT_EQ(motor.Banco.TipoCobranca(), boleto::TTipoCobranca::cobNenhum);
  // A bank object is there even though no billing type is chosen, so its limits can be read before
  // a bank is set. The values below are those of that neutral state.
  const boleto::TBancoClass &banco = motor.Banco.BancoClass();
  EXPECT_EQ(banco.TamanhoMaximoNossoNum, 10);
  EXPECT_EQ(banco.LayoutVersaoArquivo, 0);
  EXPECT_EQ(banco.LayoutVersaoLote, 0);
  EXPECT_EQ(banco.CasasDecimaisMoraJuros, 2);
  EXPECT_EQ(motor.Cedente.TipoInscricao, boleto::TPessoa::pJuridica);
  EXPECT_EQ(motor.Cedente.IdentDistribuicao, boleto::TIdentDistribuicao::tbBancoDistribui);
  EXPECT_EQ(motor.Cedente.PIX.TipoChavePIX, boleto::TTipoChavePIX::tchNenhuma);
  EXPECT_EQ(motor.NumeroArquivo, 0);
  EXPECT_TRUE(motor.RemoveAcentosArqRemessa);
  EXPECT_EQ(motor.Configuracoes.WebService.VersaoDF, QStringLiteral("1.2"));
}

} // namespace
} // namespace tarvio::data
