/*
 * Checks that a file rewritten by writeFileAtomically holds either its old or its new content,
 * never a mixture. One test kills a child process in the middle of a write; the other completes a
 * rewrite, abandons one and tries a missing folder.
 */
#include "platform/AtomicFile.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using tarvio::platform::IniFile;
using tarvio::platform::writeFileAtomically;

namespace {

// The marker tells a file that cannot be opened from an empty one.
QByteArray contentOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Runs the rewrite in a child that dies (as in a power cut or a kill) after writing half the new
// content, before the rename.
void rewriteAndDieHalfway(const QString &path, const QByteArray &bytes) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    writeFileAtomically(path, [&](QIODevice &file) {
      file.write(bytes.left(bytes.size() / 2));
      // _exit skips destructors, so without this flush the half could stay in Qt's buffer and
      // never reach the disk.
      static_cast<QFileDevice &>(file).flush();
      ::_exit(0);
      return true;
    });
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Status 0 comes only from inside the callback. A 1 would mean that writeFileAtomically returned
  // without dying there.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
}

} // namespace

TEST(AtomicFile, ACrashDuringARewriteLeavesTheOldFileWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath("ConnectionDefs_Kolt80.ini");
  IniFile ini(path);
  ini.WriteStrings("Zeos", {{"Database", "D:\\Dados\\DADOS_Kolt80.FDB"}, {"Port", "3050"}});
  const QByteArray old = contentOf(path);
  ASSERT_EQ(old, "[Zeos]\r\nDatabase=D:\\Dados\\DADOS_Kolt80.FDB\r\nPort=3050\r\n");

  // One block is 33 bytes, so the child writes 3300 of 6600 before it dies.
  rewriteAndDieHalfway(path, QByteArray("[Zeos]\r\nDatabase=E:\\Outro\\X.FDB\r\n").repeated(200));

  EXPECT_EQ(contentOf(path), old);
  EXPECT_EQ(IniFile(path).ReadString("Zeos", "Port"), "3050");
}

TEST(AtomicFile, ACompletedRewriteReplacesTheFileAndAnAbandonedOneLeavesNoTrace) {
  QTemporaryDir dir;
  const QString path = dir.filePath("nota.xml");
  ASSERT_TRUE(writeFileAtomically(path, QByteArray("<a/>")));
  ASSERT_TRUE(writeFileAtomically(path, QByteArray("<b/>")));
  EXPECT_EQ(contentOf(path), "<b/>");

  // Returning false from the callback abandons the rewrite, even after bytes were written.
  EXPECT_FALSE(writeFileAtomically(path, [](QIODevice &file) {
    file.write("<c");
    return false;
  }));
  EXPECT_EQ(contentOf(path), "<b/>");
  // A temporary file left behind would show up in this listing.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"nota.xml"});
  EXPECT_FALSE(writeFileAtomically(dir.filePath("sem-pasta/x.xml"), QByteArray("x")));
}
