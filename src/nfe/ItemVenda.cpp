/*
 * Turns rows of the item memory table into ItemVenda values. LeitorItemVenda finds the fields
 * once, through tables that pair a column name with a member pointer, and ler copies the row on
 * which the table stands. The extra tax columns are kept as text beside a flag for their presence
 * in the CRM, and that flag is tested only when valor or texto asks for one.
 */
#include "nfe/ItemVenda.h"

#include "data/DatabaseError.h"
#include "data/ItemColumns.h"
#include "data/TDataSet.h"

namespace tarvio::nfe {

using base::Currency;

namespace {

// The enumerator's value is the position in this list, and also in kNomesCRM, extras_ and
// presentes_. A new Extra must take the same place in each, and kExtras must grow with it.
const QString &nomeExtra(Extra e) {
  return data::extraItemColumnNames().at(static_cast<qsizetype>(e));
}

// The CRM's own spelling of each column, for the error that names it.
constexpr const char *kNomesCRM[kExtras] = {"BaseICMSST",
                                            "AliquotaICMSST",
                                            "ValorICMSST",
                                            "AliquotaICMSRedVenda",
                                            "BaseICMSRedVenda",
                                            "ValorICMSRedVenda",
                                            "ValorICMSVenda",
                                            "ValorICMSRetAntComp",
                                            "AliquotaICMSFCPRetAntComp",
                                            "AliquotaFCP",
                                            "MotDesICMS_NFe",
                                            "modBC_NFe",
                                            "modBCST_NFe",
                                            "AliquotaIPIVenda",
                                            "cEnqIPI_NFe",
                                            "CSTIPI_NFe"};

// The item columns read into ItemVenda, as a table.
constexpr std::pair<const char *, QString ItemVenda::*> kTextos[] = {
    {"CodProduto", &ItemVenda::CodProduto},
    {"Descricao", &ItemVenda::Descricao},
    {"Unidade", &ItemVenda::Unidade},
    {"SitTributaria", &ItemVenda::SitTributaria},
    {"ClasFiscal", &ItemVenda::ClasFiscal},
    {"CFOP", &ItemVenda::CFOP},
    {"CEST", &ItemVenda::CEST},
};
constexpr std::pair<const char *, Currency ItemVenda::*> kValores[] = {
    {"Quantidade", &ItemVenda::Quantidade},       {"Desconto", &ItemVenda::Desconto},
    {"AliquotaIPI", &ItemVenda::AliquotaIPI},     {"AliquotaICMS", &ItemVenda::AliquotaICMS},
    {"ValorUnitItem", &ItemVenda::ValorUnitItem}, {"ValorTotalItem", &ItemVenda::ValorTotalItem},
    {"ValorIPI", &ItemVenda::ValorIPI},           {"ValorICMS", &ItemVenda::ValorICMS},
};

} // namespace

// Field pointers are kept, so the table and its fields must outlive the reader. The extra columns
// are looked up whatever their flags say: the memory table needs them even when the CRM lacks
// them.
LeitorItemVenda::LeitorItemVenda(data::TDataSet &t, const ExtrasPresentes &presentes)
    : itens_(t), presentes_(presentes), numeroLanc_(&t.FieldByName(QStringLiteral("NumeroLanc"))) {
  for (const auto &[nome, membro] : kTextos)
    textos_.emplace_back(&t.FieldByName(QLatin1String(nome)), membro);
  for (const auto &[nome, membro] : kValores)
    valores_.emplace_back(&t.FieldByName(QLatin1String(nome)), membro);
  for (std::size_t e = 0; e < kExtras; ++e)
    extras_[e] = &t.FieldByName(nomeExtra(static_cast<Extra>(e)));
}

ItemVenda LeitorItemVenda::ler() const {
  ItemVenda i;
  i.linha = itens_.RecNo();
  i.NumeroLanc = numeroLanc_->AsInteger();
  for (const auto &[campo, membro] : textos_)
    i.*membro = campo->AsString();
  for (const auto &[campo, membro] : valores_)
    i.*membro = campo->AsCurrency();
  // The flags travel with the item, so it can still refuse a missing column after the reader is
  // gone.
  i.presentes_ = presentes_;
  for (std::size_t e = 0; e < kExtras; ++e)
    i.extras_[e] = extras_[e]->AsString();
  return i;
}

// A missing column raises an error instead of passing as 0 into a tax. If the flag at index 9 is
// false, asking for Extra::AliquotaFCP fails with "Field 'AliquotaFCP' not found".
const QString &ItemVenda::exigir(Extra e) const {
  const auto indice = static_cast<std::size_t>(e);
  if (!presentes_[indice])
    throw data::EDatabaseError(
        QStringLiteral("VendasItens: Field '%1' not found").arg(QLatin1String(kNomesCRM[indice])));
  return extras_[indice];
}

// An empty or unreadable amount is 0, as a null column of the CRM reads.
Currency ItemVenda::valor(Extra e) const {
  // Presence is tested before blankness: a column the CRM lacks throws, while a present one
  // holding only spaces gives 0.
  const QString &t = exigir(e);
  return t.trimmed().isEmpty() ? Currency() : Currency::fromText(t.trimmed());
}

QString ItemVenda::texto(Extra e) const { return exigir(e); }

} // namespace tarvio::nfe
