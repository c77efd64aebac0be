#include "data/ModuloDados_Comum.h"

#include "boleto/engine/TBancoClass.h"

namespace tarvio::data {

namespace {

const QString kMascaraDuasCasas = QStringLiteral(",0.00");
const QString kCreditoDANFe = QStringLiteral("Tarvio - emissão automática de NF-e");
const QString kFormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

} // namespace

TMD_Comum::TMD_Comum() {
  criarDANFeRL();
  criarMotorNFe();
  criarMotorBoleto();
  BoletoPDF1.AlterarEscalaPadrao = true;
}

// The library chosen here is replaced for every NF-e by ConfiguraGeralMotorNFe; the environment
// stays the engine's homologation until a company profile names one.
void TMD_Comum::criarMotorNFe() {
  using namespace nfe_engine;
  TConfiguracoes &cfg = MotorNFe1.Configuracoes;
  cfg.Geral.setSSLLib(TSSLLib::libOpenSSL);
  cfg.Geral.FormatoAlerta = kFormatoAlerta;
  cfg.Geral.AtualizarXMLCancelado = true;
  cfg.Geral.VersaoQRCode = TpcnVersaoQrCode::veqr000;
  cfg.Geral.ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSempre;
  cfg.Arquivos.OrdenacaoPath.clear();
  cfg.Arquivos.SalvarApenasNFeProcessadas = true;
  cfg.WebServices.UF = QStringLiteral("SP");
  cfg.WebServices.AguardarConsultaRet = 0;
  cfg.WebServices.QuebradeLinha = QStringLiteral("|");
  cfg.RespTec.IdCSRT = 0;
  // The engine keeps the printing type of its DANFE renderer, which is all it reads from it.
  MotorNFe1.TipoDANFE = DANFeRL1.TipoDANFE;
}

void TMD_Comum::criarDANFeRL() {
  DANFeRL1.MargemInferior = 8;
  DANFeRL1.MargemSuperior = 8;
  DANFeRL1.MargemEsquerda = 6;
  DANFeRL1.MargemDireita = 5.1;
  DANFeRL1.ExpandeLogoMarcaConfig = {.Dimensionar = false, .Esticar = true};
  DANFeRL1.CasasDecimais = {TDetFormato::tdetInteger, 2, kMascaraDuasCasas, 2,
                            kMascaraDuasCasas,        2, kMascaraDuasCasas};
  DANFeRL1.AlterarEscalaPadrao = true;
  DANFeRL1.ExibeCampoFatura = false;
  DANFeRL1.TamanhoFonteInfComplementares = 7;
  DANFeRL1.Sistema = kCreditoDANFe;
}

// The bank values go to the layout of cobNenhum; the boleto Parts choose the bank for each
// company, which brings that bank's own values.
void TMD_Comum::criarMotorBoleto() {
  using namespace boleto;
  MotorBoleto1.Banco.setTipoCobranca(TTipoCobranca::cobNenhum);
  TBancoClass &banco = MotorBoleto1.Banco.BancoClass();
  banco.TamanhoMaximoNossoNum = 10;
  banco.LayoutVersaoArquivo = 0;
  banco.LayoutVersaoLote = 0;
  banco.CasasDecimaisMoraJuros = 2;
  MotorBoleto1.Cedente.TipoInscricao = TPessoa::pJuridica;
  MotorBoleto1.Cedente.IdentDistribuicao = TIdentDistribuicao::tbBancoDistribui;
  MotorBoleto1.Cedente.PIX.TipoChavePIX = TTipoChavePIX::tchNenhuma;
  MotorBoleto1.NumeroArquivo = 0;
  MotorBoleto1.RemoveAcentosArqRemessa = true;
  MotorBoleto1.Configuracoes.WebService.VersaoDF = QStringLiteral("1.2");
  MotorBoleto1.setBoletoFC(&BoletoPDF1);
}

} // namespace tarvio::data
