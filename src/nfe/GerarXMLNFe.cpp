/*
 * Builds one unsigned NF-e in the shared engine, configuring it for the current company and
 * passing a single VendaNFe through the section fillers in turn.
 */
#include "nfe/GerarXMLNFe.h"
#include "common/Comum.h"

#include "common/ConfiguraMotorNFe.h"
#include "data/ModuloDados_Comum.h"
#include "nfe/NFeCabecalho.h"
#include "nfe/NFeCobranca.h"
#include "nfe/NFeInfAdicionais.h"
#include "nfe/NFeItens.h"
#include "nfe/NFeParticipantes.h"
#include "nfe/NFeTotais.h"
#include "nfe/NFeTransporte.h"
#include "nfe_engine/MotorNFe.h"

namespace tarvio::nfe {

nfe_engine::NotaFiscal &TGerarXMLNFe::GerarXMLNFe() {
  nfe_engine::TMotorNFe &motor = entrada_.md.MotorNFe1;
  // The list is emptied first so that signing and sending, which work on the whole list, find this
  // document alone. References returned by an earlier call end here.
  motor.NotasFiscais.Clear();
  comum::ConfiguraGeralMotorNFe(entrada_.md, entrada_.comum);
  nfe_engine::NotaFiscal &nota = motor.NotasFiscais.Add();
  nota.NFe.infNFe.ID = QString::number(entrada_.comum.NumeroNFAtual);

  VendaNFe v(entrada_, nota.NFe);
  prepararItens(v);
  preencherIde(v);
  preencherEmit(v);
  preencherDest(v);
  preencherEntrega(v);
  preencherItens(v);
  preencherTotais(v);
  preencherTransporte(v);
  preencherCobrancaPagamento(v);
  preencherResponsavelTecnico(v);
  preencherInformacoesComplementares(v);
  return nota;
}

} // namespace tarvio::nfe
