/*
 * Plain records for billing and payment: TCobr joins one invoice with its instalments, and
 * TpagCollection holds the payments together with the change.
 */
#pragma once

#include "base/Collection.h"
#include "base/Currency.h"
#include "base/DateTime.h"
#include "nfe_engine/NFeEnums.h"

#include <QString>

namespace tarvio::nfe_engine {

struct TFat {
  QString nFat;
  base::Currency vOrig;
  base::Currency vDesc;
  base::Currency vLiq;
};

struct TDupCollectionItem {
  QString nDup;
  base::TDateTime dVenc = 0;
  base::Currency vDup;
};
using TDupCollection = base::Collection<TDupCollectionItem>;

struct TCobr {
  TFat Fat;
  TDupCollection Dup;
};

struct TpagCollectionItem {
  // Starts without a code, whereas tPag starts at fpDinheiro, code 01.
  TnfIndicadorPagamento indPag = TnfIndicadorPagamento::ipNenhum;
  TnfFormaPagamento tPag = TnfFormaPagamento::fpDinheiro;
  QString xPag;
  base::Currency vPag;
  TtpIntegra tpIntegra = TtpIntegra::tiNaoInformado;
  QString CNPJ;
  TnfBandeiraCartao tBand = kSemBandeira;
  QString cAut;
  base::TDateTime dPag = 0;
  QString CNPJPag;
  QString UFPag;
  QString CNPJReceb;
  QString idTermPag;
};

// The payments, plus the change given back.
class TpagCollection : public base::Collection<TpagCollectionItem> {
public:
  base::Currency vTroco;

  // Assigning the whole object copies vTroco along with the items; copying only the items would
  // lose it.
  void Assign(const TpagCollection &other) { *this = other; }
};

} // namespace tarvio::nfe_engine
