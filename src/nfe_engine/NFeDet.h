/*
 * Joins, for one item of the document, its product and taxes with return figures, additional text
 * and two notes, and collects such items in TDetCollection.
 */
#pragma once

#include "base/Collection.h"
#include "base/Currency.h"
#include "nfe_engine/NFeImposto.h"
#include "nfe_engine/NFeProd.h"

#include <QString>

namespace tarvio::nfe_engine {

struct TobsItem {
  QString xCampo;
  QString xTexto;
};

struct TDetCollectionItem {
  TProd Prod;
  TImposto Imposto;
  base::Currency pDevol;
  base::Currency vIPIDevol;
  QString infAdProd;
  TobsItem obsCont;
  TobsItem obsFisco;
};
using TDetCollection = base::Collection<TDetCollectionItem>;

} // namespace tarvio::nfe_engine
