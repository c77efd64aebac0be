/*
 * Keeps the engine's documents in the order they were added, fills new ones with defaults and runs
 * the same step over all of them. Signing and validating return nothing, so an exception from one
 * document ends the loop and leaves the later ones unprocessed, while saving reports failure
 * through its result.
 */
#include "nfe_engine/NotasFiscais.h"

#include "nfe_engine/MotorNFe.h"

namespace tarvio::nfe_engine {

NotaFiscal &TNotasFiscais::Add() {
  // Each document has its own heap allocation, so the returned reference stays good when the
  // vector grows, until Clear.
  NotaFiscal &nota = *itens_.emplace_back(std::make_unique<NotaFiscal>(*motor_));
  const TConfiguracoes &cfg = motor_->Configuracoes;
  TNFe &nfe = nota.NFe;
  nfe.Ide.tpNF = TnfTipoNFe::tnSaida;
  nfe.Ide.indPag = TnfIndicadorPagamento::ipVista;
  nfe.Ide.verProc = QStringLiteral("MotorNFe");
  nfe.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
  nfe.Emit.EnderEmit.cPais = 1058;
  nfe.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
  nfe.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
  nfe.Dest.EnderDest.cPais = 1058;
  nfe.Ide.modelo = ModeloNumero(cfg.Geral.ModeloDF);
  nfe.infNFe.Versao = VersaoNumero(cfg.Geral.VersaoDF);
  nfe.Ide.tpAmb = cfg.WebServices.Ambiente;
  nfe.Ide.tpEmis = cfg.Geral.FormaEmissao;
  if (motor_->TipoDANFE)
    nfe.Ide.tpImp = *motor_->TipoDANFE;
  return nota;
}

void TNotasFiscais::Assinar() {
  for (auto &nota : itens_)
    nota->Assinar();
}

void TNotasFiscais::Validar() {
  for (auto &nota : itens_)
    nota->Validar();
}

bool TNotasFiscais::GravarXML(const QString &APathNomeArquivo) {
  // Replacing one character by another keeps positions, so the index found here also cuts the
  // original text. Without a separator barra is -1 and the whole argument becomes the file name.
  const QString caminho = QString(APathNomeArquivo).replace(QLatin1Char('\\'), QLatin1Char('/'));
  const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
  const QString pasta = barra < 0 ? QString() : APathNomeArquivo.left(barra + 1);
  const QString nome = APathNomeArquivo.mid(barra + 1);
  for (auto &nota : itens_)
    if (!nota->GravarXML(nome, pasta))
      return false;
  return true;
}

} // namespace tarvio::nfe_engine
