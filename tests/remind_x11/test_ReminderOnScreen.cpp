// The real program on an X display with a window manager: a reminder typed for one minute
// ahead falls due and its bubble appears on the screen once.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegion>
#include <QThread>
#include <optional>

#include "TestSupport.h"
#include "shell/modRegTools.h"

// X11 last: its macros would clash with the headers above.
#include "X11Figure.h"

namespace {

using testsupport::findFigure;
using testsupport::waitFor;
using testsupport::windowPid;

const QString MainKey = QStringLiteral("Software\\Calyra\\Orbelin");

int run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(10000)) return -1;
  return p.exitCode();
}

// A mapped window of the process below w that is as wide as the reminder bubble.
bool bubbleShown(::Display* dpy, Window w, long pid, int width) {
  XWindowAttributes attrs;
  if (XGetWindowAttributes(dpy, w, &attrs) && attrs.map_state == IsViewable && attrs.width == width &&
      windowPid(dpy, w) == pid)
    return true;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned int i = 0; i < count && !found; ++i) found = bubbleShown(dpy, children[i], pid, width);
  if (children) XFree(children);
  return found;
}

class ReminderOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr) << "no X display";
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    shell::SaveRegString(MainKey, QStringLiteral("FirstStart"), QStringLiteral("NO"));
    shell::SaveRegString(MainKey, QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
    shell::SaveRegString(MainKey + QStringLiteral("\\DontShowAgain"), QStringLiteral("WinStart"), QString());
    shell::SaveRegString(MainKey + QStringLiteral("\\DontShowAgain"), QStringLiteral("Input"), QString());
    trace = testsupport::sandboxDir() + QStringLiteral("/trace-reminder");
    QFile::remove(trace);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORBELIN_TRACE"), trace);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(testsupport::programDir() + QStringLiteral("/orbelin"), {QStringLiteral("-f")});
    ASSERT_TRUE(program.waitForStarted(5000));
    ASSERT_TRUE(waitFor(20000, [&] {
      figureWindow = findFigure(dpy, DefaultRootWindow(dpy), long(program.processId()));
      return figureWindow.has_value() && count(QStringLiteral("figure shown")) > 0;
    }));
    QThread::msleep(1500);  // the intro ends in the base pose
  }
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(5000);
    }
    if (dpy) XCloseDisplay(dpy);
  }
  QString traceText() const {
    QFile f(trace);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  int count(const QString& start) const {
    int n = 0;
    for (const QString& line : traceText().split(QLatin1Char('\n'))) n += line.startsWith(start);
    return n;
  }
  QPoint figureTopLeft() {
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(dpy, *figureWindow, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    return QPoint(x, y);
  }

  ::Display* dpy = nullptr;
  QProcess program;
  QString trace;
  std::optional<Window> figureWindow;
};

}  // namespace

TEST_F(ReminderOnScreen, AReminderForOneMinuteAheadAppearsOnce) {
  const QRegion shape = testsupport::shapeOf(dpy, *figureWindow);
  QPoint inside(-1, -1);
  for (int y = 35; y < 60 && inside.x() < 0; ++y)
    for (int x = 45; x < 80; ++x)
      if (shape.contains(QPoint(x, y))) {
        inside = QPoint(x, y);
        break;
      }
  ASSERT_GE(inside.x(), 0) << "no part of the figure to click";
  const QPoint click = figureTopLeft() + inside;
  ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("2"),
                                            QStringLiteral("2")}),
            0);
  ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                            QString::number(click.x()), QString::number(click.y()),
                                            QStringLiteral("click"), QStringLiteral("1")}),
            0);
  ASSERT_TRUE(waitFor(5000, [&] { return count(QStringLiteral("action\tshowtext")) > 0; })) << traceText().toStdString();
  ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                                            QStringLiteral("erinnere mich in 1 Minute an den Tee")}),
            0);
  ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}), 0);
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > 0; }))
      << traceText().toStdString();
  // Another window takes the pointer's attention: the reminder must not depend on the focus.
  ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("2"),
                                            QStringLiteral("2"), QStringLiteral("click"), QStringLiteral("1")}),
            0);

  const long pid = long(program.processId());
  ASSERT_TRUE(waitFor(80000, [&] {
    return count(QStringLiteral("reminders\tTee")) > 0 && bubbleShown(dpy, DefaultRootWindow(dpy), pid, 380);
  })) << traceText().toStdString();
  EXPECT_EQ(count(QStringLiteral("state opened\tNewAppointment")), 1) << "typed once";
  EXPECT_FALSE(traceText().contains(QStringLiteral("noch nicht verfügbar"))) << traceText().toStdString();
  // Two more checks of the figure: the reminder is not delivered again.
  QThread::msleep(21000);
  EXPECT_EQ(count(QStringLiteral("reminders\t")), 1) << traceText().toStdString();
  EXPECT_TRUE(bubbleShown(dpy, DefaultRootWindow(dpy), pid, 380)) << "it waits for the user";
}
