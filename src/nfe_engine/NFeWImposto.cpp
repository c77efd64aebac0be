#include "nfe_engine/NFeW.h"

#include "nfe_engine/NFeEnumCodes.h"
#include "nfe_engine/Validacoes.h"

namespace tarvio::nfe_engine {

namespace {

using base::Currency;

bool ipiTributado(TnfCstIpi cst) {
  return cst == TnfCstIpi::ipi00 || cst == TnfCstIpi::ipi49 || cst == TnfCstIpi::ipi50 ||
         cst == TnfCstIpi::ipi99;
}

const QString kConjuntoIPI = QStringLiteral(
    "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>");
const QString kConjuntoPIS = QStringLiteral("As TAG <vBC> e <pPIS> não podem ser informadas em "
                                            "conjunto com as TAG <qBCProd> e <vAliqProd>");
const QString kConjuntoCOFINS = QStringLiteral("As TAG <vBC> e <pCOFINS> não podem ser informadas "
                                               "em conjunto com as TAG <qBCProd> e <vAliqProd>");

// Which PIS/COFINS sub-group a situation code takes.
enum class FormaContribuicao { Aliq, Qtde, NT, Outr };

FormaContribuicao formaContribuicao(const QString &cst) {
  const int n = cst.toInt();
  if (n == 1 || n == 2)
    return FormaContribuicao::Aliq;
  if (n == 3)
    return FormaContribuicao::Qtde;
  if (n >= 4 && n <= 9)
    return FormaContribuicao::NT;
  return FormaContribuicao::Outr;
}

} // namespace

void TNFeW::gerarImposto(TDetCollectionItem &item) {
  TImposto &imp = item.Imposto;
  grupo(QStringLiteral("imposto"), u"M01");
  campo(T::tcDe2, u"M02", u"vTotTrib", 1, 15, kOpc, imp.vTotTrib,
        u"Valor aproximado total de tributos");
  const bool servico = imp.ISSQN.cSitTrib != TnfISSQNcSitTrib::ISSQNcSitTribVazio ||
                       (versao(4.00) && !imp.ISSQN.cListServ.isEmpty());
  if (servico) {
    gerarIPI(imp.IPI);
    gerarISSQN(imp.ISSQN);
  } else {
    gerarICMS(imp.ICMS);
    gerarIPI(imp.IPI);
    gerarII(imp.II, item.Prod.CFOP);
  }
  gerarPIS(imp.PIS);
  gerarPISST(imp.PISST);
  gerarCOFINS(imp.COFINS);
  gerarCOFINSST(imp.COFINSST);
  if (positivo(imp.ICMSUFDest.pICMSInterPart))
    gerarICMSUFDest(imp.ICMSUFDest);
  grupo(QStringLiteral("/imposto"));
}

void TNFeW::gerarIPI(TIPI &ipi) {
  if (NFe->Ide.modelo != 55)
    return;
  if (!ipiTributado(ipi.CST) && !Opcoes.GerarTagIPIparaNaoTributado)
    return;
  const Currency zero;
  if (ipi.cEnq.trimmed().isEmpty() && ipi.CST == TnfCstIpi::ipi00 && ipi.vBC == zero &&
      ipi.qUnid == zero && ipi.vUnid == zero && ipi.pIPI == zero && ipi.vIPI == zero)
    return;
  grupo(QStringLiteral("IPI"), u"O01");
  campo(T::tcStr, u"O03", u"CNPJProd", 14, 14, kOpc, ipi.CNPJProd,
        u"CNPJ do produtor da mercadoria");
  campo(T::tcStr, u"O04", u"cSelo", 1, 60, kOpc, ipi.cSelo, u"Código do selo de controle IPI");
  campo(T::tcInt, u"O05", u"qSelo", 1, 12, kOpc, ipi.qSelo, u"Quantidade de selo de controle");
  if (ipi.cEnq.trimmed().isEmpty())
    ipi.cEnq = QStringLiteral("999");
  campo(T::tcStr, u"O06", u"cEnq", 3, 3, kObr, ipi.cEnq, u"Código de Enquadramento Legal do IPI");
  if (!ipiTributado(ipi.CST)) {
    grupo(QStringLiteral("IPINT"), u"O08");
    campo(T::tcStr, u"O09", u"CST", 2, 2, kObr, Codigo(ipi.CST),
          u"Código da situação tributária do IPI");
    grupo(QStringLiteral("/IPINT"));
  } else {
    grupo(QStringLiteral("IPITrib"), u"O07");
    campo(T::tcStr, u"O09", u"CST", 2, 2, kObr, Codigo(ipi.CST),
          u"Código da situação tributária do IPI");
    if (ipi.qUnid + ipi.vUnid <= zero) {
      campo(T::tcDe2, u"O10", u"vBC", 1, 15, kObr, ipi.vBC, u"Valor da BC do IPI");
      campo(FormatoValor4ou2, u"O13", u"pIPI", 1, 7, kObr, ipi.pIPI, u"Alíquota do IPI");
    } else {
      if (ipi.vBC + ipi.pIPI > zero)
        alerta("O07", "IPITrib", "IPI tributado", kConjuntoIPI);
      campo(T::tcDe4, u"O11", u"qUnid", 1, 16, kObr, ipi.qUnid,
            u"Quantidade total na unidade padrão");
      campo(T::tcDe4, u"O12", u"vUnid", 1, 15, kObr, ipi.vUnid, u"Valor por Unidade Tributável");
    }
    campo(T::tcDe2, u"O14", u"vIPI", 1, 15, kObr, ipi.vIPI, u"Valor do IPI");
    grupo(QStringLiteral("/IPITrib"));
  }
  grupo(QStringLiteral("/IPI"));
}

void TNFeW::gerarII(const TII &ii, const QString &CFOP) {
  if (!positivo(ii.vBc) && !positivo(ii.vDespAdu) && !positivo(ii.vII) && !positivo(ii.vIOF) &&
      !CFOP.startsWith(QLatin1Char('3')))
    return;
  grupo(QStringLiteral("II"), u"P01");
  campo(T::tcDe2, u"P02", u"vBC", 1, 15, kObr, ii.vBc, u"Valor BC do Imposto de Importação");
  campo(T::tcDe2, u"P03", u"vDespAdu", 1, 15, kObr, ii.vDespAdu, u"Valor despesas aduaneiras");
  campo(T::tcDe2, u"P04", u"vII", 1, 15, kObr, ii.vII, u"Valor Imposto de Importação");
  campo(T::tcDe2, u"P05", u"vIOF", 1, 15, kObr, ii.vIOF,
        u"Valor Imposto sobre Operações Financeiras");
  grupo(QStringLiteral("/II"));
}

void TNFeW::gerarPIS(const TPIS &pis) {
  if (NFe->Ide.modelo != 55)
    return;
  const QString cst = Codigo(pis.CST);
  grupo(QStringLiteral("PIS"), u"Q01");
  auto valores = [&] {
    campo(T::tcDe2, u"Q07", u"vBC", 1, 15, kObr, pis.vBC, u"Valor da Base de Cálculo do PIS");
    campo(FormatoValor4ou2, u"Q08", u"pPIS", 1, 7, kObr, pis.pPIS,
          u"Alíquota do PIS (em percentual)");
  };
  auto quantidades = [&] {
    campo(T::tcDe4, u"Q10", u"qBCProd", 1, 16, kObr, pis.qBCProd, u"Quantidade Vendida");
    campo(T::tcDe4, u"Q11", u"vAliqProd", 1, 15, kObr, pis.vAliqProd,
          u"Alíquota do PIS (em reais)");
  };
  auto vPIS = [&] { campo(T::tcDe2, u"Q09", u"vPIS", 1, 15, kObr, pis.vPIS, u"Valor do PIS"); };
  auto cabecalho = [&](const char *sub, QStringView id) {
    grupo(QLatin1String(sub), id);
    campo(T::tcStr, u"Q06", u"CST", 2, 2, kObr, cst, u"Código de Situação Tributária do PIS");
  };
  switch (formaContribuicao(cst)) {
  case FormaContribuicao::Aliq:
    cabecalho("PISAliq", u"Q02");
    valores();
    vPIS();
    grupo(QStringLiteral("/PISAliq"));
    break;
  case FormaContribuicao::Qtde:
    cabecalho("PISQtde", u"Q03");
    quantidades();
    vPIS();
    grupo(QStringLiteral("/PISQtde"));
    break;
  case FormaContribuicao::NT:
    cabecalho("PISNT", u"Q04");
    grupo(QStringLiteral("/PISNT"));
    break;
  case FormaContribuicao::Outr:
    cabecalho("PISOutr", u"Q05");
    if (pis.qBCProd + pis.vAliqProd <= Currency()) {
      valores();
    } else {
      if (pis.vBC + pis.pPIS > Currency())
        alerta("Q05", "PISOutr", "PIS outras operações", kConjuntoPIS);
      quantidades();
    }
    vPIS();
    grupo(QStringLiteral("/PISOutr"));
    break;
  }
  grupo(QStringLiteral("/PIS"));
}

void TNFeW::gerarPISST(const TPISST &st) {
  const bool aliquota = st.vBc + st.pPis > Currency();
  const bool quantidade = st.qBCProd + st.vAliqProd > Currency();
  if (aliquota && quantidade)
    alerta("R01", "PISST", "PIS ST", kConjuntoPIS);
  auto fecho = [&] {
    campo(T::tcDe2, u"R06", u"vPIS", 1, 15, kObr, st.vPIS, u"Valor do PIS");
    if (versao(4.00))
      campo(T::tcStr, u"R07", u"indSomaPISST", 1, 1, kOpc, Codigo(st.indSomaPISST),
            u"Indica se o valor do PISST compõe o valor total da NF-e");
    grupo(QStringLiteral("/PISST"));
  };
  if (aliquota) {
    grupo(QStringLiteral("PISST"), u"R01");
    campo(T::tcDe2, u"R02", u"vBC", 1, 15, kObr, st.vBc, u"Valor da Base de Cálculo do PIS");
    campo(FormatoValor4ou2, u"R03", u"pPIS", 1, 7, kObr, st.pPis,
          u"Alíquota do PIS (em percentual)");
    fecho();
  }
  if (quantidade) {
    grupo(QStringLiteral("PISST"), u"R01");
    campo(T::tcDe4, u"R04", u"qBCProd", 1, 16, kObr, st.qBCProd, u"Quantidade Vendida");
    campo(T::tcDe4, u"R05", u"vAliqProd", 1, 15, kObr, st.vAliqProd, u"Alíquota do PIS (em reais)");
    fecho();
  }
}

void TNFeW::gerarCOFINS(const TCOFINS &c) {
  if (NFe->Ide.modelo != 55)
    return;
  const QString cst = Codigo(c.CST);
  grupo(QStringLiteral("COFINS"), u"S01");
  auto valores = [&] {
    campo(T::tcDe2, u"S07", u"vBC", 1, 15, kObr, c.vBC, u"Valor da Base de Cálculo da COFINS");
    campo(FormatoValor4ou2, u"S08", u"pCOFINS", 1, 7, kObr, c.pCOFINS,
          u"Alíquota da COFINS (em percentual)");
  };
  auto quantidades = [&] {
    campo(T::tcDe4, u"S09", u"qBCProd", 1, 16, kObr, c.qBCProd, u"Quantidade Vendida");
    campo(T::tcDe4, u"S10", u"vAliqProd", 1, 15, kObr, c.vAliqProd,
          u"Alíquota da COFINS (em reais)");
  };
  auto vCOFINS = [&] {
    campo(T::tcDe2, u"S11", u"vCOFINS", 1, 15, kObr, c.vCOFINS, u"Valor da COFINS");
  };
  auto cabecalho = [&](const char *sub, QStringView id) {
    grupo(QLatin1String(sub), id);
    campo(T::tcStr, u"S06", u"CST", 2, 2, kObr, cst, u"Código de Situação Tributária da COFINS");
  };
  switch (formaContribuicao(cst)) {
  case FormaContribuicao::Aliq:
    cabecalho("COFINSAliq", u"S02");
    valores();
    vCOFINS();
    grupo(QStringLiteral("/COFINSAliq"));
    break;
  case FormaContribuicao::Qtde:
    cabecalho("COFINSQtde", u"S03");
    quantidades();
    vCOFINS();
    grupo(QStringLiteral("/COFINSQtde"));
    break;
  case FormaContribuicao::NT:
    cabecalho("COFINSNT", u"S04");
    grupo(QStringLiteral("/COFINSNT"));
    break;
  case FormaContribuicao::Outr:
    cabecalho("COFINSOutr", u"S05");
    if (c.qBCProd + c.vAliqProd <= Currency()) {
      valores();
    } else {
      if (c.vBC + c.pCOFINS > Currency())
        alerta("S05", "COFINSOutr", "COFINS outras operações", kConjuntoCOFINS);
      quantidades();
    }
    vCOFINS();
    grupo(QStringLiteral("/COFINSOutr"));
    break;
  }
  grupo(QStringLiteral("/COFINS"));
}

void TNFeW::gerarCOFINSST(const TCOFINSST &st) {
  const bool aliquota = st.vBC + st.pCOFINS > Currency();
  const bool quantidade = st.qBCProd + st.vAliqProd > Currency();
  if (aliquota && quantidade)
    alerta("T01", "COFINSST", "COFINS ST", kConjuntoCOFINS);
  auto fecho = [&] {
    campo(T::tcDe2, u"T06", u"vCOFINS", 1, 15, kObr, st.vCOFINS, u"Valor da COFINS");
    if (versao(4.00))
      campo(T::tcStr, u"T07", u"indSomaCOFINSST", 1, 1, kOpc, Codigo(st.indSomaCOFINSST),
            u"Indica se o valor da COFINS ST compõe o valor total da NF-e");
    grupo(QStringLiteral("/COFINSST"));
  };
  if (aliquota) {
    grupo(QStringLiteral("COFINSST"), u"T01");
    campo(T::tcDe2, u"T02", u"vBC", 1, 15, kObr, st.vBC, u"Valor da Base de Cálculo da COFINS");
    campo(FormatoValor4ou2, u"T03", u"pCOFINS", 1, 7, kObr, st.pCOFINS,
          u"Alíquota da COFINS (em percentual)");
    fecho();
  }
  if (quantidade) {
    grupo(QStringLiteral("COFINSST"), u"T01");
    campo(T::tcDe4, u"T04", u"qBCProd", 1, 16, kObr, st.qBCProd, u"Quantidade Vendida");
    campo(T::tcDe4, u"T05", u"vAliqProd", 1, 15, kObr, st.vAliqProd,
          u"Alíquota da COFINS (em reais)");
    fecho();
  }
}

void TNFeW::gerarICMSUFDest(const TICMSUFDest &u) {
  grupo(QStringLiteral("ICMSUFDest"), u"NA01");
  campo(T::tcDe2, u"NA03", u"vBCUFDest", 1, 15, kObr, u.vBCUFDest,
        u"Valor da BC do ICMS na UF do destinatário");
  campo(T::tcDe2, u"NA04", u"vBCFCPUFDest", 1, 15, kObr, u.vBCFCPUFDest,
        u"Valor da BC FCP na UF do destinatário");
  campo(T::tcDe4, u"NA05", u"pFCPUFDest", 1, 7, kObr, u.pFCPUFDest,
        u"Percentual do ICMS relativo ao FCP na UF de destino");
  campo(T::tcDe4, u"NA07", u"pICMSUFDest", 1, 7, kObr, u.pICMSUFDest,
        u"Alíquota interna da UF do destinatário");
  campo(T::tcDe2, u"NA09", u"pICMSInter", 1, 5, kObr, u.pICMSInter,
        u"Alíquota interestadual das UF envolvidas");
  campo(T::tcDe4, u"NA11", u"pICMSInterPart", 1, 7, kObr, u.pICMSInterPart,
        u"Percentual provisório de partilha entre os Estados");
  campo(T::tcDe2, u"NA13", u"vFCPUFDest", 1, 15, kObr, u.vFCPUFDest,
        u"Valor do ICMS relativo ao FCP da UF de destino");
  campo(T::tcDe2, u"NA15", u"vICMSUFDest", 1, 15, kObr, u.vICMSUFDest,
        u"Valor do ICMS de partilha para a UF do destinatário");
  campo(T::tcDe2, u"NA17", u"vICMSUFRemet", 1, 15, kObr, u.vICMSUFRemet,
        u"Valor do ICMS de partilha para a UF do remetente");
  grupo(QStringLiteral("/ICMSUFDest"));
}

void TNFeW::gerarISSQN(const TISSQN &s) {
  grupo(QStringLiteral("ISSQN"), u"U01");
  campo(T::tcDe2, u"U02", u"vBC", 1, 15, kObr, s.vBC, u"Valor da Base de Cálculo do ISSQN");
  campo(FormatoValor4ou2, u"U03", u"vAliq", 1, 7, kObr, s.vAliq, u"Alíquota do ISSQN");
  campo(T::tcDe2, u"U04", u"vISSQN", 1, 15, kObr, s.vISSQN, u"Valor do ISSQN");
  campo(T::tcInt, u"U05", u"cMunFG", 7, 7, kObr, s.cMunFG,
        u"Código do município de ocorrência do fato gerador do ISSQN");
  if (!ValidarMunicipio(s.cMunFG))
    alerta("U05", "cMunFG", "Código do município de ocorrência do fato gerador do ISSQN",
           kConteudoInvalido);
  campo(T::tcStr, u"U06", u"cListServ", 5, 5, kObr, s.cListServ, u"Item da Lista de Serviços");
  campo(T::tcDe2, u"U07", u"vDeducao", 1, 15, kOpc, s.vDeducao,
        u"Valor dedução para redução da Base de Cálculo");
  campo(T::tcDe2, u"U08", u"vOutro", 1, 15, kOpc, s.vOutro, u"Valor outras retenções");
  campo(T::tcDe2, u"U09", u"vDescIncond", 1, 15, kOpc, s.vDescIncond,
        u"Valor desconto incondicionado");
  campo(T::tcDe2, u"U10", u"vDescCond", 1, 15, kOpc, s.vDescCond, u"Valor desconto condicionado");
  campo(T::tcDe2, u"U11", u"vISSRet", 1, 15, kOpc, s.vISSRet, u"Valor retenção ISS");
  campo(T::tcStr, u"U12", u"indISS", 1, 1, kObr, Codigo(s.indISS),
        u"Indicador da exigibilidade do ISS");
  campo(T::tcStr, u"U13", u"cServico", 1, 20, kOpc, s.cServico,
        u"Código do serviço prestado dentro do município");
  campo(T::tcInt, u"U14", u"cMun", 1, 7, kOpc, s.cMun,
        u"Código do Município de incidência do imposto");
  campo(T::tcInt, u"U15", u"cPais", 1, 4, kOpc, s.cPais,
        u"Código do País onde o serviço foi prestado");
  campo(T::tcStr, u"U16", u"nProcesso", 1, 30, kOpc, s.nProcesso,
        u"Número do processo judicial ou administrativo de suspensão da exigibilidade");
  campo(T::tcStr, u"U17", u"indIncentivo", 1, 1, kObr, Codigo(s.indIncentivo),
        u"Indicador de incentivo Fiscal");
  grupo(QStringLiteral("/ISSQN"));
}

} // namespace tarvio::nfe_engine
