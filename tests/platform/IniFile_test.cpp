/*
 * Runs IniFile against real files in a temporary root and checks it from both ends. The reading
 * tests put raw bytes on disk and compare parsed values, while the writing tests compare the file
 * byte for byte, so line ends, encoding and untouched lines count too. Each test has its own root,
 * so they share no files.
 */
#include "platform/IniFile.h"

#include "TempDir.h"
#include "base/Exception.h"

#include <QFile>

#include <gtest/gtest.h>

using tarvio::platform::IniFile;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file. There is no text
// mode, so CR LF arrives unconverted.
QByteArray readBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE leaves only this helper, not the calling test. The QFile closes on return, so the
// bytes are on disk before IniFile opens the path.
void writeBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

} // namespace

TEST(IniFile, ReadsWindowsValuesVerbatimMatchingNamesWithoutCase) {
  tarvio::testing::TempRoot root;
  const QString path = root.path() + "/a.ini";
  writeBytes(
      path,
      "; comment=no\r\n[Databases]\r\n  KOLT80 = D:\\Dados;A \r\n"
      "Quoted=\"C:\\Program Files\\x\"\r\n[FireBird]\nDatabase=C:\\CRM_QT\\DadosFB\\DADOS.FDB\n"
      "Port=3050\n[Databases]\nKOLT80=second section is ignored\n");
  const IniFile ini(path);
  // Spaces around name and value go, but the semicolon inside the value stays. The later
  // [Databases] section repeats the key and loses to the first.
  EXPECT_EQ(ini.ReadString("databases", "kolt80"), "D:\\Dados;A");
  EXPECT_EQ(ini.ReadString("Databases", "Quoted"), "C:\\Program Files\\x");
  EXPECT_EQ(ini.ReadString("FIREBIRD", "database"), "C:\\CRM_QT\\DadosFB\\DADOS.FDB");
  EXPECT_EQ(ini.ReadString("FireBird", "HostName"), "");
  EXPECT_EQ(ini.ReadString("FireBird", "HostName", "def"), "def");
  EXPECT_EQ(ini.ReadString("Nope", "Port"), "");
  EXPECT_FALSE(ini.ValueExists("Databases", "comment"));
}

// Lines end in CR LF, LF or a lone CR, in any mix; a break at the very end opens no line.
TEST(IniFile, SectionsReadAcrossEveryLineEnding) {
  tarvio::testing::TempRoot root;
  const QString path = root.path() + "/b.ini";
  // Blank lines yield no entry. Quotes of either kind are stripped after trimming, so ' 2 ' keeps
  // its inner spaces.
  writeBytes(path, "[A]\rx=1\r\n\r\n[B]\ny = ' 2 '\r\rz=\"3\"\n");
  const QList<IniFile::Section> sections = IniFile(path).Sections();
  ASSERT_EQ(sections.size(), 2);
  EXPECT_EQ(sections[0].name, "A");
  ASSERT_EQ(sections[0].entries.size(), 1);
  EXPECT_EQ(sections[0].entries[0].value, "1");
  EXPECT_EQ(sections[1].name, "B");
  ASSERT_EQ(sections[1].entries.size(), 2);
  EXPECT_EQ(sections[1].entries[0].key, "y");
  EXPECT_EQ(sections[1].entries[0].value, " 2 ");
  EXPECT_EQ(sections[1].entries[1].value, "3");
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite) {
  tarvio::testing::TempRoot root;
  const QString path = root.path() + "/C/Kolt80/ConnectionDefs_Kolt80.ini";
  IniFile ini(path);
  EXPECT_FALSE(ini.exists());
  EXPECT_EQ(ini.ReadString("Zeos", "Database"), "");
  // The third write replaces the empty value in place, which is why Database still precedes
  // HostName.
  ini.WriteString("Zeos", "Database", "");
  ini.WriteString("Zeos", "HostName", "Localhost");
  ini.WriteString("Zeos", "Database", "D:\\Dados\\DADOS_Kolt80.FDB");
  // Windows syntax, CRLF line ends, backslashes as written.
  EXPECT_EQ(readBytes(path),
            "[Zeos]\r\nDatabase=D:\\Dados\\DADOS_Kolt80.FDB\r\nHostName=Localhost\r\n");
}

TEST(IniFile, WriteKeepsEveryOtherLineAndPutsNewKeysInTheirSection) {
  tarvio::testing::TempRoot root;
  const QString path = root.path() + "/b.ini";
  writeBytes(path, "; kept\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  IniFile ini(path);
  // Z goes after x=1 and before the blank line that closes [A].
  ini.WriteString("a", "Z", "3");
  // The existing spelling of the key survives: the file keeps y although the call says Y.
  ini.WriteString("B", "Y", "C:\\novo");
  ini.WriteString("C", "w", "Conceição");
  EXPECT_EQ(readBytes(path), QByteArray("; kept\r\n[A]\r\nx=1\r\nZ=3\r\n\r\n[B]\r\ny=C:\\novo\r\n"
                                        "[C]\r\nw=Concei\xE7\xE3o\r\n"));
  EXPECT_EQ(IniFile(path).ReadString("C", "W"), "Conceição");
}

TEST(IniFile, AnUnwritableFileIsAnError) {
  tarvio::testing::TempRoot root;
  IniFile ini(root.path()); // a folder cannot be written as a file
  try {
    ini.WriteString("S", "k", "v");
    FAIL() << "no error";
  } catch (const tarvio::base::Exception &e) {
    EXPECT_EQ(e.message(), "Unable to write to " + root.path());
  }
}
