/*
 * Fixes the defaults of a fresh configuration and the side effects of its setters. Those setters
 * hold back retry values that are too low, keep the overall SSL library choice in step with its
 * separate back ends, and normalise the certificate serial. Each test builds its own object, so no
 * state passes between them.
 */
#include "nfe_engine/Configuracoes.h"

#include <gtest/gtest.h>

namespace tarvio::nfe_engine {
namespace {

TEST(Configuracoes, EngineDefaults) {
  const TConfiguracoes c;
  EXPECT_EQ(c.Geral.FormatoAlerta, "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
  EXPECT_EQ(c.Geral.ModeloDF, TpcnModeloDF::moNFe);
  EXPECT_EQ(c.Geral.VersaoDF, TpcnVersaoDF::ve400);
  EXPECT_TRUE(c.Geral.ExibirErroSchema);
  EXPECT_EQ(c.Geral.SSLLib(), TSSLLib::libOpenSSL);
  EXPECT_EQ(c.WebServices.UF, "SP");
  EXPECT_EQ(c.WebServices.Ambiente, TnfTipoAmbiente::taHomologacao);
  EXPECT_EQ(c.WebServices.QuebradeLinha, "|");
  EXPECT_EQ(c.WebServices.IntervaloTentativas(), 1000);
  EXPECT_EQ(c.WebServices.Tentativas(), 5);
  EXPECT_EQ(c.WebServices.TimeOut(), 5000);
  EXPECT_EQ(c.WebServices.TimeZoneConf.ModoDeteccao, TTimeZoneModo::tzSistema);
  EXPECT_EQ(c.RespTec.IdCSRT, 0);
}

TEST(Configuracoes, RetrySettingsKeepTheirFloor) {
  TConfiguracoesWebServices ws;
  ws.setIntervaloTentativas(200);
  ws.setTentativas(0);
  EXPECT_EQ(ws.IntervaloTentativas(), 1000);
  EXPECT_EQ(ws.Tentativas(), 5);
  ws.setIntervaloTentativas(2500);
  // Three is accepted although it is below the default of 5, so 5 is what a zero leaves in force,
  // not a minimum.
  ws.setTentativas(3);
  EXPECT_EQ(ws.IntervaloTentativas(), 2500);
  EXPECT_EQ(ws.Tentativas(), 3);
}

TEST(Configuracoes, LibraryChoiceSetsTheBackEnds) {
  TConfiguracoesGeral g;
  g.setSSLLib(TSSLLib::libWinCrypt);
  EXPECT_EQ(g.SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
  EXPECT_EQ(g.SSLHttpLib(), TSSLHttpLib::httpWinHttp);
  EXPECT_EQ(g.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
  // One back end from another set makes the mix custom. Once encryption follows, the set is
  // OpenSSL's again, since both sets sign with LibXml2.
  g.setSSLHttpLib(TSSLHttpLib::httpOpenSSL);
  EXPECT_EQ(g.SSLLib(), TSSLLib::libCustom);
  g.setSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  EXPECT_EQ(g.SSLLib(), TSSLLib::libOpenSSL);
}

TEST(Configuracoes, CertificateSerialAndPassword) {
  TConfiguracoesCertificados c;
  c.setNumeroSerie(QStringLiteral(" 1a 2b 3c "));
  EXPECT_EQ(c.NumeroSerie(), "1A2B3C");
  EXPECT_EQ(c.RevisaoSenha(), 0);
  c.setSenha(QStringLiteral("segredo-ção"));
  EXPECT_EQ(QString::fromUtf8(c.Senha().bytes()), "segredo-ção");
  c.setSenha(QStringLiteral("segredo-ção"));
  // Counts assignments, not changes: the same password given twice still moves it to 2.
  EXPECT_EQ(c.RevisaoSenha(), 2);
}

} // namespace
} // namespace tarvio::nfe_engine
