/*
 * Finds a customer by CPF_CNPJ and, when there is none, adds one through the same open query. The
 * search text is also what the new row stores, so a later call with the same text finds it.
 */
#include "nfe/ClienteKolt.h"

#include "common/TextRoutines.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe/ComandoSql.h"
#include "nfe_engine/NFe.h"

namespace tarvio::nfe {

namespace {

using nfe_engine::TnfindIEDest;

QString indicadorIE(TnfindIEDest indicador) {
  switch (indicador) {
  case TnfindIEDest::inContribuinte:
    return QStringLiteral("1-CONTRIBUINTE DE ICMS");
  case TnfindIEDest::inIsento:
    return QStringLiteral("2-CONTRIBUINTE ISENTO");
  case TnfindIEDest::inNaoContribuinte:
    break;
  }
  // Shared by the non-contributor case and any value outside the three listed.
  return QStringLiteral("9-NÃO CONTRIBUINTE");
}

// "F" for a CPF, "J" for a CNPJ or a foreign customer; empty (not written) otherwise.
QString tipo(const nfe_engine::TDest &dest) {
  // The foreign test comes first, so it decides whatever the length. Lengths count characters, so
  // 11 and 14 presume a number without punctuation.
  if (dest.EnderDest.UF == QLatin1String("EX") || dest.CNPJCPF.size() == 14)
    return QStringLiteral("J");
  return dest.CNPJCPF.size() == 11 ? QStringLiteral("F") : QString();
}

QString cep(int valor) {
  // A CEP held as a number loses its leading zero: 1234567 has seven digits and becomes 01234567.
  const QString texto = comum::LimparTexto(QString::number(valor));
  return texto.size() == 8 ? texto : QLatin1Char('0') + texto;
}

void inserir(data::TQuery &q, const nfe_engine::TDest &dest, const QString &cpfCnpj) {
  const nfe_engine::TenderDest &ender = dest.EnderDest;
  q.Append();
  const auto campo = [&q](const char *nome, const QString &valor) {
    q.FieldByName(QLatin1String(nome)).setAsString(valor);
  };
  campo("Nome", dest.xNome.toUpper());
  campo("InscSuframa", dest.ISUF);
  campo("InscEstadual", dest.IE);
  campo("CPF_CNPJ", cpfCnpj);
  campo("IndInscEstadual", indicadorIE(dest.indIEDest));
  // Skipping the call leaves the column unassigned, which storeInsert can tell from an empty text.
  if (const QString t = tipo(dest); !t.isEmpty())
    campo("Tipo", t);
  campo("UF_NF", ender.UF);
  campo("Cep_NF", cep(ender.CEP));
  campo("Complemento_NF", ender.xCpl.toUpper());
  campo("Bairro_NF", ender.xBairro.toUpper());
  campo("Cidade_NF", ender.xMun.toUpper());
  campo("CodMunicipio_NF", QString::number(ender.cMun));
  q.Post();
}

} // namespace

int clienteKolt(data::TMD_KOLT &kolt, const nfe_engine::TNFe &nfe, const QString &cpfCnpj) {
  data::TQuery &q = kolt.QyCadClientes;
  prepararSql(q, {"SELECT * FROM CadClientes", "WHERE", "(CPF_CNPJ) = :Par0"}, {cpfCnpj});
  q.Open();
  int codigo = q.FieldByName(QStringLiteral("CodCliente")).AsInteger();
  if (q.IsEmpty()) {
    inserir(q, nfe.Dest, cpfCnpj);
    // The code of a new customer comes from the data module once the insert is done, replacing
    // what was read from the empty result.
    codigo = kolt.ProximoCodCliente;
  }
  q.Close();
  return codigo;
}

} // namespace tarvio::nfe
