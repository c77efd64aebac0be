#include "nfe_engine/NFeW.h"

#include "base/TextConversion.h"
#include "nfe_engine/NFeCamposTotal.h"
#include "nfe_engine/NFeEnumCodes.h"
#include "nfe_engine/Validacoes.h"

#include <QCryptographicHash>

namespace tarvio::nfe_engine {

void TNFeW::gerarTotal() {
  grupo(QStringLiteral("total"), u"W01");
  grupo(QStringLiteral("ICMSTot"), u"W02");
  campos(NFe->Total.ICMSTot, campos::kICMSTot);
  grupo(QStringLiteral("/ICMSTot"));

  const TISSQNtot &s = NFe->Total.ISSQNtot;
  if (algumPositivo({s.vServ, s.vBC, s.vISS, s.vPIS, s.vCOFINS})) {
    grupo(QStringLiteral("ISSQNtot"), u"W17");
    campos(s, campos::kISSQNtot);
    if (s.cRegTrib != TnfRegTribISSQN::RTISSNenhum)
      campo(T::tcStr, u"W22g", u"cRegTrib", 1, 1, kOpc, Codigo(s.cRegTrib),
            u"Código do Regime Especial de Tributação");
    grupo(QStringLiteral("/ISSQNtot"));
  }

  const TretTrib &r = NFe->Total.retTrib;
  if (algumPositivo(
          {r.vRetPIS, r.vRetCOFINS, r.vRetCSLL, r.vBCIRRF, r.vIRRF, r.vBCRetPrev, r.vRetPrev})) {
    grupo(QStringLiteral("retTrib"), u"W23");
    campos(r, campos::kRetTrib);
    grupo(QStringLiteral("/retTrib"));
  }
  grupo(QStringLiteral("/total"));
}

void TNFeW::gerarTransp() {
  const TTransp &t = NFe->Transp;
  grupo(QStringLiteral("transp"), u"X01");
  campo(T::tcStr, u"X02", u"modFrete", 1, 1, kObr, Codigo(t.modFrete), u"Modalidade do frete");

  const TTransporta &tr = t.Transporta;
  const bool temTransportadora = !tr.CNPJCPF.trimmed().isEmpty() || !tr.xNome.trimmed().isEmpty() ||
                                 !tr.IE.trimmed().isEmpty() || !tr.xEnder.trimmed().isEmpty() ||
                                 !tr.xMun.trimmed().isEmpty() || !tr.UF.trimmed().isEmpty();
  if (temTransportadora) {
    grupo(QStringLiteral("transporta"), u"X03");
    if (!tr.CNPJCPF.trimmed().isEmpty())
      Gerador.wCampoCNPJCPF(QStringLiteral("X04"), QStringLiteral("X05"), tr.CNPJCPF);
    campo(T::tcStr, u"X06", u"xNome", 1, 60, kOpc, tr.xNome, u"Razão Social ou nome");
    campo(T::tcStr, u"X07", u"IE", 2, 14, kOpc, inscricao(tr.IE),
          u"Inscrição Estadual do Transportador");
    campo(T::tcStr, u"X08", u"xEnder", 1, 60, kOpc, tr.xEnder, u"Endereço Completo");
    campo(T::tcStr, u"X09", u"xMun", 1, 60, kOpc, tr.xMun, u"Nome do município");
    if (!tr.UF.trimmed().isEmpty()) {
      campo(T::tcStr, u"X10", u"UF", 1, 2, kOpc, tr.UF, u"Sigla da UF");
      if (!ValidarUF(tr.UF))
        alerta("X10", "UF", "Sigla da UF", kConteudoInvalido);
    }
    grupo(QStringLiteral("/transporta"));
  }

  const TretTransp &rt = t.retTransp;
  if (algumPositivo({rt.vServ, rt.vBCRet, rt.pICMSRet, rt.vICMSRet}) ||
      !rt.CFOP.trimmed().isEmpty() || rt.cMunFG > 0) {
    grupo(QStringLiteral("retTransp"), u"X11");
    campo(T::tcDe2, u"X12", u"vServ", 1, 15, kObr, rt.vServ, u"Valor do Serviço");
    campo(T::tcDe2, u"X13", u"vBCRet", 1, 15, kObr, rt.vBCRet, u"BC da Retenção do ICMS");
    campo(T::tcDe2, u"X14", u"pICMSRet", 1, 5, kObr, rt.pICMSRet, u"Alíquota da Retenção");
    campo(T::tcDe2, u"X15", u"vICMSRet", 1, 15, kObr, rt.vICMSRet, u"Valor do ICMS Retido");
    campo(T::tcEsp, u"X16", u"CFOP", 4, 4, kObr, base::digitsOnly(rt.CFOP), u"CFOP");
    campo(T::tcStr, u"X17", u"cMunFG", 7, 7, kObr, QString::number(rt.cMunFG),
          u"Código do município de ocorrência do fato gerador do ICMS do transporte");
    if (!ValidarMunicipio(rt.cMunFG))
      alerta("X17", "cMunFG",
             "Código do município de ocorrência do fato gerador do ICMS do transporte",
             kConteudoInvalido);
    grupo(QStringLiteral("/retTransp"));
  }

  auto veiculo = [&](const TveicTransp &v, const char *tag, QStringView id) {
    grupo(QLatin1String(tag), id);
    campo(T::tcStr, u"X19", u"placa", 6, 7, kObr, v.placa, u"Placa do Veículo");
    campo(T::tcStr, u"X20", u"UF", 2, 2, kOpc, v.UF, u"Sigla da UF");
    if (!v.UF.isEmpty() && !ValidarUF(v.UF))
      alerta("X20", "UF", "Sigla da UF", kConteudoInvalido);
    campo(T::tcStr, u"X21", u"RNTC", 1, 20, kOpc, v.RNTC,
          u"Registro Nacional de Transportador de Carga (ANTT)");
    grupo(QLatin1Char('/') + QLatin1String(tag));
  };
  const TveicTransp &vt = t.veicTransp;
  if (!vt.placa.trimmed().isEmpty() || !vt.UF.trimmed().isEmpty() || !vt.RNTC.trimmed().isEmpty())
    veiculo(vt, "veicTransp", u"X18");
  for (const TreboqueCollectionItem &reboque : t.Reboque)
    veiculo(reboque, "reboque", u"X22");
  if (t.Reboque.Count() > 5)
    alertaOcorrencias("X22", "reboque", "Reboque", 5);
  campo(T::tcStr, u"X25a", u"vagao", 1, 20, kOpc, t.vagao, u"Identificação do vagão");
  campo(T::tcStr, u"X25b", u"balsa", 1, 20, kOpc, t.balsa, u"Identificação da balsa");

  for (const TVolCollectionItem &vol : t.Vol) {
    grupo(QStringLiteral("vol"), u"X26");
    campo(T::tcInt, u"X27", u"qVol", 1, 15, kObr, vol.qVol, u"Quantidade de volumes transportados");
    campo(T::tcStr, u"X28", u"esp", 1, 60, kOpc, vol.esp, u"Espécie dos volumes transportados");
    campo(T::tcStr, u"X29", u"marca", 1, 60, kOpc, vol.marca, u"Marca dos volumes transportados");
    campo(T::tcStr, u"X30", u"nVol", 1, 60, kOpc, vol.nVol, u"Numeração dos volumes transportados");
    campo(T::tcDe3, u"X31", u"pesoL", 1, 15, kOpc, vol.pesoL, u"Peso Líquido (em kg)");
    campo(T::tcDe3, u"X32", u"pesoB", 1, 15, kOpc, vol.pesoB, u"Peso Bruto (em kg)");
    for (const TLacresCollectionItem &lacre : vol.Lacres) {
      grupo(QStringLiteral("lacres"), u"X33");
      campo(T::tcStr, u"X34", u"nLacre", 1, 60, kObr, lacre.nLacre, u"Número dos Lacres");
      grupo(QStringLiteral("/lacres"));
    }
    grupo(QStringLiteral("/vol"));
  }
  grupo(QStringLiteral("/transp"));
}

void TNFeW::gerarCobr() {
  const TCobr &c = NFe->Cobr;
  const bool temFatura =
      !c.Fat.nFat.trimmed().isEmpty() || algumPositivo({c.Fat.vOrig, c.Fat.vDesc, c.Fat.vLiq});
  if (!temFatura && c.Dup.Count() == 0)
    return;
  grupo(QStringLiteral("cobr"), u"Y01");
  if (temFatura) {
    const int o = Opcoes.CamposFatObrigatorios && versao(4.00) ? kObr : kOpc;
    grupo(QStringLiteral("fat"), u"Y02");
    campo(T::tcStr, u"Y03", u"nFat", 1, 60, o, c.Fat.nFat, u"Número da fatura");
    campo(T::tcDe2, u"Y04", u"vOrig", 1, 15, o, c.Fat.vOrig, u"Valor Original da Fatura");
    campo(T::tcDe2, u"Y05", u"vDesc", 1, 15, o, c.Fat.vDesc, u"Valor do desconto");
    campo(T::tcDe2, u"Y06", u"vLiq", 1, 15, o, c.Fat.vLiq, u"Valor Líquido da Fatura");
    grupo(QStringLiteral("/fat"));
  }
  for (const TDupCollectionItem &dup : c.Dup) {
    grupo(QStringLiteral("dup"), u"Y07");
    campo(T::tcStr, u"Y08", u"nDup", 1, 60, kObr, dup.nDup, u"Número da duplicata");
    campo(T::tcDat, u"Y09", u"dVenc", 10, 10, kObr, dup.dVenc, u"Data de vencimento");
    campo(T::tcDe2, u"Y10", u"vDup", 1, 15, kObr, dup.vDup, u"Valor da duplicata");
    grupo(QStringLiteral("/dup"));
  }
  if (c.Dup.Count() > 120)
    alertaOcorrencias("Y07", "dup", "Duplicata", 120);
  grupo(QStringLiteral("/cobr"));
}

void TNFeW::gerarPag() {
  grupo(QStringLiteral("pag"), u"YA01");
  for (const TpagCollectionItem &p : NFe->pag) {
    grupo(QStringLiteral("detPag"), u"YA01a");
    campo(T::tcStr, u"YA01b", u"indPag", 1, 1, kOpc, Codigo(p.indPag),
          u"Indicador da Forma de Pagamento");
    campo(T::tcStr, u"YA02", u"tPag", 2, 2, kObr, Codigo(p.tPag), u"Forma de Pagamento");
    campo(T::tcStr, u"YA02a", u"xPag", 2, 60, kOpc, p.xPag, u"Descrição do Meio de Pagamento");
    campo(T::tcDe2, u"YA03", u"vPag", 1, 15, kObr, p.vPag, u"Valor do Pagamento");
    campo(T::tcDat, u"YA03a", u"dPag", 10, 10, kOpc, p.dPag, u"Data do Pagamento");
    if (!p.CNPJPag.isEmpty() || !p.UFPag.isEmpty()) {
      campo(T::tcStr, u"YA03b", u"CNPJPag", 14, 14, kObr, p.CNPJPag,
            u"CNPJ transacional do pagamento");
      campo(T::tcStr, u"YA03c", u"UFPag", 2, 2, kObr, p.UFPag,
            u"UF do CNPJ do estabelecimento onde o pagamento foi processado");
    }
    if (p.tpIntegra != TtpIntegra::tiNaoInformado) {
      grupo(QStringLiteral("card"), u"YA04");
      campo(T::tcStr, u"YA04a", u"tpIntegra", 1, 1, kObr, Codigo(p.tpIntegra),
            u"Tipo de Integração para pagamento");
      campo(T::tcStr, u"YA05", u"CNPJ", 14, 14, kOpc, p.CNPJ, u"CNPJ da instituição de pagamento");
      campo(T::tcStr, u"YA06", u"tBand", 2, 2, kOpc, Codigo(p.tBand),
            u"Bandeira da operadora de cartão");
      campo(T::tcStr, u"YA07", u"cAut", 1, 128, kOpc, p.cAut, u"Número de autorização da operação");
      campo(T::tcStr, u"YA07a", u"CNPJReceb", 14, 14, kOpc, p.CNPJReceb,
            u"CNPJ do beneficiário do pagamento");
      campo(T::tcStr, u"YA07b", u"idTermPag", 0, 40, kOpc, p.idTermPag,
            u"Identificador do terminal de pagamento");
      grupo(QStringLiteral("/card"));
    }
    grupo(QStringLiteral("/detPag"));
  }
  if (NFe->pag.Count() > 100)
    alertaOcorrencias("YA01a", "detPag", "Grupo de detalhamento da forma de pagamento", 100);
  campo(T::tcDe2, u"YA09", u"vTroco", 1, 15, kOpc, NFe->pag.vTroco, u"Valor do troco");
  grupo(QStringLiteral("/pag"));
}

void TNFeW::gerarInfIntermed() {
  const TinfIntermed &i = NFe->infIntermed;
  if (i.CNPJ.trimmed().isEmpty() && i.idCadIntTran.trimmed().isEmpty())
    return;
  grupo(QStringLiteral("infIntermed"), u"YB01");
  campo(T::tcStr, u"YB02", u"CNPJ", 14, 14, kObr, i.CNPJ, u"CNPJ do Intermediador da Transação");
  campo(T::tcStr, u"YB03", u"idCadIntTran", 2, 60, kObr, i.idCadIntTran,
        u"Identificador cadastrado no intermediador");
  grupo(QStringLiteral("/infIntermed"));
}

void TNFeW::gerarInfAdic() {
  const TInfAdic &a = NFe->InfAdic;
  if (a.infAdFisco.trimmed().isEmpty() && a.infCpl.trimmed().isEmpty() && a.obsCont.Count() == 0 &&
      a.obsFisco.Count() == 0 && a.procRef.Count() == 0)
    return;
  grupo(QStringLiteral("infAdic"), u"Z01");
  campo(T::tcStr, u"Z02", u"infAdFisco", 1, 2000, kOpc, a.infAdFisco,
        u"Informações Adicionais de Interesse do Fisco");
  campo(T::tcStr, u"Z03", u"infCpl", 1, 5000, kOpc, a.infCpl,
        u"Informações Complementares de interesse do Contribuinte");
  auto observacoes = [&](const TobsContCollection &lista, const char *tag, const char *idGrupo,
                         const char *idCampo, QStringView idTexto) {
    for (const TobsContCollectionItem &obs : lista)
      observacao(obs.xCampo, obs.xTexto, tag, idGrupo, idCampo, idTexto);
    if (lista.Count() > 10)
      alertaOcorrencias(idGrupo, tag, "Observações", 10);
  };
  observacoes(a.obsCont, "obsCont", "Z04", "Z05", u"Z06");
  observacoes(a.obsFisco, "obsFisco", "Z07", "Z08", u"Z09");
  for (const TprocRefCollectionItem &p : a.procRef) {
    grupo(QStringLiteral("procRef"), u"Z10");
    campo(T::tcStr, u"Z11", u"nProc", 1, 60, kObr, p.nProc,
          u"Identificador do processo ou ato concessório");
    campo(T::tcStr, u"Z12", u"indProc", 1, 1, kObr, Codigo(p.indProc),
          u"Indicador da origem do processo");
    if (p.tpAto != TtpAto::taNenhum)
      campo(T::tcStr, u"Z13", u"tpAto", 2, 2, kOpc, Codigo(p.tpAto), u"Tipo do ato concessório");
    grupo(QStringLiteral("/procRef"));
  }
  if (a.procRef.Count() > 100)
    alertaOcorrencias("Z10", "procRef", "Processo referenciado", 100);
  grupo(QStringLiteral("/infAdic"));
}

void TNFeW::gerarExporta() {
  const TExporta &e = NFe->exporta;
  if (e.UFSaidaPais.trimmed().isEmpty() && e.xLocExporta.trimmed().isEmpty())
    return;
  grupo(QStringLiteral("exporta"), u"ZA01");
  campo(T::tcStr, u"ZA02", u"UFSaidaPais", 2, 2, kObr, e.UFSaidaPais,
        u"Sigla da UF de Embarque ou de transposição de fronteira");
  if (!ValidarUF(e.UFSaidaPais))
    alerta("ZA02", "UFSaidaPais", "Sigla da UF de Embarque ou de transposição de fronteira",
           kConteudoInvalido);
  campo(T::tcStr, u"ZA03", u"xLocExporta", 1, 60, kObr, e.xLocExporta,
        u"Descrição do Local de Embarque ou de transposição de fronteira");
  campo(T::tcStr, u"ZA04", u"xLocDespacho", 1, 60, kOpc, e.xLocDespacho,
        u"Descrição do local de despacho");
  grupo(QStringLiteral("/exporta"));
}

void TNFeW::gerarCompra() {
  const TCompra &c = NFe->compra;
  if (c.xNEmp.trimmed().isEmpty() && c.xPed.trimmed().isEmpty() && c.xCont.trimmed().isEmpty())
    return;
  grupo(QStringLiteral("compra"), u"ZB01");
  campo(T::tcStr, u"ZB02", u"xNEmp", 1, 22, kOpc, c.xNEmp, u"Nota de Empenho");
  campo(T::tcStr, u"ZB03", u"xPed", 1, 60, kOpc, c.xPed, u"Pedido");
  campo(T::tcStr, u"ZB04", u"xCont", 1, 60, kOpc, c.xCont, u"Contrato");
  grupo(QStringLiteral("/compra"));
}

void TNFeW::gerarCana() {
  const TCana &c = NFe->cana;
  if (c.safra.trimmed().isEmpty() && c.ref.trimmed().isEmpty() && c.fordia.Count() == 0 &&
      c.deduc.Count() == 0)
    return;
  grupo(QStringLiteral("cana"), u"ZC01");
  campo(T::tcStr, u"ZC02", u"safra", 4, 9, kOpc, c.safra, u"Identificação da safra");
  campo(T::tcStr, u"ZC03", u"ref", 4, 9, kOpc, c.ref, u"Mês e ano de referência");
  for (const TForDiaCollectionItem &d : c.fordia) {
    Gerador.wGrupo(QStringLiteral("forDia ") +
                       Gerador.Atributo(QStringLiteral("dia"), QString::number(d.dia)),
                   QStringLiteral("ZC04"));
    campo(T::tcDe10, u"ZC06", u"qtde", 11, 21, kObr, d.qtde, u"Quantidade de cana colhida");
    grupo(QStringLiteral("/forDia"));
  }
  if (c.fordia.Count() >= 32)
    alertaOcorrencias("ZC04", "forDia", "Fornecimento diário de cana", 31);
  campo(T::tcDe10, u"ZC07", u"qTotMes", 1, 21, kObr, c.qTotMes, u"Quantidade Total do Mês");
  campo(T::tcDe10, u"ZC08", u"qTotAnt", 1, 21, kObr, c.qTotAnt, u"Quantidade Total Anterior");
  campo(T::tcDe10, u"ZC09", u"qTotGer", 1, 21, kObr, c.qTotGer, u"Quantidade Total Geral");
  for (const TDeducCollectionItem &d : c.deduc) {
    grupo(QStringLiteral("deduc"), u"ZC10");
    campo(T::tcStr, u"ZC11", u"xDed", 1, 60, kObr, d.xDed, u"Descrição da Dedução");
    campo(T::tcDe2, u"ZC12", u"vDed", 1, 15, kObr, d.vDed, u"Valor da dedução");
    grupo(QStringLiteral("/deduc"));
  }
  if (c.deduc.Count() > 10)
    alertaOcorrencias("ZC10", "deduc", "Deduções", 10);
  campo(T::tcDe2, u"ZC13", u"vFor", 1, 15, kObr, c.vFor, u"Valor dos Fornecimentos");
  campo(T::tcDe2, u"ZC14", u"vTotDed", 1, 15, kObr, c.vTotDed, u"Valor Total da Dedução");
  campo(T::tcDe2, u"ZC15", u"vLiqFor", 1, 15, kObr, c.vLiqFor, u"Valor Líquido dos Fornecimentos");
  grupo(QStringLiteral("/cana"));
}

void TNFeW::gerarInfRespTec() {
  const TinfRespTec &r = NFe->infRespTec;
  grupo(QStringLiteral("infRespTec"), u"#081");
  Gerador.wCampoCNPJ(QStringLiteral("#082"), r.CNPJ, TOcorrencia::Obrigatoria);
  campo(T::tcStr, u"#083", u"xContato", 2, 60, kObr, r.xContato, u"Nome da pessoa a ser contatada");
  campo(T::tcStr, u"#084", u"email", 6, 60, kObr, r.email,
        u"E-mail da pessoa jurídica a ser contatada");
  campo(T::tcStr, u"#085", u"fone", 7, 12, kObr, r.fone,
        u"Telefone da pessoa jurídica a ser contatada");
  if (IdCSRT != 0 && !CSRT.isEmpty()) {
    const QByteArray hash =
        QCryptographicHash::hash((CSRT + ChaveNFe).toUtf8(), QCryptographicHash::Sha1);
    campo(T::tcInt, u"#087", u"idCSRT", 2, 2, kObr, IdCSRT, u"Identificador do CSRT");
    campo(T::tcStr, u"#088", u"hashCSRT", 28, 28, kObr, QString::fromLatin1(hash.toBase64()),
          u"Hash do CSRT");
  }
  grupo(QStringLiteral("/infRespTec"));
}

} // namespace tarvio::nfe_engine
