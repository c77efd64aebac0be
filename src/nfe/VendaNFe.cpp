/*
 * Gathers the state that the builder's stages share and reads the sale, its customer and the
 * company's profile for them. The constructor takes the amounts from the sale's row, or from the
 * given part of a split sale, while the column readers go to the queries again at each call. The
 * queries must therefore stay on this sale and its customer for the whole run.
 */
#include "nfe/VendaNFe.h"

#include "base/FormatSettings.h"
#include "common/Comum.h"
#include "common/TextRoutines.h"
#include "data/ModuloDados_CRM.h"

namespace tarvio::nfe {

namespace {
const QString kSeparador = QStringLiteral("|");
}

// vendaValor already reads through entrada here, which works because entrada is declared, and so
// initialised, before the amounts.
VendaNFe::VendaNFe(const EntradaNFe &e, nfe_engine::TNFe &documento)
    : entrada(e), nfe(documento), regime(e.comum.RegimeTributarioAtual),
      valorFrete(e.parte ? e.parte->valorFrete : vendaValor("ValorFrete")),
      valorODA(e.parte ? e.parte->valorODA : vendaValor("ValorODA")),
      totalIPI(e.parte ? base::Currency() : vendaValor("TotalIPI")),
      perfil_(comum::DividirCampos(kSeparador, e.comum.DadosEmpresa)),
      customizacao_(comum::DividirCampos(kSeparador, e.comum.DadosCustomizacao)) {}

bool VendaNFe::deduzDesoneracao() const { return cliente("DesonerarICMS") == u"S"; }

// Positions count from 1; one outside the list gives an empty text.
QString VendaNFe::perfil(int posicao) const { return perfil_.value(posicao - 1); }

QString VendaNFe::customizacao(int posicao) const { return customizacao_.value(posicao - 1); }

QString VendaNFe::cliente(const char *coluna) const {
  return entrada.crm.QyCadClientes.FieldByName(QLatin1String(coluna)).AsString();
}

QString VendaNFe::venda(const char *coluna) const {
  return entrada.crm.QyVendas.FieldByName(QLatin1String(coluna)).AsString();
}

base::Currency VendaNFe::vendaValor(const char *coluna) const {
  return entrada.crm.QyVendas.FieldByName(QLatin1String(coluna)).AsCurrency();
}

int VendaNFe::numeroVenda() const {
  return entrada.crm.QyVendas.FieldByName(QStringLiteral("NumeroVenda")).AsInteger();
}

int VendaNFe::codEmpresa() const { return entrada.comum.CodEmpresaAtual; }

int inteiro(const QString &texto) { return base::StrToIntDef(texto.trimmed(), 0); }

} // namespace tarvio::nfe
