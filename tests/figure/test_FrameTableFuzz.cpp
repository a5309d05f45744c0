// Frame tables and frame sheets as found in the program folder, damaged in every way a
// copy or an editor can damage them: the figure reads and draws them without leaving the
// table, the sheet or the window.
#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>

#include "FigureFixture.h"
#include "TestSupport.h"
#include "figure/frmFigure.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "shell/ui/frmEmpty.h"

using namespace figure;

namespace {

// A table with runs at and beyond the edges of the 124 × 95 cell and extreme delays.
QByteArray hostileTable() {
  using fixture::Frame;
  QByteArray out;
  out += fixture::frameBytes(Frame{254, {{0, 0, 124}, {123, 94, 1}}});
  out += fixture::frameBytes(Frame{0, {{254, 254, 254}, {200, 100, 0}, {0, 254, 254}}});
  out += fixture::frameBytes(Frame{1, {}});
  out += QByteArray("\xff\xff\xff", 3);        // frames of nothing but the end mark
  out += QByteArray("\x05\x01\xff", 3);        // a run cut short
  out += QByteArray("\x05\x01\x02\xff", 4);    // two stray bytes
  out += fixture::table(45);                   // frames 9 to 53, so 38 and 41 exist
  out += QByteArray("\x07\x10\x10\x10", 4);    // no end mark: belongs to no frame
  return out;
}

// Reads every frame of the table through every accessor.
void touchEveryFrame(const FrameTable& t) {
  for (long frame = -1; frame <= t.FrameCount() + 2; ++frame) {
    const int n = t.RunCount(frame);
    ASSERT_GE(n, 0);
    if (!t.HasFrame(frame)) {
      EXPECT_EQ(n, 0);
      continue;
    }
    for (int i = 0; i < n; ++i) (void)t.Run(frame, i);
    EXPECT_LE(t.RunRects(frame).size(), n);
    EXPECT_GE(t.DelayByte(frame), 0);
    EXPECT_LE(t.DelayByte(frame), 254);
  }
}

// Program folder with the given table and damaged sheets: sheet 1 too small, sheet 2 not
// a picture, sheet 3 empty, the others missing.
QString damagedProgramFolder(const QByteArray& table) {
  static int counter = 0;
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/damaged%1/").arg(++counter);
  QDir().mkpath(folder);
  fixture::writeFile(folder + QStringLiteral("animation.obf"), table);
  QImage small(130, 40, QImage::Format_RGB32);
  small.fill(Qt::red);
  small.save(folder + QStringLiteral("animation1.obp"), "PNG");
  fixture::writeFile(folder + QStringLiteral("animation2.obp"), QByteArray("\x89PNG\r\n\x1a\nkaputt", 14));
  fixture::writeFile(folder + QStringLiteral("animation3.obp"), QByteArray());
  fixture::writeFile(folder + QStringLiteral("bubble.obp"), QByteArray("GIF89a", 6));
  return folder;
}

// Draws and measures every frame, with every overlay contour asked for.
void drawEveryFrame(frmFigure& figure, long lastFrame) {
  for (long icon : {1L, 2L, 8L}) figure.ShowStatusIcon(icon);
  for (int pass = 0; pass < 2; ++pass) {
    figure.setShowLayerBubbles(pass == 1);
    for (long frame = -1; frame <= lastFrame + 2; ++frame) {
      figure.DrawFigureFrame(frame, false, false, false);
      figure.DrawFigureFrame(frame, true, false, false);
    }
    for (long frame : {50L, 51L, 90L, 91L, 140L, 141L, 230L, 231L, 730L, 731L, 100000L})
      figure.DrawFigureFrame(frame, false, false, frame % 2 == 0);
    figure.RefreshView();
  }
  EXPECT_EQ(figure.Surface().size(), QSize(WindowWidth, WindowHeight));
}

class FrameTableFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
      boxes << r.text;
      return platform::IdOk;
    });
  }
  void TearDown() override { platform::setMessageBoxHandler({}); }
  QStringList boxes;
};

}  // namespace

TEST_F(FrameTableFuzz, EveryTruncationAndDamagedBytesReadWithinTheTable) {
  const QByteArray valid = hostileTable();
  FrameTable t;
  t.SetData(valid);
  ASSERT_EQ(t.FrameCount(), 53);
  EXPECT_EQ(t.RunCount(2), 3);
  for (long frame : {3L, 4L, 5L, 6L, 7L, 8L}) EXPECT_EQ(t.RunCount(frame), 0) << "frame " << frame;
  EXPECT_EQ(t.RunCount(9), 1);
  touchEveryFrame(t);
  for (int cut = 0; cut <= valid.size(); ++cut) {
    t.SetData(valid.left(cut));
    touchEveryFrame(t);
  }
  QRandomGenerator random(815);
  for (int round = 0; round < 500; ++round) {
    QByteArray bytes = valid;
    for (int f = 0; f < 1 + int(random.bounded(6)); ++f)
      bytes[int(random.bounded(bytes.size()))] = random.bounded(3) == 0 ? char(255) : char(random.bounded(256));
    t.SetData(bytes);
    touchEveryFrame(t);
  }
}

TEST_F(FrameTableFuzz, FigureDrawsDamagedTablesAndSheetsWithoutLeavingThem) {
  const QByteArray valid = hostileTable();
  QList<QByteArray> tables = {valid, QByteArray(), QByteArray(1, char(255)), QByteArray(5000, char(255)),
                              QByteArray(5000, char(1)), QByteArray(70000, char(200)) + char(255)};
  for (int cut = 1; cut < valid.size(); cut += 23) tables << valid.left(cut);
  for (const QByteArray& table : tables) {
    platform::setProgramFolder(damagedProgramFolder(table));
    shell::frmEmpty::instance().Form_Load();
    frmFigure figure;
    figure.Form_Load();
    figure.Player().StopTicking();
    for (int i = 0; i < 60; ++i) figure.Player().tmrAni_Timer();
    drawEveryFrame(figure, 60);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_TRUE(boxes.isEmpty()) << "a table that can be read is no initialisation error: "
                               << boxes.join(u'|').toStdString();
}

TEST_F(FrameTableFuzz, UnreadableTableStillReportsTheShapeError) {
  const QString folder = damagedProgramFolder(hostileTable());
  QFile::remove(folder + QStringLiteral("animation.obf"));
  QDir().mkpath(folder + QStringLiteral("animation.obf"));  // a folder where the table should be
  platform::setProgramFolder(folder);
  shell::frmEmpty::instance().Form_Load();
  frmFigure figure;
  figure.Form_Load();
  figure.Player().StopTicking();
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Shape Initialization Error")});
  drawEveryFrame(figure, 10);
}
