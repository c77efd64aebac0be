#include "nfe/NumeracaoNFe.h"

#include "base/DateTime.h"
#include "data/ModuloDados_KOLT.h"
#include "data/SalesStates.h"
#include "nfe/ComandoSql.h"
#include "platform/Clock.h"

namespace tarvio::nfe {

namespace {

constexpr int kDiasDeNumeracao = 15;

const QString kCodEmpresa = QStringLiteral("CodEmpresa");
const QString kNumeroNF = QStringLiteral("NumeroNF");

} // namespace

int ultimaNFeRecente(data::TMD_KOLT &kolt, int codEmpresa) {
  const base::TDateTime desde = base::IncDay(platform::processClock().Date(), -kDiasDeNumeracao);
  data::TQuery &q = kolt.Query1;
  prepararSql(q,
              {"SELECT CodEmpresa,NumeroNFe,DataEmissao,Situacao FROM Vendas", "WHERE",
               "CodEmpresa   = :Par0 and", "DataEmissao >= :Par1 and", "Situacao     = :Par2",
               "order by NumeroNFe"},
              {codEmpresa, base::toQDate(desde), QString(data::kolt::SituacaoNF)});
  q.Open();
  if (q.IsEmpty())
    return 0;
  q.Last();
  const int ultima = q.FieldByName(QStringLiteral("NumeroNFe")).AsInteger();
  q.Close();
  return ultima;
}

bool posicionarNumeroNF(data::TMD_KOLT &kolt, int codEmpresa, NumeracaoAusente ausente) {
  data::TTable &t = kolt.TbNumeroNF;
  t.Open();
  if (t.Locate(kCodEmpresa, {codEmpresa}))
    return true;
  if (ausente == NumeracaoAusente::Recusar)
    return false;
  t.Append();
  t.FieldByName(kCodEmpresa).setAsInteger(codEmpresa);
  t.FieldByName(kNumeroNF).setAsInteger(0);
  t.Post();
  t.Close();
  t.Open();
  return t.Locate(kCodEmpresa, {codEmpresa});
}

int proximoNumeroNFe(data::TMD_KOLT &kolt, int ultimaEmitida) {
  data::TTable &t = kolt.TbNumeroNF;
  if (t.FieldByName(kNumeroNF).AsInteger() < ultimaEmitida) {
    t.Edit();
    t.FieldByName(kNumeroNF).setAsInteger(ultimaEmitida);
    t.Post();
  }
  return t.FieldByName(kNumeroNF).AsInteger() + 1;
}

} // namespace tarvio::nfe
