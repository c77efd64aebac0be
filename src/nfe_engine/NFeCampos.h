#pragma once

#include "nfe_engine/Gerador.h"
#include "nfe_engine/Validacoes.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <variant>

namespace tarvio::nfe_engine {

// A check of a written value beyond its size and type; a value it refuses raises
// "Conteúdo inválido" right after the element.
using TValidacaoCampo = std::variant<std::monostate, bool (*)(int), bool (*)(const QString &)>;

// How a text member is written: as it stands, or its digits only (codes typed with punctuation).
enum class TFormaCampo : uint8_t { Valor, Digitos };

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
  TFormaCampo forma = TFormaCampo::Valor;
};

namespace campos {

// The short names the field tables are written with.
inline constexpr int kObr = TGerador::kObrigatorio;
inline constexpr int kOpc = TGerador::kOpcional;
using T = TnfTipoCampo;

// An optional state: absent, or one of the states.
inline bool ufOpcionalValida(const QString &uf) { return uf.isEmpty() || ValidarUF(uf); }

} // namespace campos

} // namespace tarvio::nfe_engine
