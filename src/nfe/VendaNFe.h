#pragma once

#include "base/Currency.h"
#include "nfe/ItemVenda.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tarvio::data {
class TMD_CRM;
class TMD_KOLT;
class TMD_Comum;
class TDataSet;
} // namespace tarvio::data

namespace tarvio::comum {
class Comum;
}

namespace tarvio::nfe_engine {
class TNFe;
}

namespace tarvio::nfe {

// The sale's freight and other expenses that one NF-e of a split sale invoices (ratear between
// the two NF-e by their items' net values), so the sale's amounts are invoiced once. Its ICMS base
// formulas then take the IPI of its own items instead of the sale's TotalIPI.
struct ParteDaVenda {
  base::Currency valorFrete;
  base::Currency valorODA;
};

// What the NF-e builder reads: the data modules (MD_CRM with QyVendas on the sale and
// QyCadClientes on its customer, MD_KOLT with the item memory table FDMemVendasItens, MD_Comum
// with the engine) and the process-wide variables of the company and number.
struct EntradaNFe {
  data::TMD_CRM &crm;
  data::TMD_KOLT &kolt;
  data::TMD_Comum &md;
  comum::Comum &comum;
  // The part of a split sale that this NF-e invoices; unset, the NF-e invoices the whole sale.
  std::optional<ParteDaVenda> parte;
};

// The running sums of the item loop.
struct SomasNFe {
  base::Currency vFCPUFDest;
  base::Currency vICMSUFDest;
  base::Currency vICMSUFRemet;
  base::Currency aproximado;
  base::Currency aproximadoEstadual;
  base::Currency aproximadoFederal;
};

// The state of one run of the builder, shared by its stages.
struct VendaNFe {
  VendaNFe(const EntradaNFe &entrada, nfe_engine::TNFe &nfe);

  const EntradaNFe &entrada;
  nfe_engine::TNFe &nfe;
  int regime = 0; // RegimeTributarioAtual: 1, 2 simplified; 3 normal
  std::vector<ItemVenda> itens;
  base::Currency valorFrete; // of this NF-e
  base::Currency valorODA;
  base::Currency totalIPI; // the sale's TotalIPI, or the items' IPI for a part of a split sale
  SomasNFe somas;

  // Read before the item loop.
  int calculos = 0; // VendasDet.Calculos: 1, 2 or 3; 0 without a row
  int beneficioFiscal = 0;
  base::Currency aliquotaFCPVenda; // VendasDet.AliquotaFCP
  int itensCST00 = 0;
  base::Currency soma101;
  base::Currency soma201;
  // The IBPT rates of the last item found in the table (state, national, import).
  base::Currency ibptEstadual, ibptNacional, ibptImportado;

  bool simples() const { return regime == 1; }
  bool normal() const { return regime == 2 || regime == 3; }
  // The customer's DesonerarICMS is "S": the relief is subtracted from the NF-e's total.
  bool deduzDesoneracao() const;
  // Position n of DadosEmpresa / DadosCustomizacao.
  QString perfil(int posicao) const;
  QString customizacao(int posicao) const;
  QString cliente(const char *coluna) const;
  QString venda(const char *coluna) const;
  base::Currency vendaValor(const char *coluna) const;
  int numeroVenda() const;
  int codEmpresa() const;

private:
  // DadosEmpresa and DadosCustomizacao split once: the item loop reads the profile per item.
  QStringList perfil_;
  QStringList customizacao_;
};

// The integer of a text, 0 when it is not one.
int inteiro(const QString &texto);

} // namespace tarvio::nfe
