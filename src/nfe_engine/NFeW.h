#pragma once

#include "nfe_engine/ConfiguracoesEnums.h"
#include "nfe_engine/Gerador.h"
#include "nfe_engine/NFe.h"
#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/NFeEnumCodes.h"
#include "nfe_engine/TimeZoneConf.h"

#include <QString>
#include <initializer_list>
#include <type_traits>

namespace tarvio::nfe_engine {

// Writes one document as the XML of an NF-e of layout 4.00 and fixes its access key.
class TNFeW {
public:
  // The writer's own options, apart from the field writer's.
  struct TGeradorOpcoes {
    bool GerarTagIPIparaNaoTributado = true;
    bool GerarTXTSimultaneamente = false;
    bool NormatizarMunicipios = false;
    QString PathArquivoMunicipios;
    TGerarTagAssinatura GerarTagAssinatura = TGerarTagAssinatura::taSomenteSeAssinada;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;
  };

  explicit TNFeW(TNFe &nfe);

  TGerador Gerador;
  TNFe *NFe;
  TGeradorOpcoes Opcoes;
  QString Versao;
  QString ChaveNFe;
  bool Usar_tcDe4 = true;
  TnfTipoCampo FormatoValor4ou2 = TnfTipoCampo::tcDe4;
  TnfTipoCampo FormatoValor10ou4 = TnfTipoCampo::tcDe10;
  int IdCSRT = 0;
  QString CSRT;
  TTimeZoneConf TimeZoneConf;

  // Writes the whole XML into Gerador.ArquivoFormatoXML and sets infNFe.ID, Ide.cDV and Ide.cNF.
  // True when no alert was raised.
  bool GerarXml();

private:
  using T = TnfTipoCampo;
  static constexpr int kObr = TGerador::kObrigatorio;
  static constexpr int kOpc = TGerador::kOpcional;

  // Layout identifiers, tags and descriptions are literals; they are only copied for an alert.
  void campo(TnfTipoCampo tipo, QStringView id, QStringView tag, int min, int max, int ocorrencias,
             const TValorCampo &valor, QStringView descricao = {});
  void grupo(const QString &tag, const char *id = "");
  void alerta(const QString &id, const char *tag, const char *descricao, const QString &mensagem);
  void alertaOcorrencias(const char *id, const char *tag, const char *descricao, int maximo);
  // One obsCont/obsFisco group (of an item or of the additional information).
  void observacao(const QString &xCampo, const QString &xTexto, const char *tag,
                  const char *idGrupo, const char *idCampo, QStringView idTexto);
  QString dataHora(base::TDateTime momento) const;
  // Writes the rows of a field table of `s`, in order.
  template <typename S, typename... M, std::size_t N>
  void campos(const S &s, const TCampoGrupo<S, M...> (&tabela)[N]) {
    for (const TCampoGrupo<S, M...> &c : tabela)
      std::visit([&](auto membro) { campo(c, s.*membro); }, c.membro);
  }
  template <typename S, typename... M, typename V>
  void campo(const TCampoGrupo<S, M...> &c, const V &valor) {
    if constexpr (std::is_enum_v<V>)
      campo(c.tipo, c.id, c.tag, c.min, c.max, c.ocorrencias, Codigo(valor), c.descricao);
    else if constexpr (std::is_same_v<V, base::TDateTime>)
      campo(c.tipo, c.id, c.tag, c.min, c.max, c.ocorrencias, dataHora(valor), c.descricao);
    else
      campo(c.tipo, c.id, c.tag, c.min, c.max, c.ocorrencias, valor, c.descricao);
    if constexpr (std::is_same_v<V, int>)
      if (c.valido != nullptr && !c.valido(valor))
        Gerador.wAlerta(QString::fromUtf16(c.id), QString::fromUtf16(c.tag),
                        QString::fromUtf16(c.descricao), kConteudoInvalido);
  }
  QString inscricao(const QString &ie) const;
  bool versao(double minima) const;
  static bool positivo(base::Currency v) { return v > base::Currency(); }
  static bool algumPositivo(std::initializer_list<base::Currency> valores);
  bool forcar(TForcarGeracaoTag opcao) const;

  void gerarChave();
  void gerarIde();
  void gerarNFref();
  void gerarEmit();
  void gerarEnderEmit();
  void gerarAvulsa();
  void gerarDest();
  void gerarEnderDest();
  void gerarLocal(const TLocal &local, const char *grupoTag, const char *letra);
  void gerarAutXML();
  void gerarDet();
  void gerarDetItem(TDetCollectionItem &item);
  void gerarProd(TDetCollectionItem &item);
  void gerarDI(const TProd &prod);
  void gerarDetExport(const TProd &prod);
  void gerarRastro(const TProd &prod);
  void gerarVeicProd(const TveicProd &veic);
  void gerarMed(const TProd &prod);
  void gerarArma(const TProd &prod);
  void gerarComb(const TComb &comb);
  void gerarImposto(TDetCollectionItem &item);
  void gerarICMS(const TICMS &icms);
  void gerarICMSCST(const TICMS &icms);
  void gerarICMSSN(const TICMS &icms);
  // How pMVAST is written: like the other rates, or with two decimals (ICMS90, ICMSPart).
  enum class TFormatoMVA : uint8_t { ComoAliquota, DuasCasas };
  // The layout IDs of the relief elements, which differ between the ICMS sub-groups.
  struct TIdsDeson {
    const char16_t *vICMSDeson;
    const char16_t *motDesICMS;
    const char16_t *indDeduzDeson;
  };
  static constexpr TIdsDeson kIdsDeson{u"N28a", u"N27.1", u"N28b"};
  static constexpr TIdsDeson kIdsDeson20{u"N13a", u"N13b", u"N13c"};

  void gerarFCP(const TICMS &icms, TOcorrencia ocorrencia = TOcorrencia::Obrigatoria);
  void gerarFCPST(const TICMS &icms, TOcorrencia ocorrencia = TOcorrencia::Obrigatoria);
  void gerarFCPSTRet(const TICMS &icms, TOcorrencia ocorrencia = TOcorrencia::Obrigatoria);
  void gerarST(const TICMS &icms, TFormatoMVA mva = TFormatoMVA::ComoAliquota);
  void gerarDeson(const TICMS &icms, const TIdsDeson &ids = kIdsDeson);
  void gerarSTDeson(const TICMS &icms);
  void gerarEfet(const TICMS &icms);
  void gerarRet(const TICMS &icms, QStringView idPST);
  void gerarIPI(TIPI &ipi);
  void gerarII(const TII &ii, const QString &CFOP);
  void gerarPIS(const TPIS &pis);
  void gerarPISST(const TPISST &pisst);
  void gerarCOFINS(const TCOFINS &cofins);
  void gerarCOFINSST(const TCOFINSST &cofinsst);
  void gerarICMSUFDest(const TICMSUFDest &uf);
  void gerarISSQN(const TISSQN &issqn);
  void gerarTotal();
  void gerarTransp();
  void gerarCobr();
  void gerarPag();
  void gerarInfIntermed();
  void gerarInfAdic();
  void gerarExporta();
  void gerarCompra();
  void gerarCana();
  void gerarInfRespTec();
  void gerarInfNFeSupl();
  void gerarSignature();
  void gerarProtNFe();
};

} // namespace tarvio::nfe_engine
