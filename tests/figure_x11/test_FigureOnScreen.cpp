// Starts the real program on the X display and looks at its figure window: a 124 × 96
// window whose shape is the union of the shown frame's runs, and a picture that moves.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegion>
#include <QThread>
#include <functional>
#include <optional>

#include "TestSupport.h"
#include "figure/FrameTable.h"
#include "shell/modRegTools.h"

// X11 last: its macros would clash with the headers above.
#include "X11Figure.h"

namespace {

using testsupport::findFigure;
using testsupport::shapeOf;
using testsupport::waitFor;

class XConnection {
 public:
  XConnection() : dpy_(XOpenDisplay(nullptr)) {}
  ~XConnection() {
    if (dpy_) XCloseDisplay(dpy_);
  }
  ::Display* get() const { return dpy_; }

 private:
  ::Display* dpy_;
};

QImage grab(::Display* dpy, Window w) {
  XImage* image = XGetImage(dpy, w, 0, 0, 124, 96, AllPlanes, ZPixmap);
  QImage out(124, 96, QImage::Format_RGB32);
  out.fill(Qt::black);
  if (!image) return out;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 124; ++x) out.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xFF000000u);
  XDestroyImage(image);
  return out;
}

QRegion runsOf(long frame) {
  figure::FrameTable table;
  EXPECT_TRUE(table.LoadAnimationFile(testsupport::programDir() + QStringLiteral("/animation.obf")));
  QRegion region;
  for (const QRect& r : table.RunRects(frame)) region += r;
  return region;
}

class FigureOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(dpy.get(), nullptr) << "no X display";
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });  // windows may vanish while we walk
  }
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.terminate();
      if (!program.waitForFinished(5000)) program.kill();
      program.waitForFinished(2000);
    }
  }
  void start() {
    // A user who has met the figure before: no first-start window and no welcome screen
    // stand between the intro and the base pose.
    const QString key = QStringLiteral("Software\\Calyra\\Orbelin");
    shell::SaveRegString(key, QStringLiteral("FirstStart"), QStringLiteral("NO"));
    shell::SaveRegString(key, QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
    program.setProgram(testsupport::programDir() + QStringLiteral("/orbelin"));
    program.setArguments({QStringLiteral("-f")});
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start();
    ASSERT_TRUE(program.waitForStarted(5000));
  }
  // Waits until the figure window shows the given frame's shape.
  std::optional<Window> waitForShape(long frame, QRegion* last) {
    const QRegion expected = runsOf(frame);
    std::optional<Window> w;
    waitFor(20000, [&] {
      w = findFigure(dpy.get(), DefaultRootWindow(dpy.get()), long(program.processId()));
      if (!w) return false;
      *last = shapeOf(dpy.get(), *w);
      return last->xored(expected).isEmpty();
    });
    return w;
  }

  XConnection dpy;
  QProcess program;
};

}  // namespace

TEST_F(FigureOnScreen, BasePoseShapesTheWindowByItsRuns) {
  start();
  QRegion shape;
  const std::optional<Window> w = waitForShape(9, &shape);
  ASSERT_TRUE(w) << "no 124 x 96 window of the program";
  const QRegion diff = shape.xored(runsOf(9));
  EXPECT_TRUE(diff.isEmpty()) << "the shape is the union of the runs of frame 9; differs in "
                              << diff.rectCount() << " rectangles, first at " << diff.boundingRect().x() << ","
                              << diff.boundingRect().y() << " " << diff.boundingRect().width() << "x"
                              << diff.boundingRect().height();
  EXPECT_GT(shape.rectCount(), 1);
  EXPECT_FALSE(shape.xored(QRegion(shape.boundingRect())).isEmpty()) << "not a rectangle";
  XWindowAttributes attrs;
  XGetWindowAttributes(dpy.get(), *w, &attrs);
  EXPECT_EQ(attrs.width, 124);
  EXPECT_EQ(attrs.height, 96);
}

TEST_F(FigureOnScreen, ClockPoseMovesItsHands) {
  // The clock is a base pose whose picture changes while it plays: its second hand moves.
  shell::SaveRegString(QStringLiteral("Software\\Calyra\\Orbelin"), QStringLiteral("StandByState"), QStringLiteral("1"));
  start();
  QRegion shape;
  const std::optional<Window> w = waitForShape(85, &shape);
  ASSERT_TRUE(w) << "no 124 x 96 window of the program";
  ASSERT_TRUE(shape.xored(runsOf(85)).isEmpty()) << "the clock pose's loop frame";
  const QImage first = grab(dpy.get(), *w);
  QThread::msleep(1000);
  const QImage second = grab(dpy.get(), *w);
  const QString folder = testsupport::sandboxDir();
  first.save(folder + QStringLiteral("/clock1.png"));
  second.save(folder + QStringLiteral("/clock2.png"));
  EXPECT_NE(first, second) << "screenshots a second apart are equal; see " << folder.toStdString();
}
