/*
 * Tests how icon texts such as "|17" or a path with "|0" become icon handles, and how handles
 * become pixmaps. A collection caches what it finds and frees those handles when it ends, whereas
 * a handle from GetFileIcon belongs to the caller. Handle 0 stands for no icon. Pixel sizes and
 * plain fill colours reveal which source an icon came from.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include "platform/AtomicFile.h"
#include "shell/ui/IconCollection.h"
#include "TestSupport.h"

using namespace shell;

namespace {

// Counts pixels that are more than half opaque and asks for at least one image width of them, 16
// for a 16 by 16 icon. A null pixmap would pass as 0 >= 0, so the size has to be checked first, as
// the caller does.
bool hasVisiblePixels(const QPixmap& pm) {
  const QImage img = pm.toImage();
  int opaque = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) > 128) ++opaque;
  return opaque >= img.width();  // more than a speck
}

}  // namespace

TEST(ProgramIcons, EveryIconIsDrawnAtBothSizesAndTheyDiffer) {
  QList<QImage> seen;
  for (int i = 0; i < kProgramIconCount; ++i) {
    for (int size : {16, 32}) {
      const QPixmap pm = ProgramIcon(i, size);
      ASSERT_EQ(pm.size(), QSize(size, size)) << i;
      EXPECT_TRUE(hasVisiblePixels(pm)) << "icon " << i << " at " << size;
    }
    const QImage img = ProgramIcon(i, 32).toImage();
    for (int j = 0; j < seen.size(); ++j) EXPECT_NE(img, seen[j]) << "icons " << i << " and " << j << " look the same";
    seen << img;
  }
  EXPECT_TRUE(ProgramIcon(35, 16).isNull());
  EXPECT_TRUE(ProgramIcon(-1, 16).isNull());
}

TEST(IconCollection, ProgramIconsByTextAndCache) {
  IconCollection small;
  IconCollection large;
  large.Large = true;
  const IconHandle s17 = small.GetIcon(QStringLiteral("|17"));
  // Blanks around the bar and the number are ignored. Large makes this 32 pixels instead of the
  // default 16.
  const IconHandle l17 = large.GetIcon(QStringLiteral(" | 17 "));
  ASSERT_NE(s17, 0);
  ASSERT_NE(l17, 0);
  EXPECT_EQ(IconPixmap(s17).size(), QSize(16, 16));
  EXPECT_EQ(IconPixmap(l17).size(), QSize(32, 32));
  EXPECT_EQ(IconPixmap(s17).toImage(), ProgramIcon(17, 16).toImage());
  EXPECT_EQ(small.GetIcon(QStringLiteral("|17")), s17);  // cached
  EXPECT_EQ(IconPixmap(s17, 24).size(), QSize(24, 24));
  EXPECT_FALSE(IconOfHandle(s17).isNull());
  // No text, a number out of range, a bar followed by no number, and missing files with and
  // without an index: all give 0.
  const struct { const char* iconText; } none[] = {{""}, {"|35"}, {"|x"}, {"/gibt/es/nicht.txt"}, {"/gibt/es/nicht.ico|0"}};
  for (const auto& c : none) EXPECT_EQ(small.GetIcon(QString::fromUtf8(c.iconText)), 0) << c.iconText;
  EXPECT_TRUE(IconPixmap(0).isNull());
  EXPECT_TRUE(IconOfHandle(0).isNull());
}

TEST(IconCollection, FilesTypesAndLetterCase) {
  const QString dir = testsupport::sandboxDir() + QStringLiteral("/icons");
  QDir().mkpath(dir);
  IconCollection small;
  // A file type without such a file.
  const IconHandle txt = small.GetIcon(QStringLiteral(".txt"));
  EXPECT_NE(txt, 0);
  EXPECT_EQ(small.GetIcon(QStringLiteral(".TXT")), txt);  // one entry for both spellings
  // A missing file is not cached: once it exists, the next call finds it.
  const QString file = dir + QStringLiteral("/Brief.txt");
  EXPECT_EQ(small.GetIcon(file), 0);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const IconHandle h = small.GetIcon(file);
  EXPECT_NE(h, 0);
  EXPECT_EQ(IconPixmap(h).size(), QSize(16, 16));
  // An icon file: image n.
  QImage red(32, 32, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(dir + QStringLiteral("/rot.png")));
  const IconHandle png = small.GetIcon(dir + QStringLiteral("/rot.png|0"));
  ASSERT_NE(png, 0);
  // The 32 pixel image was scaled to 16, so (8, 8) lies near the middle, away from edges that
  // scaling might blend.
  EXPECT_EQ(IconPixmap(png).toImage().pixelColor(8, 8), QColor(Qt::red));
  // A PNG holds a single image, so index 3 finds nothing.
  EXPECT_EQ(small.GetIcon(dir + QStringLiteral("/rot.png|3")), 0);
  // A file's own icon, freed by the caller.
  const IconHandle own = GetFileIcon(QLatin1Char('"') + file + QLatin1Char('"'), false, false);
  ASSERT_NE(own, 0);
  EXPECT_EQ(IconPixmap(own).size(), QSize(32, 32));
  DestroyIcon(own);
  EXPECT_TRUE(IconPixmap(own).isNull());
}

TEST(IconCollection, ProgramsShowTheIconOfTheirDesktopEntry) {
  const QString dir = testsupport::sandboxDir() + QStringLiteral("/bin");
  QDir().mkpath(dir);
  QImage blue(48, 48, QImage::Format_ARGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(dir + QStringLiteral("/blau.png")));
  const QString prog = dir + QStringLiteral("/blauprog");
  ASSERT_TRUE(platform::writeFileAtomic(prog, "#!/bin/sh\n"));
  QFile::setPermissions(prog, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // Links the script to the blue picture: Exec names the program, followed by a field code, and
  // Icon the image file.
  ASSERT_TRUE(platform::writeFileAtomic(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/blau.desktop"),
                                        "[Desktop Entry]\nType=Application\nName=Blau\nExec=" + prog.toUtf8() +
                                            " %U\nIcon=" + (dir + QStringLiteral("/blau.png")).toUtf8() + "\n"));
  const QByteArray oldPath = qgetenv("PATH");
  qputenv("PATH", dir.toLocal8Bit() + ":" + oldPath);
  IconCollection large;
  large.Large = true;
  // Full path, bare name found through PATH, and the desktop file itself must lead to the same
  // picture.
  for (const QString& iconText : {prog + QStringLiteral("|0"), QStringLiteral("blauprog|0"),
                              qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/blau.desktop|0")}) {
    const IconHandle h = large.GetIcon(iconText);
    ASSERT_NE(h, 0) << iconText.toStdString();
    EXPECT_EQ(IconPixmap(h).size(), QSize(32, 32));
    EXPECT_EQ(IconPixmap(h).toImage().pixelColor(16, 16), QColor(Qt::blue)) << iconText.toStdString();
  }
  EXPECT_EQ(large.GetIcon(prog + QStringLiteral("|1")), 0);
  qputenv("PATH", oldPath);
}

TEST(IconCollection, EndingTheCacheFreesItsHandles) {
  // Declared outside the block so that it can still be queried once the collection has been
  // destroyed.
  IconHandle h = 0;
  {
    IconCollection c;
    h = c.GetIcon(QStringLiteral("|1"));
    ASSERT_FALSE(IconPixmap(h).isNull());
  }
  EXPECT_TRUE(IconPixmap(h).isNull());
}
