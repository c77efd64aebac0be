#include "nfe_engine/NFeW.h"

#include "base/TextConversion.h"
#include "nfe_engine/NFeEnumCodes.h"
#include "nfe_engine/Validacoes.h"

namespace tarvio::nfe_engine {

namespace {

const QString kAmbienteHomologacao =
    QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

// An address abroad is written with the placeholders of the layout. A country left at 0 is taken
// as Brazil, as for the recipient, so that an untouched pick-up or delivery place stays in Brazil.
bool exterior(int cPais) { return cPais != 0 && cPais != 1058; }

} // namespace

void TNFeW::gerarEmit() {
  const TEmit &emitente = NFe->Emit;
  grupo(QStringLiteral("emit"), "C01");
  Gerador.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), emitente.CNPJCPF);
  campo(T::tcStr, u"C03", u"xNome", 2, 60, kObr, emitente.xNome,
        u"Razão Social ou Nome do emitente");
  campo(T::tcStr, u"C04", u"xFant", 1, 60, kOpc, emitente.xFant, u"Nome fantasia");
  gerarEnderEmit();
  campo(T::tcStr, u"C17", u"IE", 0, 14, kObr, inscricao(emitente.IE),
        u"Inscrição Estadual do Emitente");
  if (Opcoes.ValidarInscricoes && !ValidarIE(inscricao(emitente.IE)))
    alerta("C17", "IE", "Inscrição Estadual do Emitente", kConteudoInvalido);
  campo(T::tcStr, u"C18", u"IEST", 2, 14, kOpc, emitente.IEST, u"IE do Substituto Tributário");
  campo(T::tcStr, u"C19", u"IM", 1, 15, kOpc, emitente.IM,
        u"Inscrição Municipal do Prestador de Serviço");
  if (!emitente.IM.isEmpty())
    campo(T::tcStr, u"C20", u"CNAE", 7, 7, kOpc, emitente.CNAE, u"CNAE fiscal");
  campo(T::tcStr, u"C21", u"CRT", 1, 1, kObr, Codigo(emitente.CRT), u"Código de Regime Tributário");
  grupo(QStringLiteral("/emit"));
}

void TNFeW::gerarEnderEmit() {
  const TenderEmit &e = NFe->Emit.EnderEmit;
  grupo(QStringLiteral("enderEmit"), "C05");
  campo(T::tcStr, u"C06", u"xLgr", 2, 60, kObr, e.xLgr, u"Logradouro");
  campo(T::tcStr, u"C07", u"nro", 1, 60, kObr, e.nro, u"Número");
  campo(T::tcStr, u"C08", u"xCpl", 1, 60, kOpc, e.xCpl, u"Complemento");
  campo(T::tcStr, u"C09", u"xBairro", 2, 60, kObr, e.xBairro, u"Bairro");
  campo(T::tcInt, u"C10", u"cMun", 1, 7, kObr, e.cMun, u"Código do município");
  if (!ValidarMunicipio(e.cMun))
    alerta("C10", "cMun", "Código do município", kConteudoInvalido);
  campo(T::tcStr, u"C11", u"xMun", 2, 60, kObr, e.xMun, u"Nome do município");
  campo(T::tcStr, u"C12", u"UF", 2, 2, kObr, e.UF, u"Sigla da UF");
  if (!ValidarUF(e.UF))
    alerta("C12", "UF", "Sigla da UF", kConteudoInvalido);
  campo(T::tcInt, u"C13", u"CEP", 8, 8, kObr, e.CEP, u"Código do CEP");
  campo(T::tcInt, u"C14", u"cPais", 4, 4, kOpc, e.cPais, u"Código do País");
  campo(T::tcStr, u"C15", u"xPais", 1, 60, kOpc, e.xPais, u"Nome do País");
  campo(T::tcStr, u"C16", u"fone", 6, 14, kOpc, e.fone, u"Telefone");
  grupo(QStringLiteral("/enderEmit"));
}

void TNFeW::gerarAvulsa() {
  const TAvulsa &a = NFe->Avulsa;
  grupo(QStringLiteral("avulsa"), "D01");
  campo(T::tcStr, u"D02", u"CNPJ", 14, 14, kObr, a.CNPJ, u"CNPJ do órgão emitente");
  campo(T::tcStr, u"D03", u"xOrgao", 1, 60, kObr, a.xOrgao, u"Órgão emitente");
  campo(T::tcStr, u"D04", u"matr", 1, 60, kObr, a.matr, u"Matrícula do agente do Fisco");
  campo(T::tcStr, u"D05", u"xAgente", 1, 60, kObr, a.xAgente, u"Nome do agente do Fisco");
  campo(T::tcStr, u"D06", u"fone", 6, 14, kOpc, a.fone, u"Telefone");
  campo(T::tcStr, u"D07", u"UF", 2, 2, kObr, a.UF, u"Sigla da UF");
  if (!ValidarUF(a.UF))
    alerta("D07", "UF", "Sigla da UF", kConteudoInvalido);
  campo(T::tcStr, u"D08", u"nDAR", 1, 60, kOpc, a.nDAR,
        u"Número do Documento de Arrecadação de Receita");
  campo(T::tcDat, u"D09", u"dEmi", 10, 10, kOpc, a.dEmi, u"Data de emissão do DAR");
  campo(T::tcDe2, u"D10", u"vDAR", 1, 15, kOpc, a.vDAR, u"Valor Total constante no DAR");
  campo(T::tcStr, u"D11", u"repEmi", 1, 60, kObr, a.repEmi, u"Repartição Fiscal emitente");
  campo(T::tcDat, u"D12", u"dPag", 10, 10, kOpc, a.dPag, u"Data de pagamento do DAR");
  grupo(QStringLiteral("/avulsa"));
}

void TNFeW::gerarDest() {
  TDest &dest = NFe->Dest;
  const bool modelo55 = NFe->Ide.modelo == 55;
  grupo(QStringLiteral("dest"), "E01");
  if (!dest.idEstrangeiro.isEmpty() || exterior(dest.EnderDest.cPais))
    campo(T::tcStr, u"E03a", u"idEstrangeiro", 0, 20, kObr, dest.idEstrangeiro,
          u"Identificação do destinatário no caso de comprador estrangeiro");
  else
    Gerador.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), dest.CNPJCPF,
                          TZerosAEsquerda::Preencher,
                          modelo55 ? TOcorrencia::Obrigatoria : TOcorrencia::Opcional);
  const QString nome =
      NFe->Ide.tpAmb == TnfTipoAmbiente::taHomologacao ? kAmbienteHomologacao : dest.xNome;
  campo(T::tcStr, u"E04", u"xNome", 2, 60, modelo55 ? kObr : kOpc, nome,
        u"Razão Social ou nome do destinatário");
  gerarEnderDest();
  campo(T::tcStr, u"E16a", u"indIEDest", 1, 1, kObr, Codigo(dest.indIEDest),
        u"Indicador da IE do destinatário");
  if (dest.indIEDest != TnfindIEDest::inIsento && !dest.IE.isEmpty()) {
    campo(T::tcStr, u"E17", u"IE", 0, 14, kObr, inscricao(dest.IE),
          u"Inscrição Estadual do Destinatário");
    if (Opcoes.ValidarInscricoes && !ValidarIE(inscricao(dest.IE)))
      alerta("E17", "IE", "Inscrição Estadual do Destinatário", kConteudoInvalido);
  }
  campo(T::tcStr, u"E18", u"ISUF", 8, 9, kOpc, dest.ISUF, u"Inscrição na SUFRAMA");
  if (Opcoes.ValidarInscricoes && !dest.ISUF.isEmpty() && !ValidarSuframa(dest.ISUF))
    alerta("E18", "ISUF", "Inscrição na SUFRAMA", kConteudoInvalido);
  campo(T::tcStr, u"E18a", u"IM", 1, 15, kOpc, dest.IM,
        u"Inscrição Municipal do Tomador do Serviço");
  campo(T::tcStr, u"E19", u"email", 1, 60, kOpc, dest.Email, u"Email");
  grupo(QStringLiteral("/dest"));
}

void TNFeW::gerarEnderDest() {
  const TenderDest &e = NFe->Dest.EnderDest;
  const bool fora = exterior(e.cPais);
  grupo(QStringLiteral("enderDest"), "E05");
  campo(T::tcStr, u"E06", u"xLgr", 2, 60, kObr, e.xLgr, u"Logradouro");
  campo(T::tcStr, u"E07", u"nro", 1, 60, kObr, e.nro, u"Número");
  campo(T::tcStr, u"E08", u"xCpl", 1, 60, kOpc, e.xCpl, u"Complemento");
  campo(T::tcStr, u"E09", u"xBairro", 1, 60, kObr, e.xBairro, u"Bairro");
  const int cMun = fora ? 9999999 : e.cMun;
  campo(T::tcInt, u"E10", u"cMun", 1, 7, kObr, cMun, u"Código do município");
  if (!ValidarMunicipio(cMun))
    alerta("E10", "cMun", "Código do município", kConteudoInvalido);
  campo(T::tcStr, u"E11", u"xMun", 2, 60, kObr, fora ? QStringLiteral(u"EXTERIOR") : e.xMun,
        u"Nome do município");
  const QString uf = fora ? QStringLiteral("EX") : e.UF;
  campo(T::tcStr, u"E12", u"UF", 2, 2, kObr, uf, u"Sigla da UF");
  if (!ValidarUF(uf))
    alerta("E12", "UF", "Sigla da UF", kConteudoInvalido);
  campo(T::tcInt, u"E13", u"CEP", 8, 8, kOpc, e.CEP, u"Código do CEP");
  campo(T::tcInt, u"E14", u"cPais", 2, 4, kOpc, e.cPais, u"Código do País");
  if (e.cPais != 0 && !ValidarCodigoPais(e.cPais))
    alerta("E14", "cPais", "Código do País", kConteudoInvalido);
  campo(T::tcStr, u"E15", u"xPais", 2, 60, kOpc, e.xPais, u"Nome do País");
  campo(T::tcStr, u"E16", u"fone", 6, 14, kOpc, e.fone, u"Telefone");
  grupo(QStringLiteral("/enderDest"));
}

// Pick-up (F) and delivery (G) places share one layout; `letra` prefixes the layout IDs.
void TNFeW::gerarLocal(const TLocal &l, const char *grupoTag, const char *letra) {
  const QString p = QLatin1String(letra);
  auto id = [&](QStringView n) { return p + n.toString(); };
  const bool fora = exterior(l.cPais);
  Gerador.wGrupo(QLatin1String(grupoTag), id(u"01"));
  Gerador.wCampoCNPJCPF(id(u"02"), id(u"02a"), l.CNPJCPF, TZerosAEsquerda::Manter,
                        TOcorrencia::Opcional);
  campo(T::tcStr, id(u"02b"), u"xNome", 2, 60, kOpc, l.xNome, u"Razão Social ou Nome");
  campo(T::tcStr, id(u"03"), u"xLgr", 2, 60, kObr, l.xLgr, u"Logradouro");
  campo(T::tcStr, id(u"04"), u"nro", 1, 60, kObr, l.nro, u"Número");
  campo(T::tcStr, id(u"05"), u"xCpl", 1, 60, kOpc, l.xCpl, u"Complemento");
  campo(T::tcStr, id(u"06"), u"xBairro", 1, 60, kObr, l.xBairro, u"Bairro");
  const int cMun = fora ? 9999999 : l.cMun;
  campo(T::tcInt, id(u"07"), u"cMun", 1, 7, kObr, cMun, u"Código do município");
  if (!ValidarMunicipio(cMun))
    alerta(id(u"07"), "cMun", "Código do município", kConteudoInvalido);
  campo(T::tcStr, id(u"08"), u"xMun", 2, 60, kObr, fora ? QStringLiteral(u"EXTERIOR") : l.xMun,
        u"Nome do município");
  const QString uf = fora ? QStringLiteral("EX") : l.UF;
  campo(T::tcStr, id(u"09"), u"UF", 2, 2, kObr, uf, u"Sigla da UF");
  if (!ValidarUF(uf))
    alerta(id(u"09"), "UF", "Sigla da UF", kConteudoInvalido);
  campo(T::tcInt, id(u"10"), u"CEP", 8, 8, kOpc, l.CEP, u"Código do CEP");
  campo(T::tcInt, id(u"11"), u"cPais", 2, 4, kOpc, l.cPais, u"Código do País");
  if (l.cPais != 0 && !ValidarCodigoPais(l.cPais))
    alerta(id(u"11"), "cPais", "Código do País", kConteudoInvalido);
  campo(T::tcStr, id(u"12"), u"xPais", 2, 60, kOpc, l.xPais, u"Nome do País");
  campo(T::tcStr, id(u"13"), u"fone", 6, 14, kOpc, l.fone, u"Telefone");
  campo(T::tcStr, id(u"14"), u"email", 1, 60, kOpc, l.Email, u"Email");
  const QString ie = inscricao(l.IE);
  if (ie == QLatin1String("ISENTO"))
    campo(T::tcStr, id(u"15"), u"IE", 0, 14, kObr, ie, u"Inscrição Estadual");
  else
    campo(T::tcStr, id(u"15"), u"IE", 2, 14, kOpc, ie, u"Inscrição Estadual");
  grupo(QLatin1Char('/') + QLatin1String(grupoTag));
}

void TNFeW::gerarAutXML() {
  for (const TautXMLCollectionItem &aut : NFe->autXML) {
    grupo(QStringLiteral("autXML"), "G50");
    Gerador.wCampoCNPJCPF(QStringLiteral("G51"), QStringLiteral("G52"), aut.CNPJCPF);
    grupo(QStringLiteral("/autXML"));
  }
  if (NFe->autXML.Count() > 10)
    alertaOcorrencias("G50", "autXML", "Autorização para obter XML", 10);
}

} // namespace tarvio::nfe_engine
