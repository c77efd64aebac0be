/*
 * Signs sample NFe documents through the fixture's ssl object and judges the result from outside:
 * with the xmlsec1 command-line tool, with a digest worked out separately in Qt, and by comparing
 * exact text. Settings such as the digest algorithm or the hook go on ssl before sign is called,
 * since Assinar takes only the text and two element names. Two tests need no fixture and look at
 * the parts on their own: the text of the empty signature template and the canonical form of a
 * node taken out of its document.
 */
#include "SSLTestFixture.h"
#include "SampleNFeXml.h"
#include "nfe_engine/ssl/DFeSSLXmlSignClass.h"
#include "nfe_engine/ssl/LibXml2Support.h"
#include "nfe_engine/ssl/SignatureTemplate.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gmock/gmock.h>

namespace tarvio::nfe_engine {
namespace {

using ::testing::HasSubstr;
using testing::sampleAccessKey;
using testing::SampleNFe;
using testing::sampleNFeXml;
using ::testing::StartsWith;

class XmlSignerTest : public testing::SSLTestFixture {
protected:
  QString sign(const QString &xml) { return ssl.Assinar(xml, "NFe", "infNFe"); }

  // Gives the message of the EDFeException raised by Assinar, or an empty string when signing
  // succeeds. An exception of another type is not caught and fails the test.
  QString signError(const QString &xml, const QString &docElement = "NFe",
                    const QString &infElement = "infNFe") {
    try {
      ssl.Assinar(xml, docElement, infElement);
    } catch (const base::EDFeException &e) {
      return e.message();
    }
    return {};
  }

  // xmlsec1 is an implementation of XMLDSig independent of ours; it trusts only the test CA.
  bool verifiedByXmlsec(const QString &xml, QString &output) {
    const QString path = root.path() + "/assinado.xml";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml.toUtf8());
    file.close();
    QProcess xmlsec;
    // xmlsec1 writes its verdict and errors to standard error as well, so both channels are merged
    // to have them in the failure message.
    xmlsec.setProcessChannelMode(QProcess::MergedChannels);
    // Without a DTD, an XML parser does not know that Id is an identifier. The id-attr option
    // declares it for infNFe, otherwise the reference to the signed element could not be resolved.
    xmlsec.start("xmlsec1", {"--verify", "--trusted-pem", certificates.caPem(), "--id-attr:Id",
                             "infNFe", path});
    // This also returns false when the program could not be started, hence the message about
    // installing it.
    if (!xmlsec.waitForFinished(30000)) {
      output = "xmlsec1 did not run (install the xmlsec1 package)";
      return false;
    }
    output = QString::fromLocal8Bit(xmlsec.readAll());
    // The exit code means something only after a normal exit, so a crash of the tool counts as a
    // refusal.
    return xmlsec.exitStatus() == QProcess::NormalExit && xmlsec.exitCode() == 0;
  }

  // Text between the first open and the first close after it, both left out. The search for close
  // starts past open, so the start of the next tag is enough to end the value of a simple element.
  // Empty when open is not found.
  static QString between(const QString &text, const QString &open, const QString &close) {
    const qsizetype start = text.indexOf(open);
    if (start < 0)
      return {};
    const qsizetype end = text.indexOf(close, start + open.size());
    return text.mid(start + open.size(), end - start - open.size());
  }
};

TEST_F(XmlSignerTest, XmlsecAcceptsOurSignatureAndRejectsAChangedDocument) {
  const struct {
    TSSLDgst digest;
    const char *method;
  } cases[] = {{TSSLDgst::dgstSHA1, "xmldsig#rsa-sha1"},
               {TSSLDgst::dgstSHA256, "xmldsig-more#rsa-sha256"}};
  for (const auto &c : cases) {
    // The same ssl object serves both rounds, so the digest has to be set before each signature.
    ssl.SSLDgst = c.digest;
    const QString signedXml = sign(sampleNFeXml({.itens = 3}));
    EXPECT_THAT(signedXml.toStdString(), HasSubstr(c.method));
    QString output;
    EXPECT_TRUE(verifiedByXmlsec(signedXml, output)) << output.toStdString();

    // A one-character change inside the signed element, with the signature left alone: the digest
    // of infNFe no longer matches.
    QString tampered = signedXml;
    tampered.replace("<xProd>PRODUTO 2</xProd>", "<xProd>PRODUTO 3</xProd>");
    // If the sample stopped containing that product, replace would do nothing and the rejection
    // below would be tested on an unchanged document.
    ASSERT_NE(tampered, signedXml);
    // verifiedByXmlsec is also false when the tool does not run. The acceptance checked just
    // before, with the same tool, is what makes this false mean a refusal.
    EXPECT_FALSE(verifiedByXmlsec(tampered, output)) << output.toStdString();
  }
}

TEST_F(XmlSignerTest, SignatureIsTheLastChildOfNFeAndReferencesInfNFe) {
  const QString signedXml = sign(sampleNFeXml());
  EXPECT_THAT(signedXml.toStdString(),
              StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe "));
  EXPECT_TRUE(signedXml.endsWith("</Signature></NFe>"));
  EXPECT_THAT(signedXml.toStdString(),
              HasSubstr("</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
  // The reference is a hash sign followed by the Id of infNFe, which is the letters NFe plus the
  // access key.
  EXPECT_EQ(between(signedXml, "<Reference URI=\"", "\""), "#NFe" + sampleAccessKey());
  EXPECT_FALSE(signedXml.contains(u'\r'));
  EXPECT_FALSE(signedXml.contains(u'\n'));
  // Empty elements keep their end tag, as the layout writes them.
  EXPECT_THAT(signedXml.toStdString(),
              HasSubstr("<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/"
                        "REC-xml-c14n-20010315\"></CanonicalizationMethod>"));
  // The value runs to the next tag, so equality also shows that the base64 has no line breaks in
  // it.
  EXPECT_EQ(between(signedXml, "<X509Certificate>", "<"),
            QString::fromLatin1(certificates.empresa().der.toBase64()));
}

TEST_F(XmlSignerTest, SigningTwiceLeavesOneSignature) {
  const QString once = sign(sampleNFeXml());
  // The input already carries a signature. An identical result shows that the old one is replaced
  // and does not enter into the new digest.
  const QString twice = sign(once);
  EXPECT_EQ(twice.count("<Signature "), 1);
  EXPECT_EQ(twice, once); // PKCS#1 v1.5 signatures are deterministic
}

// The canonical form of infNFe carries the default namespace declared on NFe; the sample writes
// infNFe with its attributes already in canonical order, so only the declaration is added here.
TEST_F(XmlSignerTest, DigestCoversInfNFeWithTheDefaultNamespace) {
  const QString unsignedXml = sampleNFeXml({.itens = 2});
  // between leaves out both of its markers, so the start of the tag is put back by hand. The text
  // ends before the end tag of NFe and thus includes the end tag of infNFe.
  QString canonical = "<infNFe" + between(unsignedXml, "<infNFe", "</NFe>");
  // 7 is the length of the tag start, less-than sign included, so the declaration lands before the
  // first attribute. Canonical XML puts namespace declarations ahead of attributes.
  canonical.insert(7, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
  // SSLDgst is not set in this test, so the expected value relies on the fixture leaving SHA-1 in
  // force.
  const QByteArray expected =
      QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toBase64();
  EXPECT_EQ(between(sign(unsignedXml), "<DigestValue>", "<"), QString::fromLatin1(expected));
}

TEST(SignatureTemplate, OneLineWithStartAndEndTagsAndEscapedIds) {
  OpcoesAssinatura opcoes;
  // The ampersand shows that an id is escaped when it is written into an attribute.
  opcoes.IdSignature = QStringLiteral("a&b");
  opcoes.IdSignatureValue = QStringLiteral("v");
  EXPECT_EQ(
      signatureTemplate(QStringLiteral("NFe123"), TSSLDgst::dgstSHA1, opcoes, QStringLiteral("X")),
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"a&amp;b\"><SignedInfo>"
      "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
      "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" /><Reference "
      "URI=\"#NFe123\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/"
      "xmldsig#enveloped-signature\" /><Transform Algorithm=\"http://www.w3.org/TR/2001/"
      "REC-xml-c14n-20010315\" /></Transforms><DigestMethod Algorithm=\"http://www.w3.org/2000/09/"
      "xmldsig#sha1\" /><DigestValue></DigestValue></Reference></SignedInfo><SignatureValue "
      "Id=\"v\"></SignatureValue><KeyInfo><X509Data><X509Certificate></X509Certificate>"
      "</X509Data></KeyInfo></Signature>");
  // With no id the URI is empty, without even the hash sign, which in XMLDSig means the whole
  // document. Default options also leave out the Id attributes.
  EXPECT_TRUE(signatureTemplate({}, TSSLDgst::dgstSHA256, {}, QStringLiteral("X"))
                  .contains("<Reference URI=\"\">"));
}

// SignedInfo is canonicalised on a copy of its own: the text must be the in-context one, with the
// namespaces and xml: attributes inherited from every ancestor, or the signature would not verify.
TEST(CanonicalDetached, GivesTheInContextText) {
  // Two SignedInfo elements with different surroundings: the first sits inside Signature, which
  // changes the default namespace, and the second hangs directly from meio and has an xml:lang of
  // its own.
  const QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a:raiz xmlns:a=\"urn:a\" xml:lang=\"pt\" "
      "xmlns=\"urn:padrao\"><meio xmlns:b=\"urn:b\" xml:space=\"preserve\" b:x=\"1\"><Signature "
      "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo Id=\"s\"><b:c z=\"2\" a=\"1\"/>"
      "<DigestValue>  d&amp;e </DigestValue></SignedInfo></Signature><SignedInfo xml:lang=\"en\"/>"
      "</meio></a:raiz>";
  libxml2::LastError error;
  const libxml2::DocPtr doc = libxml2::parse(xml, error);
  ASSERT_TRUE(doc);
  xmlNode *root = xmlDocGetRootElement(doc.get());
  xmlNode *first = libxml2::findElement(root, "SignedInfo");
  // The parent of the first one is Signature, whose next sibling element is the second SignedInfo.
  xmlNode *second = xmlNextElementSibling(first->parent);
  for (xmlNode *node : {first, second}) {
    const QByteArray inContext = libxml2::canonicalSubtree(doc.get(), node);
    EXPECT_EQ(libxml2::canonicalDetached(node), inContext);
    // Inclusive canonicalisation writes every namespace in scope, even unused ones: prefix a comes
    // from the root and b from meio.
    EXPECT_THAT(inContext.toStdString(), HasSubstr("xmlns:a=\"urn:a\" xmlns:b=\"urn:b\""));
  }
  // The element's own xml:lang wins over the root's, while xml:space is inherited from meio. The
  // b:x attribute of meio is not inherited, as only attributes of the xml prefix are.
  EXPECT_THAT(libxml2::canonicalDetached(second).toStdString(),
              StartsWith("<SignedInfo xmlns=\"urn:padrao\" xmlns:a=\"urn:a\" xmlns:b=\"urn:b\" "
                         "xml:lang=\"en\" xml:space=\"preserve\">"));
}

TEST_F(XmlSignerTest, LineBreaksInTheContentSurviveAsCharacterReferences) {
  QString xml = sampleNFeXml({.infCpl = "PEDIDO 42\nENTREGAR NA PORTARIA\r\nTEL 1234"});
  // Adds a line break between tags as well, so the checks below cover the layout and not just the
  // content.
  xml.replace("<ide>", "\n  <ide>");
  const QString signedXml = sign(xml);
  EXPECT_FALSE(signedXml.contains(u'\n'));
  EXPECT_FALSE(signedXml.contains(u'\r'));
  EXPECT_THAT(signedXml.toStdString(), HasSubstr("<infCpl>PEDIDO 42&#10;ENTREGAR"));
  QString output;
  // A parser turns the reference back into the same character, so the verifier digests the text
  // that was signed.
  EXPECT_TRUE(verifiedByXmlsec(signedXml, output)) << output.toStdString();
}

TEST_F(XmlSignerTest, KeepsTheDeclarationOfTheInput) {
  // With no declaration in the input, none is added. The lower-case encoding name further down is
  // likewise kept as written and not normalised.
  const QString body = sampleNFeXml({.declaracao = false});
  EXPECT_THAT(sign(body).toStdString(), StartsWith("<NFe xmlns="));
  const QString lower = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  EXPECT_THAT(sign(lower + body).toStdString(), StartsWith(lower.toStdString() + "<NFe "));
}

TEST_F(XmlSignerTest, SignsTheWholeDocumentWhenThereIsNoId) {
  QString xml = sampleNFeXml();
  // The pattern takes the leading space too, leaving a well-formed tag. Were it to match nothing,
  // the empty URI expected below would not appear.
  xml.replace(QRegularExpression(" Id=\"NFe\\d{44}\""), "");
  const QString signedXml = sign(xml);
  EXPECT_THAT(signedXml.toStdString(), HasSubstr("<Reference URI=\"\">"));
  QString output;
  // The signature lies inside the document it covers. The enveloped-signature transform removes it
  // before the digest, or no digest could match.
  EXPECT_TRUE(verifiedByXmlsec(signedXml, output)) << output.toStdString();
}

TEST_F(XmlSignerTest, ReportsMalformedInput) {
  // libxml2's last error, its code and the line.
  EXPECT_EQ(signError("<NFe><infNFe Id=\"NFe1\"></NFe>"),
            "Erro: Falha ao interpretar o XML \"xmlParseDoc\" Premature end of data in tag NFe "
            "line 1 --> 77 - linha 1");
  // The first two cases show that the Id is looked for in the text and must be in double quotes:
  // single quotes are valid XML but refused, and the later quote of versao is not taken for the
  // opening one. The unclosed document is reported for its missing quote, not as a parsing error.
  const struct {
    const char *xml;
    const char *docElement;
    const char *infElement;
    const char *error;
  } cases[] = {
      {"<NFe><infNFe Id='NFe1' versao=\"4.00\"/></NFe>", "NFe", "infNFe",
       "Não encontrei inicio do URI: aspas inicial"},
      {"<NFe><infNFe Id=\"NFe1", "NFe", "infNFe", "Não encontrei inicio do URI: aspas final"},
      {"<NFe><infNFe Id=\"NFe1\"/></NFe>", "NFe", "infOutro",
       "Erro: Falha ao localizar o nó de Assinatura"},
      // No "<NFe" in the text: no reference, and no element to put the signature in.
      {"<lote><infNFe Id=\"NFe1\"/></lote>", "NFe", "infNFe", "Nenhum elemento encontrado"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(signError(QString::fromUtf8(c.xml), c.docElement, c.infElement),
              QString::fromUtf8(c.error))
        << c.xml;
}

TEST_F(XmlSignerTest, HookThatChangesTheTextReplacesTheSignature) {
  // The hook receives the text by reference. Once it changes it, Assinar returns the new text
  // unsigned.
  ssl.AntesDeAssinar = [](QString &xml) { xml = "<trocado/>"; };
  EXPECT_EQ(sign(sampleNFeXml()), "<trocado/>");
  // Having a hook is not enough to skip the signature; one that leaves the text alone changes
  // nothing.
  ssl.AntesDeAssinar = [](QString &) {};
  EXPECT_TRUE(sign(sampleNFeXml()).contains("<SignatureValue>"));
}

} // namespace
} // namespace tarvio::nfe_engine
