/*
 * Parses one document and checks that each element, handed the same string that was parsed, cuts
 * its own source text back out of it, with quotes, entities and blanks untouched.
 */
#include "nfe_engine/XmlArvore.h"

#include <gtest/gtest.h>

using namespace tarvio::nfe_engine;

// Each element knows where it stands in the text it came from, whatever precedes its tags.
TEST(XmlArvore, ElementsKnowTheirTextAsWritten) {
  const QString xml = "<?xml version=\"1.0\"?>\n<r a='1'> texto <p x=\"&quot;\">A &amp; B</p>"
                      "<!-- c --><v/>\n <q><s>1</s> </q></r>";
  const TXmlNo raiz = LerArvoreXml(xml);
  EXPECT_EQ(raiz.textoOriginal(xml), xml.mid(xml.indexOf("<r ")));
  EXPECT_EQ(raiz.filho(u"p")->textoOriginal(xml), "<p x=\"&quot;\">A &amp; B</p>");
  EXPECT_EQ(raiz.filho(u"p")->conteudoOriginal(xml), "A &amp; B");
  // texto is the decoded value, so the entity is a single ampersand here, while conteudoOriginal
  // above keeps it as written.
  EXPECT_EQ(raiz.filho(u"p")->texto, "A & B");
  EXPECT_EQ(raiz.filho(u"v")->textoOriginal(xml), "<v/>");
  EXPECT_EQ(raiz.filho(u"v")->conteudoOriginal(xml), "");
  EXPECT_EQ(raiz.filho(u"q")->textoOriginal(xml), "<q><s>1</s> </q>");
  EXPECT_EQ(raiz.filho(u"q")->conteudoOriginal(xml), "<s>1</s> ");
}
