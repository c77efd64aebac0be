#include "nfe_engine/NFeW.h"

#include "nfe_engine/NFeEnumCodes.h"

namespace tarvio::nfe_engine {

namespace {

using base::Currency;
using C = TnfCSTIcms;
using S = TnfCSOSNIcms;

// The sub-group of each normal-regime situation; a situation missing here has none.
struct SubgrupoCST {
  C cst;
  const char *nome;
};
constexpr SubgrupoCST kSubgruposCST[] = {
    {C::cst00, "ICMS00"},    {C::cst10, "ICMS10"},       {C::cst20, "ICMS20"},
    {C::cst30, "ICMS30"},    {C::cst40, "ICMS40"},       {C::cst41, "ICMS40"},
    {C::cst50, "ICMS40"},    {C::cst51, "ICMS51"},       {C::cst60, "ICMS60"},
    {C::cst70, "ICMS70"},    {C::cst80, "ICMS80"},       {C::cst81, "ICMS81"},
    {C::cst90, "ICMS90"},    {C::cstPart10, "ICMSPart"}, {C::cstPart90, "ICMSPart"},
    {C::cstRep41, "ICMSST"}, {C::cstRep60, "ICMSST"},    {C::cst02, "ICMS02"},
    {C::cst15, "ICMS15"},    {C::cst53, "ICMS53"},       {C::cst61, "ICMS61"}};

struct SubgrupoCSOSN {
  S csosn;
  const char *nome;
};
constexpr SubgrupoCSOSN kSubgruposCSOSN[] = {
    {S::csosn101, "ICMSSN101"}, {S::csosn102, "ICMSSN102"}, {S::csosn103, "ICMSSN102"},
    {S::csosn300, "ICMSSN102"}, {S::csosn400, "ICMSSN102"}, {S::csosn201, "ICMSSN201"},
    {S::csosn202, "ICMSSN202"}, {S::csosn203, "ICMSSN202"}, {S::csosn500, "ICMSSN500"},
    {S::csosn900, "ICMSSN900"}};

bool monofasico(C cst) {
  return cst == C::cst02 || cst == C::cst15 || cst == C::cst53 || cst == C::cst61;
}

} // namespace

void TNFeW::gerarICMS(const TICMS &icms) {
  grupo(QStringLiteral("ICMS"), "N01");
  const TnfCRT crt = NFe->Emit.CRT;
  const bool simples = crt == TnfCRT::crtSimplesNacional || crt == TnfCRT::crtMEI;
  if (simples && !monofasico(icms.CST))
    gerarICMSSN(icms);
  else
    gerarICMSCST(icms);
  grupo(QStringLiteral("/ICMS"));
}

void TNFeW::gerarFCP(const TICMS &i, TOcorrencia ocorrencia) {
  if (!versao(4.00) || !algumPositivo({i.vBCFCP, i.pFCP, i.vFCP}))
    return;
  const int o = ocorrencia == TOcorrencia::Opcional ? kOpc : kObr;
  campo(T::tcDe2, u"N17a", u"vBCFCP", 1, 15, o, i.vBCFCP, u"Valor da Base de Cálculo do FCP");
  campo(T::tcDe4, u"N17b", u"pFCP", 1, 7, o, i.pFCP,
        u"Percentual do Fundo de Combate à Pobreza (FCP)");
  campo(T::tcDe2, u"N17c", u"vFCP", 1, 15, o, i.vFCP, u"Valor do Fundo de Combate à Pobreza (FCP)");
}

void TNFeW::gerarFCPST(const TICMS &i, TOcorrencia ocorrencia) {
  if (!versao(4.00) || !algumPositivo({i.vBCFCPST, i.pFCPST, i.vFCPST}))
    return;
  const int o = ocorrencia == TOcorrencia::Opcional ? kOpc : kObr;
  campo(T::tcDe2, u"N23a", u"vBCFCPST", 1, 15, o, i.vBCFCPST,
        u"Valor da Base de Cálculo do FCP retido por ST");
  campo(T::tcDe4, u"N23b", u"pFCPST", 1, 7, o, i.pFCPST, u"Percentual do FCP retido por ST");
  campo(T::tcDe2, u"N23d", u"vFCPST", 1, 15, o, i.vFCPST, u"Valor do FCP retido por ST");
}

void TNFeW::gerarFCPSTRet(const TICMS &i, TOcorrencia ocorrencia) {
  if (!versao(4.00) || !algumPositivo({i.vBCFCPSTRet, i.pFCPSTRet, i.vFCPSTRet}))
    return;
  const int o = ocorrencia == TOcorrencia::Opcional ? kOpc : kObr;
  campo(T::tcDe2, u"N27a", u"vBCFCPSTRet", 1, 15, o, i.vBCFCPSTRet,
        u"Valor da Base de Cálculo do FCP retido anteriormente");
  campo(T::tcDe4, u"N27b", u"pFCPSTRet", 1, 7, o, i.pFCPSTRet,
        u"Percentual do FCP retido anteriormente por ST");
  campo(T::tcDe2, u"N27d", u"vFCPSTRet", 1, 15, o, i.vFCPSTRet,
        u"Valor do FCP retido anteriormente por ST");
}

void TNFeW::gerarST(const TICMS &i, TFormatoMVA mva) {
  campo(T::tcStr, u"N18", u"modBCST", 1, 1, kObr, Codigo(i.modBCST),
        u"Modalidade de determinação da BC do ICMS ST");
  if (mva == TFormatoMVA::DuasCasas)
    campo(T::tcDe2, u"N19", u"pMVAST", 1, 5, kOpc, i.pMVAST,
          u"Percentual da margem de valor Adicionado do ICMS ST");
  else
    campo(FormatoValor4ou2, u"N19", u"pMVAST", 1, 7, kOpc, i.pMVAST,
          u"Percentual da margem de valor Adicionado do ICMS ST");
  campo(FormatoValor4ou2, u"N20", u"pRedBCST", 1, 7, kOpc, i.pRedBCST,
        u"Percentual da Redução de BC do ICMS ST");
  campo(T::tcDe2, u"N21", u"vBCST", 1, 15, kObr, i.vBCST, u"Valor da BC do ICMS ST");
  campo(FormatoValor4ou2, u"N22", u"pICMSST", 1, 7, kObr, i.pICMSST,
        u"Alíquota do imposto do ICMS ST");
  campo(T::tcDe2, u"N23", u"vICMSST", 1, 15, kObr, i.vICMSST, u"Valor do ICMS ST");
}

// Relief of the own operation.
void TNFeW::gerarDeson(const TICMS &i, const TIdsDeson &ids) {
  if (!positivo(i.vICMSDeson))
    return;
  campo(T::tcDe2, ids.vICMSDeson, u"vICMSDeson", 1, 15, kObr, i.vICMSDeson,
        u"Valor do ICMS desonerado");
  campo(T::tcStr, ids.motDesICMS, u"motDesICMS", 1, 2, kObr, Codigo(i.motDesICMS),
        u"Motivo da desoneração do ICMS");
  if (versao(4.00))
    campo(T::tcStr, ids.indDeduzDeson, u"indDeduzDeson", 1, 1, kOpc, Codigo(i.indDeduzDeson),
          u"Indica se o valor do ICMS desonerado é deduzido");
}

void TNFeW::gerarSTDeson(const TICMS &i) {
  if (!versao(4.00) || !positivo(i.vICMSSTDeson))
    return;
  campo(T::tcDe2, u"N33a", u"vICMSSTDeson", 1, 15, kObr, i.vICMSSTDeson,
        u"Valor do ICMS-ST desonerado");
  campo(T::tcStr, u"N33b", u"motDesICMSST", 1, 2, kObr, Codigo(i.motDesICMSST),
        u"Motivo da desoneração do ICMS-ST");
}

void TNFeW::gerarEfet(const TICMS &i) {
  const bool forcado906 = forcar(Opcoes.ForcarGerarTagRejeicao906) &&
                          NFe->Ide.indFinal == TnfConsumidorFinal::cfConsumidorFinal;
  if (!forcado906 && !algumPositivo({i.pRedBCEfet, i.vBCEfet, i.pICMSEfet, i.vICMSEfet}))
    return;
  campo(T::tcDe4, u"N34", u"pRedBCEfet", 1, 7, kObr, i.pRedBCEfet,
        u"Percentual de redução da base de cálculo efetiva");
  campo(T::tcDe2, u"N35", u"vBCEfet", 1, 15, kObr, i.vBCEfet, u"Valor da base de cálculo efetiva");
  campo(T::tcDe4, u"N36", u"pICMSEfet", 1, 7, kObr, i.pICMSEfet, u"Alíquota do ICMS efetiva");
  campo(T::tcDe2, u"N37", u"vICMSEfet", 1, 15, kObr, i.vICMSEfet, u"Valor do ICMS efetivo");
}

void TNFeW::gerarRet(const TICMS &i, QStringView idPST) {
  const bool forcado938 = forcar(Opcoes.ForcarGerarTagRejeicao938);
  if (!forcado938 && !algumPositivo({i.vBCSTRet, i.pST, i.vICMSSubstituto, i.vICMSSTRet}))
    return;
  campo(T::tcDe2, u"N26", u"vBCSTRet", 1, 15, kObr, i.vBCSTRet, u"Valor da BC do ICMS ST retido");
  if (versao(4.00)) {
    campo(T::tcDe4, idPST, u"pST", 1, 7, kObr, i.pST, u"Alíquota suportada pelo Consumidor Final");
    campo(T::tcDe2, u"N26b", u"vICMSSubstituto", 1, 15, forcado938 ? kObr : kOpc, i.vICMSSubstituto,
          u"Valor do ICMS próprio do Substituto");
  }
  campo(T::tcDe2, u"N27", u"vICMSSTRet", 1, 15, kObr, i.vICMSSTRet, u"Valor do ICMS ST retido");
}

void TNFeW::gerarICMSCST(const TICMS &i) {
  const SubgrupoCST *sub = nullptr;
  for (const SubgrupoCST &s : kSubgruposCST)
    if (s.cst == i.CST)
      sub = &s;
  if (sub == nullptr)
    return;
  const QString nome = QLatin1String(sub->nome);
  grupo(nome, "N02");
  campo(T::tcStr, u"N11", u"orig", 1, 1, kObr, Codigo(i.orig), u"Origem da mercadoria");
  campo(T::tcStr, u"N12", u"CST", 2, 2, kObr, Codigo(i.CST), u"Tributação do ICMS");
  auto modBC = [&](int o) {
    campo(T::tcStr, u"N13", u"modBC", 1, 1, o, Codigo(i.modBC),
          u"Modalidade de determinação da BC do ICMS");
  };
  auto pRedBC = [&](int o) {
    campo(FormatoValor4ou2, u"N14", u"pRedBC", 1, 7, o, i.pRedBC, u"Percentual da Redução de BC");
  };
  auto vBC = [&](int o) {
    campo(T::tcDe2, u"N15", u"vBC", 1, 15, o, i.vBC, u"Valor da BC do ICMS");
  };
  auto pICMS = [&](int o) {
    campo(FormatoValor4ou2, u"N16", u"pICMS", 1, 7, o, i.pICMS, u"Alíquota do imposto");
  };
  auto vICMS = [&](int o) {
    campo(T::tcDe2, u"N17", u"vICMS", 1, 15, o, i.vICMS, u"Valor do ICMS");
  };
  enum class Base : uint8_t { Integral, Reduzida };
  auto proprio = [&](Base base) {
    modBC(kObr);
    if (base == Base::Reduzida)
      pRedBC(kObr);
    vBC(kObr);
    pICMS(kObr);
    vICMS(kObr);
  };
  auto partilha = [&] {
    if (!i.UFST.isEmpty() || i.pBCOp != Currency()) {
      campo(FormatoValor4ou2, u"N25", u"pBCOp", 1, 7, kObr, i.pBCOp,
            u"Percentual da BC operação própria");
      campo(T::tcStr, u"N24", u"UFST", 2, 2, kObr, i.UFST, u"UF para qual é devido o ICMS ST");
    }
  };
  const bool temProprio = algumPositivo({i.vBC, i.vICMS});
  const bool temST = algumPositivo({i.vBCST, i.vICMSST});

  switch (i.CST) {
  case C::cst00:
    proprio(Base::Integral);
    if (versao(4.00) && algumPositivo({i.pFCP, i.vFCP})) {
      campo(T::tcDe4, u"N17b", u"pFCP", 1, 7, kObr, i.pFCP,
            u"Percentual do Fundo de Combate à Pobreza (FCP)");
      campo(T::tcDe2, u"N17c", u"vFCP", 1, 15, kObr, i.vFCP,
            u"Valor do Fundo de Combate à Pobreza (FCP)");
    }
    break;
  case C::cst10:
    proprio(Base::Integral);
    gerarFCP(i);
    gerarST(i);
    gerarFCPST(i);
    gerarSTDeson(i);
    break;
  case C::cst20:
    proprio(Base::Reduzida);
    gerarFCP(i);
    gerarDeson(i);
    break;
  case C::cst30:
    gerarST(i);
    gerarFCPST(i);
    gerarDeson(i);
    break;
  case C::cst40:
  case C::cst41:
  case C::cst50:
    gerarDeson(i, kIdsDeson20);
    break;
  case C::cst51:
    if (!Codigo(i.modBC).isEmpty())
      modBC(kObr);
    pRedBC(kObr);
    campo(T::tcStr, u"N14a", u"cBenefRBC", 8, 10, kOpc, i.cBenefRBC,
          u"Código de Benefício Fiscal na UF aplicado ao item quando houver RBC");
    vBC(kObr);
    pICMS(kObr);
    campo(T::tcDe2, u"N16a", u"vICMSOp", 1, 15, kObr, i.vICMSOp, u"Valor do ICMS da Operação");
    campo(FormatoValor4ou2, u"N16b", u"pDif", 1, 7, kObr, i.pDif, u"Percentual do diferimento");
    campo(T::tcDe2, u"N16c", u"vICMSDif", 1, 15, kObr, i.vICMSDif, u"Valor do ICMS diferido");
    vICMS(kObr);
    gerarFCP(i);
    if (versao(4.00) && algumPositivo({i.pFCPDif, i.vFCPDif, i.vFCPEfet})) {
      campo(T::tcDe4, u"N17d", u"pFCPDif", 1, 7, kObr, i.pFCPDif,
            u"Percentual do diferimento do FCP");
      campo(T::tcDe2, u"N17e", u"vFCPDif", 1, 15, kObr, i.vFCPDif, u"Valor do FCP diferido");
      campo(T::tcDe2, u"N17f", u"vFCPEfet", 1, 15, kOpc, i.vFCPEfet, u"Valor efetivo do FCP");
    }
    break;
  case C::cst60:
    gerarRet(i, u"N26a");
    gerarFCPSTRet(i);
    gerarEfet(i);
    break;
  case C::cst70:
    proprio(Base::Reduzida);
    gerarFCP(i);
    gerarST(i);
    gerarFCPST(i);
    gerarDeson(i);
    gerarSTDeson(i);
    break;
  case C::cst90:
  case C::cstPart90:
    if (temProprio) {
      modBC(kObr);
      vBC(kObr);
      pRedBC(kOpc);
      pICMS(kObr);
      vICMS(kObr);
      if (i.CST == C::cst90)
        gerarFCP(i, TOcorrencia::Opcional);
    }
    if (temST) {
      gerarST(i, TFormatoMVA::DuasCasas);
      gerarFCPST(i, TOcorrencia::Opcional);
    }
    if (i.CST == C::cst90) {
      gerarDeson(i);
      gerarSTDeson(i);
    } else {
      partilha();
    }
    break;
  case C::cstPart10:
    modBC(kObr);
    vBC(kObr);
    campo(T::tcDe2, u"N14", u"pRedBC", 1, 5, kOpc, i.pRedBC, u"Percentual da Redução de BC");
    pICMS(kObr);
    vICMS(kObr);
    gerarST(i);
    gerarFCPST(i);
    partilha();
    break;
  case C::cstRep41:
  case C::cstRep60: {
    const int o = forcar(Opcoes.ForcarGerarTagRejeicao938) ? kObr : kOpc;
    campo(T::tcDe2, u"N26", u"vBCSTRet", 1, 15, kObr, i.vBCSTRet,
          u"Valor do BC do ICMS ST retido na UF remetente");
    if (versao(4.00)) {
      campo(T::tcDe4, u"N26a", u"pST", 1, 7, o, i.pST, u"Alíquota suportada pelo Consumidor Final");
      campo(T::tcDe2, u"N26b", u"vICMSSubstituto", 1, 15, o, i.vICMSSubstituto,
            u"Valor do ICMS próprio do Substituto");
    }
    campo(T::tcDe2, u"N27", u"vICMSSTRet", 1, 15, kObr, i.vICMSSTRet,
          u"Valor do ICMS ST retido na UF remetente");
    gerarFCPSTRet(i, TOcorrencia::Opcional);
    campo(T::tcDe2, u"N31", u"vBCSTDest", 1, 15, kObr, i.vBCSTDest,
          u"Valor da BC do ICMS ST da UF destino");
    campo(T::tcDe2, u"N32", u"vICMSSTDest", 1, 15, kObr, i.vICMSSTDest,
          u"Valor do ICMS ST da UF destino");
    gerarEfet(i);
    break;
  }
  case C::cst02:
    campo(T::tcDe4, u"N37a", u"qBCMono", 1, 15, kObr, i.qBCMono, u"Quantidade tributada");
    campo(T::tcDe4, u"N37b", u"adRemICMS", 1, 5, kObr, i.adRemICMS, u"Alíquota ad rem do imposto");
    campo(T::tcDe2, u"N37c", u"vICMSMono", 1, 15, kObr, i.vICMSMono, u"Valor do ICMS próprio");
    break;
  case C::cst15:
    campo(T::tcDe4, u"N37a", u"qBCMono", 1, 15, kObr, i.qBCMono, u"Quantidade tributada");
    campo(T::tcDe4, u"N37b", u"adRemICMS", 1, 5, kObr, i.adRemICMS, u"Alíquota ad rem do imposto");
    campo(T::tcDe2, u"N37c", u"vICMSMono", 1, 15, kObr, i.vICMSMono, u"Valor do ICMS próprio");
    campo(T::tcDe4, u"N37d", u"qBCMonoReten", 1, 15, kObr, i.qBCMonoReten,
          u"Quantidade tributada sujeita a retenção");
    campo(T::tcDe4, u"N37e", u"adRemICMSReten", 1, 5, kObr, i.adRemICMSReten,
          u"Alíquota ad rem do imposto com retenção");
    campo(T::tcDe2, u"N37f", u"vICMSMonoReten", 1, 15, kObr, i.vICMSMonoReten,
          u"Valor do ICMS com retenção");
    if (i.pRedAdRem != Currency()) {
      campo(T::tcDe2, u"N37g", u"pRedAdRem", 1, 5, kObr, i.pRedAdRem,
            u"Percentual de redução do valor da alíquota ad rem");
      campo(T::tcStr, u"N37h", u"motRedAdRem", 1, 1, kObr, Codigo(i.motRedAdRem),
            u"Motivo da redução do ad rem");
    }
    break;
  case C::cst53:
    campo(T::tcDe4, u"N37a", u"qBCMono", 1, 15, kObr, i.qBCMono, u"Quantidade tributada");
    campo(T::tcDe4, u"N37b", u"adRemICMS", 1, 5, kOpc, i.adRemICMS, u"Alíquota ad rem do imposto");
    campo(T::tcDe2, u"N37i", u"vICMSMonoOp", 1, 15, kOpc, i.vICMSMonoOp,
          u"Valor do ICMS da operação");
    campo(T::tcDe4, u"N37j", u"pDif", 1, 7, kOpc, i.pDif, u"Percentual do diferimento");
    campo(T::tcDe2, u"N37k", u"vICMSMonoDif", 1, 15, kOpc, i.vICMSMonoDif,
          u"Valor do ICMS diferido");
    campo(T::tcDe2, u"N37c", u"vICMSMono", 1, 15, kOpc, i.vICMSMono,
          u"Valor do ICMS próprio devido");
    break;
  case C::cst61:
    campo(T::tcDe4, u"N37l", u"qBCMonoRet", 1, 15, kObr, i.qBCMonoRet,
          u"Quantidade tributada retida anteriormente");
    campo(T::tcDe4, u"N37m", u"adRemICMSRet", 1, 5, kObr, i.adRemICMSRet,
          u"Alíquota ad rem do imposto retido anteriormente");
    campo(T::tcDe2, u"N37n", u"vICMSMonoRet", 1, 15, kObr, i.vICMSMonoRet,
          u"Valor do ICMS retido anteriormente");
    break;
  default: // 80 and 81 carry nothing more
    break;
  }
  grupo(QLatin1Char('/') + nome);
}

void TNFeW::gerarICMSSN(const TICMS &i) {
  const SubgrupoCSOSN *sub = nullptr;
  for (const SubgrupoCSOSN &s : kSubgruposCSOSN)
    if (s.csosn == i.CSOSN)
      sub = &s;
  if (sub == nullptr)
    return;
  const QString nome = QLatin1String(sub->nome);
  const bool origemOpcional = i.CSOSN == S::csosn102 || i.CSOSN == S::csosn103 ||
                              i.CSOSN == S::csosn300 || i.CSOSN == S::csosn400 ||
                              i.CSOSN == S::csosn900;
  grupo(nome, "N10c");
  campo(T::tcStr, u"N11", u"orig", 1, 1, origemOpcional ? kOpc : kObr, Codigo(i.orig),
        u"Origem da mercadoria");
  campo(T::tcStr, u"N12a", u"CSOSN", 3, 3, kObr, Codigo(i.CSOSN),
        u"Código de Situação da Operação - Simples Nacional");
  auto credito = [&] {
    campo(FormatoValor4ou2, u"N29", u"pCredSN", 1, 7, kObr, i.pCredSN,
          u"Alíquota aplicável de cálculo do crédito (Simples Nacional)");
    campo(T::tcDe2, u"N30", u"vCredICMSSN", 1, 15, kObr, i.vCredICMSSN,
          u"Valor crédito do ICMS que pode ser aproveitado");
  };
  switch (i.CSOSN) {
  case S::csosn101:
    credito();
    break;
  case S::csosn201:
    gerarST(i);
    gerarFCPST(i);
    credito();
    break;
  case S::csosn202:
  case S::csosn203:
    gerarST(i);
    gerarFCPST(i);
    break;
  case S::csosn500:
    gerarRet(i, u"N26.1");
    gerarFCPSTRet(i);
    gerarEfet(i);
    break;
  case S::csosn900:
    if (algumPositivo({i.vBC, i.vICMS})) {
      campo(T::tcStr, u"N13", u"modBC", 1, 1, kObr, Codigo(i.modBC),
            u"Modalidade de determinação da BC do ICMS");
      campo(T::tcDe2, u"N15", u"vBC", 1, 15, kObr, i.vBC, u"Valor da BC do ICMS");
      campo(FormatoValor4ou2, u"N14", u"pRedBC", 1, 7, kOpc, i.pRedBC,
            u"Percentual da Redução de BC");
      campo(FormatoValor4ou2, u"N16", u"pICMS", 1, 7, kObr, i.pICMS, u"Alíquota do imposto");
      campo(T::tcDe2, u"N17", u"vICMS", 1, 15, kObr, i.vICMS, u"Valor do ICMS");
    }
    if (algumPositivo({i.vBCST, i.vICMSST})) {
      gerarST(i);
      gerarFCPST(i);
    }
    if (positivo(i.pCredSN))
      credito();
    break;
  default: // 102, 103, 300 and 400 carry nothing more
    break;
  }
  grupo(QLatin1Char('/') + nome);
}

} // namespace tarvio::nfe_engine
