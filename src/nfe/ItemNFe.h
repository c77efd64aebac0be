#pragma once

#include "base/Currency.h"
#include "nfe/ItemVenda.h"

#include <QString>

namespace tarvio::nfe_engine {
struct TDetCollectionItem;
struct TICMS;
} // namespace tarvio::nfe_engine

namespace tarvio::nfe {

struct VendaNFe;

// One item while its taxes are filled: the sale row, the document item and the values that every
// tax step reads.
struct ItemNFe {
  const ItemVenda &venda;
  nfe_engine::TDetCollectionItem &det;
  QString s;              // LimparTexto(SitTributaria)
  QString x;              // its 2nd and 3rd characters: the CST under the normal regime
  base::Currency liquido; // vProd − Desconto
};

// The family of a three-digit CSOSN: the code itself, or an origin digit 0 to 7 (0 to 8 with
// `AceitaOrigem8::Sim`) followed by it.
enum class AceitaOrigem8 { Nao, Sim };
bool daFamilia(const QString &s, const char *csosn, AceitaOrigem8 origem8 = AceitaOrigem8::Nao);

// The ICMS of an item by regime.
void icmsRegimeNormal(VendaNFe &v, ItemNFe &item);
void icmsSimplesNacional(VendaNFe &v, ItemNFe &item);

// indDeduzDeson of an item with relief: 1 when the total subtracts it, else 0.
void marcarDeducaoDesoneracao(const VendaNFe &v, nfe_engine::TICMS &icms);

// The other taxes of an item: interstate difference, IPI, PIS/COFINS, approximate taxes.
void difalItem(VendaNFe &v, ItemNFe &item);
void ipiRegimeNormal(ItemNFe &item);
void ipiCSOSN900(ItemNFe &item);
void pisCofinsItem(VendaNFe &v, ItemNFe &item);
void tributosAproximados(VendaNFe &v, ItemNFe &item);

} // namespace tarvio::nfe
