#include <gtest/gtest.h>

#include <QDir>
#include <QDateTime>
#include <QFile>

#include "TestSupport.h"
#include "calendar_server/BackupWrite.h"
#include "platform/AtomicFile.h"
#include "platform/OwnFile.h"

#include <unistd.h>

#include <cstdio>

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

// Saves cut off by a crash leave the old file's second name and the temporary file
// behind. The next successful save of the same file clears them, keeping only the newest
// earlier version and what was kept aside because it could not be read. The user's own
// copies beside it stay, whatever their name and age.
TEST(BackupWrite, InterruptedSavesLeaveAtMostOneBackupPerFile) {
  const QString dir = testsupport::sandboxDir() + QStringLiteral("/cal");
  const QString month = dir + QStringLiteral("/203103.kmf");
  const QString other = dir + QStringLiteral("/203104.kmf");
  ASSERT_TRUE(platform::writeFileAtomic(other, "anderer Monat"));
  ASSERT_TRUE(platform::writeFileAtomic(other + QStringLiteral(".1"), "dessen Sicherung"));
  ASSERT_TRUE(platform::writeFileAtomic(month + QStringLiteral(".defekt.1"), "beiseitegelegt"));
  const auto age = [](const QString& path, int seconds) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite) &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
  };
  // Each interrupted save: the old file gets its backup name, the new content goes to a
  // temporary file, and then the process dies; every second time only after the
  // temporary file had replaced the month.
  ASSERT_TRUE(platform::writeFileAtomic(month, "Stand 0"));
  for (int i = 1; i <= 6; ++i) {
    const QString backup = BackupWrite::backupName(month);
    ASSERT_EQ(::link(QFile::encodeName(month).constData(), QFile::encodeName(backup).constData()), 0);
    ASSERT_TRUE(age(backup, 1000 - i * 10));
    const QString temp = dir + QLatin1Char('/') + platform::temporaryName(QStringLiteral("203103.kmf"));
    ASSERT_TRUE(platform::writeFileAtomic(temp, "Stand " + QByteArray::number(i)));
    ASSERT_TRUE(age(temp, 600));
    if (i % 2 == 0) {
      ASSERT_EQ(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(month).constData()), 0);
    }
  }
  // A save still running.
  const QString running = QStringLiteral(".~203103.kmf.orbelin-Neu12345.neu");
  ASSERT_TRUE(platform::writeFileAtomic(dir + QLatin1Char('/') + running, "läuft noch"));
  // The user's copies, and what an older version's save may have left: not the program's.
  const QStringList users{QStringLiteral("203103.kmf.backup"), QStringLiteral("203103.kmf.kopie1"),
                          QStringLiteral("203103.kmf.Sicher"), QStringLiteral("203103.kmf.Tmp1ab")};
  for (const QString& name : users) {
    ASSERT_TRUE(platform::writeFileAtomic(dir + QLatin1Char('/') + name, "des Benutzers"));
    ASSERT_TRUE(age(dir + QLatin1Char('/') + name, 100000));
  }

  {
    BackupWrite writer;
    ASSERT_TRUE(writer.write(month, "Stand 7"));
  }
  QStringList left = QDir(dir).entryList({QStringLiteral("203103.kmf*"), QStringLiteral(".~203103.kmf*")},
                                         QDir::Files | QDir::Hidden);
  left.sort();
  // The newest earlier version is the one the last interrupted save had replaced.
  QStringList expected = QStringList{running, QStringLiteral("203103.kmf"), QStringLiteral("203103.kmf.6"),
                                     QStringLiteral("203103.kmf.defekt.1")} +
                         users;
  expected.sort();
  EXPECT_EQ(left, expected);
  EXPECT_EQ(contents(month), QByteArray("Stand 7"));
  EXPECT_EQ(contents(month + QStringLiteral(".6")), QByteArray("Stand 4"));
  EXPECT_EQ(contents(other + QStringLiteral(".1")), QByteArray("dessen Sicherung")) << "other files are not touched";

  // A second name of the file as it stands holds nothing worth keeping.
  ASSERT_EQ(::link(QFile::encodeName(month).constData(), QFile::encodeName(month + QStringLiteral(".9")).constData()), 0);
  BackupWrite::removeLeftovers(month);
  EXPECT_FALSE(QFile::exists(month + QStringLiteral(".9")));
  EXPECT_TRUE(QFile::exists(month + QStringLiteral(".6")));
}

// Under the data folder's lock a save clears the temporary files that cut-off saves left,
// and only those: a user's copies of the data files stay, and so does what a link leads to.
TEST(BackupWrite, TheCleanUpRemovesOnlyTheProgramsOwnTemporaryFiles) {
  const QString dir = testsupport::sandboxDir() + QStringLiteral("/putz");
  QDir(dir).removeRecursively();
  const QString outside = testsupport::sandboxDir() + QStringLiteral("/putz-draussen");
  QDir(outside).removeRecursively();
  const auto put = [](const QString& path, int ageSeconds) {
    ASSERT_TRUE(platform::writeFileAtomic(path, "x"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
  };
  const QString tasksTemp = platform::temporaryName(QStringLiteral("tasks.ktf"));
  const QString remindYoung = platform::temporaryName(QStringLiteral("SpRmdTim.ini"));
  const QString remindOld = platform::temporaryName(QStringLiteral("SpRmdTim.ini"));
  const QString linked = platform::temporaryName(QStringLiteral("202604.kmf"));
  const QStringList users{QStringLiteral("tasks.ktf.backup"), QStringLiteral("202604.kmf.backup"),
                          QStringLiteral("202612.kmf.kopie1"), QStringLiteral("tasks.ktf.Sicher"),
                          QStringLiteral("202604.kmf.knjnoM")};
  for (const QString& name : users) put(dir + QLatin1Char('/') + name, 400 * 86400);
  put(dir + QLatin1Char('/') + tasksTemp, 0);  // a month or the task list: any age
  put(dir + QLatin1Char('/') + remindYoung, 0);  // may be a write still running
  put(dir + QLatin1Char('/') + remindOld, 3600);
  put(outside + QStringLiteral("/fremd"), 3600);
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("/fremd"), dir + QLatin1Char('/') + linked));

  BackupWrite::removeTemporaries(dir);
  QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
  left.sort();
  QStringList expected = users + QStringList{remindYoung, linked};
  expected.sort();
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/fremd")));
}
