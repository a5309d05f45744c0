// Atomic writes on a disk that fails its flush, and reads of what is not a regular file.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>

#include "FailingFlush.h"
#include "FifoGuard.h"
#include "TestSupport.h"
#include "platform/AtomicFile.h"

using namespace platform;

// The new content reached the temporary file, but the disk did not take it: the old
// file stays, nothing is left behind, and the reason is told.
TEST(AtomicFileDisk, AFailedFlushKeepsTheOldFile) {
  const QString dir = testsupport::sandboxDir() + QStringLiteral("/flush");
  const QString path = dir + QStringLiteral("/daten.bin");
  ASSERT_TRUE(writeFileAtomic(path, "alt"));
  QString error;
  {
    const FailingFlush failing("/flush/");
    EXPECT_FALSE(writeFileAtomic(path, "neu", &error));
    // A file on another disk is written as ever.
    EXPECT_TRUE(writeFileAtomic(dir + QStringLiteral("-ok/andere.bin"), "neu"));
  }
  EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: ").arg(path)))
      << error.toStdString();
  QByteArray data;
  ASSERT_TRUE(readFile(path, data));
  EXPECT_EQ(data, QByteArray("alt"));
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("daten.bin")});
  ASSERT_TRUE(writeFileAtomic(path, "neu"));  // the disk works again
  ASSERT_TRUE(readFile(path, data));
  EXPECT_EQ(data, QByteArray("neu"));
}

// A FIFO, a folder or a missing file is no file to read: the answer comes at once. A file
// larger than the caller holds is refused before it is read.
TEST(AtomicFileDisk, OnlyRegularFilesAreRead) {
  const QString dir = testsupport::sandboxDir() + QStringLiteral("/special");
  QDir(dir).removeRecursively();
  QDir().mkpath(dir + QStringLiteral("/ordner"));
  const FifoGuard fifo(dir + QStringLiteral("/fifo"));
  ASSERT_TRUE(fifo.Made());
  QByteArray data;
  bool tooLarge = true;
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(readFile(dir + QStringLiteral("/fifo"), data, -1, &tooLarge));
  EXPECT_FALSE(tooLarge);
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_FALSE(fifo.Blocked());
  EXPECT_FALSE(readFile(dir + QStringLiteral("/ordner"), data));
  EXPECT_FALSE(readFile(dir + QStringLiteral("/fehlt"), data));

  ASSERT_TRUE(writeFileAtomic(dir + QStringLiteral("/fünf"), "12345"));
  EXPECT_FALSE(readFile(dir + QStringLiteral("/fünf"), data, 4, &tooLarge));
  EXPECT_TRUE(tooLarge);
  EXPECT_TRUE(readFile(dir + QStringLiteral("/fünf"), data, 5, &tooLarge));
  EXPECT_FALSE(tooLarge);
  EXPECT_EQ(data, QByteArray("12345"));
}
