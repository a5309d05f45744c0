// The generator draws the same bytes on every run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "TestSupport.h"

namespace {

// Runs the generator without needing a display. True only when it ends within 120 seconds, without
// crashing and with exit code 0.
bool generate(const QString &folder) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(ORBELIN_ARTGEN), {folder});
  return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray contents(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(ArtGenerator, TwoRunsWriteIdenticalFiles) {
  QTemporaryDir first(testsupport::sandboxDir() + "/artA-XXXXXX");
  QTemporaryDir second(testsupport::sandboxDir() + "/artB-XXXXXX");
  ASSERT_TRUE(generate(first.path()));
  ASSERT_TRUE(generate(second.path()));
  // Sorted by name, so the two lists can be compared directly; once they match, looping over the
  // first covers both folders.
  const QStringList names = QDir(first.path()).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(names, QDir(second.path()).entryList(QDir::Files, QDir::Name));
  // Keeps the loops below from passing on an empty or short list.
  EXPECT_GE(names.size(), 33);
  for (const QString &name : names)
    EXPECT_TRUE(contents(first.path() + "/" + name) == contents(second.path() + "/" + name)) << qPrintable(name);
  // And the same as the files the build put into the program folder.
  for (const QString &name : names)
    EXPECT_TRUE(contents(first.path() + "/" + name) == contents(testsupport::programDir() + "/" + name))
        << qPrintable(name);
}

// A regular file stands where the folder should be, so nothing can be created beneath it, even by
// a user whom permission bits would not stop. The generator has to report this through its exit
// status.
TEST(ArtGenerator, UnwritableFolderFails) {
  QTemporaryDir dir(testsupport::sandboxDir() + "/artC-XXXXXX");
  QFile blocker(dir.path() + "/file");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(generate(dir.path() + "/file"));
}
