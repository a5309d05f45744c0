#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TestSupport.h"
#include "calendar_server/BackupWrite.h"
#include "platform/AtomicFile.h"

using cycalendar::BackupWrite;

namespace {
QByteArray contents(const QString& path) {
  QByteArray data;
  platform::readFile(path, data);
  return data;
}
}  // namespace

// The old file stays reachable under its backup name until the write and everything after
// it are done; a leftover backup from an earlier failure is never touched.
TEST(BackupWrite, OldFileKeepsItsBackupNameUntilFinished) {
  const QString dir = testsupport::sandboxDir() + QStringLiteral("/cal");
  const QString path = dir + QStringLiteral("/tasks.ktf");
  ASSERT_TRUE(platform::writeFileAtomic(path, "alt"));
  ASSERT_TRUE(platform::writeFileAtomic(path + QStringLiteral(".1"), "übrig"));
  {
    BackupWrite writer;
    ASSERT_TRUE(writer.write(path, "neu"));
    EXPECT_EQ(contents(path), QByteArray("neu"));
    EXPECT_EQ(contents(path + QStringLiteral(".2")), QByteArray("alt"));
  }
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".2")));
  EXPECT_EQ(contents(path + QStringLiteral(".1")), QByteArray("übrig"));
}

TEST(BackupWrite, FailedWriteLeavesTheOldFileAndNoBackup) {
  const QString dir = testsupport::sandboxDir() + QStringLiteral("/cal");
  const QString path = dir + QStringLiteral("/202405.kmf");
  ASSERT_TRUE(platform::writeFileAtomic(path, "alt"));
  // A folder of the file's name stops the temporary file from being renamed over it.
  const QString blocked = dir + QStringLiteral("/blocked");
  QDir().mkpath(blocked + QStringLiteral("/x"));
  BackupWrite writer;
  EXPECT_FALSE(writer.write(blocked, "neu"));
  EXPECT_EQ(QDir(dir).entryList({QStringLiteral("blocked*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("blocked")});
  EXPECT_EQ(contents(path), QByteArray("alt"));
}
