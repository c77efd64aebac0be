/*
 * Maps Windows paths below a temporary root, each drive becoming an upper-case folder, while Unix
 * absolute paths and the empty string come back unchanged.
 */
#include "platform/DataRoot.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace tarvio::platform;

TEST(DataRoot, WindowsPathsGoUnderTheRoot) {
  tarvio::testing::TempRoot root;
  const QString r = root.path();
  EXPECT_EQ(mapPath("C:\\Kolt80\\Tarvio\\XML"), r + "/C/Kolt80/Tarvio/XML");
  EXPECT_EQ(mapPath("d:\\Dados\\DADOS_Kolt80.FDB"), r + "/D/Dados/DADOS_Kolt80.FDB");
  EXPECT_EQ(mapPath("\\DADOS_Kolt80.FDB"), r + "/DADOS_Kolt80.FDB");
  EXPECT_EQ(mapPath("/srv/firebird/crm.fdb"), "/srv/firebird/crm.fdb");
  EXPECT_EQ(mapPath(""), "");
  // joinPath only joins: the trailing backslash gives way to a single slash and the drive stays.
  EXPECT_EQ(joinPath("C:\\Kolt80\\", "x.xml"), "C:\\Kolt80/x.xml");
}
