#pragma once

#include "nfe_engine/Gerador.h"

#include <QString>
#include <cstddef>
#include <variant>

namespace tarvio::nfe_engine {

// A check of a written value beyond its size and type; a value it refuses raises
// "Conteúdo inválido" right after the element.
using TValidacaoCampo = std::variant<std::monostate, bool (*)(int), bool (*)(const QString &)>;

// One element of an NF-e group as the layout gives it: layout ID, tag, type, sizes, occurrence,
// the member of the model that holds it and the description. The same row drives the writer and
// the reader, so a field is added in one place. An enum member is written as its layout code; a
// TDateTime (double) member typed tcDat is a date, typed tcStr a date-time with the UTC offset.
template <typename S, typename... Membros> struct TCampoGrupo {
  const char16_t *id;
  const char16_t *tag;
  TnfTipoCampo tipo;
  int min;
  int max;
  int ocorrencias;
  std::variant<Membros S::*...> membro;
  const char16_t *descricao;
  TValidacaoCampo valido = {};
};

namespace campos {

// The short names the field tables are written with.
inline constexpr int kObr = TGerador::kObrigatorio;
inline constexpr int kOpc = TGerador::kOpcional;
using T = TnfTipoCampo;

} // namespace campos

} // namespace tarvio::nfe_engine
