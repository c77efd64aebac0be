/*
 * Copies the customer row into the document's recipient and, when the first delivery row has
 * another street, that row into the delivery place. preencherDest has to run before
 * preencherEntrega, which borrows the recipient's document when the delivery row has none. Both
 * write straight into v.nfe and leave a field alone where its source is blank and guarded by a
 * test.
 */
#include "nfe/NFeParticipantes.h"

#include "common/TextRoutines.h"
#include "data/ModuloDados_CRM.h"
#include "nfe/ConsultaNFe.h"
#include "nfe/VendaNFe.h"
#include "nfe_engine/NFe.h"

namespace tarvio::nfe {

using namespace nfe_engine;
using comum::LimparTexto;

namespace {

// Only the leading digit of the text matters: "9-NÃO CONTRIBUINTE" gives 9. Blank text gives -1
// and lands in the default, so it is declared a contributor just like 1.
TnfindIEDest indicadorIE(const QString &indInscEstadual) {
  switch (comum::firstDigit(indInscEstadual, -1)) {
  case 2:
    return TnfindIEDest::inIsento;
  case 9:
    return TnfindIEDest::inNaoContribuinte;
  default:
    return TnfindIEDest::inContribuinte;
  }
}

} // namespace

void preencherDest(VendaNFe &v) {
  TDest &d = v.nfe.Dest;
  const QString tipo = v.cliente("Tipo");
  const bool exterior = v.cliente("UF_NF") == u"EX";
  // Any other Tipo leaves the document number unset.
  if (tipo == u"J" || tipo == u"F")
    d.CNPJCPF = LimparTexto(v.cliente("CPF_CNPJ"));
  d.xNome = v.cliente("Nome");
  TEndereco &end = d.EnderDest;
  end.xLgr = v.cliente("Endereco_NF");
  end.nro = v.cliente("Numero_NF");
  end.xCpl = v.cliente("Complemento_NF");
  end.xBairro = v.cliente("Bairro_NF");
  // The NF-e layout reserves municipality 9999999 and the name EXTERIOR for addresses abroad, so
  // the customer's own city fields are ignored then.
  if (exterior)
    end.cMun = 9999999;
  else if (!v.cliente("CodMunicipio_NF").isEmpty())
    end.cMun = inteiro(LimparTexto(v.cliente("CodMunicipio_NF")));
  end.xMun = exterior ? QStringLiteral("EXTERIOR") : v.cliente("Cidade_NF");
  end.UF = v.cliente("UF_NF");
  if (!v.cliente("Cep_NF").isEmpty())
    end.CEP = inteiro(LimparTexto(v.cliente("Cep_NF")));
  end.cPais = 1058;
  end.xPais = QStringLiteral("BRASIL");
  d.indIEDest = indicadorIE(v.cliente("IndInscEstadual"));
  // Phone and state registration are written for domestic customers only.
  if (!exterior) {
    end.fone = LimparTexto(v.cliente("DDD1_NF") + v.cliente("Fone1_NF"));
    d.IE = LimparTexto(v.cliente("InscEstadual"));
  }
  if (!v.cliente("InscSuframa").isEmpty())
    d.ISUF = v.cliente("InscSuframa");
}

// The delivery rows have no key of their own; they are taken in the order of their address so
// that "the first" is the same on every run.
void preencherEntrega(VendaNFe &v) {
  const auto q = abrirConsulta(
      v.entrada.crm.ZConnection1, QStringLiteral("QyCadClientesEnt"),
      {"SELECT * FROM CadClientesEnt WHERE (CodCliente) = :Par0", "ORDER BY Endereco, Numero"},
      {v.entrada.crm.QyCadClientes.FieldByName(QStringLiteral("CodCliente")).AsInteger()});
  if (q->IsEmpty())
    return;
  const auto col = [&](const char *nome) { return q->FieldByName(QLatin1String(nome)).AsString(); };
  // The street text alone decides whether the place differs; when it is equal, no delivery group
  // is filled.
  if (v.cliente("Endereco_NF") == col("Endereco"))
    return;
  TEntrega &e = v.nfe.Entrega;
  // A delivery row without a document takes the recipient's: no schema accepts a blank one.
  const QString documento = LimparTexto(col("CPF_CNPJ"));
  e.CNPJCPF = documento.isEmpty() ? v.nfe.Dest.CNPJCPF : documento;
  e.xLgr = col("Endereco");
  e.nro = col("Numero");
  e.xCpl = col("Complemento");
  e.xBairro = col("Bairro");
  if (!col("CodMunicipio").isEmpty())
    e.cMun = inteiro(LimparTexto(col("CodMunicipio")));
  e.xMun = col("Cidade");
  e.UF = col("UF");
  e.CEP = inteiro(col("CEP"));
}

} // namespace tarvio::nfe
