// The real program on an X display with a window manager: a new user's first-start window
// appears by itself, without a click; the help window opened by typing "hilfe" carries its
// title and, closed through the window manager, leaves the program running.
#include <QElapsedTimer>
#include <QThread>

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

// The name a window shows in the task bar (_NET_WM_NAME, else WM_NAME).
QString windowName(::Display* dpy, Window w) {
  const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", True);
  const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", True);
  QString name;
  if (netName && utf8) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
        data && format == 8)
      name = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    if (data) XFree(data);
  }
  if (name.isEmpty()) {
    char* old = nullptr;
    if (XFetchName(dpy, w, &old) && old) name = QString::fromLocal8Bit(old);
    if (old) XFree(old);
  }
  return name;
}

struct ShownWindow {
  Window id = 0;
  QRect geometry;
  QString name;
};

class StartOnScreen : public testsupport::ProgramOnScreen {
 protected:
  QList<ShownWindow> shown() const {
    QList<QPair<Window, QRect>> windows;
    testsupport::windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), windows);
    QList<ShownWindow> out;
    for (const auto& [id, geometry] : windows) out << ShownWindow{id, geometry, windowName(dpy, id)};
    return out;
  }
  // A shown window of the process that is larger than the figure: a bubble or the help window.
  std::optional<ShownWindow> shownBesidesTheFigure(const QString& name = QString()) const {
    for (const ShownWindow& w : shown())
      if (w.geometry.width() > 200 && w.geometry.height() > 150 && (name.isEmpty() || w.name.contains(name)))
        return w;
    return std::nullopt;
  }
};

}  // namespace

TEST_F(StartOnScreen, ANewUsersFirstStartWindowIsSeenWithoutAClick) {
  // A new user: no settings at all. The figure shows, plays its intro and greets.
  QElapsedTimer sinceStart;
  sinceStart.start();
  startProgram(traceOfThisTest());
  const qint64 figureSeen = sinceStart.elapsed() - 1500;  // startProgram waits 1.5 s after the figure
  ASSERT_TRUE(waitFor(int(std::max<qint64>(0, figureSeen + 4000 - sinceStart.elapsed())), [&] {
    return traced(QStringLiteral("state opened\tFirstStart")) && shownBesidesTheFigure().has_value();
  })) << "no first-start window 4 s after the figure appeared\n"
      << traceEvents();
  EXPECT_EQ(shell::GetRegString(mainKey(), QStringLiteral("FirstStart")), "NO");
}

TEST_F(StartOnScreen, HelpClosedThroughTheWindowManagerLeavesTheProgramRunning) {
  quietStart();
  startProgram(traceOfThisTest());
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("hilfe")));
  std::optional<ShownWindow> help;
  ASSERT_TRUE(waitFor(10000, [&] {
    help = shownBesidesTheFigure(QStringLiteral("Hilfe zu Calyra Orbelin"));
    return help.has_value();
  })) << "the help window shows its title\n"
      << traceEvents();

  // Closed with the title bar's ×, as the window manager closes it.
  QProcess wmctrl;
  wmctrl.start(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"),
                                          QStringLiteral("0x%1").arg(qulonglong(help->id), 0, 16)});
  ASSERT_TRUE(wmctrl.waitForFinished(10000));
  ASSERT_TRUE(waitFor(5000, [&] { return !shownBesidesTheFigure(QStringLiteral("Hilfe")).has_value(); }))
      << "the help window is gone";
  QThread::msleep(2000);
  EXPECT_EQ(program.state(), QProcess::Running) << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("quit"))) << traceEvents();
  figureWindow = testsupport::findFigure(dpy, DefaultRootWindow(dpy), long(program.processId()));
  EXPECT_TRUE(figureWindow.has_value()) << "the figure is still on the screen";
}
