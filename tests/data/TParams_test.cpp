/*
 * Checks how TParams replaces named markers in SQL with question marks and supplies the values in
 * marker order. Parsing must come first, since it decides which names exist.
 */
#include "data/TParams.h"

#include "data/DatabaseError.h"

#include <gtest/gtest.h>

using tarvio::data::TParams;

TEST(TParams, MarkersBecomeQuestionMarksOutsideQuotesAndComments) {
  struct Case {
    const char *sql;
    const char *text;
    QStringList names;
  };
  // A colon inside quotes or comments is plain text. The third case adds a doubled quote, which
  // does not end the string, and ":A" with ":a", which become two markers but one parameter.
  const Case cases[] = {
      {"UPDATE Vendas\r\nSET Status  = :Par0\r\nWHERE\r\nStatus = :Par1\r\n",
       "UPDATE Vendas\r\nSET Status  = ?\r\nWHERE\r\nStatus = ?\r\n",
       {"Par0", "Par1"}},
      {"SELECT ':Par9', \"A:B\" FROM T -- :Par8\nWHERE x = :Par0 /* :Par7 */",
       "SELECT ':Par9', \"A:B\" FROM T -- :Par8\nWHERE x = ? /* :Par7 */",
       {"Par0"}},
      {"SELECT 'it''s :no' FROM T WHERE a = :A and b = :a",
       "SELECT 'it''s :no' FROM T WHERE a = ? and b = ?",
       {"A"}},
      {"SELECT 1 FROM T WHERE t = '10:30'", "SELECT 1 FROM T WHERE t = '10:30'", {}},
  };
  for (const Case &c : cases) {
    TParams params("Query1");
    EXPECT_EQ(params.parse(c.sql), c.text) << c.sql;
    QStringList names;
    for (int i = 0; i < params.Count(); ++i)
      names << params[i].Name();
    EXPECT_EQ(names, c.names) << c.sql;
  }
}

TEST(TParams, ARepeatedNameFeedsEveryMarkerAndValuesSurviveANewText) {
  TParams params("Query1");
  params.parse("WHERE a = :Par0 and b = :Par1 or c = :PAR0");
  params.ParamByName("par0").setAsInteger(7);
  params.ParamByName("Par1").setAsString("x");
  // Three markers share two parameters, so the value 7 is given for the first and again for the
  // third.
  EXPECT_EQ(params.markerValues(), (QVariantList{7, QStringLiteral("x"), 7}));
  params.parse("WHERE a = :Par0 and z = :Par2");
  // Par0 keeps its 7 in the new text, and Par2 starts as null because nothing has set it. Par1 is
  // gone, so looking it up throws.
  EXPECT_EQ(params.markerValues(), (QVariantList{7, QVariant()}));
  try {
    params.ParamByName("Par1");
    FAIL() << "found a parameter that left the text";
  } catch (const tarvio::data::EDatabaseError &e) {
    EXPECT_EQ(e.message(), "Query1: Parameter 'Par1' not found");
  }
}
