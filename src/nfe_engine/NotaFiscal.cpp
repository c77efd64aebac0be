/*
 * Takes one invoice through generation, signing, schema validation and saving. GerarXML copies the
 * configuration into the writer, generates the text and keeps it in XMLOriginal along with the
 * alerts. Assinar always generates again before signing and then stores the signed text in both
 * XMLAssinado and XMLOriginal. Validar prefers the signed text, and GravarXML saves XMLOriginal,
 * generating it first if it is empty. The file name is kept in NomeArq and derived from the
 * invoice ID unless the caller supplies one.
 */
#include "nfe_engine/NotaFiscal.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "nfe_engine/ArquivoXML.h"
#include "nfe_engine/ExtrairNFe.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/XmlArvore.h"
#include "platform/Clock.h"
#include "platform/DataRoot.h"

#include <QDate>
#include <QDir>

namespace tarvio::nfe_engine {

namespace {

const QStringList kMarcadoresAlerta{QStringLiteral("%TAGNIVEL%"), QStringLiteral("%TAG%"),
                                    QStringLiteral("%ID%"), QStringLiteral("%MSG%"),
                                    QStringLiteral("%DESCRICAO%")};

// One known marker is enough to keep the configured format: "%TAG%: %MSG%" is used as it stands.
// Text without any marker would make all alerts read alike, so the default replaces it.
QString formatoAlerta(const QString &configurado) {
  for (const QString &marcador : kMarcadoresAlerta)
    if (configurado.contains(marcador))
      return configurado;
  return kFormatoAlertaPadrao;
}

// The signature fields of a signed document, read back from its text.
void lerAssinatura(const QString &xmlAssinado, TSignature &s) {
  const TXmlNo nfe = LerArvoreXml(xmlAssinado);
  // Each level is tested before the next is read, so a missing element yields empty fields and no
  // null access. All four fields are assigned every time, which clears values from an earlier
  // signature.
  const TXmlNo *signature = nfe.filho(u"Signature");
  const TXmlNo *signedInfo = signature ? signature->filho(u"SignedInfo") : nullptr;
  const TXmlNo *reference = signedInfo ? signedInfo->filho(u"Reference") : nullptr;
  const TXmlNo *keyInfo = signature ? signature->filho(u"KeyInfo") : nullptr;
  const TXmlNo *x509Data = keyInfo ? keyInfo->filho(u"X509Data") : nullptr;
  s.URI = reference ? reference->atributo(u"URI") : QString();
  s.DigestValue = reference ? reference->textoDe(u"DigestValue") : QString();
  s.SignatureValue = signature ? signature->textoDe(u"SignatureValue") : QString();
  s.X509Certificate = x509Data ? x509Data->textoDe(u"X509Certificate") : QString();
}

// Accepts both kinds of separator and cuts at the last one: "C:/x/a.xml" gives "C:/x", and a bare
// file name gives an empty text.
QString pastaDe(const QString &caminho) {
  const qsizetype barra =
      std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
  return barra < 0 ? QString() : caminho.left(barra);
}

} // namespace

// The writer works on this object's own NFe, so changes it makes during generation show up here.
// The engine is kept by pointer and must outlive the invoice.
NotaFiscal::NotaFiscal(TMotorNFe &motor)
    : NFeW(NFe), Configuracoes(&motor.Configuracoes), motor_(&motor) {}

// Options are copied on each call, so a configuration change takes effect at the next generation.
QString NotaFiscal::GerarXML() {
  const TConfiguracoes &cfg = *Configuracoes;
  TGeradorOpcoes &g = NFeW.Gerador.Opcoes;
  g.FormatoAlerta = formatoAlerta(cfg.Geral.FormatoAlerta);
  g.RetirarAcentos = cfg.Geral.RetirarAcentos;
  g.RetirarEspacos = cfg.Geral.RetirarEspacos;
  g.IdentarXML = cfg.Geral.IdentarXML;
  g.QuebraLinha = cfg.WebServices.QuebradeLinha;
  TNFeW::TGeradorOpcoes &w = NFeW.Opcoes;
  w.NormatizarMunicipios = cfg.Arquivos.NormatizarMunicipios;
  w.PathArquivoMunicipios = cfg.Arquivos.PathArquivoMunicipios;
  w.CamposFatObrigatorios = cfg.Geral.CamposFatObrigatorios;
  w.ForcarGerarTagRejeicao938 = cfg.Geral.ForcarGerarTagRejeicao938;
  w.ForcarGerarTagRejeicao906 = cfg.Geral.ForcarGerarTagRejeicao906;
  w.GerarTXTSimultaneamente = false;
  NFeW.TimeZoneConf = cfg.WebServices.TimeZoneConf;
  NFeW.IdCSRT = cfg.RespTec.IdCSRT;
  NFeW.CSRT = cfg.RespTec.CSRT;

  // Kept for comparison because generation can change the ID. If it did, a file name already set
  // is rebuilt from the new ID in the same folder; an empty name stays empty.
  const QString idAnterior = NFe.infNFe.ID;
  NFeW.GerarXml();
  XMLOriginal = NFeW.Gerador.ArquivoFormatoXML;
  if (!NomeArq.isEmpty() && NFe.infNFe.ID != idAnterior)
    NomeArq = CalcularNomeArquivoCompleto({}, pastaDe(NomeArq));
  Alertas = NFeW.Gerador.ListaDeAlertas.join(QStringLiteral("\r\n"));
  return XMLOriginal;
}

void NotaFiscal::Assinar() {
  TServicoAssinatura &servico = motor_->ServicoAssinatura();
  // The certificate is matched with the issuer only when no OnAntesDeAssinar handler is set.
  if (!motor_->OnAntesDeAssinar)
    servico.ValidarCNPJCertificado(NFe.Emit.CNPJCPF);
  // The declaration is added and the handler called before signing, because changing signed
  // content afterwards would break the signature.
  QString xml = ComDeclaracaoUTF8(GerarXML());
  if (motor_->OnAntesDeAssinar)
    motor_->OnAntesDeAssinar(xml);
  XMLAssinado = servico.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
  XMLOriginal = XMLAssinado;

  lerAssinatura(XMLAssinado, NFe.signature);

  const TConfiguracoesArquivos &arq = Configuracoes->Arquivos;
  // Saves here only when saving is on and not limited to processed invoices. A name set earlier is
  // kept.
  if (arq.Salvar && !arq.SalvarApenasNFeProcessadas) {
    if (NomeArq.isEmpty())
      NomeArq = CalcularNomeArquivoCompleto();
    GravarArquivoXML(NomeArq, XMLAssinado, arq.PastaSalvar());
  }
}

void NotaFiscal::Validar() {
  const QString xml = XMLAssinado.isEmpty() ? XMLOriginal : XMLAssinado;
  // The signed text is the NFe itself unless a protocol wraps it; only then is it cut out.
  const QString nfe = RaizNFe(xml) ? xml : ExtrairNFe(xml);
  // Both error texts are filled before the exception, so a caller that catches it can still read
  // them.
  if (nfe.isEmpty()) {
    ErroValidacao = QStringLiteral("NFe não encontrada no XML");
    ErroValidacaoCompleto = ErroValidacao;
    throw base::ENFeException(ErroValidacao);
  }
  // Both the authorisation and the older reception service validate against the "Nfe" schema.
  const QString schema = motor_->Schemas.Localizar(Configuracoes->Arquivos.PathSchemas,
                                                   QStringLiteral("Nfe"), NFe.infNFe.Versao);
  QString mensagem;
  if (motor_->ServicoAssinatura().Validar(nfe, schema, mensagem))
    return;
  // The short text includes the alerts of the last generation, and the full one adds the
  // validator's message. Both are stored; ExibirErroSchema only chooses which one the exception
  // carries.
  ErroValidacao = QStringLiteral("Falha na validação dos dados da nota: ") +
                  QString::number(NFe.Ide.nNF) + QStringLiteral("\r\n") + Alertas;
  ErroValidacaoCompleto = ErroValidacao + QStringLiteral("\r\n") + mensagem;
  throw base::ENFeException(Configuracoes->Geral.ExibirErroSchema ? ErroValidacaoCompleto
                                                                  : ErroValidacao);
}

// Reports a failure through the engine and returns false instead of throwing. Existing text is
// saved as it is, so later edits to NFe reach the file only after a new generation.
bool NotaFiscal::GravarXML(const QString &NomeArquivo, const QString &PathArquivo) {
  try {
    if (XMLOriginal.isEmpty())
      GerarXML();
    NomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    GravarArquivoXML(NomeArq, XMLOriginal, Configuracoes->Arquivos.PastaSalvar());
    return true;
  } catch (const std::exception &e) {
    motor_->ReportarErro(QStringLiteral("Erro ao salvar."), QString::fromUtf8(e.what()));
    return false;
  }
}

// Builds the folder from PathNFe and one level per entry of OrdenacaoPath, in the configured
// order. For model 65, opModelo followed by opDia on the 7th gives PathNFe/NFCe/07. A blank
// PathNFe gives an empty result.
QString NotaFiscal::pastaNFe() const {
  const TConfiguracoesArquivos &arq = Configuracoes->Arquivos;
  QString pasta = arq.PathNFe;
  if (pasta.trimmed().isEmpty())
    return {};
  // Uses the issue date only when the option is on and the date is set; otherwise the current
  // time.
  const base::TDateTime data =
      arq.EmissaoPathNFe && NFe.Ide.dEmi != 0 ? NFe.Ide.dEmi : platform::processClock().Now();
  const QDate dia = base::toQDate(data);
  for (const TOrdenacaoPath op : arq.OrdenacaoPath) {
    QString parte;
    switch (op) {
    case TOrdenacaoPath::opCNPJ:
      parte = base::digitsOnly(NFe.Emit.CNPJCPF);
      break;
    case TOrdenacaoPath::opIE:
      parte = base::digitsOnly(NFe.Emit.IE);
      break;
    case TOrdenacaoPath::opModelo:
      parte = NFe.Ide.modelo == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe");
      break;
    case TOrdenacaoPath::opAno:
      parte = dia.toString(QStringLiteral("yyyy"));
      break;
    case TOrdenacaoPath::opMes:
      // Includes the year, so the same month of two years gets separate folders even without
      // opAno.
      parte = dia.toString(QStringLiteral("yyyyMM"));
      break;
    case TOrdenacaoPath::opDia:
      parte = dia.toString(QStringLiteral("dd"));
      break;
    case TOrdenacaoPath::opLiteral:
      parte = arq.Literal;
      break;
    }
    // An empty part, such as a missing IE, adds no level.
    if (!parte.isEmpty())
      pasta = platform::joinPath(pasta, parte);
  }
  return pasta;
}

// The folder comes from the first source that has one: the given name, then PathArquivo, then
// pastaNFe. Without a name, the digits of the ID supply it, and an ID without digits throws.
QString NotaFiscal::CalcularNomeArquivoCompleto(const QString &NomeArquivo,
                                                const QString &PathArquivo) const {
  QString nome = NomeArquivo.trimmed();
  if (nome.isEmpty()) {
    const QString id = NumID();
    if (id.isEmpty())
      throw base::EDFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    nome = id + QStringLiteral("-nfe.xml");
  }
  QString pasta = pastaDe(nome);
  if (!pasta.isEmpty()) {
    // The extra 1 skips the separator: with "C:/x/a.xml" the folder has 4 characters and the name
    // starts at position 5.
    nome = nome.mid(pasta.size() + 1);
  } else if (!PathArquivo.trimmed().isEmpty()) {
    pasta = PathArquivo.trimmed();
  } else {
    pasta = pastaNFe();
    // With no folder from any source the bare name is returned, leaving the location to the
    // caller.
    if (pasta.isEmpty())
      return nome;
    // Only the configured folder is created here, with any missing parents; folders given by the
    // caller are not.
    QDir().mkpath(platform::mapPath(pasta));
  }
  return platform::joinPath(platform::mapPath(pasta), nome);
}

QString NotaFiscal::NumID() const { return base::digitsOnly(NFe.infNFe.ID); }

void NotaFiscal::LerXML(const QString &xml) {
  // Parsing comes first, so if it throws, XMLOriginal keeps its previous text.
  NFe.SetXMLString(xml);
  XMLOriginal = xml;
}

} // namespace tarvio::nfe_engine
