/*
 * Exercises schema validation through ssl.Validar, using the company certificate and temporary
 * folder that SSLTestFixture supplies. Results arrive in two ways: a bad document or a broken
 * schema gives false with a text in the message argument, while a blank or missing schema path
 * raises EDFeException, which raised() turns into a string. SetUp finds the official schema before
 * each test, and writeFile puts small hand-made schemas in the temporary folder. The expected
 * texts are part of the contract, so a change of wording fails here.
 */
#include "SSLTestFixture.h"
#include "SampleNFeXml.h"
#include "TestSchemas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gmock/gmock.h>

namespace tarvio::nfe_engine {
namespace {

using ::testing::MatchesRegex;
using testing::sampleNFeXml;
using ::testing::StartsWith;

class SchemaValidatorTest : public testing::SSLTestFixture {
protected:
  // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs with an empty
  // schema path.
  void SetUp() override {
    schemas = testing::schemasFolder();
    ASSERT_FALSE(schemas.isEmpty()) << testing::schemasMissingMessage().toStdString();
    nfeSchema = QDir(schemas).filePath("nfe_v4.00.xsd");
  }

  // Truncates, so writing the same name again replaces the content. The QFile is closed, and so
  // flushed, when it leaves scope, before the caller validates with the returned path.
  QString writeFile(const QString &name, const QByteArray &text) {
    const QString path = root.path() + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
  }

  // Returns the exception's text, or an empty string when nothing was thrown; a missing exception
  // therefore shows up as a mismatch in the caller.
  QString raised(const QString &schema) {
    QString message;
    try {
      ssl.Validar("<a/>", schema, message);
    } catch (const base::EDFeException &e) {
      return e.message();
    }
    return {};
  }

  QString schemas;
  QString nfeSchema;
};

TEST_F(SchemaValidatorTest, SignedSampleIsValidAndAChangedOneIsNot) {
  const QString signedXml = ssl.Assinar(sampleNFeXml({.itens = 5}), "NFe", "infNFe");
  // Starts non-empty so that the isEmpty check proves a successful validation clears it.
  QString message = "left over";
  EXPECT_TRUE(ssl.Validar(signedXml, nfeSchema, message)) << message.toStdString();
  EXPECT_TRUE(message.isEmpty());

  // libxml2's message, its code and the element's path.
  const struct {
    const char *from;
    const char *to;
    const char *message;
  } cases[] = {
      {"<CRT>3</CRT>", "<CRT>7</CRT>",
       "Element '\\{http://www.portalfiscal.inf.br/nfe\\}CRT': \\[facet 'enumeration'\\] The "
       "value '7' is not an element of the set .* --> 1840 - /NFe/infNFe/emit/CRT"},
      {"<cProd>P2</cProd>", "<cProd></cProd>",
       "Element '\\{http://www.portalfiscal.inf.br/nfe\\}cProd': \\[facet 'pattern'\\] .* --> "
       "[0-9]+ - /NFe/infNFe/det\\[2\\]/prod/cProd"},
  };
  // Each case edits a fresh copy of the signed document. The edit also breaks the signature, but a
  // schema checks only structure and values, so the schema's message is what comes back.
  // MatchesRegex must match the whole message.
  for (const auto &c : cases) {
    QString invalid = signedXml;
    invalid.replace(c.from, c.to);
    EXPECT_FALSE(ssl.Validar(invalid, nfeSchema, message)) << c.from;
    EXPECT_THAT(message.toStdString(), MatchesRegex(c.message));
  }
}

TEST_F(SchemaValidatorTest, UnsignedNFeLacksItsSignature) {
  QString message;
  EXPECT_FALSE(ssl.Validar(sampleNFeXml(), nfeSchema, message));
  EXPECT_THAT(message.toStdString(),
              MatchesRegex(".*Missing child element.*xmldsig#\\}Signature.*"));
}

TEST_F(SchemaValidatorTest, SchemaPathMustNameAFile) {
  EXPECT_EQ(raised("  "), "Arquivo de Schema não especificado");
  const QString missing = root.path() + "/Schemas/nfe_v4.00.xsd";
  // The folder is created so that only the file itself is missing.
  QDir().mkpath(root.path() + "/Schemas");
  EXPECT_EQ(raised(missing), "Arquivo \r\n" + missing + "\r\nNão encontrado");
}

TEST_F(SchemaValidatorTest, ParseAndSchemaFailuresAreReturned) {
  QString message;
  EXPECT_FALSE(ssl.Validar("<NFe><infNFe></NFe>", nfeSchema, message));
  EXPECT_THAT(message.toStdString(),
              StartsWith("Erro: Falha ao interpretar o XML \"xmlParseDoc\" "));
  EXPECT_FALSE(ssl.Validar("<a/>", writeFile("quebrado.xsd", "<xs:schema"), message));
  EXPECT_EQ(message, "Erro: Schema inválido");
}

// The compiled schema is kept per file; a file rewritten on disk is compiled anew.
TEST_F(SchemaValidatorTest, RewrittenSchemaIsCompiledAgain) {
  const auto schema = [](const char *root) {
    return QByteArray(
               "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"") +
           root + "\"/></xs:schema>";
  };
  const QString path = writeFile("um.xsd", schema("a"));
  QString message;
  EXPECT_TRUE(ssl.Validar("<a/>", path, message));
  // The second call finds the file unchanged and must give the same answer as the first.
  EXPECT_TRUE(ssl.Validar("<a/>", path, message));
  // The new root name is one character longer, so the file changes in size as well as in content.
  // It no longer declares "a", so the same document must now fail.
  writeFile("um.xsd", schema("bb"));
  EXPECT_FALSE(ssl.Validar("<a/>", path, message));
  EXPECT_THAT(message.toStdString(), StartsWith("Element 'a': No matching global declaration"));
}

} // namespace
} // namespace tarvio::nfe_engine
