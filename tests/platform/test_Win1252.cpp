/*
 * Checks the conversion between QString and Windows-1252, the decoding of text files, whole-file
 * replacement on disk and the choice between program folder and user data. The text tests compare
 * in-memory tables; the file tests work below the sandbox folder and read back what was written.
 * The last one also changes the program folder, a setting shared by the process, and puts it back
 * at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>


#include "FileSizeLimit.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"
#include "TestSupport.h"

using namespace platform;

// Includes the five codes Windows-1252 leaves unassigned, such as 0x81; they must survive as well.
TEST(Win1252, RoundTripsEveryByte) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  EXPECT_EQ(toWin1252(fromWin1252(all)), all);
}

TEST(Win1252, MapsTheHighRangeAndReplacesTheRest) {
  const struct { QString text; QByteArray bytes; } cases[] = {
      {QStringLiteral("Grüße"), QByteArray("Gr\xfc\xdf" "e")},
      {QStringLiteral("€ – „x“"), QByteArray("\x80 \x96 \x84x\x93")},
      {QStringLiteral("日"), QByteArray("?")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toWin1252(c.text), c.bytes) << c.text.toStdString();
    // The question mark stands in for a character that is lost, so there is no way back to
    // compare.
    if (c.bytes != "?") {
      EXPECT_EQ(fromWin1252(c.bytes), c.text);
    }
  }
}

TEST(Win1252, TellsWhichTextsItKeepsWhole) {
  const struct { QString text; bool fits; } cases[] = {
      {QString(), true},
      {QStringLiteral("Grüße? € – „x“ Ÿ"), true},
      {QStringLiteral("a") + QChar(0x81) + QChar(0x9D), true},  // unassigned codes, kept as they are
      {QStringLiteral("Łukasz"), false},
      {QStringLiteral("Dvořák"), false},
      {QStringLiteral("→"), false},
      {QStringLiteral("Zoë 🎁"), false},
      {QString(QChar(0x80)), false},  // the control character, not the euro sign
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fitsWin1252(c.text), c.fits) << c.text.toStdString();
    // Fitting means surviving the round trip. A real "?" therefore fits, while U+0080 does not:
    // its byte value reads back as the euro sign.
    EXPECT_EQ(fitsWin1252(c.text), fromWin1252(toWin1252(c.text)) == c.text) << c.text.toStdString();
  }
}

TEST(Win1252, TextFilesFallBackWhenNotUtf8) {
  EXPECT_EQ(decodeTextFile(QByteArray("\xef\xbb\xbfMen\xc3\xbc")), QStringLiteral("Menü"));
  // A lone 0xFC is not valid UTF-8, which triggers the fallback.
  EXPECT_EQ(decodeTextFile(QByteArray("Men\xfc")), QStringLiteral("Menü"));
}

TEST(AtomicFile, ReplacesWholeFileAndLeavesNoTemporary) {
  const QString dir = testsupport::sandboxDir() + QStringLiteral("/atomic/sub");
  const QString path = dir + QStringLiteral("/data.bin");
  ASSERT_TRUE(writeFileAtomic(path, "first version"));
  // Shorter than the first content, so remains of the old file would show up.
  ASSERT_TRUE(writeFileAtomic(path, "2nd"));
  QByteArray data;
  ASSERT_TRUE(readFile(path, data));
  EXPECT_EQ(data, QByteArray("2nd"));
  EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("data.bin")});
}

TEST(AtomicFile, ReportsFailureInGermanAndKeepsOldFile) {
  const QString dir = testsupport::sandboxDir() + QStringLiteral("/daten");
  const QString path = dir + QStringLiteral("/keep.txt");
  ASSERT_TRUE(writeFileAtomic(path, "old"));
  QString error;
  {
    // The disk fills up while the new content is written.
    const FileSizeLimit diskFull(4);
    // The limit holds only inside this block; the later writes need it lifted.
    EXPECT_FALSE(writeFileAtomic(path, QByteArray(4096, 'n'), &error));
  }
  EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei \"") + QDir::toNativeSeparators(path) +
                               QStringLiteral("\" konnte nicht gespeichert werden: ")))
      << error.toStdString();
  QByteArray data;
  ASSERT_TRUE(readFile(path, data));
  EXPECT_EQ(data, QByteArray("old"));
  // Hidden files are listed too, so a temporary with a leading dot is noticed.
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.txt")})
      << "no temporary file left behind";

  // A folder that cannot be made: its parent is a file.
  ASSERT_TRUE(writeFileAtomic(dir + QStringLiteral("/datei"), "x"));
  EXPECT_FALSE(writeFileAtomic(dir + QStringLiteral("/datei/unter/neu.txt"), "new", &error));
  EXPECT_TRUE(error.contains(QStringLiteral("konnte nicht gespeichert werden"))) << error.toStdString();
}

TEST(Paths, ProgramFilesAreWrittenToUserDataAndReadFromThereFirst) {
  setProgramFolder(testsupport::sandboxDir() + QStringLiteral("/prog"));
  // No copy exists in user data yet, so the program folder's path is returned, even though the
  // file is not there either.
  EXPECT_EQ(programFileForRead(QStringLiteral("QAMenu.obs")), programFolder() + QStringLiteral("QAMenu.obs"));
  const QString w = programFileForWrite(QStringLiteral("QAMenu.obs"));
  EXPECT_TRUE(w.startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/orbelin/")));
  ASSERT_TRUE(writeFileAtomic(w, "x"));
  EXPECT_EQ(programFileForRead(QStringLiteral("QAMenu.obs")), w);
  setProgramFolder(QString());
}
