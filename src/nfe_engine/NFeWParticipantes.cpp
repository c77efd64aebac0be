/*
 * Writes the parties of the invoice: issuer, avulsa, recipient, a pick-up or delivery place, and
 * those allowed to obtain the XML. Each method reads its part of the document and appends one
 * group to the shared output. Recipient and place addresses pass through noExterior first, and
 * state registrations through inscricao. A registration that fails validation raises an alert
 * after it has been written, so the output is still completed.
 */
#include "nfe_engine/NFeW.h"

#include "base/TextConversion.h"
#include "nfe_engine/NFeCamposParticipantes.h"
#include "nfe_engine/NFeEnumCodes.h"
#include "nfe_engine/Validacoes.h"

namespace tarvio::nfe_engine {

namespace {

// Takes the place of the recipient's name in the test environment. Its 58 characters fit the limit
// of 60 set for xNome.
const QString kAmbienteHomologacao =
    QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

// An address abroad is written with the placeholders of the layout. A country left at 0 is taken
// as Brazil, as for the recipient, so that an untouched pick-up or delivery place stays in Brazil.
bool exterior(int cPais) { return cPais != 0 && cPais != 1058; }

// Receives the address by value, so the placeholders go into a copy and the document keeps what
// was entered. Country 1058 or 0 comes back unchanged; 249 comes back with cMun 9999999,
// "EXTERIOR" and "EX".
template <typename E> E noExterior(E endereco) {
  if (exterior(endereco.cPais)) {
    endereco.cMun = 9999999;
    endereco.xMun = QStringLiteral("EXTERIOR");
    endereco.UF = QStringLiteral("EX");
  }
  return endereco;
}

} // namespace

void TNFeW::gerarEmit() {
  const TEmit &emitente = NFe->Emit;
  grupo(QStringLiteral("emit"), u"C01");
  Gerador.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), emitente.CNPJCPF);
  campos(emitente, campos::kEmitNome);
  grupo(QStringLiteral("enderEmit"), u"C05");
  campos(emitente.EnderEmit, campos::kEnderEmit);
  grupo(QStringLiteral("/enderEmit"));
  campo(T::tcStr, u"C17", u"IE", 0, 14, kObr, inscricao(emitente.IE),
        u"Inscrição Estadual do Emitente");
  // Checks the same inscricao result that was just written, not the raw field.
  if (Opcoes.ValidarInscricoes && !ValidarIE(inscricao(emitente.IE)))
    alerta("C17", "IE", "Inscrição Estadual do Emitente", kConteudoInvalido);
  campos(emitente, campos::kEmitInscricoes);
  // The CNAE table depends on IM: without a municipal registration it is not written.
  if (!emitente.IM.isEmpty())
    campos(emitente, campos::kEmitCNAE);
  campos(emitente, campos::kEmitRegime);
  grupo(QStringLiteral("/emit"));
}

void TNFeW::gerarAvulsa() {
  grupo(QStringLiteral("avulsa"), u"D01");
  campos(NFe->Avulsa, campos::kAvulsa);
  grupo(QStringLiteral("/avulsa"));
}

void TNFeW::gerarDest() {
  TDest &dest = NFe->Dest;
  const bool modelo55 = NFe->Ide.modelo == 55;
  grupo(QStringLiteral("dest"), u"E01");
  // Either a foreign id or a country abroad makes the recipient foreign, and the CNPJ or CPF is
  // then not written. For a domestic one that number is required in model 55 and optional in other
  // models.
  if (!dest.idEstrangeiro.isEmpty() || exterior(dest.EnderDest.cPais))
    campos(dest, campos::kDestEstrangeiro);
  else
    Gerador.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), dest.CNPJCPF,
                          TZerosAEsquerda::Preencher,
                          modelo55 ? TOcorrencia::Obrigatoria : TOcorrencia::Opcional);
  // The replacement affects only the output; dest.xNome stays as it is.
  const QString nome =
      NFe->Ide.tpAmb == TnfTipoAmbiente::taHomologacao ? kAmbienteHomologacao : dest.xNome;
  campo(T::tcStr, u"E04", u"xNome", 2, 60, modelo55 ? kObr : kOpc, nome,
        u"Razão Social ou nome do destinatário");
  grupo(QStringLiteral("enderDest"), u"E05");
  campos(noExterior(dest.EnderDest), campos::kEnderDest);
  grupo(QStringLiteral("/enderDest"));
  campos(dest, campos::kDestIndicadorIE);
  // An IE filled in for an inIsento recipient is neither written nor validated.
  if (dest.indIEDest != TnfindIEDest::inIsento && !dest.IE.isEmpty()) {
    campo(T::tcStr, u"E17", u"IE", 0, 14, kObr, inscricao(dest.IE),
          u"Inscrição Estadual do Destinatário");
    if (Opcoes.ValidarInscricoes && !ValidarIE(inscricao(dest.IE)))
      alerta("E17", "IE", "Inscrição Estadual do Destinatário", kConteudoInvalido);
  }
  campos(dest, campos::kDestSuframa);
  if (Opcoes.ValidarInscricoes && !dest.ISUF.isEmpty() && !ValidarSuframa(dest.ISUF))
    alerta("E18", "ISUF", "Inscrição na SUFRAMA", kConteudoInvalido);
  campos(dest, campos::kDestContato);
  grupo(QStringLiteral("/dest"));
}

// Serves any place with the same layout: letra is the prefix of every id, so "F" gives F01, F02,
// F02a and F15.
void TNFeW::gerarLocal(const TLocal &l, const char *grupoTag, const char *letra) {
  const QString p = QLatin1String(letra);
  Gerador.wGrupo(QLatin1String(grupoTag), p + QStringLiteral("01"));
  Gerador.wCampoCNPJCPF(p + QStringLiteral("02"), p + QStringLiteral("02a"), l.CNPJCPF,
                        TZerosAEsquerda::Manter, TOcorrencia::Opcional);
  campos(noExterior(l), campos::kLocal, p);
  const QString ie = inscricao(l.IE);
  const QString id = p + QStringLiteral("15");
  // The literal ISENTO is written as a required field. Any other value, empty included, is
  // optional with a minimum of 2 characters.
  if (ie == QLatin1String("ISENTO"))
    campo(T::tcStr, id, u"IE", 0, 14, kObr, ie, u"Inscrição Estadual");
  else
    campo(T::tcStr, id, u"IE", 2, 14, kOpc, ie, u"Inscrição Estadual");
  grupo(QLatin1Char('/') + QLatin1String(grupoTag));
}

void TNFeW::gerarAutXML() {
  for (const TautXMLCollectionItem &aut : NFe->autXML) {
    grupo(QStringLiteral("autXML"), u"G50");
    Gerador.wCampoCNPJCPF(QStringLiteral("G51"), QStringLiteral("G52"), aut.CNPJCPF);
    grupo(QStringLiteral("/autXML"));
  }
  // Counted after the loop: an eleventh entry is still written, and the alert reports the excess.
  if (NFe->autXML.Count() > 10)
    alertaOcorrencias("G50", "autXML", "Autorização para obter XML", 10);
}

} // namespace tarvio::nfe_engine
