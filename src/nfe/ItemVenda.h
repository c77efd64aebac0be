#pragma once

#include "base/Currency.h"

#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace tarvio::data {
class TDataSet;
class TField;
} // namespace tarvio::data

namespace tarvio::nfe {

// The per-item tax values beyond the 19 item columns, in the order of
// data::extraItemColumnNames().
enum class Extra {
  BaseICMSST,
  AliquotaICMSST,
  ValorICMSST,
  AliquotaICMSRedVenda,
  BaseICMSRedVenda,
  ValorICMSRedVenda,
  ValorICMSVenda,
  ValorICMSRetAntComp,
  AliquotaICMSFCPRetAntComp,
  AliquotaFCP,
  MotDesICMS_NFe,
  modBC_NFe,
  modBCST_NFe,
  AliquotaIPIVenda,
  cEnqIPI_NFe,
  CSTIPI_NFe,
};
inline constexpr std::size_t kExtras = 16;

// The CRM VendasItens columns of the extra values that this CRM has; an item that needs one it
// lacks fails with the data layer's field-not-found error naming the column.
using ExtrasPresentes = std::array<bool, kExtras>;

// One row of the item memory table, read once.
struct ItemVenda {
  int linha = 0; // RecNo in the memory table
  int NumeroLanc = 0;
  QString CodProduto;
  QString Descricao;
  QString Unidade;
  QString SitTributaria;
  QString ClasFiscal;
  QString CFOP;
  QString CEST;
  base::Currency Quantidade;
  base::Currency Desconto;
  base::Currency AliquotaIPI;
  base::Currency AliquotaICMS;
  base::Currency ValorUnitItem;
  base::Currency ValorTotalItem;
  base::Currency ValorIPI;
  base::Currency ValorICMS;

  base::Currency valor(Extra e) const;
  QString texto(Extra e) const;

private:
  friend class LeitorItemVenda;
  const QString &exigir(Extra e) const;
  std::array<QString, kExtras> extras_;
  ExtrasPresentes presentes_{};
};

// Reads the current row of the item memory table; the columns are looked up by name once, on
// construction, not once per item.
class LeitorItemVenda {
public:
  LeitorItemVenda(data::TDataSet &itens, const ExtrasPresentes &presentes);

  ItemVenda ler() const;

private:
  data::TDataSet &itens_;
  ExtrasPresentes presentes_;
  data::TField *numeroLanc_;
  std::vector<std::pair<data::TField *, QString ItemVenda::*>> textos_;
  std::vector<std::pair<data::TField *, base::Currency ItemVenda::*>> valores_;
  std::array<data::TField *, kExtras> extras_{};
};

} // namespace tarvio::nfe
