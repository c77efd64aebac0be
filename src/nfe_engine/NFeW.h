/*
 * Declares the writer that turns one TNFe into XML, with the templates that drive it from field
 * tables. campos walks a table, the template campo cleans a value, campoEscrito converts and then
 * validates it, and the plain campo hands it to Gerador. The format and key fields are results:
 * GerarXml sets them from the document. One object holds the buffer, alerts and formats of the
 * current run, so it serves one run at a time.
 */
#pragma once

#include "base/TextConversion.h"
#include "nfe_engine/ConfiguracoesEnums.h"
#include "nfe_engine/Gerador.h"
#include "nfe_engine/NFe.h"
#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/NFeEnumCodes.h"
#include "nfe_engine/TimeZoneConf.h"

#include <QString>
#include <initializer_list>
#include <span>
#include <type_traits>

namespace tarvio::nfe_engine {

namespace campos {
// A forward declaration is enough for the span parameter below; code that walks the parts needs
// the full type. Lookup before "::" skips functions, so campos:: reaches this namespace despite
// the member function of that name.
struct TParteICMS;
}

// Writes one document as the XML of an NF-e of layout 4.00 and fixes its access key.
class TNFeW {
public:
  // The writer's own options, apart from the field writer's.
  struct TGeradorOpcoes {
    bool GerarTagIPIparaNaoTributado = true;
    bool GerarTXTSimultaneamente = false;
    bool NormatizarMunicipios = false;
    QString PathArquivoMunicipios;
    // By default Signature appears only when digest, signature value and certificate are all
    // filled.
    TGerarTagAssinatura GerarTagAssinatura = TGerarTagAssinatura::taSomenteSeAssinada;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
    bool CamposFatObrigatorios = true;
    // These two options make condicoesICMS set Retido (938) and Efetivo (906) even with zero
    // amounts; the second also needs a final consumer.
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;
  };

  explicit TNFeW(TNFe &nfe);

  TGerador Gerador;
  TNFe *NFe;
  TGeradorOpcoes Opcoes;
  // The layout version with two decimals, such as 4.00, as written in the versao attributes.
  QString Versao;
  QString ChaveNFe;
  // Recomputed by GerarXml, like the two formats below, so a value set from outside doesn't last.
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
  void grupo(const QString &tag, QStringView id = {});
  void alerta(const QString &id, const char *tag, const char *descricao, const QString &mensagem);
  void alertaOcorrencias(const char *id, const char *tag, const char *descricao, int maximo);
  // One obsCont/obsFisco group (of an item or of the additional information).
  void observacao(const QString &xCampo, const QString &xTexto, const char *tag,
                  const char *idGrupo, const char *idCampo, QStringView idTexto);
  QString dataHora(base::TDateTime momento) const;
  // Writes the rows of a field table of `s`, in order. `prefixoId` goes before each layout ID,
  // for groups that share one layout under different letters.
  template <typename S, typename Tabela>
  void campos(const S &s, const Tabela &tabela, QStringView prefixoId = {}) {
    // Each row holds its member pointer in a variant; visit restores the member's own type, and
    // that type picks the conversion and the check further down.
    for (const auto &c : tabela)
      std::visit([&](auto membro) { campo(c, s.*membro, prefixoId); }, c.membro);
  }
  template <typename S, typename... M, typename V>
  void campo(const TCampoGrupo<S, M...> &c, const V &valor, QStringView prefixoId) {
    // Kept as a named local because id is only a view into it and must stay valid through the
    // whole call. Prefix F and ID 02 would give F02; without a prefix no string is built.
    const QString comPrefixo =
        prefixoId.isEmpty() ? QString() : prefixoId.toString().append(QStringView(c.id));
    const QStringView id = prefixoId.isEmpty() ? QStringView(c.id) : QStringView(comPrefixo);
    // Cleaning happens before the check, so a validator sees the digits and not the original
    // punctuation.
    if constexpr (std::is_same_v<V, QString>)
      if (c.forma == TFormaCampo::Digitos)
        return campoEscrito(c, base::digitsOnly(valor), id);
    campoEscrito(c, valor, id);
  }
  template <typename S, typename... M, typename V>
  void campoEscrito(const TCampoGrupo<S, M...> &c, const V &valor, QStringView id) {
    // Enums go out as their code. A date in a tcStr row becomes text with its offset; in other
    // rows the raw value is passed on with the row's type.
    if constexpr (std::is_enum_v<V>)
      campo(c.tipo, id, c.tag, c.min, c.max, c.ocorrencias, Codigo(valor), c.descricao);
    else if constexpr (std::is_same_v<V, base::TDateTime>)
      campo(c.tipo, id, c.tag, c.min, c.max, c.ocorrencias,
            c.tipo == T::tcStr ? TValorCampo(dataHora(valor)) : TValorCampo(valor), c.descricao);
    else
      campo(c.tipo, id, c.tag, c.min, c.max, c.ocorrencias, valor, c.descricao);
    // Checks run after writing, so an invalid value stays in the XML and adds an alert. Only int
    // and QString members are checked; when the row's variant holds no matching function, get_if
    // gives null and the value passes.
    bool valido = true;
    if constexpr (std::is_same_v<V, int>)
      if (const auto *f = std::get_if<bool (*)(int)>(&c.valido))
        valido = (*f)(valor);
    if constexpr (std::is_same_v<V, QString>)
      if (const auto *f = std::get_if<bool (*)(const QString &)>(&c.valido))
        valido = (*f)(valor);
    if (!valido)
      Gerador.wAlerta(id.toString(), QString::fromUtf16(c.tag), QString::fromUtf16(c.descricao),
                      kConteudoInvalido);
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
  void gerarAvulsa();
  void gerarDest();
  // Pick-up (F) and delivery (G) places share one layout; `letra` prefixes the layout IDs.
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
  uint32_t condicoesICMS(const TICMS &icms) const;
  void gerarPartesICMS(const TICMS &icms, std::span<const campos::TParteICMS> partes);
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
