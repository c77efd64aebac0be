/*
 * Turns a TNFe into its XML text and reports whether the run raised alerts. GerarXml resets the
 * writer, picks number formats by layout version, composes the access key and then appends the
 * groups to Gerador in a fixed order. The key comes first because the infNFe Id, the ide fields
 * and the signature URI depend on it. Alerts don't stop the run: the text is finished even when
 * the result is false, so callers must check it. The run also changes the document itself, not
 * just the writer.
 */
#include "nfe_engine/NFeW.h"

#include "base/TextConversion.h"
#include "nfe_engine/ChaveAcesso.h"
#include "nfe_engine/NFeCamposIde.h"
#include "nfe_engine/NFeEnumCodes.h"
#include "nfe_engine/Validacoes.h"

namespace tarvio::nfe_engine {

namespace {

const QString kOcorrencias =
    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");

// fromRawData wraps the characters without copying, so the memory must outlive the QString and
// every copy that still shares it. Use it for literals or for text that lives through the call,
// and make a real copy of whatever is kept.
QString semCopia(QStringView texto) { return QString::fromRawData(texto.data(), texto.size()); }

} // namespace

// Keeps only a pointer, so the document must outlive this writer.
TNFeW::TNFeW(TNFe &nfe) : NFe(&nfe) {
  Gerador.IgnorarTagNivel =
      QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
  Gerador.Opcoes.QuebraLinha = QStringLiteral("|");
}

// The two switching types are replaced by the format GerarXml chose for the layout version; other
// types pass unchanged.
void TNFeW::campo(TnfTipoCampo tipo, QStringView id, QStringView tag, int min, int max,
                  int ocorrencias, const TValorCampo &valor, QStringView descricao) {
  const TnfTipoCampo formato = tipo == T::tcDe4ou2    ? FormatoValor4ou2
                               : tipo == T::tcDe10ou4 ? FormatoValor10ou4
                                                      : tipo;
  Gerador.wCampo(formato, semCopia(id), semCopia(tag), min, max, ocorrencias, valor,
                 semCopia(descricao));
}

void TNFeW::grupo(const QString &tag, QStringView id) { Gerador.wGrupo(tag, semCopia(id)); }

void TNFeW::alerta(const QString &id, const char *tag, const char *descricao,
                   const QString &mensagem) {
  Gerador.wAlerta(id, QLatin1String(tag), QString::fromUtf8(descricao), mensagem);
}

void TNFeW::alertaOcorrencias(const char *id, const char *tag, const char *descricao, int maximo) {
  alerta(id, tag, descricao, kOcorrencias + QString::number(maximo));
}

void TNFeW::observacao(const QString &xCampo, const QString &xTexto, const char *tag,
                       const char *idGrupo, const char *idCampo, QStringView idTexto) {
  // A name of 1 to 20 characters after trimming passes; 0 or 21 raises an alert, and the group is
  // written all the same.
  const qsizetype tamanho = xCampo.trimmed().size();
  if (tamanho == 0 || tamanho > 20)
    alerta(idCampo, "xCampo", "Identificação do campo", kConteudoInvalido);
  Gerador.wGrupo(QLatin1String(tag) + QLatin1Char(' ') +
                     Gerador.Atributo(QStringLiteral("xCampo"), xCampo),
                 QLatin1String(idGrupo));
  campo(T::tcStr, idTexto, u"xTexto", 1, 60, kObr, xTexto, u"Conteúdo do campo");
  grupo(QLatin1Char('/') + QLatin1String(tag));
}

// The emitter's state decides the offset, whatever place the moment refers to.
QString TNFeW::dataHora(base::TDateTime momento) const {
  return DataHoraComFuso(momento, TimeZoneConf.Offset(momento, NFe->Emit.EnderEmit.UF));
}

// Digits only, unless the registration is "ISENTO".
QString TNFeW::inscricao(const QString &ie) const {
  // "12.345-6" gives "123456" and " isento " gives "ISENTO"; text without digits gives an empty
  // string.
  const QString valor = ie.trimmed();
  return valor.toUpper() == QLatin1String("ISENTO") ? QStringLiteral("ISENTO")
                                                    : base::digitsOnly(valor);
}

bool TNFeW::versao(double minima) const { return NFe->infNFe.Versao >= minima - 0.001; }

// Zero and negative amounts don't count, and an empty list gives false.
bool TNFeW::algumPositivo(std::initializer_list<base::Currency> valores) {
  for (const base::Currency v : valores)
    if (positivo(v))
      return true;
  return false;
}

bool TNFeW::forcar(TForcarGeracaoTag opcao) const {
  const auto ambiente = NFe->Ide.tpAmb;
  return opcao == TForcarGeracaoTag::fgtSempre ||
         (opcao == TForcarGeracaoTag::fgtSomenteProducao &&
          ambiente == TnfTipoAmbiente::taProducao) ||
         (opcao == TForcarGeracaoTag::fgtSomenteHomologacao &&
          ambiente == TnfTipoAmbiente::taHomologacao);
}

bool TNFeW::GerarXml() {
  Gerador.ListaDeAlertas.clear();
  Gerador.TagNivel.clear();
  Gerador.Opcoes.NivelIdentacao = 0;
  Versao = QString::number(NFe->infNFe.Versao, 'f', 2);
  const QString atributoVersao = Gerador.Atributo(QStringLiteral("versao"), Versao);
  // The formats must be set before the first field is written, since campo reads them. Layout 1.10
  // gives tcDe2 and tcDe4, 2.00 gives tcDe2 and tcDe10, and 3.10 gives tcDe4 and tcDe10.
  Usar_tcDe4 = versao(3.10);
  FormatoValor4ou2 = Usar_tcDe4 ? T::tcDe4 : T::tcDe2;
  FormatoValor10ou4 = NFe->infNFe.Versao < 2.00 ? T::tcDe4 : T::tcDe10;
  gerarChave();

  // Keeps the buffer's capacity across runs; about 1 kB per item.
  Gerador.ArquivoFormatoXML.resize(0);
  Gerador.ArquivoFormatoXML.reserve(4096 + 1200 * NFe->Det.Count());
  // The protocol number decides on the nfeProc wrapper; the same flag opens and closes it, so both
  // ends stay paired.
  const bool comProtocolo = !NFe->procNFe.nProt.isEmpty();
  const QString xmlns = Gerador.Atributo(QStringLiteral("xmlns"), kNamespaceNFe);
  if (comProtocolo)
    grupo(QStringLiteral("nfeProc ") + atributoVersao + QLatin1Char(' ') + xmlns);
  grupo(QStringLiteral("NFe ") + xmlns);
  grupo(QStringLiteral("infNFe ") + atributoVersao + QLatin1Char(' ') +
            Gerador.Atributo(QStringLiteral("Id"), NFe->infNFe.ID),
        u"A01");
  gerarIde();
  gerarEmit();
  if (!NFe->Avulsa.CNPJ.trimmed().isEmpty())
    gerarAvulsa();
  const int modelo = NFe->Ide.modelo;
  // A model other than 65 always gets the recipient group; model 65 gets it only with a tax
  // number, a foreign id or state EX.
  if (!NFe->Dest.CNPJCPF.isEmpty() || !NFe->Dest.idEstrangeiro.isEmpty() ||
      NFe->Dest.EnderDest.UF == QLatin1String("EX") || modelo != 65)
    gerarDest();
  if (!NFe->Retirada.xLgr.trimmed().isEmpty())
    gerarLocal(NFe->Retirada, "retirada", "F");
  if (!NFe->Entrega.xLgr.trimmed().isEmpty())
    gerarLocal(NFe->Entrega, "entrega", "G");
  gerarAutXML();
  gerarDet();
  gerarTotal();
  gerarTransp();
  gerarCobr();
  // At 3.10, model 65 gets the payment group and model 55 does not; from 4.00 on both do.
  if (versao(4.00) || (modelo == 65 && versao(3.00)))
    gerarPag();
  if (versao(4.00))
    gerarInfIntermed();
  gerarInfAdic();
  gerarExporta();
  gerarCompra();
  gerarCana();
  if (versao(4.00) && !NFe->infRespTec.CNPJ.isEmpty())
    gerarInfRespTec();
  grupo(QStringLiteral("/infNFe"));
  // Both parts follow the closing infNFe tag: the signature's URI points at infNFe by its Id, and
  // they stay outside the referenced element.
  gerarInfNFeSupl();
  gerarSignature();
  grupo(QStringLiteral("/NFe"));
  if (comProtocolo) {
    gerarProtNFe();
    grupo(QStringLiteral("/nfeProc"));
  }
  return Gerador.ListaDeAlertas.isEmpty();
}

// Composes the key and writes its parts back, so that the ide group written later agrees with it.
// A filled Avulsa.CNPJ takes the place of the emitter's number.
void TNFeW::gerarChave() {
  TIde &ide = NFe->Ide;
  TDadosChave dados;
  dados.cUF = ide.cUF;
  dados.dEmi = ide.dEmi;
  dados.documento = NFe->Avulsa.CNPJ.isEmpty() ? NFe->Emit.CNPJCPF : NFe->Avulsa.CNPJ;
  dados.modelo = ide.modelo;
  dados.serie = ide.serie;
  dados.nNF = ide.nNF;
  dados.tpEmis = Codigo(ide.tpEmis).toInt();
  dados.cNF = ide.cNF;
  ChaveNFe = ComporChaveAcesso(dados);
  NFe->infNFe.ID = QStringLiteral("NFe") + ChaveNFe;
  ide.cDV = ChaveNFe.right(1).toInt();
  // Takes positions 35 to 42 of the key, counted from 0; the check digit is the last character.
  // toInt drops leading zeros, so "00001234" becomes 1234.
  ide.cNF = ChaveNFe.mid(35, 8).toInt();
}

void TNFeW::gerarIde() {
  const TIde &ide = NFe->Ide;
  grupo(QStringLiteral("ide"), u"B01");
  campos(ide, campos::kIdeEmissao);
  // Model 55 only; a date of 0 counts as not given.
  if (ide.modelo == 55 && ide.dSaiEnt != 0)
    campos(ide, campos::kIdeSaida);
  campos(ide, campos::kIdeOperacao);
  if (ide.dhCont != 0 || !ide.xJust.isEmpty())
    campos(ide, campos::kIdeContingencia);
  gerarNFref();
  grupo(QStringLiteral("/ide"));
}

void TNFeW::gerarNFref() {
  const TNFrefCollection &refs = NFe->Ide.NFref;
  const QString periodoInvalido = QStringLiteral("Periodo inválido");
  // refNFe takes precedence over refNFeSig, while the blocks after them are independent tests. A
  // bad period or model raises an alert, but the value is still written.
  for (const TNFrefCollectionItem &ref : refs) {
    grupo(QStringLiteral("NFref"), u"B12a");
    if (!ref.refNFe.isEmpty())
      campos(ref, campos::kNFrefNFe);
    else if (!ref.refNFeSig.isEmpty())
      campos(ref, campos::kNFrefNFeSig);
    if (ref.RefNF.nNF > 0) {
      grupo(QStringLiteral("refNF"), u"B14");
      campos(ref.RefNF, campos::kRefNFPeriodo);
      if (!ValidarAAMM(ref.RefNF.AAMM))
        alerta("B16", "AAMM", "Ano e Mês de emissão da NF-e", periodoInvalido);
      Gerador.wCampoCNPJ(QStringLiteral("B17"), ref.RefNF.CNPJ, TOcorrencia::Obrigatoria);
      campos(ref.RefNF, campos::kRefNFModelo);
      if (ref.RefNF.modelo != 1 && ref.RefNF.modelo != 2)
        alerta("B18", "mod", "Modelo do Documento Fiscal",
               QStringLiteral("Modelo de documento inválido"));
      campos(ref.RefNF, campos::kRefNFNumero);
      grupo(QStringLiteral("/refNF"));
    }
    if (ref.RefNFP.nNF > 0) {
      grupo(QStringLiteral("refNFP"), u"B20a");
      campos(ref.RefNFP, campos::kRefNFPPeriodo);
      if (!ValidarAAMM(ref.RefNFP.AAMM))
        alerta("B20c", "AAMM", "Ano e Mês de emissão da NF-e", periodoInvalido);
      Gerador.wCampoCNPJCPF(QStringLiteral("B20d"), QStringLiteral("B20e"), ref.RefNFP.CNPJCPF);
      // The table row supplies ID, tag and limits, but the value must be cleaned first, so the row
      // is used by index instead of through campos.
      campo(campos::kRefNFPIE[0], inscricao(ref.RefNFP.IE), {});
      campos(ref.RefNFP, campos::kRefNFPNumero);
      grupo(QStringLiteral("/refNFP"));
    }
    if (!ref.refCTe.isEmpty())
      campos(ref, campos::kNFrefCTe);
    if (!ref.RefECF.nCOO.isEmpty()) {
      grupo(QStringLiteral("refECF"), u"B20j");
      campos(ref.RefECF, campos::kRefECFModelo);
      // toInt turns "007" into 7 and text that is no number into 0.
      campo(campos::kRefECFNumeros[0], ref.RefECF.nECF.toInt(), {});
      campo(campos::kRefECFNumeros[1], ref.RefECF.nCOO.toInt(), {});
      grupo(QStringLiteral("/refECF"));
    }
    grupo(QStringLiteral("/NFref"));
  }
  // The count is tested after the loop, so references beyond 999 are in the text as well.
  if (refs.Count() >= 1000)
    alertaOcorrencias("B12a", "NFref", "NF/NF-e referenciadas", 999);
}

void TNFeW::gerarInfNFeSupl() {
  const TinfNFeSupl &supl = NFe->infNFeSupl;
  if (supl.qrCode.isEmpty())
    return;
  grupo(QStringLiteral("infNFeSupl"), u"ZX01");
  // The content goes out without escaping; CDATA shields characters such as & in addresses that
  // lack "?p=".
  const QString qr = supl.qrCode.contains(QLatin1String("?p="))
                         ? supl.qrCode
                         : QStringLiteral("<![CDATA[") + supl.qrCode + QStringLiteral("]]>");
  Gerador.wCampo(T::tcStr, QStringLiteral("ZX02"), QStringLiteral("qrCode"), 100, 600, kObr, qr,
                 QStringLiteral("Texto com o QR-Code impresso no DANFE NFC-e"),
                 TTratamentoTexto::Nenhum);
  if (versao(4.00))
    Gerador.wCampo(T::tcStr, QStringLiteral("ZX03"), QStringLiteral("urlChave"), 21, 85, kObr,
                   supl.urlChave, QStringLiteral("URL de consulta por chave de acesso"),
                   TTratamentoTexto::Nenhum);
  grupo(QStringLiteral("/infNFeSupl"));
}

// A partly filled signature counts neither as signed nor as unsigned, so just taSempre writes it.
void TNFeW::gerarSignature() {
  TSignature &s = NFe->signature;
  const bool assinada =
      !s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty();
  const bool naoAssinada =
      s.DigestValue.isEmpty() && s.SignatureValue.isEmpty() && s.X509Certificate.isEmpty();
  bool gerar = false;
  switch (Opcoes.GerarTagAssinatura) {
  case TGerarTagAssinatura::taSempre:
    gerar = true;
    break;
  case TGerarTagAssinatura::taNunca:
    break;
  case TGerarTagAssinatura::taSomenteSeAssinada:
    gerar = assinada;
    break;
  case TGerarTagAssinatura::taSomenteParaNaoAssinada:
    gerar = naoAssinada;
    break;
  }
  if (!gerar)
    return;
  // Equals "#" plus infNFe.ID, which is how the signature names the element it covers. GerarXML
  // reads URI, so it must be set before that call.
  s.URI = QStringLiteral("#NFe") + ChaveNFe;
  s.GerarXML();
  Gerador.wTexto(s.Gerador.ArquivoFormatoXML);
}

// The protocol is the authority's text: escaped, never filtered, and left out where it is empty.
void TNFeW::gerarProtNFe() {
  const TProcNFe &p = NFe->procNFe;
  // From 3.10 on the time carries its offset; before that it is plain date and time.
  const QString recebimento =
      versao(3.10) ? dataHora(p.dhRecbto)
                   : base::toQDateTime(p.dhRecbto).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  auto protocolo = [&](const char *id, const char *tag, int max, const QString &valor) {
    Gerador.wCampo(T::tcStr, QLatin1String(id), QLatin1String(tag), 0, max, kOpc, valor, {},
                   TTratamentoTexto::Escapar);
  };
  grupo(QStringLiteral("protNFe ") + Gerador.Atributo(QStringLiteral("versao"), Versao), u"PR01");
  grupo(QStringLiteral("infProt"), u"PR03");
  protocolo("PR05", "tpAmb", 1, Codigo(p.tpAmb));
  protocolo("PR06", "verAplic", 20, p.verAplic);
  protocolo("PR07", "chNFe", 44, p.chNFe);
  protocolo("PR08", "dhRecbto", 25, recebimento);
  protocolo("PR09", "nProt", 15, p.nProt);
  protocolo("PR10", "digVal", 28, p.digVal);
  protocolo("PR11", "cStat", 3, QString::number(p.cStat));
  protocolo("PR12", "xMotivo", 255, p.xMotivo);
  // Either one present leads to both calls, so a text without a code still gets cMsg 0.
  if (p.cMsg > 0 || !p.xMsg.isEmpty()) {
    protocolo("PR12a", "cMsg", 4, QString::number(p.cMsg));
    protocolo("PR12b", "xMsg", 200, p.xMsg);
  }
  grupo(QStringLiteral("/infProt"));
  grupo(QStringLiteral("/protNFe"));
}

} // namespace tarvio::nfe_engine
