#include "common/ConfiguraMotorNFe.h"

#include "base/Exception.h"
#include "base/FormatSettings.h"
#include "common/Comum.h"
#include "common/TextRoutines.h"
#include "data/ModuloDados_Comum.h"
#include "platform/DataRoot.h"
#include "platform/InstallationSettings.h"

#include <QDir>
#include <array>
#include <cstddef>

namespace tarvio::comum {

namespace {

using nfe_engine::TMotorNFe;
using nfe_engine::TnfTipoAmbiente;
using nfe_engine::TSSLType;

// Positions of the company profile read here.
constexpr int kPosUF = 8;
constexpr int kPosAmbienteNFe = 33;
constexpr int kPosSegurancaSSL = 86;
constexpr int kPosNumSerieCert = 89;
constexpr int kPosIntervaloTentativas = 96;
constexpr int kPosTentativas = 97;
constexpr int kPosTimeOut = 98;

// The profile's SSL digit is the index in this list; a non-digit reads as LT_SSLv3.
constexpr std::array kSSLTypes{TSSLType::LT_all,     TSSLType::LT_SSLv2,   TSSLType::LT_SSLv3,
                               TSSLType::LT_TLSv1,   TSSLType::LT_TLSv1_1, TSSLType::LT_TLSv1_2,
                               TSSLType::LT_TLSv1_3, TSSLType::LT_SSHv2};
constexpr int kSSLTypePadrao = 2;

QString campo(const QString &dadosEmpresa, int posicao) {
  return ExtrairCampo(posicao, QStringLiteral("|"), dadosEmpresa);
}

// The digits 8 and 9 name no entry; they get LT_all, which allows what the transport allows for
// any value outside the list, rather than a value past the end of the enumeration.
TSSLType tipoSSL(const QString &segurancaSSL) {
  const auto indice = static_cast<std::size_t>(firstDigit(segurancaSSL, kSSLTypePadrao));
  return indice < kSSLTypes.size() ? kSSLTypes[indice] : TSSLType::LT_all;
}

void configurarAmbiente(TMotorNFe &motor, const QString &ambienteNFe) {
  switch (firstDigit(ambienteNFe, -1)) {
  case 1:
    motor.Configuracoes.WebServices.Ambiente = TnfTipoAmbiente::taProducao;
    return;
  case 2:
    motor.Configuracoes.WebServices.Ambiente = TnfTipoAmbiente::taHomologacao;
    return;
  default:
    return;
  }
}

void criarPastaXML() {
  const QString pasta = platform::mapPath(kPastaXMLNFe);
  if (!QDir().mkpath(pasta))
    throw base::Exception(QStringLiteral("Não foi possível criar a pasta: ") + pasta);
}

} // namespace

void ConfiguraGeralMotorNFe(data::TMD_Comum &md, Comum &comum) {
  TMotorNFe &motor = md.MotorNFe1;
  nfe_engine::TConfiguracoes &cfg = motor.Configuracoes;
  const QString &perfil = comum.DadosEmpresa;

  criarPastaXML();
  comum.CaminhoArquivo = kPastaXMLNFe;
  cfg.Arquivos.DownloadDFe.PathDownload = kPastaXMLNFe;
  cfg.Arquivos.PathNFe = kPastaXMLNFe;
  cfg.Arquivos.PathSalvar = kPastaXMLNFe;
  motor.NotasFiscais.Clear();
  cfg.Arquivos.Salvar = true;
  cfg.Geral.setSSLLib(nfe_engine::TSSLLib::libWinCrypt);
  motor.SSL.SSLType = tipoSSL(campo(perfil, kPosSegurancaSSL));
  cfg.Geral.ModeloDF = nfe_engine::TpcnModeloDF::moNFe;
  cfg.Geral.RetirarAcentos = true;
  cfg.Geral.VersaoDF = nfe_engine::TpcnVersaoDF::ve400;
  // The installation may name its own schema folder and service table (tarvio.ini, TARVIO_SCHEMAS,
  // --servicos); the defaults are kPastaSchemasNFe and the table beside the program or built in.
  const platform::InstallationSettings instalacao = platform::InstallationSettings::current();
  cfg.Arquivos.PathSchemas = instalacao.schemaFolder;
  cfg.Arquivos.IniServicos = instalacao.serviceTable;
  configurarAmbiente(motor, campo(perfil, kPosAmbienteNFe));
  cfg.WebServices.UF = campo(perfil, kPosUF);
  cfg.WebServices.setIntervaloTentativas(
      base::StrToIntDef(campo(perfil, kPosIntervaloTentativas), 1000));
  cfg.WebServices.setTentativas(base::StrToIntDef(campo(perfil, kPosTentativas), 5));
  cfg.WebServices.setTimeOut(base::StrToIntDef(campo(perfil, kPosTimeOut), 5000));
}

void configuraCertificadoMotorNFe(TMotorNFe &motor, Comum &comum) {
  nfe_engine::TConfiguracoesCertificados &certificados = motor.Configuracoes.Certificados;
  if (comum.SenhaCertificado) {
    certificados.setSenha(comum.SenhaCertificado->reveal());
    comum.SenhaCertificado.reset();
  }
  certificados.setNumeroSerie(campo(comum.DadosEmpresa, kPosNumSerieCert));
}

} // namespace tarvio::comum
