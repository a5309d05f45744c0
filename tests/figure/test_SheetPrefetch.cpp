// The sheets are decoded by libpng on a worker thread at start: the pixels must be the ones
// Qt's own reader gives, a file that is not a readable PNG gives nothing (the figure then
// falls back to Qt's reader), and the figure draws from a handed-over sheet.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QTemporaryDir>

#include "FigureFixture.h"
#include "TestSupport.h"
#include "figure/SheetPrefetch.h"

using namespace figure;

TEST(SheetPrefetch, DecodesEveryShippedSheetLikeQtsReader) {
  for (long sheet = 1; sheet <= 6; ++sheet) {
    const QString path = testsupport::programDir() + QStringLiteral("/animation%1.obp").arg(sheet);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage expected = reader.read().convertToFormat(QImage::Format_RGB888);
    ASSERT_FALSE(expected.isNull()) << "sheet " << sheet;
    const QImage decoded = DecodeSheetPicture(path);
    EXPECT_EQ(decoded.format(), QImage::Format_RGB888);
    EXPECT_TRUE(decoded == expected) << "sheet " << sheet;
  }
}

TEST(SheetPrefetch, WhatIsNoReadablePngGivesNoPicture) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/');
  QImage small(20, 10, QImage::Format_ARGB32);
  small.fill(Qt::red);
  small.save(folder + QStringLiteral("ok.png"), "PNG");
  QFile whole(folder + QStringLiteral("ok.png"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  fixture::writeFile(folder + QStringLiteral("cut.png"), bytes.left(bytes.size() - 20));
  fixture::writeFile(folder + QStringLiteral("kaputt.png"), QByteArray("\x89PNG\r\n\x1a\nkaputt", 14));
  fixture::writeFile(folder + QStringLiteral("empty.png"), QByteArray());
  small.save(folder + QStringLiteral("picture.bmp"), "BMP");

  const QImage ok = DecodeSheetPicture(folder + QStringLiteral("ok.png"));
  ASSERT_EQ(ok.size(), QSize(20, 10));
  EXPECT_EQ(ok.pixel(5, 5), qRgb(255, 0, 0));
  for (const char* name : {"cut.png", "kaputt.png", "empty.png", "picture.bmp", "missing.png"})
    EXPECT_TRUE(DecodeSheetPicture(folder + QLatin1String(name)).isNull()) << name;
}

TEST(SheetPrefetch, HandsOverTheSheetOnce) {
  SheetPrefetch prefetch;
  EXPECT_EQ(prefetch.Sheet(), 0);
  prefetch.Start(1, testsupport::programDir() + QStringLiteral("/animation1.obp"));
  ASSERT_EQ(prefetch.Sheet(), 1);
  std::future<QImage> picture = prefetch.Take();
  EXPECT_EQ(prefetch.Sheet(), 0);
  ASSERT_TRUE(picture.valid());
  EXPECT_EQ(picture.get().size(), QSize(1240, 475));
  EXPECT_FALSE(prefetch.Take().valid());
}
