// Desktop layers in the real program under Xvfb with a window manager: two windows of
// another program (this test) and a dock. "ebene 3" moves the two windows exactly two
// screen heights down (into layer 1's slot), "ebene 1" brings them back to the pixel, the
// dock never moves, and after SIGTERM every window is back on the screen.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>

#include "TestSupport.h"
#include "shell/modRegTools.h"

// X11 last: its macros would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using testsupport::waitFor;

using testsupport::fileText;
using testsupport::outputOf;
using testsupport::programWindow;


// A plain top-level window of this process; a dock when asked.
Window makeWindow(::Display* dpy, const char* title, int x, int y, bool dock) {
  const Window root = DefaultRootWindow(dpy);
  const Window w = XCreateSimpleWindow(dpy, root, x, y, 300, 200, 0, 0, WhitePixel(dpy, DefaultScreen(dpy)));
  XStoreName(dpy, w, title);
  XSizeHints hints{};
  hints.flags = USPosition | PPosition;
  hints.x = x;
  hints.y = y;
  XSetWMNormalHints(dpy, w, &hints);
  if (dock) {
    const Atom type = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False);
    Atom value = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(dpy, w, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&value), 1);
  }
  XMapWindow(dpy, w);
  XFlush(dpy);
  return w;
}

int topOf(::Display* dpy, Window w) {
  int x = 0, y = 0;
  Window child = 0;
  XSync(dpy, False);
  XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
  return y;
}

class LayersOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr) << "no X display";
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  }
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(2000);
    }
    if (dpy) XCloseDisplay(dpy);
  }
  // Clicks the figure open and types a line once; true when the program's trace shows it.
  // The click waits until the figure is what lies under the pointer: while the desktop slides
  // to another layer, its picture covers the screen and takes the click, as it would a user's.
  bool type(const QString& window, const QString& line) {
    const int before = fileText(trace).count(QStringLiteral("input\t") + line + u'\n');
    const auto xdotool = [](const QStringList& args) { return outputOf(QStringLiteral("xdotool"), args); };
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("62"), QStringLiteral("48")});
    if (!waitFor(10000, [&] {
          return xdotool({QStringLiteral("getmouselocation")}).trimmed().endsWith(QStringLiteral("window:") + window);
        }))
      return false;
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    // (a key typed at the figure opens the line too, should the click come as it closes)
    waitFor(5000, [&] {
      const QString text = fileText(trace);
      return text.count(QStringLiteral("state opened\tInput")) > text.count(QStringLiteral("state closed\tInput"));
    });
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), line});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    return waitFor(8000, [&] { return fileText(trace).count(QStringLiteral("input\t") + line + u'\n') > before; });
  }

  // The program's trace without the figure's frames, for a failure's message.
  std::string events() const {
    QStringList notable;
    for (const QString& line : fileText(trace).split(u'\n'))
      if (!line.startsWith(QStringLiteral("frame"))) notable << line;
    return notable.join(u'\n').toStdString();
  }

  ::Display* dpy = nullptr;
  QProcess program;
  QString trace = testsupport::sandboxDir() + QStringLiteral("/trace-layers");
};

}  // namespace

TEST_F(LayersOnScreen, SwitchingMovesOtherWindowsAndTheEndBringsThemBack) {
  const Window first = makeWindow(dpy, "Erstes Testfenster", 100, 120, false);
  const Window second = makeWindow(dpy, "Zweites Testfenster", 500, 300, false);
  const Window dock = makeWindow(dpy, "Leiste", 0, 900, true);
  ASSERT_TRUE(waitFor(5000, [&] { return topOf(dpy, first) > 0 && topOf(dpy, second) > 0; }));
  QThread::msleep(500);
  const int firstTop = topOf(dpy, first);
  const int secondTop = topOf(dpy, second);
  const int dockTop = topOf(dpy, dock);
  const int cy = DisplayHeight(dpy, DefaultScreen(dpy));

  const QString key = QStringLiteral("Software\\Calyra\\Orbelin");
  shell::SaveRegString(key, QStringLiteral("FirstStart"), QStringLiteral("0"));
  shell::SaveRegString(key, QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
  shell::SaveRegString(key, QStringLiteral("Stratadesk"), QStringLiteral("1"));
  testsupport::launchProgram(program, trace);
  ASSERT_TRUE(program.waitForStarted(5000));
  QString window;
  ASSERT_TRUE(waitFor(20000, [&] { return !(window = programWindow(program.processId(), QStringLiteral("124x96"))).isEmpty(); }))
      << "no figure window";
  ASSERT_TRUE(fileText(trace).contains(QStringLiteral("desktop layers\tavailable"))) << fileText(trace).toStdString();
  QThread::msleep(1500);  // the intro ends

  ASSERT_TRUE(type(window, QStringLiteral("ebene 3"))) << events();
  EXPECT_TRUE(waitFor(5000, [&] { return topOf(dpy, first) == firstTop + 2 * cy; }))
      << "first window at " << topOf(dpy, first) << ", expected " << firstTop + 2 * cy;
  EXPECT_EQ(topOf(dpy, second), secondTop + 2 * cy);
  EXPECT_EQ(topOf(dpy, dock), dockTop);

  ASSERT_TRUE(type(window, QStringLiteral("ebene 1"))) << events();
  EXPECT_TRUE(waitFor(5000, [&] { return topOf(dpy, first) == firstTop; }))
      << "first window at " << topOf(dpy, first) << ", expected " << firstTop;
  EXPECT_EQ(topOf(dpy, second), secondTop);
  EXPECT_EQ(topOf(dpy, dock), dockTop);

  // Parked again, then the session ends the program: every window comes back.
  ASSERT_TRUE(type(window, QStringLiteral("ebene 2"))) << events();
  ASSERT_TRUE(waitFor(5000, [&] { return topOf(dpy, first) == firstTop + 2 * cy; }));
  program.terminate();
  EXPECT_TRUE(program.waitForFinished(10000));
  EXPECT_TRUE(waitFor(3000, [&] { return topOf(dpy, first) == firstTop && topOf(dpy, second) == secondTop; }))
      << "after the end the windows are at " << topOf(dpy, first) << " and " << topOf(dpy, second);
  EXPECT_EQ(topOf(dpy, dock), dockTop);
}
