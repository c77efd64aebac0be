#pragma once

#include "nfe_engine/danfe/CamposDanfe.h"
#include "platform/pdf/Pdf.h"

#include <QStringView>
#include <Qt>
#include <span>

// The DANFE of model 55 as the NF-e manual lays it out, in millimetres: a stack of sections,
// each a title over rows of boxes whose widths are shares of the page's width, so the same
// stack serves portrait and landscape.
namespace tarvio::nfe_engine::danfe::layout {

using platform::pdf::Fonte;
using platform::pdf::Linhas;

inline constexpr double kMargem = 5;
inline constexpr double kAlturaLegenda = 1.7;
inline constexpr double kAlturaValor = 2.6;
inline constexpr double kAlturaTituloSecao = 3.2;
inline constexpr double kRecuo = 0.8;     // text from a box's left and right rules
inline constexpr double kEspessura = 0.2; // box rules

// What fills a box: a value under its caption, or one of the header's composed blocks.
enum class Conteudo { Valor, Emitente, IdentificacaoDanfe, ChaveDeAcesso };

struct Quadro {
  QStringView legenda;
  Campo campo;
  double peso;
  Qt::Alignment alinhamento = Qt::AlignLeft;
  Fonte fonte = Fonte::Helvetica;
  double altura = kAlturaValor;
  Linhas linhas = Linhas::Uma;
  Conteudo conteudo = Conteudo::Valor;
};

struct Linha {
  double altura;
  std::span<const Quadro> quadros;
};

// A section's title is printed above its rows; a section without one starts at once.
struct Secao {
  QStringView titulo;
  std::span<const Linha> linhas;
};

struct Coluna {
  QStringView titulo;
  ColunaItem coluna;
  double peso;
  Qt::Alignment alinhamento = Qt::AlignRight;
};

// Receipt stub, then the dashed cut line kCorte below it.
extern const Secao kCanhoto;
inline constexpr double kCorte = 4;
// Issuer, DANFE identification and access key, operation and protocol, issuer's registrations:
// at the top of every page.
extern const Secao kCabecalho;
// First page only, between the header and the items.
extern const std::span<const Secao> kQuadrosPrimeiraPagina;
// First page only, at the foot.
extern const Secao kDadosAdicionais;

inline constexpr QStringView kTituloItens = u"DADOS DOS PRODUTOS / SERVIÇOS";
extern const std::span<const Coluna> kColunasItens;
inline constexpr double kAlturaCabecalhoItens = 5;
inline constexpr double kAlturaItem = 5.2; // two lines of description
inline constexpr double kAlturaTextoItem = 1.9;

// The header's composed blocks, from their box's top-left corner.
inline constexpr double kLadoLogo = 22;
inline constexpr double kAlturaCodigoBarras = 11;
inline constexpr double kAlturaAviso = 11; // "SEM VALOR FISCAL" across the items

} // namespace tarvio::nfe_engine::danfe::layout
