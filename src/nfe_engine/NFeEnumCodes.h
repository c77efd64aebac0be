#pragma once

#include "nfe_engine/NFeEnums.h"

#include <QString>
#include <cstddef>
#include <span>

namespace tarvio::nfe_engine {

// The layout code of each value, indexed by ordinal; "" marks a value that has no code.
std::span<const char *const> codigos(TnfTipoAmbiente);
std::span<const char *const> codigos(TnfIndicadorPagamento);
std::span<const char *const> codigos(TnfTipoNFe);
std::span<const char *const> codigos(TnfDestinoOperacao);
std::span<const char *const> codigos(TnfTipoImpressao);
std::span<const char *const> codigos(TnfTipoEmissao);
std::span<const char *const> codigos(TnfFinalidadeNFe);
std::span<const char *const> codigos(TnfConsumidorFinal);
std::span<const char *const> codigos(TnfPresencaComprador);
std::span<const char *const> codigos(TindIntermed);
std::span<const char *const> codigos(TnfProcessoEmissao);
std::span<const char *const> codigos(TnfECFModRef);
std::span<const char *const> codigos(TnfCRT);
std::span<const char *const> codigos(TnfindIEDest);
std::span<const char *const> codigos(TnfIndicadorTotal);
std::span<const char *const> codigos(TnfIndEscala);
std::span<const char *const> codigos(TnfOrigemMercadoria);
std::span<const char *const> codigos(TnfCSTIcms);
std::span<const char *const> codigos(TnfCSOSNIcms);
std::span<const char *const> codigos(TnfDeterminacaoBaseIcms);
std::span<const char *const> codigos(TnfDeterminacaoBaseIcmsST);
std::span<const char *const> codigos(TnfMotivoDesoneracaoICMS);
std::span<const char *const> codigos(TmotRedAdRem);
std::span<const char *const> codigos(TIndicadorEx);
std::span<const char *const> codigos(TnfCstIpi);
std::span<const char *const> codigos(TnfCstPis);
std::span<const char *const> codigos(TnfCstCofins);
std::span<const char *const> codigos(TIndSomaPISST);
std::span<const char *const> codigos(TIndSomaCOFINSST);
std::span<const char *const> codigos(TnfModalidadeFrete);
std::span<const char *const> codigos(TnfFormaPagamento);
std::span<const char *const> codigos(TtpIntegra);
std::span<const char *const> codigos(TnfBandeiraCartao);
std::span<const char *const> codigos(TnfIndicadorProcesso);
std::span<const char *const> codigos(TtpAto);
std::span<const char *const> codigos(TnfTipoViaTransp);
std::span<const char *const> codigos(TnfTipoIntermedio);
std::span<const char *const> codigos(TnfTipoOperacao);
std::span<const char *const> codigos(TnfCondicaoVeiculo);
std::span<const char *const> codigos(TnfTipoArma);
std::span<const char *const> codigos(TindImport);
std::span<const char *const> codigos(TnfISSQNcSitTrib);
std::span<const char *const> codigos(TnfindISSRet);
std::span<const char *const> codigos(TnfindISS);
std::span<const char *const> codigos(TnfindIncentivo);
std::span<const char *const> codigos(TnfRegTribISSQN);

// The layout code of a value; empty when the value has none or lies outside the enumeration.
template <typename E> QString Codigo(E value) {
  const auto table = codigos(E{});
  const auto index = static_cast<std::size_t>(value);
  return index < table.size() ? QString::fromLatin1(table[index]) : QString();
}

// The first value, in ordinal order, whose code is `code`. Values that share a code (cst10 and
// cstPart10) are told apart by the caller from the group that carried the code.
template <typename E> bool LerCodigo(const QString &code, E &value) {
  if (code.isEmpty())
    return false;
  const auto table = codigos(E{});
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (code == QLatin1String(table[i])) {
      value = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

} // namespace tarvio::nfe_engine
