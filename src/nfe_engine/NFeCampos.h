#pragma once

#include "nfe_engine/Gerador.h"

#include <cstddef>
#include <variant>

namespace tarvio::nfe_engine {

// One element of an NF-e group as the layout gives it: layout ID, tag, type, sizes, occurrence,
// the member of the model that holds it and the description. The same row drives the writer and
// the reader, so a field is added in one place. An enum member is written as its layout code; a
// TDateTime member is a date-time with the UTC offset.
template <typename S, typename... Membros> struct TCampoGrupo {
  const char16_t *id;
  const char16_t *tag;
  TnfTipoCampo tipo;
  int min;
  int max;
  int ocorrencias;
  std::variant<Membros S::*...> membro;
  const char16_t *descricao;
  bool (*valido)(int) = nullptr; // when set, a value it refuses raises "Conteúdo inválido"
};

} // namespace tarvio::nfe_engine
