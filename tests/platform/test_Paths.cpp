/*
 * Checks which folder runtimeFolder() falls back to when XDG_RUNTIME_DIR is unset and the usual
 * name under TMPDIR is taken. Both variables belong to the whole process, so they are read first
 * and written back at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "platform/Paths.h"
#include "TestSupport.h"

using namespace platform;

TEST(Paths, RuntimeFolderFallbackIsPrivate) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray tmp = qgetenv("TMPDIR");
  const QString temp = testsupport::sandboxDir() + QStringLiteral("/tmp");
  QDir().mkpath(temp + QStringLiteral("/fremd"));
  qputenv("TMPDIR", temp.toLocal8Bit());
  qunsetenv("XDG_RUNTIME_DIR");
  // The usual name is taken by a link into a folder that is not ours to trust.
  const QString usual = temp + QStringLiteral("/orbelin-runtime-") + QString::number(getuid());
  // The link leads to an existing folder, so a check that follows links would take the usual name
  // for a usable folder.
  ASSERT_TRUE(QFile::link(temp + QStringLiteral("/fremd"), usual));
  const QString dir = runtimeFolder();
  EXPECT_NE(dir, usual);
  EXPECT_TRUE(dir.startsWith(temp + QStringLiteral("/orbelin-runtime-"))) << dir.toStdString();
  const QFileInfo info(dir);
  EXPECT_TRUE(info.isDir() && !info.isSymLink());
  EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
            QFileDevice::Permissions());
  qputenv("XDG_RUNTIME_DIR", runtime);
  qputenv("TMPDIR", tmp);
}
