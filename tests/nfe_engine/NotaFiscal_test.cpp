/*
 * Exercises NotaFiscal as the engine hands it out, from the defaults set on creation through
 * generation, file naming, signing and schema validation to reading a document back.
 * ServicoDeTeste takes the place of the signing service and records what it receives, and Motor
 * joins it to an engine, a temporary folder and a list of reported errors. GerarXML fills
 * XMLOriginal and the ID, and the later steps work on that stored text. Tests reach the failure
 * paths by changing fields or the stored text between those steps.
 */
#include "NFeExemplo.h"
#include "SchemaXml.h"

#include "FixedClock.h"
#include "TempDir.h"
#include "base/Exception.h"
#include "nfe_engine/ArquivoXML.h"
#include "nfe_engine/ExtrairNFe.h"
#include "nfe_engine/MotorNFe.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tarvio::nfe_engine {
namespace {

using exemplo::Regime;

// Stands in for the certificate service: signing appends a fixed Signature element, validation
// runs libxml2 over the schema file it is given, and every call is recorded.
class ServicoDeTeste : public TServicoAssinatura {
public:
  QString Assinar(const QString &xml, const QString &docElement,
                  const QString &infElement) override {
    assinados.append(docElement + QLatin1Char('/') + infElement);
    textoAssinado = xml;
    // The text searched for is 7 characters long, and the 44 digits of the key follow it. They go
    // into the Reference URI so that it names the element being signed.
    QString chave = xml.mid(xml.indexOf(QStringLiteral("Id=\"NFe")) + 7, 44);
    QString saida = xml;
    // Putting the block before the closing NFe tag makes the signature the last child of NFe,
    // after infNFe. Its values are constants, so tests can compare them after they are read back.
    saida.replace(
        QStringLiteral("</NFe>"),
        QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                       "<Reference URI=\"#NFe") +
            chave +
            QStringLiteral("\"><DigestValue>ZGlnZXN0</DigestValue></Reference></SignedInfo>"
                           "<SignatureValue>c2ln</SignatureValue><KeyInfo><X509Data>"
                           "<X509Certificate>Y2VydA==</X509Certificate></X509Data>"
                           "</KeyInfo></Signature></NFe>"));
    return saida;
  }
  bool Validar(const QString &xml, const QString &arquivo, QString &mensagem) override {
    schemaUsado = arquivo;
    textoValidado = xml;
    // An empty message means valid, in both branches. Without validarDeVerdade the service answers
    // with resposta: left empty it accepts whatever it is given, and a text there plays a schema
    // failure.
    mensagem = validarDeVerdade ? teste::ErrosDeSchemaArquivo(xml, arquivo) : resposta;
    return mensagem.isEmpty();
  }
  void ValidarCNPJCertificado(const QString &cnpj) override { cnpjsConferidos.append(cnpj); }

  // One entry per signing call, in the form docElement/infElement.
  QStringList assinados;
  QStringList cnpjsConferidos;
  QString textoAssinado;
  QString textoValidado;
  QString schemaUsado;
  QString resposta;
  // Off by default, so that tests interested only in the text handed over need no schema-valid
  // document.
  bool validarDeVerdade = false;
};

// The engine is given a pointer to servico and a callback that captures this, so the object must
// stay where it was built: a copy would leave its engine tied to the first one.
struct Motor {
  testing::TempRoot raiz;
  TMotorNFe motor;
  ServicoDeTeste servico;
  QStringList erros;

  explicit Motor(const QString &schemas = teste::PastaSchemas()) {
    exemplo::ConfigurarMotor(motor, raiz.path() + QStringLiteral("/XML"), schemas);
    motor.setServicoAssinatura(&servico);
    motor.OnErro = [this](const QString &m, const QString &causa) {
      erros.append(m + " " + causa);
    };
  }
  // Adds a filled document under the normal regime. The fixed numeric code makes the access key
  // predictable; a drawn one could not be compared with the literal IDs and file names below.
  NotaFiscal &nota(int itens = 2) {
    NotaFiscal &n = motor.NotasFiscais.Add();
    exemplo::PreencherNFe(n.NFe, Regime::Normal, itens);
    n.NFe.Ide.cNF = 12345679;
    return n;
  }
};

TEST(NotaFiscal, AddAppliesTheEngineDefaults) {
  TMotorNFe motor;
  motor.Configuracoes.WebServices.Ambiente = TnfTipoAmbiente::taProducao;
  motor.Configuracoes.Geral.FormaEmissao = TnfTipoEmissao::teSVCAN;
  const TNFe &sem = motor.NotasFiscais.Add().NFe;
  EXPECT_EQ(sem.Ide.tpImp, TnfTipoImpressao::tiSemGeracao) << "no DANFE attached";
  // Add reads the settings when it is called, so the second document gets the DANFE type set here,
  // which the first one did not have.
  motor.TipoDANFE = TnfTipoImpressao::tiPaisagem;
  const TNFe &nfe = motor.NotasFiscais.Add().NFe;
  EXPECT_EQ(motor.NotasFiscais.Count(), 2);
  EXPECT_EQ(nfe.Ide.tpNF, TnfTipoNFe::tnSaida);
  EXPECT_EQ(nfe.Ide.indPag, TnfIndicadorPagamento::ipVista);
  EXPECT_EQ(nfe.Ide.verProc, "MotorNFe");
  EXPECT_EQ(nfe.Emit.EnderEmit.xPais, "BRASIL");
  EXPECT_EQ(nfe.Emit.EnderEmit.nro, "SEM NUMERO");
  EXPECT_EQ(nfe.Dest.EnderDest.xPais, "BRASIL");
  EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1058);
  EXPECT_EQ(nfe.Ide.modelo, 55);
  EXPECT_DOUBLE_EQ(nfe.infNFe.Versao, 4.00);
  EXPECT_EQ(nfe.Ide.tpAmb, TnfTipoAmbiente::taProducao);
  EXPECT_EQ(nfe.Ide.tpEmis, TnfTipoEmissao::teSVCAN);
  EXPECT_EQ(nfe.Ide.tpImp, TnfTipoImpressao::tiPaisagem);
  motor.NotasFiscais.Clear();
  EXPECT_EQ(motor.NotasFiscais.Count(), 0);
}

TEST(NotaFiscal, GerarXmlUsesTheEngineSettings) {
  Motor m;
  // A template without markers has no place for the tag and the ID, so it must not be used for the
  // alert that the state code 99 provokes.
  m.motor.Configuracoes.Geral.FormatoAlerta = QStringLiteral("sem marcadores");
  m.motor.Configuracoes.WebServices.QuebradeLinha = QStringLiteral(";");
  NotaFiscal &n = m.nota();
  n.NFe.Ide.cUF = 99;
  // A carriage return and line feed together count as one break: the result is a;b with a single
  // separator.
  n.NFe.InfAdic.infCpl = QStringLiteral("a\r\nb");
  const QString xml = n.GerarXML();
  EXPECT_EQ(xml, n.XMLOriginal);
  EXPECT_TRUE(xml.contains(QStringLiteral("<infCpl>a;b</infCpl>")));
  EXPECT_TRUE(n.Alertas.startsWith(QStringLiteral("TAG:<ide> ID:B02/cUF")))
      << "falls back to the default template: " << n.Alertas.toStdString();
}

TEST(NotaFiscal, WrittenFileIsFolderKeyAndSuffix) {
  Motor m;
  NotaFiscal &n = m.nota();
  // GerarXML has not been called here; saving generates the text and the ID by itself.
  ASSERT_TRUE(m.motor.NotasFiscais.GravarXML()) << m.erros.join(QLatin1Char('\n')).toStdString();
  const QString chave = QStringLiteral("35260312345678000195550010000012341123456794");
  EXPECT_EQ(n.NumID(), chave);
  EXPECT_EQ(n.NomeArq,
            m.raiz.path() + QStringLiteral("/XML/") + chave + QStringLiteral("-nfe.xml"));
  QFile arquivo(n.NomeArq);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  // The declaration is added on writing, and XMLOriginal does not contain it.
  EXPECT_EQ(QString::fromUtf8(arquivo.readAll()), kDeclaracaoUTF8 + n.XMLOriginal);
}

TEST(NotaFiscal, FileNameFromArgumentsAndSubFolders) {
  Motor m;
  // The clock says July while the sample was issued in March, so the month in the folder name
  // tells which of the two dates was used.
  tarvio::testing::FixedClock relogio(QDateTime(QDate(2026, 7, 4), QTime(9, 0)));
  platform::ScopedClock instalado(relogio);
  NotaFiscal &n = m.nota();
  n.GerarXML();
  const QString chave = n.NumID();
  // A name that already has a folder is taken as it stands. With an empty name and a folder given,
  // the name is built from the key.
  EXPECT_EQ(n.CalcularNomeArquivoCompleto(QStringLiteral("/tmp/pasta/x.xml")), "/tmp/pasta/x.xml");
  EXPECT_EQ(n.CalcularNomeArquivoCompleto({}, QStringLiteral("/tmp/outra/")),
            QStringLiteral("/tmp/outra/") + chave + QStringLiteral("-nfe.xml"));
  TConfiguracoesArquivos &arq = m.motor.Configuracoes.Arquivos;
  // Each entry adds one folder level in list order: the issuer's CNPJ, NFe for the model, then
  // year and month, here from the clock.
  arq.OrdenacaoPath = {TOrdenacaoPath::opCNPJ, TOrdenacaoPath::opModelo, TOrdenacaoPath::opMes};
  EXPECT_EQ(n.CalcularNomeArquivoCompleto(), m.raiz.path() +
                                                 QStringLiteral("/XML/12345678000195/NFe/202607/") +
                                                 chave + QStringLiteral("-nfe.xml"));
  // From here on the month comes from the issue date, so 202607 turns into 202603.
  arq.EmissaoPathNFe = true;
  EXPECT_TRUE(n.CalcularNomeArquivoCompleto().contains(QStringLiteral("/NFe/202603/")));
  // Nothing has been saved in this test, so it is the path calculation that creates the folders.
  EXPECT_TRUE(QDir(m.raiz.path() + QStringLiteral("/XML/12345678000195/NFe/202603")).exists());
}

TEST(NotaFiscal, SavingWithoutAnIdReportsAndFails) {
  Motor m;
  NotaFiscal &n = m.nota();
  // With a text already stored, saving does not generate a new one; generating would fill in the
  // ID and hide the case under test.
  n.XMLOriginal = QStringLiteral("<NFe/>");
  // The prefix alone, with no key behind it.
  n.NFe.infNFe.ID = QStringLiteral("NFe");
  try {
    n.CalcularNomeArquivoCompleto();
    ADD_FAILURE();
  } catch (const base::EDFeException &e) {
    EXPECT_EQ(e.message(), QString::fromUtf8("ID Inválido. Impossível Salvar XML"));
  }
  // The same failure that CalcularNomeArquivoCompleto throws is caught on this path: it goes to
  // OnErro and the result is false.
  EXPECT_FALSE(n.GravarXML());
  ASSERT_EQ(m.erros.size(), 1);
  EXPECT_TRUE(m.erros[0].startsWith(QStringLiteral("Erro ao salvar. ID Inv")));
}

TEST(NotaFiscal, FileWriterRulesOfTheEngine) {
  testing::TempRoot raiz;
  const QString pasta = raiz.path() + QStringLiteral("/Docs");
  // The target folder does not exist yet. The declaration must end up as UTF-8, matching the bytes
  // written, and the two dash marks must be gone from the text.
  GravarArquivoXML(QStringLiteral("a.xml"),
                   QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><-><->b</a>"),
                   pasta);
  QFile arquivo(pasta + QStringLiteral("/a.xml"));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  EXPECT_EQ(arquivo.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>b</a>"));
  try {
    // A name made of blanks counts as no name.
    GravarArquivoXML(QStringLiteral("  "), QStringLiteral("<a/>"), pasta);
    ADD_FAILURE();
  } catch (const base::EDFeException &e) {
    EXPECT_EQ(e.message(), QString::fromUtf8("Nome de arquivo não informado"));
  }
}

TEST(NotaFiscal, SignsThroughTheServiceAndKeepsTheValues) {
  Motor m;
  NotaFiscal &n = m.nota();
  m.motor.NotasFiscais.Assinar();
  // The certificate check receives the issuer's CNPJ.
  EXPECT_EQ(m.servico.cnpjsConferidos, QStringList{QStringLiteral("12345678000195")});
  EXPECT_EQ(m.servico.assinados, QStringList{QStringLiteral("NFe/infNFe")});
  EXPECT_TRUE(m.servico.textoAssinado.startsWith(kDeclaracaoUTF8 + QStringLiteral("<NFe xmlns=")));
  // After signing, both fields hold the signed text, and the signature values are read from it
  // into the document, as the checks below show.
  EXPECT_EQ(n.XMLOriginal, n.XMLAssinado);
  EXPECT_EQ(n.NFe.signature.URI,
            QStringLiteral("#NFe35260312345678000195550010000012341123456794"));
  EXPECT_EQ(n.NFe.signature.DigestValue, "ZGlnZXN0");
  EXPECT_EQ(n.NFe.signature.SignatureValue, "c2ln");
  EXPECT_EQ(n.NFe.signature.X509Certificate, "Y2VydA==");
  // A missing folder and an empty one are both accepted, since either means that signing wrote no
  // file.
  EXPECT_FALSE(QDir(m.raiz.path() + QStringLiteral("/XML")).exists() &&
               !QDir(m.raiz.path() + QStringLiteral("/XML")).isEmpty())
      << "only processed documents are saved";

  // The hook receives the text by reference, and its changes must reach the service.
  m.motor.OnAntesDeAssinar = [](QString &xml) {
    xml.replace(QStringLiteral("<natOp>"), QStringLiteral("<natOp>X"));
  };
  n.Assinar();
  EXPECT_EQ(m.servico.cnpjsConferidos.size(), 1) << "a before-signing hook skips the CNPJ check";
  EXPECT_TRUE(m.servico.textoAssinado.contains(QStringLiteral("<natOp>XVENDA")));
}

TEST(NotaFiscal, SigningWithoutServiceFails) {
  // A bare engine, because the Motor fixture would install a service.
  TMotorNFe motor;
  NotaFiscal &n = motor.NotasFiscais.Add();
  EXPECT_THROW(n.Assinar(), base::EDFeException);
}

TEST(NotaFiscal, ValidatesTheNFeElementAgainstTheChosenSchema) {
  Motor m;
  NotaFiscal &n = m.nota();
  // A protocol number is enough to make nfeProc the root, so validation has to cut the NFe element
  // out before it calls the service.
  n.NFe.procNFe.nProt = QStringLiteral("135260000000001");
  n.GerarXML();
  ASSERT_TRUE(n.XMLOriginal.startsWith(QStringLiteral("<nfeProc")));
  m.motor.NotasFiscais.Validar();
  EXPECT_EQ(m.servico.schemaUsado, teste::PastaSchemas() + QStringLiteral("/nfe_v4.00.xsd"));
  EXPECT_TRUE(m.servico.textoValidado.startsWith(QStringLiteral("<NFe xmlns=")));
  EXPECT_TRUE(m.servico.textoValidado.endsWith(QStringLiteral("</NFe>")));
}

TEST(NotaFiscal, ValidationFailureCarriesNumberAlertsAndMessage) {
  Motor m;
  NotaFiscal &n = m.nota();
  n.NFe.Ide.cUF = 99;
  n.GerarXML();
  m.servico.resposta = QStringLiteral("Element 'cUF': not valid");
  // Built after GerarXML, which is what fills Alertas.
  const QString curta =
      QStringLiteral("Falha na validação dos dados da nota: 1234\r\n") + n.Alertas;
  try {
    n.Validar();
    ADD_FAILURE();
  } catch (const base::ENFeException &e) {
    EXPECT_EQ(e.message(), curta + QStringLiteral("\r\nElement 'cUF': not valid"));
  }
  // The stored error leaves out the schema message even though the exception carried it. With
  // ExibirErroSchema off, the exception leaves it out too.
  EXPECT_EQ(n.ErroValidacao, curta);
  m.motor.Configuracoes.Geral.ExibirErroSchema = false;
  try {
    n.Validar();
    ADD_FAILURE();
  } catch (const base::ENFeException &e) {
    EXPECT_EQ(e.message(), curta);
  }
}

TEST(NotaFiscal, ValidationAgainstTheOfficialSchema) {
  Motor m;
  m.servico.validarDeVerdade = true;
  NotaFiscal &n = m.nota(5);
  // The official schema requires a Signature element, so an unsigned document would be refused.
  exemplo::AssinaturaDeMentira(n.NFe);
  n.GerarXML();
  EXPECT_NO_THROW(n.Validar());
  n.NFe.Ide.natOp.clear();
  // Validar reads the stored text, so the emptied field has no effect until the XML is generated
  // again.
  n.GerarXML();
  try {
    n.Validar();
    ADD_FAILURE();
  } catch (const base::ENFeException &e) {
    EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(
        "Falha na validação dos dados da nota: 1234\r\nTAG:<ide> ID:B04/natOp(")));
    EXPECT_TRUE(e.message().contains(QStringLiteral("natOp"))) << e.message().toStdString();
  }
}

TEST(NotaFiscal, ValidationWithoutNFeElement) {
  Motor m;
  NotaFiscal &n = m.nota();
  // There is an element named NFe, but in a foreign namespace, and the name alone must not be
  // enough to find it.
  n.XMLOriginal = QStringLiteral("<outro xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe "
                                 "xmlns=\"urn:outro\"/></outro>");
  try {
    n.Validar();
    ADD_FAILURE();
  } catch (const base::ENFeException &e) {
    EXPECT_EQ(e.message(), QString::fromUtf8("NFe não encontrada no XML"));
  }
}

// A text whose root is the NFe goes to the validator as it stands; a broken one is still refused.
TEST(NotaFiscal, RootNFeIsValidatedAsItStands) {
  const QString ns = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
  // raiz says whether the text opens with an NFe in the portal's namespace. The second case puts a
  // byte order mark, a declaration and another attribute in front and never closes the element, so
  // only the start tag counts. The false cases include a longer name, the namespace on a child
  // only, and a comment before the root.
  const struct {
    QString texto;
    bool raiz;
  } casos[] = {
      {QStringLiteral("<NFe ") + ns + QStringLiteral("><infNFe/></NFe>"), true},
      {QStringLiteral("\xFEFF <?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<NFe a=\"1\" ") + ns +
           QStringLiteral(">"),
       true},
      {QStringLiteral("<nfeProc ") + ns + QStringLiteral("><NFe/></nfeProc>"), false},
      {QStringLiteral("<NFeX ") + ns + QStringLiteral("/>"), false},
      {QStringLiteral("<NFe xmlns=\"urn:outro\"><x ") + ns + QStringLiteral("/></NFe>"), false},
      {QStringLiteral("<!-- c --><NFe ") + ns + QStringLiteral("/>"), false},
      {QStringLiteral("<?xml version=\"1.0\""), false},
      {QString(), false},
  };
  for (const auto &c : casos)
    EXPECT_EQ(RaizNFe(c.texto), c.raiz) << c.texto.toStdString();

  Motor m;
  m.servico.validarDeVerdade = true;
  NotaFiscal &n = m.nota();
  exemplo::AssinaturaDeMentira(n.NFe);
  n.GerarXML();
  n.XMLAssinado = ComDeclaracaoUTF8(n.XMLOriginal);
  EXPECT_NO_THROW(n.Validar());
  // Both texts are present, and the signed one is the one handed over, declaration included.
  EXPECT_EQ(m.servico.textoValidado, n.XMLAssinado);
  // The damage lies beyond the start tag, where RaizNFe does not look, so the refusal has to come
  // from the validator.
  n.XMLAssinado.replace(QStringLiteral("</ide>"), QStringLiteral("</id>"));
  EXPECT_THROW(n.Validar(), base::ENFeException);
}

TEST(NotaFiscal, SchemaFolderRules) {
  testing::TempRoot raiz;
  const QString pasta = raiz.path() + QStringLiteral("/Schemas");
  QDir().mkpath(pasta);
  TSchemasNFe schemas;
  try {
    schemas.Localizar(pasta, QStringLiteral("Nfe"), 4.00);
    ADD_FAILURE();
  } catch (const base::EDFeException &e) {
    EXPECT_EQ(e.message(),
              QString::fromUtf8("Nenhum arquivo de Schema encontrado na pasta: \r\n") + pasta);
  }
  for (const char *nome : {"nfe_v3.10.xsd", "nfe_v2.00.xsd", "procNFe_v4.00.xsd"})
    QFile(pasta + QLatin1Char('/') + QLatin1String(nome)).open(QIODevice::WriteOnly);
  // Of 3.10 and 2.00 the higher one wins. procNFe_v4.00 has the right version but belongs to
  // another schema, so it must not be picked.
  EXPECT_EQ(schemas.Localizar(pasta, QStringLiteral("Nfe"), 4.00), pasta + "/nfe_v3.10.xsd")
      << "the newest version not above the one asked for";
  QFile(pasta + QStringLiteral("/NFE_V4.00.XSD")).open(QIODevice::WriteOnly);
  // A new object lists the folder afresh and sees the file just created. Names are matched without
  // regard to case, and the result keeps the spelling found on disk.
  TSchemasNFe relistado;
  EXPECT_EQ(relistado.Localizar(pasta, QStringLiteral("Nfe"), 4.00), pasta + "/NFE_V4.00.XSD");
  EXPECT_EQ(relistado.Localizar(pasta, QStringLiteral("Nfe"), 1.00), pasta + "/Nfe_v1.00.xsd")
      << "nothing fits: the file asked for, for the validator to name";
}

TEST(NotaFiscal, NewIdRecomputesAKnownFileName) {
  Motor m;
  NotaFiscal &n = m.nota();
  ASSERT_TRUE(n.GravarXML());
  const QString antes = n.NomeArq;
  n.NFe.Ide.nNF = 1235;
  // The number is part of the key, so the ID changes, and a file name already stored must follow
  // it; otherwise the next save would go to the earlier document's file.
  n.GerarXML();
  EXPECT_NE(n.NomeArq, antes);
  EXPECT_TRUE(n.NomeArq.endsWith(n.NumID() + QStringLiteral("-nfe.xml")));
}

TEST(NotaFiscal, LoadsAWrittenDocument) {
  Motor m;
  NotaFiscal &n = m.nota();
  const QString xml = n.GerarXML();
  // n is used again after this second Add, so the collection has to keep its items in place while
  // it grows.
  NotaFiscal &lida = m.motor.NotasFiscais.Add();
  lida.LerXML(xml);
  EXPECT_EQ(lida.NumID(), n.NumID());
  // Comparing the whole text catches values that the reader lost or changed on the way.
  EXPECT_EQ(lida.GerarXML(), xml);
}

} // namespace
} // namespace tarvio::nfe_engine
