/*
 * Checks the XML writer by its two visible results, the text that piles up in ArquivoFormatoXML
 * and the lines that pile up in ListaDeAlertas. A table drives wCampo through the field types with
 * one writer per row. The later tests cover the text filter, the document-number fields, the tag
 * path kept by wGrupo and the options. Both results are compared together because a faulty value
 * is normally still written and only adds an alert, so checking one of them would miss half of the
 * behaviour.
 */
#include "nfe_engine/Gerador.h"

#include "base/DateTime.h"

#include <gtest/gtest.h>

namespace tarvio::nfe_engine {
namespace {

using base::Currency;
using T = TnfTipoCampo;
// The occurrence argument decides what a zero or empty value does: with kObr the tag is still
// written, with kOpc it disappears without an alert.
constexpr int kObr = TGerador::kObrigatorio;
constexpr int kOpc = TGerador::kOpcional;

// One wCampo call with its whole outcome. For text, min and max count characters; for tcInt, min
// is also the fill width, so 7 with min 3 becomes 007. An empty xml asserts that no tag at all was
// written.
struct CasoCampo {
  const char *nome;
  TnfTipoCampo tipo;
  int min;
  int max;
  int ocorrencias;
  // The C++ type of the initialiser is part of the case: 2.675 arrives as a double and
  // Currency::fromText("12.345") as a Currency, although both are written as tcDe2.
  TValorCampo valor;
  const char *xml;
  const char *alerta; // message part of the alert line; "" for none
};

// The alert template reduced to the message, so each case states only what it is about.
TGerador geradorSimples() {
  TGerador g;
  g.Opcoes.FormatoAlerta = QStringLiteral("%MSG%");
  // A visible character in place of the line break lets the filter test show where breaks were
  // converted.
  g.Opcoes.QuebraLinha = QStringLiteral("|");
  return g;
}

TEST(Gerador, FieldFormatsOccurrencesAndSizes) {
  // Ten characters above the maximum of 60. The value is neither cut nor dropped, and the alert
  // quotes all of it.
  const QString setenta(70, QLatin1Char('x'));
  // Day and month differ, and month and second have one digit, so swapped parts or a lost leading
  // zero would show in 2026-03-10, 10/03/2026 and 14:30:05.
  const base::TDateTime momento = base::EncodeDateTime(2026, 3, 10, 14, 30, 5);
  // The numeric rows sit on rounding edges. The double nearest to 2.675 lies slightly below it, so
  // binary rounding would give 2.67; working on the decimal text gives 2.68. Halves move away from
  // zero (-12.345 gives -12.35), a result of zero loses its sign (-0.001 gives 0.00), and 9.96
  // with one place carries into 10.0. INT64_MIN counts ten-thousandths and has no positive
  // counterpart in 64 bits, so a formatter that simply negated it would overflow. Text that is no
  // number is written as zero without an alert.
  const CasoCampo casos[] = {
      {"optional decimal zero omitted", T::tcDe2, 1, 15, kOpc, Currency(), "", ""},
      {"mandatory decimal zero", T::tcDe2, 1, 15, kObr, Currency(), "<v>0.00</v>", ""},
      {"rate with four places", T::tcDe4, 1, 7, kObr, Currency::fromInt(2), "<v>2.0000</v>", ""},
      {"unit price with ten places", T::tcDe10, 0, 21, kObr, 33.333333, "<v>33.3333330000</v>", ""},
      {"three places, half away from zero", T::tcDe3, 1, 15, kObr, 1.2345, "<v>1.235</v>", ""},
      {"rounding on the decimal text", T::tcDe2, 1, 15, kObr, 2.675, "<v>2.68</v>", ""},
      {"currency rounded to two places", T::tcDe2, 1, 15, kObr, Currency::fromText("12.345"),
       "<v>12.35</v>", ""},
      {"negative rounded to zero", T::tcDe2, 1, 15, kObr, -0.001, "<v>0.00</v>", ""},
      {"negative currency rounded half away from zero", T::tcDe2, 1, 15, kObr,
       Currency::fromText("-12.345"), "<v>-12.35</v>", ""},
      {"negative currency rounded to zero", T::tcDe2, 1, 15, kObr, Currency::fromText("-0.0049"),
       "<v>0.00</v>", ""},
      {"currency with ten places", T::tcDe10, 0, 21, kObr, Currency::fromText("1234567.8901"),
       "<v>1234567.8901000000</v>", ""},
      {"currency with one place carries into the units", T::tcDe1, 1, 15, kObr,
       Currency::fromText("9.96"), "<v>10.0</v>", ""},
      {"largest currency", T::tcDe4, 1, 30, kObr, Currency::fromRaw(INT64_MIN),
       "<v>-922337203685477.5808</v>", ""},
      {"not a number", T::tcDe2, 1, 15, kObr, "abc", "<v>0.00</v>", ""},
      {"optional integer zero omitted", T::tcInt, 1, 9, kOpc, 0, "", ""},
      {"mandatory integer zero-filled", T::tcInt, 2, 2, kObr, 0, "<v>00</v>", ""},
      {"integer filled to its minimum", T::tcInt, 3, 3, kObr, 7, "<v>007</v>", ""},
      {"integer that does not convert", T::tcInt, 1, 9, kObr, "x1", "<v>0</v>", ""},
      {"blank mandatory text", T::tcStr, 1, 60, kObr, "   ", "<v/>", "Nenhum valor informado"},
      {"blank text without minimum", T::tcStr, 0, 14, kObr, "", "<v/>", ""},
      {"optional empty text omitted", T::tcStr, 1, 60, kOpc, "", "", ""},
      {"text trimmed", T::tcStr, 1, 60, kObr, "  ab  ", "<v>ab</v>", ""},
      {"too long, written in full", T::tcStr, 1, 60, kObr, setenta,
       "<v>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</v>",
       "Tamanho maior que o máximo permitido "
       "[xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx]"},
      {"too short", T::tcStr, 2, 60, kObr, "A", "<v>A</v>",
       "Tamanho menor que o mínimo permitido [A]"},
      {"digits only", T::tcEsp, 4, 4, kObr, "5102", "<v>5102</v>", ""},
      {"digits only, with a letter", T::tcEsp, 4, 4, kObr, "51a2", "<v>51a2</v>",
       "Conteúdo inválido"},
      {"optional zero date omitted", T::tcDat, 10, 10, kOpc, 0.0, "", ""},
      {"mandatory zero date", T::tcDat, 10, 10, kObr, 0.0, "<v/>", "Nenhum valor informado"},
      {"date", T::tcDat, 10, 10, kObr, momento, "<v>2026-03-10</v>", ""},
      {"time", T::tcHor, 8, 8, kObr, momento, "<v>14:30:05</v>", ""},
      {"date and time without zone", T::tcDatHor, 19, 19, kObr, momento,
       "<v>2026-03-10T14:30:05</v>", ""},
      {"due date", T::tcDatVcto, 10, 10, kObr, momento, "<v>10/03/2026</v>", ""},
      {"boolean", T::tcBoolStr, 4, 5, kObr, true, "<v>true</v>", ""},
      {"numeric text filled", T::tcNumStr, 4, 4, kObr, "12", "<v>0012</v>", ""},
  };
  for (const CasoCampo &c : casos) {
    // Each row needs its own writer, since output and alerts accumulate over calls.
    TGerador g = geradorSimples();
    g.wCampo(c.tipo, QStringLiteral("X01"), QStringLiteral("v"), c.min, c.max, c.ocorrencias,
             c.valor);
    EXPECT_EQ(g.ArquivoFormatoXML, QString::fromUtf8(c.xml)) << c.nome;
    // Joining the list means an unexpected second alert fails the row as well.
    EXPECT_EQ(g.ListaDeAlertas.join(QLatin1Char('\n')), QString::fromUtf8(c.alerta)) << c.nome;
  }
}

TEST(Gerador, SkippedFieldWritesAndChecksNothing) {
  TGerador g = geradorSimples();
  // An occurrence count of -1 switches the field off before the size check: the empty value is
  // shorter than the minimum of 5, yet no alert appears.
  g.wCampo(T::tcStr, QStringLiteral("X01"), QStringLiteral("v"), 5, 6, -1, "");
  EXPECT_TRUE(g.ArquivoFormatoXML.isEmpty());
  EXPECT_TRUE(g.ListaDeAlertas.isEmpty());
}

TEST(Gerador, AlertLineFollowsTheTemplate) {
  // Built without geradorSimples so that the default alert template is the one tested.
  TGerador g;
  g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
  // The blanks around ID, tag and description must not reach the alert, while the open group
  // supplies its <ide> part.
  g.wCampo(T::tcStr, QStringLiteral(" B04 "), QStringLiteral("natOp  "), 1, 60, kObr, "",
           QStringLiteral(" Descrição da Natureza da Operação "));
  ASSERT_EQ(g.ListaDeAlertas.size(), 1);
  EXPECT_EQ(g.ListaDeAlertas[0], "TAG:<ide> ID:B04/natOp(Descrição da Natureza da Operação) - "
                                 "Nenhum valor informado.");
  g.wAlerta(QStringLiteral("B05"), QStringLiteral("x"), {}, QStringLiteral("  "));
  EXPECT_EQ(g.ListaDeAlertas.size(), 1) << "a blank message records nothing";
}

TEST(Gerador, TextFilterEscapesAndFlattens) {
  struct Caso {
    const char *entrada;
    const char *saida;
  };
  // A \r\n pair counts as one break, not two. Characters with no plain equivalent, such as º, €
  // and the dash, are dropped, and the blanks they leave are then collapsed: "preço € 10" becomes
  // "preco 10". Letters outside the supported set become one question mark each.
  const Caso casos[] = {
      {"Tom & Jerry \"S/A\" <b> d'água", "Tom &amp; Jerry &quot;S/A&quot; &lt;b&gt; d&#39;agua"},
      {"Conceição ÀÉÎÕÜ ñ ÿ Ø ß æ", "Conceicao AEIOU n y 0 B a"},
      {"linha 1\r\nlinha 2\rlinha 3\nfim", "linha 1|linha 2|linha 3|fim"},
      {"Rua nº 10", "Rua n 10"},
      {"  muitos    espaços  ", "muitos espacos"},
      {"preço € 10 – “ok”", "preco 10 ok"},
      {"中文", "??"},
  };
  TGerador g = geradorSimples();
  for (const Caso &c : casos)
    EXPECT_EQ(g.FiltrarTexto(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida))
        << c.entrada;
}

TEST(Gerador, TextFilterKeepsAccentsWhenAsked) {
  TGerador g = geradorSimples();
  // With both options off, accents, the double blank and the euro sign survive, but markup
  // characters are still escaped.
  g.Opcoes.RetirarAcentos = false;
  g.Opcoes.RetirarEspacos = false;
  EXPECT_EQ(g.FiltrarTexto(QString::fromUtf8("Ação  € <x>")),
            QString::fromUtf8("Ação  € &lt;x&gt;"));
  EXPECT_EQ(g.FiltrarTexto(QString::fromUtf8("中")), "?") << "outside Windows-1252";
}

TEST(Gerador, CnpjOrCpfByDigitCount) {
  struct Caso {
    const char *documento;
    bool obrigatorio;
    const char *xml;
    int alertas;
  };
  // The digits left after removing punctuation choose the tag. "191" is filled to eleven digits
  // and passes as a CPF; an empty mandatory document becomes fourteen zeros under CNPJ with an
  // alert. A wrong check digit (96 instead of 95) is written as given and only adds an alert.
  const Caso casos[] = {
      {"123.456.789-09", true, "<CPF>12345678909</CPF>", 0},
      {"12.345.678/0001-95", true, "<CNPJ>12345678000195</CNPJ>", 0},
      {"12.345.678/0001-96", true, "<CNPJ>12345678000196</CNPJ>", 1},
      {"", true, "<CNPJ>00000000000000</CNPJ>", 1},
      {"", false, "", 0},
      {"191", true, "<CPF>00000000191</CPF>", 0},
  };
  for (const Caso &c : casos) {
    TGerador g = geradorSimples();
    g.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), QString::fromLatin1(c.documento),
                    TZerosAEsquerda::Preencher,
                    c.obrigatorio ? TOcorrencia::Obrigatoria : TOcorrencia::Opcional);
    EXPECT_EQ(g.ArquivoFormatoXML, QLatin1String(c.xml)) << c.documento;
    EXPECT_EQ(g.ListaDeAlertas.size(), c.alertas) << c.documento;
  }
}

TEST(Gerador, CnpjOfAForeignAddressIsEmpty) {
  TGerador g = geradorSimples();
  // With 2496 as last argument the tag is written empty although a complete number is passed; the
  // second call omits the argument and gets its digits written.
  g.wCampoCNPJ(QStringLiteral("X"), QStringLiteral("12345678000195"), TOcorrencia::Obrigatoria,
               2496);
  EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ/>");
  // The writer appends, so the first tag has to go before the next comparison.
  g.ArquivoFormatoXML.clear();
  g.wCampoCNPJ(QStringLiteral("X"), QStringLiteral("12.345.678/0001-95"), TOcorrencia::Obrigatoria);
  EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ>12345678000195</CNPJ>");
}

TEST(Gerador, GroupsKeepTheTagPathForAlerts) {
  TGerador g;
  // Entries are a tag name plus its first attribute name. Matching groups are still written but
  // stay out of TagNivel, which therefore begins at det.
  g.IgnorarTagNivel = QStringLiteral("|NFe xmlns|infNFe versao|");
  g.wGrupo(QStringLiteral("NFe xmlns=\"x\""));
  g.wGrupo(QStringLiteral("infNFe versao=\"4.00\" Id=\"NFe1\""), QStringLiteral("a01"));
  g.wGrupo(QStringLiteral("det nItem=\"1\""), QStringLiteral("H01"));
  g.wGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
  EXPECT_EQ(g.TagNivel, "<det nItem=\"1\"><prod>");
  EXPECT_EQ(g.IDNivel, "I01");
  // A leading slash closes the group and takes the last tag off the path.
  g.wGrupo(QStringLiteral("/prod"));
  g.wGrupo(QStringLiteral("/det"));
  EXPECT_EQ(g.TagNivel, QString());
  g.wGrupo(QStringLiteral("Transform Algorithm=\"a\"/"));
  EXPECT_EQ(g.TagNivel, QString()) << "a self-closing tag opens nothing";
  // NFe and infNFe are never closed here, so their end tags are rightly absent from the expected
  // text.
  EXPECT_EQ(g.ArquivoFormatoXML, "<NFe xmlns=\"x\"><infNFe versao=\"4.00\" Id=\"NFe1\"><det "
                                 "nItem=\"1\"><prod></prod></det><Transform Algorithm=\"a\"/>");
}

TEST(Gerador, OptionsChangeTheWrittenForm) {
  TGerador longo = geradorSimples();
  longo.Opcoes.TagVaziaNoFormatoResumido = false;
  longo.wCampo(T::tcStr, QStringLiteral("X"), QStringLiteral("v"), 0, 5, kObr, "");
  EXPECT_EQ(longo.ArquivoFormatoXML, "<v></v>");

  TGerador atributo = geradorSimples();
  atributo.wCampo(T::tcStr, QStringLiteral("X"), QStringLiteral("v"), 0, 5, kObr, "a", {},
                  TTratamentoTexto::Filtrar, QStringLiteral("n=\"1\""));
  EXPECT_EQ(atributo.ArquivoFormatoXML, "<v n=\"1\">a</v>");

  TGerador validar = geradorSimples();
  // Validation alone still runs the checks: the alert is recorded while the XML stays empty.
  validar.Opcoes.SomenteValidar = true;
  validar.wCampo(T::tcStr, QStringLiteral("X"), QStringLiteral("v"), 1, 5, kObr, "");
  EXPECT_TRUE(validar.ArquivoFormatoXML.isEmpty());
  EXPECT_EQ(validar.ListaDeAlertas.size(), 1);

  TGerador identado = geradorSimples();
  identado.Opcoes.IdentarXML = true;
  identado.wGrupo(QStringLiteral("a"));
  identado.wCampo(T::tcStr, QStringLiteral("X"), QStringLiteral("b"), 0, 5, kObr, "1");
  identado.wGrupo(QStringLiteral("/a"));
  // Closing a group must step the indentation back before its tag is written, otherwise </a> would
  // stand three blanks in.
  EXPECT_EQ(identado.ArquivoFormatoXML, "<a>\r\n   <b>1</b>\r\n</a>\r\n");

  TGerador virgula = geradorSimples();
  virgula.Opcoes.DecimalChar = QStringLiteral(",");
  virgula.wCampo(T::tcDe2, QStringLiteral("X"), QStringLiteral("v"), 1, 15, kObr, 1.5);
  EXPECT_EQ(virgula.ArquivoFormatoXML, "<v>1,50</v>");
}

TEST(Gerador, RawTextUnlessFilterAsked) {
  TGerador g = geradorSimples();
  // Nenhum passes the text through untouched; filtering would escape the CDATA markers and turn
  // the section into plain text.
  g.wCampo(T::tcStr, QStringLiteral("X"), QStringLiteral("v"), 0, 99, kObr, "<![CDATA[a&b]]>", {},
           TTratamentoTexto::Nenhum);
  EXPECT_EQ(g.ArquivoFormatoXML, "<v><![CDATA[a&b]]></v>");
  // Atributo escapes on its own, because a bare quote in the value would end the attribute early.
  EXPECT_EQ(g.Atributo(QStringLiteral("xCampo"), QStringLiteral("A&\"B\"")),
            "xCampo=\"A&amp;&quot;B&quot;\"");
}

} // namespace
} // namespace tarvio::nfe_engine
