#pragma once

#include "base/Currency.h"
#include "base/DateTime.h"
#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/NFeEnumCodes.h"
#include "nfe_engine/XmlArvore.h"

#include <QString>
#include <type_traits>
#include <variant>

namespace tarvio::nfe_engine::leitura {

// Field readers of the NF-e reader. An absent element leaves the value as it is; a present one
// that does not read as its type throws EDFeException naming the element.

[[noreturn]] void valorInvalido(QStringView tag, const QString &valor);

void ler(const TXmlNo &no, QStringView tag, QString &destino);
void ler(const TXmlNo &no, QStringView tag, int &destino);
void ler(const TXmlNo &no, QStringView tag, double &destino);
void ler(const TXmlNo &no, QStringView tag, base::Currency &destino);
// YYYY-MM-DD
void lerData(const TXmlNo &no, QStringView tag, base::TDateTime &destino);
// YYYY-MM-DDThh:mm:ss with or without the UTC offset; the wall-clock time is kept as written.
void lerDataHora(const TXmlNo &no, QStringView tag, base::TDateTime &destino);

template <typename E> void lerCodigo(const TXmlNo &no, QStringView tag, E &destino) {
  const TXmlNo *f = no.filho(tag);
  if (f == nullptr)
    return;
  const QString codigo = f->texto.trimmed();
  if (!LerCodigo(codigo, destino))
    valorInvalido(tag, codigo);
}

// CNPJ or CPF, whichever of the two elements is present.
void lerDocumento(const TXmlNo &no, QString &destino);

// Reads the rows of a field table of `s`; the inverse of the writer's rows.
template <typename S, typename Tabela>
void lerTabelaCampos(const TXmlNo &no, S &s, const Tabela &tabela) {
  for (const auto &c : tabela)
    std::visit(
        [&](auto membro) {
          auto &destino = s.*membro;
          using V = std::remove_reference_t<decltype(destino)>;
          if constexpr (std::is_enum_v<V>)
            lerCodigo(no, QStringView(c.tag), destino);
          else if constexpr (std::is_same_v<V, base::TDateTime>) {
            if (c.tipo == TnfTipoCampo::tcDat)
              lerData(no, QStringView(c.tag), destino);
            else if (c.tipo == TnfTipoCampo::tcStr)
              lerDataHora(no, QStringView(c.tag), destino);
            else
              ler(no, QStringView(c.tag), destino);
          } else
            ler(no, QStringView(c.tag), destino);
        },
        c.membro);
}

// Reads the rows of one or more field tables of `s`, in order.
template <typename S, typename... Tabelas>
void lerCampos(const TXmlNo &no, S &s, const Tabelas &...tabelas) {
  (lerTabelaCampos(no, s, tabelas), ...);
}

} // namespace tarvio::nfe_engine::leitura
