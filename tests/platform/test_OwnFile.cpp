// The files of a folder the program keeps: nothing under one of its names leads elsewhere,
// and nothing is loaded beyond its limit.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FifoGuard.h"
#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/OwnFile.h"

using namespace platform;

namespace {

// A data folder and, beside it, a folder of the user's that a link in it leads to.
struct Folders {
  QString data;
  QString outside;
  explicit Folders(const QString& name) {
    const QString root = testsupport::sandboxDir() + QLatin1Char('/') + name;
    QDir(root).removeRecursively();
    data = root + QStringLiteral("/daten");
    outside = root + QStringLiteral("/woanders");
    QDir().mkpath(data);
    QDir().mkpath(outside);
  }
  QString in(const QString& name) const { return data + QLatin1Char('/') + name; }
  QString out(const QString& name) const { return outside + QLatin1Char('/') + name; }
  // A link in the data folder to a file of the user's that holds "fremd".
  QString link(const QString& name) const {
    EXPECT_TRUE(writeFileAtomic(out(name), "fremd"));
    EXPECT_TRUE(QFile::link(out(name), in(name)));
    return in(name);
  }
};

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(fehlt)");
}

}  // namespace

TEST(OwnFile, ReadsOnlyItsOwnRegularFilesWithinTheLimit) {
  const Folders f(QStringLiteral("own-read"));
  ASSERT_TRUE(writeFileAtomic(f.in(QStringLiteral("klein")), "12345"));
  f.link(QStringLiteral("verknuepft"));
  QDir().mkpath(f.in(QStringLiteral("ordner")));
  // A file of 3 GiB that takes no room on the disk.
  const QString huge = f.in(QStringLiteral("riesig"));
  ASSERT_TRUE(QFile(huge).open(QIODevice::WriteOnly));
  ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), 3LL << 30), 0);
  const FifoGuard fifo(f.in(QStringLiteral("fifo")));
  ASSERT_TRUE(fifo.Made());

  struct Row {
    const char* name;
    qint64 limit;
    OwnRead expected;
    QByteArray data;
  };
  const Row rows[] = {
      {"klein", 5, OwnRead::Read, "12345"},       {"klein", 4, OwnRead::TooLarge, ""},
      {"verknuepft", 100, OwnRead::Link, ""},     {"ordner", 100, OwnRead::NotRegular, ""},
      {"fifo", 100, OwnRead::NotRegular, ""},     {"fehlt", 100, OwnRead::Missing, ""},
      {"riesig", 1 << 20, OwnRead::TooLarge, ""},
  };
  QElapsedTimer clock;
  clock.start();
  for (const Row& row : rows) {
    QByteArray data = "alt";
    EXPECT_EQ(readOwnFile(f.in(QString::fromLatin1(row.name)), data, row.limit), row.expected) << row.name;
    EXPECT_EQ(data, row.data) << row.name;
  }
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_FALSE(fifo.Blocked());
}

TEST(OwnFile, WritesAndRemovesNothingThroughALink) {
  const Folders f(QStringLiteral("own-link"));
  const QString link = f.link(QStringLiteral(".notifier"));
  QString error;
  EXPECT_EQ(writeOwnFile(link, "neu", &error), OwnWrite::Link);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(removeOwnFile(link));
  EXPECT_EQ(ownFileState(link), OwnFileState::Link);
  EXPECT_EQ(contentOf(f.out(QStringLiteral(".notifier"))), QByteArray("fremd"));
  // Neither is a link opened, for reading nor to be made.
  EXPECT_EQ(openOwnFile(link, O_RDWR | O_CREAT), -1);
  EXPECT_EQ(errno, ELOOP);
  EXPECT_EQ(contentOf(f.out(QStringLiteral(".notifier"))), QByteArray("fremd"));

  QDir().mkpath(f.in(QStringLiteral("ordner")));
  EXPECT_EQ(writeOwnFile(f.in(QStringLiteral("ordner")), "neu"), OwnWrite::NotRegular);
  EXPECT_FALSE(removeOwnFile(f.in(QStringLiteral("ordner"))));
  EXPECT_TRUE(QFileInfo(f.in(QStringLiteral("ordner"))).isDir());
  EXPECT_EQ(QDir(f.data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral(".notifier"), QStringLiteral("ordner")}));
}

TEST(OwnFile, ReplacesARegularFileInOneStep) {
  const Folders f(QStringLiteral("own-write"));
  const QString path = f.in(QStringLiteral("SpRmdTim.ini"));
  ASSERT_EQ(writeOwnFile(path, "eins"), OwnWrite::Written);
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  ASSERT_EQ(writeOwnFile(path, "zwei"), OwnWrite::Written);
  EXPECT_EQ(contentOf(path), QByteArray("zwei"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // A full disk keeps the old file and leaves no temporary file.
  setWriteCheck([](const QString&) { return true; });
  EXPECT_EQ(writeOwnFile(path, "drei"), OwnWrite::Failed);
  setWriteCheck({});
  EXPECT_EQ(contentOf(path), QByteArray("zwei"));
  EXPECT_EQ(QDir(f.data).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("SpRmdTim.ini")});

  const int fd = openOwnFile(f.in(QStringLiteral(".lock")), O_RDWR | O_CREAT);
  EXPECT_GE(fd, 0);
  if (fd >= 0) ::close(fd);
  EXPECT_TRUE(removeOwnFile(path));
  EXPECT_TRUE(removeOwnFile(path));  // gone already
  EXPECT_EQ(ownFileState(path), OwnFileState::Missing);
}

// The temporary files' names are the program's own: no name a user gives a copy matches.
TEST(OwnFile, TemporaryNamesAreNoUsersNames) {
  const QString name = temporaryName(QStringLiteral("202604.kmf"));
  QString of;
  EXPECT_TRUE(isTemporaryName(name, &of)) << name.toStdString();
  EXPECT_EQ(of, QStringLiteral("202604.kmf"));
  EXPECT_NE(temporaryName(QStringLiteral("tasks.ktf")), temporaryName(QStringLiteral("tasks.ktf")));
  for (const char* user : {"tasks.ktf.backup", "202604.kmf.backup", "202612.kmf.kopie1", "tasks.ktf.Sicher",
                           "202604.kmf.AbCdEf", ".~tasks.ktf.orbelin-kopie.neu", "tasks.ktf"})
    EXPECT_FALSE(isTemporaryName(QString::fromLatin1(user))) << user;
}
