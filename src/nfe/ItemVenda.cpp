#include "nfe/ItemVenda.h"

#include "data/DatabaseError.h"
#include "data/ItemColumns.h"
#include "data/TDataSet.h"

namespace tarvio::nfe {

using base::Currency;

namespace {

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

} // namespace

ItemVenda ItemVenda::ler(data::TDataSet &t, const ExtrasPresentes &presentes) {
  auto texto = [&](const char *nome) { return t.FieldByName(QLatin1String(nome)).AsString(); };
  auto valor = [&](const char *nome) { return t.FieldByName(QLatin1String(nome)).AsCurrency(); };
  ItemVenda i;
  i.linha = t.RecNo();
  i.NumeroLanc = t.FieldByName(QStringLiteral("NumeroLanc")).AsInteger();
  i.CodProduto = texto("CodProduto");
  i.Descricao = texto("Descricao");
  i.Unidade = texto("Unidade");
  i.SitTributaria = texto("SitTributaria");
  i.ClasFiscal = texto("ClasFiscal");
  i.CFOP = texto("CFOP");
  i.CEST = texto("CEST");
  i.Quantidade = valor("Quantidade");
  i.Desconto = valor("Desconto");
  i.AliquotaIPI = valor("AliquotaIPI");
  i.AliquotaICMS = valor("AliquotaICMS");
  i.ValorUnitItem = valor("ValorUnitItem");
  i.ValorTotalItem = valor("ValorTotalItem");
  i.ValorIPI = valor("ValorIPI");
  i.ValorICMS = valor("ValorICMS");
  i.presentes_ = presentes;
  for (std::size_t e = 0; e < kExtras; ++e)
    i.extras_[e] = t.FieldByName(nomeExtra(static_cast<Extra>(e))).AsString();
  return i;
}

const QString &ItemVenda::exigir(Extra e) const {
  const auto indice = static_cast<std::size_t>(e);
  if (!presentes_[indice])
    throw data::EDatabaseError(
        QStringLiteral("VendasItens: Field '%1' not found").arg(QLatin1String(kNomesCRM[indice])));
  return extras_[indice];
}

// An empty or unreadable amount is 0, as a null column of the CRM reads.
Currency ItemVenda::valor(Extra e) const {
  const QString &t = exigir(e);
  return t.trimmed().isEmpty() ? Currency() : Currency::fromText(t.trimmed());
}

QString ItemVenda::texto(Extra e) const { return exigir(e); }

} // namespace tarvio::nfe
