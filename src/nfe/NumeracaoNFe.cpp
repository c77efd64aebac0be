/*
 * Keeps each company's NF-e number in step between copies of the program. The path is to read the
 * next number with proximoNumeroNFe, claim it with tomarNumeroNFe just before sending, and undo
 * the claim with devolverNumeroNFe if it was not used. The claim and its undoing test the stored
 * value within the UPDATE itself, so no separate lock is needed.
 */
#include "nfe/NumeracaoNFe.h"

#include "base/DateTime.h"
#include "base/Exception.h"
#include "data/DatabaseError.h"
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
  // The rows are in ascending number order, so the last one holds the highest number, not
  // necessarily the latest date.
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
  // Reopening reads the table afresh, so the final Locate confirms that the new row is really
  // there.
  t.Close();
  t.Open();
  return t.Locate(kCodEmpresa, {codEmpresa});
}

// With 120 stored, 118 changes nothing and 125 is written.
void elevarNumeroNF(data::TMD_KOLT &kolt, int codEmpresa, int numero) {
  kolt.ZConnection1.execute(
      QStringLiteral("UPDATE NumeroNF SET NumeroNF = ? WHERE CodEmpresa = ? AND NumeroNF < ?"),
      {numero, codEmpresa, numero});
}

// Nothing is reserved here: with 120 stored and 123 as the last issued, the row becomes 123 and
// 124 is returned, and another copy may get 124 too until one of them claims it.
int proximoNumeroNFe(data::TMD_KOLT &kolt, int codEmpresa, int ultimaEmitida) {
  elevarNumeroNF(kolt, codEmpresa, ultimaEmitida);
  const data::ResultSet r = kolt.ZConnection1.execute(
      QStringLiteral("SELECT NumeroNF FROM NumeroNF WHERE CodEmpresa = ?"), {codEmpresa});
  if (r.rows.empty())
    throw base::Exception(
        QStringLiteral("Empresa %1 sem numeração de NF-e em NumeroNF.").arg(codEmpresa));
  return r.rows[0][0].toInt() + 1;
}

bool tomarNumeroNFe(data::TMD_KOLT &kolt, int codEmpresa, int numero) {
  try {
    // Number 121 is taken only while 120 is stored. Of two copies trying, one changes the row and
    // the other changes none, which is its answer.
    return kolt.ZConnection1
               .execute(
                   QStringLiteral(
                       "UPDATE NumeroNF SET NumeroNF = ? WHERE CodEmpresa = ? AND NumeroNF = ?"),
                   {numero, codEmpresa, numero - 1})
               .rowsAffected == 1;
  } catch (const data::ELockConflict &) {
    return false;
  }
}

void devolverNumeroNFe(data::TMD_KOLT &kolt, int codEmpresa, int numero) {
  try {
    // 121 goes back to 120 only while 121 is still the stored number.
    kolt.ZConnection1.execute(
        QStringLiteral("UPDATE NumeroNF SET NumeroNF = ? WHERE CodEmpresa = ? AND NumeroNF = ?"),
        {numero - 1, codEmpresa, numero});
  } catch (const data::ELockConflict &) {
    // The other copy is taking the next number at this moment: this one stays unused.
  }
}

} // namespace tarvio::nfe
