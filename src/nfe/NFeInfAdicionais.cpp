/*
 * Fills the technical contact and the free-text remarks of an NF-e. The contact comes from
 * installation settings cached per thread. The remarks are built as one string from the tax sums
 * in v.somas, the sale's own remarks in the CRM and, under regimes 1 and 2, notes picked by the
 * items' CSOSN. The sums, v.itens and v.soma101 must therefore be complete before
 * preencherInformacoesComplementares() runs.
 */
#include "nfe/NFeInfAdicionais.h"

#include "base/FormatSettings.h"
#include "data/ModuloDados_CRM.h"
#include "nfe/ConsultaNFe.h"
#include "nfe/ValoresNFe.h"
#include "nfe/VendaNFe.h"
#include "nfe_engine/NFe.h"
#include "platform/InstallationSettings.h"

namespace tarvio::nfe {

using base::Currency;

namespace {

// Must equal the position used for the item credit in NFeICMSSimples.cpp, so that text and items
// quote the same rate.
constexpr int kAliquotaCredSN = 43;

QString F(Currency valor) { return base::FormatCurr(QStringLiteral("0.00"), valor); }

// Matches the bare code or one with origin 0, 1 or 2, so "101" and "1101" count and "3101" does
// not. These are the codes that contarItens() adds to soma101. The size test comes before s[0],
// which would be invalid on an empty text.
bool algumItem(const VendaNFe &v, const char *csosn) {
  const QLatin1String c(csosn);
  for (const ItemVenda &i : v.itens) {
    const QString &s = i.SitTributaria;
    if (s == c || (s.size() == 4 && s.mid(1) == c && QStringLiteral("012").contains(s[0])))
      return true;
  }
  return false;
}

QString dadosAdicionais(VendaNFe &v) {
  const auto q = abrirConsulta(
      v.entrada.crm.ZConnection1, QStringLiteral("QyDadosAdicionais"),
      {"SELECT * FROM VendasDadosAdicionais", "WHERE", "NumeroVenda = :Par0"}, {v.numeroVenda()});
  // A sale without a row adds nothing. Otherwise both columns are trimmed and joined directly, so
  // no blank separates them.
  if (q->IsEmpty())
    return {};
  return q->FieldByName(QStringLiteral("DadosAdicionais")).AsString().trimmed() +
         q->FieldByName(QStringLiteral("DadosAdicionais1")).AsString().trimmed();
}

QString notasSimples(const VendaNFe &v) {
  QString t = QStringLiteral("DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL.NÃO "
                             "GERA DIREITO A CRÉDITO FISCAL DE IPI LC 123/2006;");
  const QString taxa = v.perfil(kAliquotaCredSN);
  const QString csosn202 = QStringLiteral("CSOSN 202 TRIBUTADO PELO SIMPLES NACIONA SEM PERMISSÃO "
                                          "DE CRÉDITO DE ICMS E COM COBRANÇA DE ICMS POR "
                                          "SUBSTITUIÇÃO TRIBUTÁRIA;");
  // A positive credit rate selects the notes of this block, which returns before the "no credit"
  // notes below. The empty test comes first so that a blank rate is not converted.
  if (!taxa.isEmpty() && base::StrToFloat(taxa) > 0) {
    if (algumItem(v, "101")) {
      // With a rate of 3 and CSOSN 101 items worth 200.00, the credit quoted is 3 * 200.00 / 100 =
      // 6.00.
      const Currency credito =
          Currency::fromDouble(base::StrToFloat(taxa)) * v.soma101 / Currency::fromInt(100);
      t += QStringLiteral("CSOSN 101 PERMITE O APROVEITAMENTO DO CREDITO DO ICMS NO VALOR DE R$ ") +
           F(credito) + QStringLiteral(" CORRESPONDENTE A ALIQUOTA DE ") + taxa +
           QStringLiteral("% NOS TERMOS DO ART 23 DA LC 123/2006;");
    }
    if (algumItem(v, "201"))
      t += QStringLiteral("CSOSN 201 TRIBUTADO PELO SIMPLES NACIONAL COM PERMISSÃO DE CRÉDITO DE "
                          "ICMS E COM COBRANÇA DE ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA;");
    if (algumItem(v, "202"))
      t += csosn202;
    if (algumItem(v, "203"))
      t += csosn202;
    return t;
  }
  if (algumItem(v, "102"))
    t += QStringLiteral("CSOSN 102 SEM PERMISSÃO DO CREDITO DO ICMS");
  if (algumItem(v, "202"))
    t += QStringLiteral("CSOSN 202 SEM PERMISSÃO DO CREDITO DO ICMS");
  return t;
}

// tarvio.ini is set once per installation: it is read once per root and kept, not per NF-e.
const platform::InstallationSettings &configuracoesDaInstalacao() {
  // Each thread keeps its own copy, so no lock is needed. The file is read again only when its
  // path changes; edits to the same file are not seen by a thread that has already loaded it.
  thread_local QString lidoDe;
  thread_local platform::InstallationSettings lidas;
  if (QString caminho = platform::InstallationSettings::filePath(); caminho != lidoDe) {
    lidas = platform::InstallationSettings::load();
    // The path is remembered after the load, so a load that throws is tried again on the next
    // call.
    lidoDe = std::move(caminho);
  }
  return lidas;
}

} // namespace

void preencherResponsavelTecnico(VendaNFe &v) {
  const platform::InstallationSettings &s = configuracoesDaInstalacao();
  nfe_engine::TinfRespTec &r = v.nfe.infRespTec;
  r.CNPJ = s.respTecCnpj;
  r.xContato = s.respTecContato;
  r.email = s.respTecEmail;
  r.fone = s.respTecFone;
  r.idCSRT = 0;
  r.hashCSRT.clear();
}

void preencherInformacoesComplementares(VendaNFe &v) {
  const SomasNFe &s = v.somas;
  QString t;
  if (positivo(s.aproximado))
    t = QStringLiteral("TRIB APROX: R$ ") + F(s.aproximadoFederal) +
        QStringLiteral(" FEDERAL, R$ ") + F(s.aproximadoEstadual) +
        QStringLiteral(" ESTADUAL - FONTE: IBPT/FECOMERCIO (SP)");
  // One positive amount is enough to print all three, zeros included.
  if (positivo(s.vFCPUFDest) || positivo(s.vICMSUFDest) || positivo(s.vICMSUFRemet))
    t += QStringLiteral("FCP.: R$ ") + F(s.vFCPUFDest) + QStringLiteral(" | Difal Dest.: R$ ") +
         F(s.vICMSUFDest) + QStringLiteral(" | Difal Remet.: R$ ") + F(s.vICMSUFRemet) +
         QLatin1Char(';');
  t += dadosAdicionais(v);
  if (v.regime == 1 || v.regime == 2)
    t += notasSimples(v);
  v.nfe.InfAdic.infCpl = t;
}

} // namespace tarvio::nfe
