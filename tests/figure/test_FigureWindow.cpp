// The figure window on the offscreen platform: frames, shape, timer, overlays, load.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>

#include "FigureFixture.h"
#include "FindControl.h"
#include "TestSupport.h"
#include "figure/ClockHands.h"
#include "figure/frmFigure.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "shell/ui/frmEmpty.h"
#include "shell/modRegTools.h"
#include "figure/FigureSettings.h"
#include "tools/modStratadesk.h"

namespace figure {

// Reaches the window's private parts for the tests.
struct FigureTestAccess {
  static int left(frmFigure& f) { return f.ContourLeft; }
  static int top(frmFigure& f) { return f.ContourTop; }
  static int right(frmFigure& f) { return f.ContourRight; }
  // After a sheet that could not be read, this is the number asked for and not that of the picture
  // still held; the sheet test relies on telling the two apart.
  static long sheet(frmFigure& f) { return f.LoadedSheet; }
  static void setMoving(frmFigure& f, bool on) { f.Moving = on; }
  static void setTints(frmFigure& f, bool drag, bool click) {
    f.DragOverTint = drag;
    f.ClickTint = click;
  }
  static void setHiddenMark(frmFigure& f, bool on) { f.HiddenStateMark = on; }
  // Returns the flag of the icon under the point, such as 1 or 8, and not its place in the strip;
  // 0 means no icon there. Coordinates are pixels of the figure window.
  static long hitStatus(frmFigure& f, int x, int y) { return f.HitTestStatusIcon(x, y); }
  static long hitLayer(frmFigure& f, int x, int y) { return f.HitTestLayerBubble(x, y); }
  // Runs the idle timer's handler directly, so a test decides when the wait is over and needs no
  // real time.
  static void idleTick(frmFigure& f) { f.tmrNoAction_Timer(); }
};

}  // namespace figure

using namespace figure;
using Access = FigureTestAccess;

// A start that is not the first: the intro ends in the base pose.
static void notFirstStart() {
  // Has to run before Form_Load, as the tests that use it do, or the load would see whatever an
  // earlier test left in the registry.
  shell::SaveRegString(QStringLiteral("Software\\Calyra\\Orbelin"), QStringLiteral("FirstStart"), QStringLiteral("NO"));
}

// The player's frame tick and its wait for the idle pose, found by name.
static QTimer* tmrAni(frmFigure& f) { return testsupport::findControl<QTimer>(&f, QStringLiteral("tmrAni")); }
static QTimer* tmrNoAction(frmFigure& f) { return testsupport::findControl<QTimer>(&f, QStringLiteral("tmrNoAction")); }

namespace {

// A program folder with a frame table of 60 frames and the first two sheets.
class FigureWindow : public ::testing::Test {
 protected:
  // The files are on disk and the program folder is set before the host window loads and the
  // figure is made. The figure's own Form_Load is not run: the table is loaded directly, so these
  // tests start without an intro, a state or a current animation, and a test that needs an
  // animation builds and sets it itself.
  void SetUp() override {
    folder = testsupport::sandboxDir() + QStringLiteral("/program/");
    QDir().mkpath(folder);
    platform::setProgramFolder(folder);
    fixture::writeFile(folder + QStringLiteral("animation.obf"), tableBytes());
    fixture::writeSheets(folder, {{1, 50}, {2, 40}});
    writeFigIcons();
    shell::frmEmpty::instance().Form_Load();
    figure = std::make_unique<frmFigure>();
    ASSERT_TRUE(figure->LoadAnimationFile(folder + QStringLiteral("animation.obf")));
  }
  void TearDown() override { figure.reset(); }

  // Static and built anew on each call, so the file the figure loads and the table that runsOf
  // parses come from the same bytes.
  static QByteArray tableBytes() {
    using fixture::Frame;
    // Each entry is a frame number, its delay and its runs as x, y and length. Frame 3's second
    // run starts at x 12 and is 30 long, so the contour's right side is 12 + 30 = 42, one past the
    // last pixel. Frames not listed get the fixture's own default delay and run.
    return fixture::table(60, {
        {3, Frame{0, {{10, 5, 20}, {12, 6, 30}}}},  // delay 0
        {4, Frame{1, {{0, 0, 124}}}},                // delay 1, full width
        {5, Frame{254, {{40, 90, 4}}}},              // delay 254
        {6, Frame{9, {}}},                           // no runs
        {38, Frame{2, {{22, 70, 10}}}},              // layer-bubble contour
        {41, Frame{2, {{27, 10, 5}}}},               // hidden-state mark contour
    });
  }

  // Layer bubble mask at (68, 22): black disc on white; the corners stay white.
  void writeFigIcons() {
    // The mask tile is 17 pixels square with its centre at (8, 8). The limit 64 is the radius 8
    // squared, so (8, 0) is still black, while a corner has 64 + 64 = 128 and stays white. The hit
    // test for the layer bubbles depends on that difference.
    QImage strip(96, 56, QImage::Format_RGB32);
    strip.fill(Qt::white);
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 17; ++x)
        if ((x - 8) * (x - 8) + (y - 8) * (y - 8) <= 64) strip.setPixel(68 + x, 22 + y, qRgb(0, 0, 0));
    strip.save(folder + QStringLiteral("picFigIcons.png"), "PNG");
  }

  // The expected shape, joined run by run from a separate FrameTable, so it owes nothing to the
  // region the figure built. A frame without runs gives an empty region.
  QRegion runsOf(long frame) {
    FrameTable t;
    t.SetData(tableBytes());
    QRegion r;
    for (const QRect& rect : t.RunRects(frame)) r += rect;
    return r;
  }

  // Ends in a slash, because file names are appended to it as they are.
  QString folder;
  std::unique_ptr<frmFigure> figure;
};

}  // namespace

TEST_F(FigureWindow, DrawnFrameShapesTheWindowAndSetsItsDelay) {
  figure->DrawFigureFrame(4, false, false, false);
  EXPECT_EQ(Access::right(*figure), 124) << "runs reaching x + length = 124";
  // One unit of delay is 20 ms: delay 1 gives 20 and delay 254 gives 5080. Delay 0 does not stop
  // the timer but counts as 40 ms.
  struct Case { long frame; int interval; } cases[] = {{3, 40}, {4, 20}, {5, 5080}, {7, 140}};
  for (const Case& c : cases) {
    figure->DrawFigureFrame(c.frame, false, false, false);
    EXPECT_EQ(figure->FigureRegion(), runsOf(c.frame)) << c.frame;
    EXPECT_EQ(figure->mask(), runsOf(c.frame)) << c.frame;
    EXPECT_EQ(tmrAni(*figure)->interval(), c.interval) << c.frame;
    // The point (60, 50) lies outside the runs of these frames, so this also shows that the whole
    // cell is painted and that the shape comes from the mask alone.
    EXPECT_EQ(figure->Surface().pixel(60, 50), fixture::cellColour(1, int(c.frame))) << c.frame;
  }

  // A frame without runs: drawn, keeps the last region, stays 40 ms.
  figure->DrawFigureFrame(6, false, false, false);
  // Frame 7 was the last one drawn in the loop, so its region is the one that must survive.
  EXPECT_EQ(figure->FigureRegion(), runsOf(7));
  // The loop left the timer at 140 ms and frame 6 has delay 9, which would make 180; the 40 is
  // therefore set for a frame without runs, neither left over nor computed from its delay.
  EXPECT_EQ(tmrAni(*figure)->interval(), 40);
  EXPECT_EQ(figure->Surface().pixel(60, 50), fixture::cellColour(1, 6));

  // Keeping the interval (a redraw) leaves the timer alone.
  figure->DrawFigureFrame(5, false, true, false);
  // Frame 5 would set 5080 ms by itself. The third argument holds that back, so a redraw in the
  // middle of a frame does not change how long it stays.
  EXPECT_EQ(tmrAni(*figure)->interval(), 40);
}

TEST_F(FigureWindow, SheetsLoadOnDemandAndMeasuringTouchesNothing) {
  // Frame 50 is the last cell of sheet 1 and frame 51 the first of sheet 2, so the two draws check
  // both sides of the sheet border.
  figure->DrawFigureFrame(50, false, false, false);
  EXPECT_EQ(Access::sheet(*figure), 1);
  EXPECT_EQ(figure->Surface().pixel(0, 0), fixture::cellColour(1, 50));
  figure->DrawFigureFrame(51, false, false, false);
  EXPECT_EQ(Access::sheet(*figure), 2);
  EXPECT_EQ(figure->Surface().pixel(0, 0), fixture::cellColour(2, 1));

  const QRegion region = figure->FigureRegion();
  const int interval = tmrAni(*figure)->interval();
  // With the second argument set, the call works out the contour extents of frame 3 and changes
  // nothing else: the sheet, region, timer and picture are still those of frame 51.
  figure->DrawFigureFrame(3, true, false, false);
  EXPECT_EQ(Access::sheet(*figure), 2);
  EXPECT_EQ(figure->FigureRegion(), region);
  EXPECT_EQ(tmrAni(*figure)->interval(), interval);
  EXPECT_EQ(figure->Surface().pixel(0, 0), fixture::cellColour(2, 1));
  EXPECT_EQ(Access::left(*figure), 10);
  EXPECT_EQ(Access::top(*figure), 5);
  EXPECT_EQ(Access::right(*figure), 42);

  // A sheet that cannot be read keeps the previous picture.
  QFile::remove(folder + QStringLiteral("animation1.obp"));
  figure->DrawFigureFrame(2, false, false, false);
  EXPECT_EQ(Access::sheet(*figure), 1);
  // Frame 2 is cell 2 of sheet 1. The sheet number has moved on to 1, but the picture held is
  // still sheet 2, so what appears is cell 2 of sheet 2.
  EXPECT_EQ(figure->Surface().pixel(0, 0), fixture::cellColour(2, 2));
}

TEST_F(FigureWindow, OverlayContoursJoinTheShape) {
  figure->Animations().BuildAnimations(false, true);
  // Status icons need a current animation that allows them; without this line the strip would not
  // join the region.
  figure->Player().setCurrentAnimation(figure->Animations().DefaultAnimation);
  figure->ShowStatusIcon(1);
  figure->ShowStatusIcon(8);
  figure->DrawFigureFrame(3, false, false, false);
  // The strip is 40 by 20 pixels, one 20-pixel slot for each of the two icons: x 20 to 39 and x 40
  // to 59, both from y 76 to 95. QRect built from two points includes both of them.
  EXPECT_EQ(figure->FigureRegion(), runsOf(3) + QRect(QPoint(20, 76), QPoint(59, 95)));
  EXPECT_EQ(Access::hitStatus(*figure, 45, 80), 8) << "slot 2 is the reminder icon";

  Access::setHiddenMark(*figure, true);
  figure->setShowLayerBubbles(true);
  figure->DrawFigureFrame(3, false, false, false);
  EXPECT_EQ(figure->FigureRegion(), runsOf(3) + runsOf(41) + runsOf(38))
      << "no status strip while the layer bubbles are shown";
  // Both icons are still set; while the layer bubbles show, the strip neither joins the shape nor
  // answers the mouse.
  EXPECT_EQ(Access::hitStatus(*figure, 25, 80), 0);
  // The two overlay runs start at (27, 10) and (22, 70), inside frame 3's extents, so left and top
  // remain 10 and 5.
  EXPECT_EQ(Access::left(*figure), 10) << "overlay contours widen the extents";
  EXPECT_EQ(Access::top(*figure), 5);

  // No status icons in a segment that hides them, nor without a current animation.
  figure->setShowLayerBubbles(false);
  Access::setHiddenMark(*figure, false);
  // The icons are not removed here. The small animation suppresses them, so the region falls back
  // to the frame's own runs.
  figure->Player().setCurrentAnimation(figure->Animations().SmallAnimation);
  figure->DrawFigureFrame(3, false, false, false);
  EXPECT_EQ(figure->FigureRegion(), runsOf(3));
  figure->Player().setCurrentAnimation(nullptr);
  figure->DrawFigureFrame(3, false, false, false);
  EXPECT_EQ(figure->FigureRegion(), runsOf(3));
}

// Icons are kept as a set of flags: showing 8 twice counts once, and hiding 2, which was not
// shown, changes nothing.
TEST_F(FigureWindow, StatusIconsCountAndHit) {
  figure->Animations().BuildAnimations(false, true);
  figure->Player().setCurrentAnimation(figure->Animations().DefaultAnimation);
  figure->ShowStatusIcon(8);
  figure->ShowStatusIcon(8);
  EXPECT_EQ(figure->StatusCount(), 1);
  figure->HideStatusIcon(2);
  EXPECT_EQ(figure->StatusCount(), 1);
  // With one icon the hit area is x 20 to 39 and y 76 to 95, edges included. The rows go one pixel
  // past each side: 19 and 40 across, 75 and 96 down.
  struct Case { int x; int y; long flag; } cases[] = {
      {22, 78, 8}, {39, 80, 8}, {40, 80, 0}, {20, 76, 8}, {19, 80, 0}, {25, 75, 0}, {25, 95, 8}, {25, 96, 0}};
  for (const Case& c : cases) EXPECT_EQ(Access::hitStatus(*figure, c.x, c.y), c.flag) << c.x << "," << c.y;
  // The test draws no frame itself; the icon calls alone are enough for the strip to be on the
  // surface.
  EXPECT_EQ(figure->Surface().pixel(30, 77), qRgb(255, 255, 255)) << "white strip";
  EXPECT_EQ(figure->Surface().pixel(20, 80), qRgb(119, 119, 119)) << "grey outline";
  // Icon 1 is shown after icon 8 and still takes the first slot, moving 8 to the second: places
  // follow the order of the flags, not the order of the calls.
  figure->ShowStatusIcon(1);
  EXPECT_EQ(Access::hitStatus(*figure, 45, 80), 8);
  EXPECT_EQ(Access::hitStatus(*figure, 25, 80), 1);
}

TEST_F(FigureWindow, LayerBubblesHitOnlyInsideTheirMask) {
  EXPECT_EQ(Access::hitLayer(*figure, 30, 76), 0) << "bubbles hidden";
  figure->setShowLayerBubbles(true);
  // Bubble 1 has its mask at (22, 68), so (30, 76) is the centre of the disc and hits, while (22,
  // 68) is the white corner and misses although it lies in the bubble's square.
  struct Case { int x; int y; long bubble; } cases[] = {
      {30, 76, 1}, {22, 68, 0}, {49, 80, 2}, {70, 81, 3}, {89, 76, 4}, {120, 10, 0}};
  for (const Case& c : cases) EXPECT_EQ(Access::hitLayer(*figure, c.x, c.y), c.bubble) << c.x << "," << c.y;
}

TEST_F(FigureWindow, TintsDragWinsOverClick) {
  figure->DrawFigureFrame(3, false, false, false);
  // Taken before a tint is set, because both expected colours are mixed from the untinted pixel.
  const QRgb plain = figure->Surface().pixel(60, 50);
  Access::setTints(*figure, true, true);
  figure->DrawFigureFrame(3, false, false, false);
  const QRgb tinted = figure->Surface().pixel(60, 50);
  // The last argument is the weight of the figure's own picture out of 255, and the division comes
  // once, after the sum, rounding down. A channel of 100 under white at 180 gives (18000 + 19125)
  // / 255 = 145.
  const auto blend = [](int p, int c, int a) { return (p * a + c * (255 - a)) / 255; };
  EXPECT_EQ(tinted, qRgb(blend(qRed(plain), 255, 180), blend(qGreen(plain), 255, 180), blend(qBlue(plain), 255, 180)));
  Access::setTints(*figure, false, true);
  figure->DrawFigureFrame(3, false, false, false);
  EXPECT_EQ(figure->Surface().pixel(60, 50),
            qRgb(blend(qRed(plain), 255, 140), blend(qGreen(plain), 117, 140), blend(qBlue(plain), 3, 140)));
}

TEST_F(FigureWindow, KeepsTheVisibleFigureOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // On a screen 800 wide starting at 0 this puts the window at x 769, so the contour would end at
  // 811. The draw moves it to 800 - 42 = 758, where the visible part just meets the edge.
  figure->move(screen.right() - 30, screen.bottom() - 20);  // frame 3's contour runs from x 10 to 42
  figure->DrawFigureFrame(3, false, false, false);
  EXPECT_EQ(figure->x(), screen.x() + screen.width() - 42);
  EXPECT_EQ(figure->y(), screen.y() + screen.height() - 96) << "the bottom uses the whole window";
  figure->move(screen.x() - 50, screen.y() - 50);
  figure->DrawFigureFrame(3, false, false, false);
  // The transparent margin may leave the screen: the contour starts at (10, 5) in the window, so
  // the window itself ends up at -10 and -5.
  EXPECT_EQ(figure->x(), screen.x() - 10);
  EXPECT_EQ(figure->y(), screen.y() - 5);

  Access::setMoving(*figure, true);
  figure->move(screen.x() - 80, screen.y() - 70);
  figure->DrawFigureFrame(3, false, false, false);
  EXPECT_EQ(figure->pos(), QPoint(screen.x() - 80, screen.y() - 70)) << "not while the user drags it";
}

TEST(ClockHands, EndPointsFollowTheTime) {
  const ClockHands at = ClockHandEnds(15, 45, 30);
  // The hours wrap at 12, and the smaller units move the larger hands: 3 hours make 90 degrees, 45
  // minutes add 22.5 and 30 seconds 0.25. The minute hand likewise stands at 270 + 3.
  EXPECT_DOUBLE_EQ(at.hourAngle, 112.75);
  EXPECT_DOUBLE_EQ(at.minuteAngle, 273.0);
  EXPECT_DOUBLE_EQ(at.secondAngle, 180.0);
  EXPECT_EQ(at.second, QPoint(61, 74)) << "straight down";
  // The hands turn about (61, 42); the hour hand is 20 pixels long, the other two 32. Ends are
  // rounded to the nearest pixel: at 12:15:45 the hour hand's x is about 63.7 and becomes 64.
  struct Case { int h, m, s; QPoint hour, minute, second; } cases[] = {
      {0, 0, 0, {61, 22}, {61, 10}, {61, 10}},
      {12, 15, 45, {64, 22}, {93, 45}, {29, 42}},
      {3, 0, 0, {81, 42}, {61, 10}, {61, 10}},
      {21, 30, 0, {42, 37}, {61, 74}, {61, 10}},
  };
  for (const Case& c : cases) {
    const ClockHands h = ClockHandEnds(c.h, c.m, c.s);
    EXPECT_EQ(h.hour, c.hour) << c.h << ":" << c.m << ":" << c.s;
    EXPECT_EQ(h.minute, c.minute) << c.h << ":" << c.m << ":" << c.s;
    EXPECT_EQ(h.second, c.second) << c.h << ":" << c.m << ":" << c.s;
  }
}

TEST(FigureLoad, MissingFrameTableIsReportedAndTheFigureKeepsRunning) {
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/empty/");
  QDir().mkpath(folder);
  platform::setProgramFolder(folder);
  notFirstStart();
  QStringList boxes;
  platform::setMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
    boxes << r.text;
    return platform::IdOk;
  });
  {
    frmFigure figure;
    figure.Form_Load();
    EXPECT_EQ(boxes, QStringList{"Shape Initialization Error"});
    // The ticks are called by hand. Without a table there are no contours, yet the animation still
    // runs through to frame 9, the same frame the intro ends on when the table is present.
    for (int i = 0; i < 30; ++i) figure.Player().tmrAni_Timer();
    EXPECT_EQ(figure.Player().CurrentFrame(), 9);
    figure.RefreshView();
    QTest::qWait(100);
  }
  // The handler refers to the local list of boxes, so it must be gone before the test returns. The
  // figure, which could still ask for a box, was destroyed with the inner block.
  platform::setMessageBoxHandler({});
}

TEST(FigureLoad, IntroThenDefaultPose) {
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/program/");
  QDir().mkpath(folder);
  platform::setProgramFolder(folder);
  notFirstStart();
  fixture::writeFile(folder + QStringLiteral("animation.obf"), fixture::table(60));
  fixture::writeSheets(folder, {{1, 50}});
  frmFigure figure;
  figure.Form_Load();
  EXPECT_TRUE(figure.isVisible());
  EXPECT_EQ(figure.size(), QSize(124, 96));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(figure.pos(), QPoint(screen.width() - 124 - 5, screen.height() - 96 - 40));
  ASSERT_EQ(figure.StateCount(), 1);
  EXPECT_EQ(figure.State(1).Code, "Default");
  QVector<long> shown;
  // Stops the real timer, so each frame in the list comes from exactly one call below.
  figure.Player().StopTicking();
  for (int i = 0; i < 10; ++i) {
    figure.Player().tmrAni_Timer();
    shown << figure.Player().CurrentFrame();
  }
  EXPECT_EQ(shown, (QVector<long>{2, 3, 4, 5, 6, 7, 8, 9, 9, 9})) << "frame 1 was shown by the load";
  // Frame 9's default run in the fixture table: 19 pixels from x 2 in row 9.
  EXPECT_EQ(figure.mask(), QRegion(2, 9, 19, 1));
}

TEST(FigureLoad, SettingsChoosePoseAndPosition) {
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/program/");
  QDir().mkpath(folder);
  platform::setProgramFolder(folder);
  notFirstStart();
  fixture::writeFile(folder + QStringLiteral("animation.obf"), fixture::table(90));
  const QString key = QStringLiteral("Software\\Calyra\\Orbelin");
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Left and top are stored in twips, 15 to the pixel: 1500 becomes 100 and -3000 becomes -200. A
  // left beyond the screen returns to the default place, 124 + 5 = 129 from the right edge, while
  // a top of 3000 keeps its 200. The pair -100, -100 means never saved.
  struct Case {
    QString standby, left, top;
    QString state;
    QPoint pos;
  } cases[] = {
      {"2", "-1500", "-3000", "Small", {0, 0}},
      {"1", "1500", "-3000", "Clock", {100, -200}},
      {"3", "999999", "3000", "Minimize", {screen.width() - 129, 200}},
      {"7", "-100", "-100", "", {screen.width() - 129, screen.height() - 136}},
      {"kaputt", "-100", "-100", "Default", {screen.width() - 129, screen.height() - 136}},
  };
  for (const Case& c : cases) {
    shell::SaveRegString(key, QStringLiteral("StandByState"), c.standby);
    shell::SaveRegString(key, QStringLiteral("Left"), c.left);
    shell::SaveRegString(key, QStringLiteral("Top"), c.top);
    frmFigure figure;
    figure.Form_Load();
    // States count from 1. Standby value 7 leaves an empty code, so the count is checked before
    // the first state is read; a word instead of a number falls back to the default pose.
    EXPECT_EQ(figure.StateCount() ? figure.State(1).Code : QString(), c.state) << c.standby.toStdString();
    EXPECT_EQ(figure.pos(), c.pos) << c.standby.toStdString();
  }
}

TEST(HostWindow, TrayIconComesOnceAndFollowsTheLayer) {
  // Uses the program's real folder, since the sandbox has no layer pictures and the check on
  // picture 3 would fail.
  platform::setProgramFolder(testsupport::programDir() + QStringLiteral("/"));
  shell::frmEmpty& host = shell::frmEmpty::instance();
  host.Form_Load();
  // The figure tells the host window which layer to show and answers its tray clicks.
  frmFigure figure;
  ASSERT_FALSE(host.imgLayer()[3].isNull());
  tools::CurrentLayer() = 3;
  // Copies of one Qt picture or icon share their cache key, so equal keys mean the very same image
  // and no pixels need comparing.
  EXPECT_EQ(host.GetCurrIcon().cacheKey(), host.imgLayer()[0].cacheKey()) << "layers off: the plain figure";
  Settings().StratadeskEnabled = true;
  EXPECT_EQ(host.GetCurrIcon().cacheKey(), host.imgLayer()[3].cacheKey());
  EXPECT_TRUE(host.isHidden());
  EXPECT_EQ(host.windowTitle(), "Calyra Orbelin");
  host.AddTBIcon();
  QSystemTrayIcon* tray = host.trayIcon();
  host.AddTBIcon();
  EXPECT_TRUE(host.TBIconLoaded());
  EXPECT_EQ(host.trayIcon(), tray) << "one tray icon only";
  tools::CurrentLayer() = 2;
  host.LayerChanged();
  EXPECT_EQ(host.trayIcon()->icon().cacheKey(), host.imgLayer()[2].cacheKey()) << "changes at once while shown";
  // The settings are shared by the whole process, so the switch is put back for the tests that
  // follow.
  Settings().StratadeskEnabled = false;
  host.RemoveTBIcon();
  EXPECT_FALSE(host.TBIconLoaded());
  host.RemoveTBIcon();
  EXPECT_FALSE(host.TBIconLoaded());

  // The tray's right button opens the figure's menu; other messages do nothing.
  QStringList boxes;
  platform::setMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
    boxes << r.text;
    return platform::IdOk;
  });
  host.TrayMouseMessage(513);
  host.TrayMouseMessage(515);
  EXPECT_TRUE(boxes.isEmpty());
  host.TrayMouseMessage(517);
  EXPECT_TRUE(figure.StateLoaded(QStringLiteral("Menu"))) << "the right button opens the menu";
  platform::setMessageBoxHandler({});
}

TEST(HostWindow, LargeIconBlendsThroughItsMask) {
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/program/");
  QDir().mkpath(folder);
  platform::setProgramFolder(folder);
  notFirstStart();
  // Two columns of 39 pixels, picture on the left and mask on the right, in rows of 44. Icon 2
  // therefore occupies y 44 to 87.
  QImage icons(78, 440, QImage::Format_RGB32);
  icons.fill(qRgb(0, 0, 0));  // masks black: show the background
  for (int y = 44; y < 88; ++y)
    for (int x = 0; x < 39; ++x) {
      icons.setPixel(x, y, qRgb(200, 30, 30));      // icon 2
      icons.setPixel(39 + x, y, qRgb(255, 255, 255));  // its mask: all picture
    }
  icons.save(folder + QStringLiteral("picIcons.png"), "PNG");
  // The host window is a single shared instance that an earlier test may have loaded from another
  // folder, so it loads again once the new picture is saved.
  shell::frmEmpty::instance().Form_Load();
  QImage dest(100, 100, QImage::Format_RGB32);
  dest.fill(qRgb(10, 10, 10));
  EXPECT_TRUE(shell::frmEmpty::instance().DrawLgIcon(2, dest, 5, 6));
  EXPECT_EQ(dest.pixel(5, 6), qRgb(200, 30, 30));
  // Drawn at (5, 6), the 39 by 44 icon ends at (43, 49); the next pixel to the right must keep the
  // background.
  EXPECT_EQ(dest.pixel(43, 49), qRgb(200, 30, 30));
  EXPECT_EQ(dest.pixel(44, 49), qRgb(10, 10, 10));
  EXPECT_TRUE(shell::frmEmpty::instance().DrawLgIcon(1, dest, 50, 50));
  EXPECT_EQ(dest.pixel(60, 60), qRgb(10, 10, 10)) << "black mask keeps the background";
}

TEST(FigurePoses, IdlePoseWaitsWhileTheLayerBubblesShow) {
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/program/");
  QDir().mkpath(folder);
  platform::setProgramFolder(folder);
  notFirstStart();
  fixture::writeFile(folder + QStringLiteral("animation.obf"), fixture::table(60));
  frmFigure figure;
  figure.Form_Load();
  figure.Player().StopTicking();
  // Idle value 2 chooses the small pose, which the second tick below puts on top of the base
  // state.
  figure.Player().setNoActionState(2);
  tmrNoAction(figure)->start();
  figure.setShowLayerBubbles(true);
  Access::idleTick(figure);
  EXPECT_TRUE(tmrNoAction(figure)->isActive()) << "keeps firing without effect";
  EXPECT_EQ(figure.StateCount(), 1);
  figure.setShowLayerBubbles(false);
  Access::idleTick(figure);
  EXPECT_FALSE(tmrNoAction(figure)->isActive());
  ASSERT_EQ(figure.StateCount(), 2);
  EXPECT_EQ(figure.State(2).Code, "Small");
  EXPECT_TRUE(figure.State(2).CloseWhenOtherShown);
  // No frame has been ticked yet, so the pose is merely lined up: the player has the small
  // animation as its next one and a request to leave the current one.
  EXPECT_EQ(figure.Player().NextAnimation(), figure.Animations().SmallAnimation);
  EXPECT_TRUE(figure.Player().LeaveRequested());
  figure.Minimize();  // a new state replaces the idle pose
  ASSERT_EQ(figure.StateCount(), 2);
  EXPECT_EQ(figure.State(2).Code, "MinimizeTemp");
}

TEST(FigurePoses, MinimizedFigureStaysReachableWithoutATray) {
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/program/");
  QDir().mkpath(folder);
  platform::setProgramFolder(folder);
  notFirstStart();
  // A hundred frames, because the minimized pose shows frame 91, which the 60-frame table of the
  // other tests does not hold.
  fixture::writeFile(folder + QStringLiteral("animation.obf"), fixture::table(100));
  frmFigure figure;
  figure.Form_Load();
  figure.Player().StopTicking();
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  figure.Minimize();
  // The minimized mark is set by the animation itself and not by the call to Minimize, so frames
  // are ticked until it appears. The limit of 40 makes a failure end the loop instead of hanging.
  for (int i = 0; i < 40 && !figure.Minimized(); ++i) figure.Player().tmrAni_Timer();
  ASSERT_TRUE(figure.Minimized()) << "the minimize loop ran its start action";
  EXPECT_EQ(figure.Player().CurrentFrame(), 91);
  EXPECT_TRUE(figure.isVisible()) << "no notification area: the small figure stays";
  // The flag is set even though this platform has no notification area, so it does not prove that
  // an icon can be seen.
  EXPECT_TRUE(shell::frmEmpty::instance().TBIconLoaded());
  shell::frmEmpty::instance().TrayMouseMessage(514);  // restores
  for (int i = 0; i < 40 && figure.Minimized(); ++i) figure.Player().tmrAni_Timer();
  EXPECT_FALSE(figure.Minimized());
  EXPECT_FALSE(shell::frmEmpty::instance().TBIconLoaded());
  EXPECT_EQ(figure.StateCount(), 1);
}

TEST(ProgramPictures, EveryBuiltInFrameHasAContourAndACell) {
  FrameTable table;
  ASSERT_TRUE(table.LoadAnimationFile(testsupport::programDir() + QStringLiteral("/animation.obf")));
  ASSERT_GE(table.FrameCount(), 260);
  for (long frame = 1; frame <= 260; ++frame) EXPECT_GT(table.RunCount(frame), 0) << "frame " << frame;
  const SheetCounts counts = DefaultSheetFrameCount();
  for (long sheet = 1; sheet <= 6; ++sheet) {
    QImageReader reader(testsupport::programDir() + QStringLiteral("/animation%1.obp").arg(sheet));
    // The suffix obp names no picture format, so the reader has to go by the file's content.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // The number of frames this sheet must supply: those up to the start of the next sheet, cut
    // off at frame 260, so a last sheet that is only partly used need not be full.
    const long lastNeeded = std::min(260L, SheetOffset(sheet + 1, counts)) - SheetOffset(sheet, counts);
    const QPoint cell = SheetCell(lastNeeded);
    // Cells are 124 wide, ten to a row; a sheet that needs fewer than ten frames has to be only as
    // wide as those.
    EXPECT_GE(size.width(), std::min(10L, lastNeeded) * 124) << "sheet " << sheet;
    EXPECT_GE(size.height(), cell.y() + 95) << "sheet " << sheet;
  }
}

// A frame's shape holds every point of its runs and nothing else, whatever their order and
// however they touch or overlap.
TEST(FigureShape, RunsInAnyOrderMakeTheirUnion) {
  // Row 80 holds a run, one inside it and one that touches its end, making x 10 to 41. Row 0 has
  // two touching runs, making x 0 to 7. Row 78 stands alone, with row 79 empty between.
  const QVector<QRect> runs = {QRect(10, 80, 30, 1), QRect(5, 78, 50, 1), QRect(20, 80, 4, 1),
                               QRect(0, 0, 4, 1),    QRect(4, 0, 4, 1),  QRect(40, 80, 2, 1)};
  const QRegion shape = RegionOfRuns(runs);
  QRegion expected;
  for (const QRect& r : runs) expected += r;
  EXPECT_TRUE(shape.xored(expected).isEmpty());
  // Equal points are not enough: touching and overlapping runs must also be merged, or the count
  // would be above three.
  EXPECT_EQ(shape.rectCount(), 3);  // one rectangle a row
}
