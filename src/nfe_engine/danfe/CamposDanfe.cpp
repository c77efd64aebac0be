/*
 * Turns an NF-e object into the finished strings that the DANFE prints, so the drawing code needs
 * no formatting or tax logic. The small formatters at the top take one value each, and the section
 * fillers combine them and store the results in a CamposDanfe by Campo. preencherCamposDanfe
 * drives the whole: it checks the model and the access key, sets the key and the flags, calls the
 * section fillers and then builds one LinhaItem per product. That order matters, because the
 * header filler reads the stored key and the item rows depend on the stored tax regime.
 */
#include "nfe_engine/danfe/CamposDanfe.h"

#include "base/Exception.h"
#include "base/FormatSettings.h"
#include "nfe_engine/NFe.h"
#include "nfe_engine/NFeEnumCodes.h"

#include <QStringList>
#include <algorithm>

namespace tarvio::nfe_engine::danfe {

namespace {

using base::Currency;

QString dinheiro(Currency v) { return base::FormatCurr(QStringLiteral("#,##0.00"), v); }
QString quantidade(Currency v) { return base::FormatCurr(QStringLiteral("#,##0.0000"), v); }
QString unitario(double v) { return base::FormatFloat(QStringLiteral("#,##0.00########"), v); }
QString aliquota(Currency v) { return base::FormatCurr(QStringLiteral("0.00"), v); }

// Digits in a pattern where each "9" takes the next digit ("99.999.999/9999-99").
QString mascara(const QString &digitos, QStringView padrao) {
  // The digit check comes before each pattern character, so the text ends with the last digit and
  // no separator is left hanging. Digits beyond the pattern's nines are dropped, which is why
  // callers check the length or pad first.
  QString r;
  qsizetype i = 0;
  for (const QChar c : padrao) {
    if (i >= digitos.size())
      break;
    r += c == u'9' ? digitos[i++] : c;
  }
  return r;
}

// The length alone selects the mask: 14 characters for a CNPJ, 11 for a CPF. Anything else, such
// as an empty value, comes back unchanged.
QString documento(const QString &cnpjcpf) {
  if (cnpjcpf.size() == 14)
    return mascara(cnpjcpf, u"99.999.999/9999-99");
  if (cnpjcpf.size() == 11)
    return mascara(cnpjcpf, u"999.999.999-99");
  return cnpjcpf;
}

// An integer cannot keep the leading zeros of a postal code, so it is padded back to eight digits:
// 1310100 becomes "01310100" and then "01310-100". Zero stands for no postal code and leaves the
// box empty.
QString cep(int cep) {
  return cep == 0 ? QString()
                  : mascara(QStringLiteral("%1").arg(cep, 8, 10, QLatin1Char('0')), u"99999-999");
}

// Ten digits are split 2-4-4 and eleven 2-5-4, so "1133334444" becomes "(11) 3333-4444". Numbers
// of other lengths are printed as they came.
QString fone(const QString &f) {
  if (f.size() == 10)
    return mascara(f, u"(99) 9999-9999");
  if (f.size() == 11)
    return mascara(f, u"(99) 99999-9999");
  return f;
}

// Pads to nine digits so that the mask is always filled: 1234 becomes "000001234" and then
// "000.001.234".
QString numeroNota(int n) {
  return mascara(QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')), u"999.999.999");
}

// Pads to at least three digits, so 1 becomes "001".
QString serie(int s) { return QStringLiteral("%1").arg(s, 3, 10, QLatin1Char('0')); }

// A value of zero or less counts as no date and gives an empty string, so the box stays blank
// instead of showing the calendar's starting day. hora follows the same rule.
QString data(base::TDateTime d) { return d > 0 ? base::DateToStr(d) : QString(); }
QString hora(base::TDateTime d) { return d > 0 ? base::TimeToStr(d) : QString(); }

// Forty-four digits give eleven groups of four. The last group may be shorter for other lengths,
// since mid stops at the end of the text.
QString chaveFormatada(const QString &chave) {
  QStringList grupos;
  for (qsizetype i = 0; i < chave.size(); i += 4)
    grupos << chave.mid(i, 4);
  return grupos.join(QLatin1Char(' '));
}

// The number the authority gave, with the date and time it was received.
QString protocolo(const TProcNFe &p) {
  if (p.nProt.isEmpty())
    return QStringLiteral("SEM PROTOCOLO DE AUTORIZAÇÃO");
  return p.nProt + QStringLiteral(" - ") + base::DateTimeToStr(p.dhRecbto);
}

// The freight codes with the texts of the DANFE layout.
QString modalidadeFrete(TnfModalidadeFrete m) {
  // Indexed by the enumerator's position, so the entries must stay in the order of
  // TnfModalidadeFrete. A value past the end of the table prints its bare code instead.
  static const char16_t *const kTextos[] = {
      u"0-Por conta do Emit",        u"1-Por conta do Dest",         u"2-Por conta de Terceiros",
      u"3-Próprio por conta do Rem", u"4-Próprio por conta do Dest", u"9-Sem Frete",
  };
  const auto i = static_cast<std::size_t>(m);
  return i < std::size(kTextos) ? QString::fromUtf16(kTextos[i]) : Codigo(m);
}

// Each separator is added only with its part, so a missing number or complement leaves no stray
// comma or dash. With both present the result reads like "Rua A, 10 - Sala 2".
QString endereco(const TEndereco &e) {
  QString r = e.xLgr;
  if (!e.nro.isEmpty())
    r += QStringLiteral(", ") + e.nro;
  if (!e.xCpl.isEmpty())
    r += QStringLiteral(" - ") + e.xCpl;
  return r;
}

// All instalments share one string, set apart by five spaces, and the box wraps it. No instalments
// give an empty string.
QString duplicatas(const TCobr &cobr) {
  QStringList partes;
  for (int i = 0; i < cobr.Dup.Count(); ++i) {
    const TDupCollectionItem &d = cobr.Dup[i];
    partes << QStringLiteral("%1  Venc. %2  R$ %3").arg(d.nDup, data(d.dVenc), dinheiro(d.vDup));
  }
  return partes.join(QStringLiteral("     "));
}

// Without a protocol the document was never authorised; in homologation it is a test.
QString aviso(const TNFe &nfe) {
  // Tested before the protocol, because a homologation document can carry a protocol and still has
  // no fiscal value.
  if (nfe.Ide.tpAmb == TnfTipoAmbiente::taHomologacao)
    return QStringLiteral("SEM VALOR FISCAL");
  if (nfe.procNFe.nProt.isEmpty())
    return QStringLiteral("SEM PROTOCOLO DE AUTORIZAÇÃO - SEM VALOR FISCAL");
  return QString();
}

void preencherCabecalho(CamposDanfe &c, const TNFe &nfe) {
  const TEmit &e = nfe.Emit;
  const TenderEmit &end = e.EnderEmit;
  // The four values go in through a single arg call, so a "%2" that happens to be inside a company
  // name is not taken for a placeholder.
  c[Campo::Recebemos] =
      QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL "
                     "ELETRÔNICA INDICADA AO LADO. EMISSÃO: %2 VALOR TOTAL: R$ %3 "
                     "DESTINATÁRIO: %4")
          .arg(e.xNome, data(nfe.Ide.dEmi), dinheiro(nfe.Total.ICMSTot.vNF), nfe.Dest.xNome);
  c[Campo::EmitenteNome] = e.xNome;
  // The line breaks split the address into street, then district and postal code, then town, state
  // and phone.
  c[Campo::EmitenteEndereco] =
      QStringLiteral("%1\n%2 - %3\n%4 - %5   Fone: %6")
          .arg(endereco(end), end.xBairro, cep(end.CEP), end.xMun, end.UF, fone(end.fone));
  c[Campo::TipoNF] = Codigo(nfe.Ide.tpNF);
  c[Campo::Numero] = QStringLiteral("Nº ") + numeroNota(nfe.Ide.nNF);
  c[Campo::Serie] = QStringLiteral("SÉRIE ") + serie(nfe.Ide.serie);
  // Read from c.chave rather than from the document, so preencherCamposDanfe must set the key
  // before it calls this function.
  c[Campo::Chave] = chaveFormatada(c.chave);
  c[Campo::NaturezaOperacao] = nfe.Ide.natOp;
  c[Campo::Protocolo] = protocolo(nfe.procNFe);
  c[Campo::EmitenteIE] = e.IE;
  c[Campo::EmitenteIEST] = e.IEST;
  c[Campo::EmitenteCNPJ] = documento(e.CNPJCPF);
}

void preencherDestinatario(CamposDanfe &c, const TNFe &nfe) {
  const TDest &d = nfe.Dest;
  const TenderDest &end = d.EnderDest;
  c[Campo::DestNome] = d.xNome;
  // A recipient without a CNPJ or CPF is shown by the foreign identifier instead.
  c[Campo::DestCNPJ] = documento(d.CNPJCPF.isEmpty() ? d.idEstrangeiro : d.CNPJCPF);
  c[Campo::DataEmissao] = data(nfe.Ide.dEmi);
  c[Campo::DestEndereco] = endereco(end);
  c[Campo::DestBairro] = end.xBairro;
  c[Campo::DestCEP] = cep(end.CEP);
  c[Campo::DataSaida] = data(nfe.Ide.dSaiEnt);
  c[Campo::DestMunicipio] = end.xMun;
  c[Campo::DestFone] = fone(end.fone);
  c[Campo::DestUF] = end.UF;
  c[Campo::DestIE] = d.IE;
  // Date and time of departure come from the same dSaiEnt, so both boxes stay blank together when
  // it is not set.
  c[Campo::HoraSaida] = hora(nfe.Ide.dSaiEnt);
  c[Campo::Duplicatas] = duplicatas(nfe.Cobr);
}

void preencherTotais(CamposDanfe &c, const TNFe &nfe) {
  const TICMSTot &t = nfe.Total.ICMSTot;
  // A new total needs a Campo, a line here and a box in the layout. Zero totals are printed as
  // formatted zeros, not left blank.
  const std::pair<Campo, Currency> valores[] = {
      {Campo::vBC, t.vBC},
      {Campo::vICMS, t.vICMS},
      {Campo::vBCST, t.vBCST},
      {Campo::vST, t.vST},
      {Campo::vII, t.vII},
      {Campo::vICMSUFRemet, t.vICMSUFRemet},
      {Campo::vFCPUFDest, t.vFCPUFDest},
      {Campo::vProd, t.vProd},
      {Campo::vFrete, t.vFrete},
      {Campo::vSeg, t.vSeg},
      {Campo::vDesc, t.vDesc},
      {Campo::vOutro, t.vOutro},
      {Campo::vIPI, t.vIPI},
      {Campo::vICMSUFDest, t.vICMSUFDest},
      {Campo::vTotTrib, t.vTotTrib},
      {Campo::vNF, t.vNF},
  };
  for (const auto &[campo, valor] : valores)
    c[campo] = dinheiro(valor);
}

void preencherTransporte(CamposDanfe &c, const TNFe &nfe) {
  const TTransp &t = nfe.Transp;
  c[Campo::TranspNome] = t.Transporta.xNome;
  c[Campo::ModFrete] = modalidadeFrete(t.modFrete);
  c[Campo::RNTC] = t.veicTransp.RNTC;
  c[Campo::Placa] = t.veicTransp.placa;
  c[Campo::PlacaUF] = t.veicTransp.UF;
  c[Campo::TranspCNPJ] = documento(t.Transporta.CNPJCPF);
  c[Campo::TranspEndereco] = t.Transporta.xEnder;
  c[Campo::TranspMunicipio] = t.Transporta.xMun;
  c[Campo::TranspUF] = t.Transporta.UF;
  c[Campo::TranspIE] = t.Transporta.IE;
  // Returning here keeps the volume and weight fields as empty strings rather than zeros, and
  // protects the access to the first volume below.
  if (t.Vol.Count() == 0)
    return;
  // The DANFE has one line of volumes: the first one's kind, brand and numbering, every
  // volume's count and weights summed.
  const TVolCollectionItem &primeiro = t.Vol[0];
  // Two entries of 2 and 3 packages weighing 10 and 5.5 gross print as quantity 5 and gross weight
  // 15.5.
  int volumes = 0;
  Currency bruto, liquido;
  for (int i = 0; i < t.Vol.Count(); ++i) {
    const TVolCollectionItem &v = t.Vol[i];
    volumes += v.qVol;
    bruto = bruto + v.pesoB;
    liquido = liquido + v.pesoL;
  }
  c[Campo::VolQuantidade] = QString::number(volumes);
  c[Campo::VolEspecie] = primeiro.esp;
  c[Campo::VolMarca] = primeiro.marca;
  c[Campo::VolNumeracao] = primeiro.nVol;
  c[Campo::PesoBruto] = base::FormatCurr(QStringLiteral("#,##0.000"), bruto);
  c[Campo::PesoLiquido] = base::FormatCurr(QStringLiteral("#,##0.000"), liquido);
}

LinhaItem linhaItem(const TDetCollectionItem &det, bool regimeNormal) {
  const TProd &p = det.Prod;
  const TICMS &icms = det.Imposto.ICMS;
  LinhaItem l;
  // Gives write access to a cell by column name. The row is an array in ColunaItem order, so a
  // column added to that enum stays blank until it is assigned below.
  auto col = [&l](ColunaItem c) -> QString & { return l[static_cast<std::size_t>(c)]; };
  col(ColunaItem::Codigo) = p.cProd;
  // The product's extra information goes on a new line of the same cell, which works because the
  // description is the one item column drawn with several lines.
  col(ColunaItem::Descricao) =
      det.infAdProd.isEmpty() ? p.xProd : p.xProd + QLatin1Char('\n') + det.infAdProd;
  col(ColunaItem::NCM) = p.NCM;
  // The origin code comes first, followed by the code that fits the issuer's regime: origin "0"
  // with CST "00" reads "000".
  col(ColunaItem::CST) = Codigo(icms.orig) + (regimeNormal ? Codigo(icms.CST) : Codigo(icms.CSOSN));
  col(ColunaItem::CFOP) = p.CFOP;
  col(ColunaItem::Unidade) = p.uCom;
  col(ColunaItem::Quantidade) = quantidade(p.qCom);
  col(ColunaItem::ValorUnitario) = unitario(p.vUnCom);
  col(ColunaItem::ValorTotal) = dinheiro(p.vProd);
  col(ColunaItem::Desconto) = dinheiro(p.vDesc);
  col(ColunaItem::BaseICMS) = dinheiro(icms.vBC);
  col(ColunaItem::ValorICMS) = dinheiro(icms.vICMS);
  col(ColunaItem::ValorIPI) = dinheiro(det.Imposto.IPI.vIPI);
  col(ColunaItem::AliquotaICMS) = aliquota(icms.pICMS);
  col(ColunaItem::AliquotaIPI) = aliquota(det.Imposto.IPI.pIPI);
  return l;
}

// "NFe" and the 44 digits of the key.
QString chaveDoId(const QString &id) {
  // An identifier too short to hold a key leaves an empty string here, for which all_of is true,
  // so the length test is what rejects it. The caller treats an empty result as an invalid key.
  const QString chave = id.mid(3);
  const bool digitos = std::all_of(chave.begin(), chave.end(), [](QChar c) { return c.isDigit(); });
  return id.startsWith(QLatin1String("NFe")) && chave.size() == 44 && digitos ? chave : QString();
}

} // namespace

CamposDanfe preencherCamposDanfe(const TNFe &nfe) {
  if (nfe.Ide.modelo != 55)
    throw base::Exception(QStringLiteral("O documento não é uma NF-e modelo 55"));
  CamposDanfe c;
  c.chave = chaveDoId(nfe.infNFe.ID);
  if (c.chave.isEmpty())
    throw base::Exception(QStringLiteral("A NF-e não tem chave de acesso válida"));
  c.aviso = aviso(nfe);
  // Set before the items are built, because linhaItem uses it to choose between CST and CSOSN. The
  // item table's heading depends on the same flag, which keeps heading and codes in agreement.
  c.regimeNormal = nfe.Emit.CRT == TnfCRT::crtRegimeNormal;
  c.paisagem = nfe.Ide.tpImp == TnfTipoImpressao::tiPaisagem;
  preencherCabecalho(c, nfe);
  preencherDestinatario(c, nfe);
  preencherTotais(c, nfe);
  preencherTransporte(c, nfe);
  c[Campo::InfComplementares] = nfe.InfAdic.infCpl;
  c[Campo::ReservadoFisco] = nfe.InfAdic.infAdFisco;
  c.itens.reserve(static_cast<std::size_t>(nfe.Det.Count()));
  for (int i = 0; i < nfe.Det.Count(); ++i)
    c.itens.push_back(linhaItem(nfe.Det[i], c.regimeNormal));
  return c;
}

} // namespace tarvio::nfe_engine::danfe
