/*
 * Writes the parts of the invoice that follow the items, from totals, transport and billing to
 * payment, additional data, sugar cane and the technical contact. Each method reads its part of
 * the document and appends to the shared output. Totals, transport, payment and the technical
 * contact open their group every time; the other methods first test their key fields and return
 * without output when these are blank. List limits are checked after the loop, so surplus entries
 * are written and then reported. The technical contact's hash needs the access key, which must be
 * known before gerarInfRespTec runs.
 */
#include "nfe_engine/NFeW.h"

#include "nfe_engine/NFeCamposAdicionais.h"
#include "nfe_engine/NFeCamposCobrPag.h"
#include "nfe_engine/NFeCamposTotal.h"
#include "nfe_engine/NFeCamposTransp.h"
#include "nfe_engine/NFeEnumCodes.h"

#include <QCryptographicHash>

namespace tarvio::nfe_engine {

// ICMSTot is written even when all its values are zero; the two groups after it need a positive
// amount.
void TNFeW::gerarTotal() {
  grupo(QStringLiteral("total"), u"W01");
  grupo(QStringLiteral("ICMSTot"), u"W02");
  campos(NFe->Total.ICMSTot, campos::kICMSTot);
  grupo(QStringLiteral("/ICMSTot"));

  const TISSQNtot &s = NFe->Total.ISSQNtot;
  // One positive value among these five opens the group. cRegTrib alone does not.
  if (algumPositivo({s.vServ, s.vBC, s.vISS, s.vPIS, s.vCOFINS})) {
    grupo(QStringLiteral("ISSQNtot"), u"W17");
    campos(s, campos::kISSQNtot);
    // Written apart from the table so that RTISSNenhum leaves the field out.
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

// Works through carrier, withheld tax, vehicle, trailers and volumes. Each of these is optional,
// while the transport mode is written in any case.
void TNFeW::gerarTransp() {
  const TTransp &t = NFe->Transp;
  grupo(QStringLiteral("transp"), u"X01");
  campos(t, campos::kTranspModalidade);

  const TTransporta &tr = t.Transporta;
  // Fields are trimmed, so spaces alone do not create a carrier. A single filled field is enough
  // to open the group.
  const bool temTransportadora = !tr.CNPJCPF.trimmed().isEmpty() || !tr.xNome.trimmed().isEmpty() ||
                                 !tr.IE.trimmed().isEmpty() || !tr.xEnder.trimmed().isEmpty() ||
                                 !tr.xMun.trimmed().isEmpty() || !tr.UF.trimmed().isEmpty();
  if (temTransportadora) {
    grupo(QStringLiteral("transporta"), u"X03");
    // A carrier known only by name still gets its group, without an identification number.
    if (!tr.CNPJCPF.trimmed().isEmpty())
      Gerador.wCampoCNPJCPF(QStringLiteral("X04"), QStringLiteral("X05"), tr.CNPJCPF);
    campos(tr, campos::kTransportaNome);
    // The value is passed explicitly because it has to go through inscricao first; campos would
    // write the raw member.
    campo(campos::kTransportaIE[0], inscricao(tr.IE), {});
    campos(tr, campos::kTransportaEndereco);
    if (!tr.UF.trimmed().isEmpty())
      campos(tr, campos::kTransportaUF);
    grupo(QStringLiteral("/transporta"));
  }

  const TretTransp &rt = t.retTransp;
  // A CFOP or a municipality code opens the group even when the amounts are all zero.
  if (algumPositivo({rt.vServ, rt.vBCRet, rt.pICMSRet, rt.vICMSRet}) ||
      !rt.CFOP.trimmed().isEmpty() || rt.cMunFG > 0) {
    grupo(QStringLiteral("retTransp"), u"X11");
    campos(rt, campos::kRetTransp);
    grupo(QStringLiteral("/retTransp"));
  }

  // Used for the vehicle and for each trailer: a trailer is accepted as a TveicTransp, so both
  // share one field table and differ only in tag and id.
  auto veiculo = [&](const TveicTransp &v, const char *tag, QStringView id) {
    grupo(QLatin1String(tag), id);
    campos(v, campos::kVeiculo);
    grupo(QLatin1Char('/') + QLatin1String(tag));
  };
  const TveicTransp &vt = t.veicTransp;
  if (!vt.placa.trimmed().isEmpty() || !vt.UF.trimmed().isEmpty() || !vt.RNTC.trimmed().isEmpty())
    veiculo(vt, "veicTransp", u"X18");
  for (const TreboqueCollectionItem &reboque : t.Reboque)
    veiculo(reboque, "reboque", u"X22");
  if (t.Reboque.Count() > 5)
    alertaOcorrencias("X22", "reboque", "Reboque", 5);
  campos(t, campos::kTranspIdentificacao);

  // Seals are nested in their own volume, so their loop must run before "/vol" is written.
  for (const TVolCollectionItem &vol : t.Vol) {
    grupo(QStringLiteral("vol"), u"X26");
    campos(vol, campos::kVol);
    for (const TLacresCollectionItem &lacre : vol.Lacres) {
      grupo(QStringLiteral("lacres"), u"X33");
      campos(lacre, campos::kLacre);
      grupo(QStringLiteral("/lacres"));
    }
    grupo(QStringLiteral("/vol"));
  }
  grupo(QStringLiteral("/transp"));
}

void TNFeW::gerarCobr() {
  const TCobr &c = NFe->Cobr;
  // A number or any positive amount makes an invoice header. With instalments only, "cobr" is
  // written without "fat"; with neither, it is left out.
  const bool temFatura =
      !c.Fat.nFat.trimmed().isEmpty() || algumPositivo({c.Fat.vOrig, c.Fat.vDesc, c.Fat.vLiq});
  if (!temFatura && c.Dup.Count() == 0)
    return;
  grupo(QStringLiteral("cobr"), u"Y01");
  if (temFatura) {
    grupo(QStringLiteral("fat"), u"Y02");
    // The fields become required only when the option is on and versao(4.00) holds. Otherwise the
    // optional version of the same table is used.
    if (Opcoes.CamposFatObrigatorios && versao(4.00))
      campos(c.Fat, campos::kFatDe<kObr>);
    else
      campos(c.Fat, campos::kFatDe<kOpc>);
    grupo(QStringLiteral("/fat"));
  }
  for (const TDupCollectionItem &dup : c.Dup) {
    grupo(QStringLiteral("dup"), u"Y07");
    campos(dup, campos::kDup);
    grupo(QStringLiteral("/dup"));
  }
  if (c.Dup.Count() > 120)
    alertaOcorrencias("Y07", "dup", "Duplicata", 120);
  grupo(QStringLiteral("/cobr"));
}

// The group is written even for an empty list, and the change (troco) follows after the last
// payment.
void TNFeW::gerarPag() {
  grupo(QStringLiteral("pag"), u"YA01");
  for (const TpagCollectionItem &p : NFe->pag) {
    grupo(QStringLiteral("detPag"), u"YA01a");
    campos(p, campos::kDetPag);
    if (!p.CNPJPag.isEmpty() || !p.UFPag.isEmpty())
      campos(p, campos::kPagEstabelecimento);
    // tpIntegra alone decides the card group: card data entered while it is tiNaoInformado is not
    // written.
    if (p.tpIntegra != TtpIntegra::tiNaoInformado) {
      grupo(QStringLiteral("card"), u"YA04");
      campos(p, campos::kCartao);
      grupo(QStringLiteral("/card"));
    }
    grupo(QStringLiteral("/detPag"));
  }
  if (NFe->pag.Count() > 100)
    alertaOcorrencias("YA01a", "detPag", "Grupo de detalhamento da forma de pagamento", 100);
  // Takes the collection itself, not an item: the change belongs to the payment list as a whole.
  campos(NFe->pag, campos::kTroco);
  grupo(QStringLiteral("/pag"));
}

void TNFeW::gerarInfIntermed() {
  const TinfIntermed &i = NFe->infIntermed;
  if (i.CNPJ.trimmed().isEmpty() && i.idCadIntTran.trimmed().isEmpty())
    return;
  grupo(QStringLiteral("infIntermed"), u"YB01");
  campos(i, campos::kInfIntermed);
  grupo(QStringLiteral("/infIntermed"));
}

void TNFeW::gerarInfAdic() {
  const TInfAdic &a = NFe->InfAdic;
  // Lists are tested by count, so an entry with blank text is still enough to open the group.
  if (a.infAdFisco.trimmed().isEmpty() && a.infCpl.trimmed().isEmpty() && a.obsCont.Count() == 0 &&
      a.obsFisco.Count() == 0 && a.procRef.Count() == 0)
    return;
  grupo(QStringLiteral("infAdic"), u"Z01");
  campos(a, campos::kInfAdic);
  // Writes one list of notes under the given tag and ids. The limit of 10 applies to each list
  // separately: ten obsCont and ten obsFisco raise no alert.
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
    campos(p, campos::kProcRef);
    // taNenhum leaves the field out, so the process is written without a kind of act.
    if (p.tpAto != TtpAto::taNenhum)
      campos(p, campos::kProcRefAto);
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
  campos(e, campos::kExporta);
  grupo(QStringLiteral("/exporta"));
}

void TNFeW::gerarCompra() {
  const TCompra &c = NFe->compra;
  if (c.xNEmp.trimmed().isEmpty() && c.xPed.trimmed().isEmpty() && c.xCont.trimmed().isEmpty())
    return;
  grupo(QStringLiteral("compra"), u"ZB01");
  campos(c, campos::kCompra);
  grupo(QStringLiteral("/compra"));
}

void TNFeW::gerarCana() {
  const TCana &c = NFe->cana;
  // Looks only at harvest, reference, daily supplies and deductions. Quantities or values filled
  // without any of these do not open the group.
  if (c.safra.trimmed().isEmpty() && c.ref.trimmed().isEmpty() && c.fordia.Count() == 0 &&
      c.deduc.Count() == 0)
    return;
  grupo(QStringLiteral("cana"), u"ZC01");
  campos(c, campos::kCanaSafra);
  for (const TForDiaCollectionItem &d : c.fordia) {
    // The day goes into the opening tag as an attribute; the closing tag is the bare "/forDia".
    Gerador.wGrupo(QStringLiteral("forDia ") +
                       Gerador.Atributo(QStringLiteral("dia"), QString::number(d.dia)),
                   QStringLiteral("ZC04"));
    campos(d, campos::kForDia);
    grupo(QStringLiteral("/forDia"));
  }
  // Equivalent to more than 31, the number of days a month can have.
  if (c.fordia.Count() >= 32)
    alertaOcorrencias("ZC04", "forDia", "Fornecimento diário de cana", 31);
  campos(c, campos::kCanaQuantidades);
  for (const TDeducCollectionItem &d : c.deduc) {
    grupo(QStringLiteral("deduc"), u"ZC10");
    campos(d, campos::kDeduc);
    grupo(QStringLiteral("/deduc"));
  }
  if (c.deduc.Count() > 10)
    alertaOcorrencias("ZC10", "deduc", "Deduções", 10);
  campos(c, campos::kCanaValores);
  grupo(QStringLiteral("/cana"));
}

void TNFeW::gerarInfRespTec() {
  const TinfRespTec &r = NFe->infRespTec;
  grupo(QStringLiteral("infRespTec"), u"#081");
  Gerador.wCampoCNPJ(QStringLiteral("#082"), r.CNPJ, TOcorrencia::Obrigatoria);
  campos(r, campos::kRespTecContato);
  // Both the id and the code are needed; if either is absent, the two CSRT fields are left out
  // together.
  if (IdCSRT != 0 && !CSRT.isEmpty()) {
    // Hashes the code followed directly by the access key, in that order, as UTF-8. The Base64
    // text is made from the 20 raw bytes of the SHA-1, giving 28 characters; encoding the
    // hexadecimal form would give 56 and a different value.
    const QByteArray hash =
        QCryptographicHash::hash((CSRT + ChaveNFe).toUtf8(), QCryptographicHash::Sha1);
    campo(campos::kRespTecCSRT[0], IdCSRT, {});
    campo(campos::kRespTecCSRT[1], QString::fromLatin1(hash.toBase64()), {});
  }
  grupo(QStringLiteral("/infRespTec"));
}

} // namespace tarvio::nfe_engine
