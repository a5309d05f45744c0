// The real program on an X display with a window manager: a click on the figure opens
// the input line, a typed sentence and Enter bring the answer bubble, and closing the
// figure through the window manager ends the program with its settings saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegion>
#include <QThread>
#include <functional>
#include <optional>

#include "TestSupport.h"
#include "shell/modRegTools.h"

// X11 last: its macros would clash with the headers above.
#include "X11Figure.h"

namespace {

using testsupport::findFigure;
using testsupport::shapeOf;
using testsupport::waitFor;

const QString MainKey = QStringLiteral("Software\\Calyra\\Orbelin");

// The screen pixels of a rectangle of the root window.
QVector<unsigned long> grab(::Display* dpy, const QRect& r) {
  QVector<unsigned long> out;
  XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), r.x(), r.y(), unsigned(r.width()), unsigned(r.height()),
                            AllPlanes, ZPixmap);
  if (!image) return out;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) out << XGetPixel(image, x, y);
  XDestroyImage(image);
  return out;
}

int run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(10000)) return -1;
  return p.exitCode();
}

class FigureListensOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr) << "no X display";
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    // Not the first start, no welcome screen, no one-time hints: the figure waits.
    shell::SaveRegString(MainKey, QStringLiteral("FirstStart"), QStringLiteral("NO"));
    shell::SaveRegString(MainKey, QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
    shell::SaveRegString(MainKey + QStringLiteral("\\DontShowAgain"), QStringLiteral("WinStart"), QString());
    shell::SaveRegString(MainKey + QStringLiteral("\\DontShowAgain"), QStringLiteral("Input"), QString());
    shell::DeleteRegEntry(MainKey, QStringLiteral("Left"));
    trace = testsupport::sandboxDir() + QStringLiteral("/trace-") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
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
      return figureWindow.has_value() && traced(QStringLiteral("figure shown"));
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
  bool traced(const QString& start) const {
    for (const QString& line : traceText().split(QLatin1Char('\n')))
      if (line.startsWith(start)) return true;
    return false;
  }
  QRect figureOnScreen() {
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(dpy, *figureWindow, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    return QRect(x, y, 124, 96);
  }

  ::Display* dpy = nullptr;
  QProcess program;
  QString trace;
  std::optional<Window> figureWindow;
};

}  // namespace

TEST_F(FigureListensOnScreen, AClickATypedSentenceAndEnterBringTheAnswerBubble) {
  // A point of the figure itself, away from the status strip at the bottom.
  const QRegion shape = shapeOf(dpy, *figureWindow);
  QPoint inside(-1, -1);
  for (int y = 35; y < 60 && inside.x() < 0; ++y)
    for (int x = 45; x < 80; ++x)
      if (shape.contains(QPoint(x, y))) {
        inside = QPoint(x, y);
        break;
      }
  ASSERT_GE(inside.x(), 0) << "no part of the figure to click";
  const QRect at = figureOnScreen();
  const QPoint click = at.topLeft() + inside;
  ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                            QString::number(click.x()), QString::number(click.y()),
                                            QStringLiteral("click"), QStringLiteral("1")}),
            0);
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("action\tshowtext")); })) << traceText().toStdString();

  // The area beside the figure where the bubble appears, before the answer.
  const QRect around = at.adjusted(-320, -240, 0, 0).intersected(QRect(0, 0, 1280, 1024));
  const QVector<unsigned long> before = grab(dpy, around);
  // No umlaut: xdotool types one only by remapping a spare key, which the program may read
  // before the new keymap reached it.
  ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                                            QStringLiteral("wie viel uhr ist es")}),
            0);
  ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}), 0);
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("message\t")); })) << traceText().toStdString();
  EXPECT_TRUE(traced(QStringLiteral("input\twie viel uhr ist es"))) << traceText().toStdString();
  // The engine's answer (the time, or why it cannot tell it yet) in a bubble beside the figure.
  int changed = 0;
  waitFor(5000, [&] {
    const QVector<unsigned long> after = grab(dpy, around);
    changed = 0;
    for (qsizetype i = 0; i < after.size() && i < before.size(); ++i) changed += after[i] != before[i];
    return changed > 2000;
  });
  EXPECT_GT(changed, 2000) << "the answer bubble is on screen";
}

TEST_F(FigureListensOnScreen, TypedAppointmentsReachTheMonthFilesAndShowTheFollowUpBubble) {
  const QRegion shape = shapeOf(dpy, *figureWindow);
  QPoint inside(-1, -1);
  for (int y = 35; y < 60 && inside.x() < 0; ++y)
    for (int x = 45; x < 80; ++x)
      if (shape.contains(QPoint(x, y))) {
        inside = QPoint(x, y);
        break;
      }
  ASSERT_GE(inside.x(), 0) << "no part of the figure to click";
  const auto count = [this](const QString& start) {
    int n = 0;
    for (const QString& line : traceText().split(QLatin1Char('\n'))) n += line.startsWith(start);
    return n;
  };
  const QStringList sentences{QStringLiteral("morgen 12:00 Mittagessen"),
                              QStringLiteral("in 2 Tagen um 9 Uhr Zahnarzt")};
  for (const QString& sentence : sentences) {
    const int inputs = count(QStringLiteral("action\tshowtext"));
    const int followUps = count(QStringLiteral("state opened\tNewAppointment"));
    // A click on the figure opens the input line; while the follow-up bubble is open, the
    // first click closes that bubble, so the figure is clicked until the line opens.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
      const QPoint click = figureOnScreen().topLeft() + inside;
      // A synced move waits for the pointer to move: leave the figure first.
      ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                QStringLiteral("2"), QStringLiteral("2")}),
                0);
      ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                QString::number(click.x()), QString::number(click.y()),
                                                QStringLiteral("click"), QStringLiteral("1")}),
                0);
      opened = waitFor(4000, [&] { return count(QStringLiteral("action\tshowtext")) > inputs; });
    }
    ASSERT_TRUE(opened) << traceText().toStdString();
    ASSERT_EQ(run(QStringLiteral("xdotool"),
                  {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), sentence}),
              0);
    ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}), 0);
    ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > followUps; }))
        << sentence.toStdString() << "\n" << traceText().toStdString();
  }
  // Ending the program saves the calendar: both appointments are in the month files.
  const QString id = QStringLiteral("0x%1").arg(qulonglong(*figureWindow), 0, 16);
  ASSERT_EQ(run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), id}), 0);
  ASSERT_TRUE(program.waitForFinished(15000)) << traceText().toStdString();
  QByteArray months;
  const QDir calendar(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar"));
  for (const QString& name : calendar.entryList({QStringLiteral("*.kmf")}, QDir::Files)) {
    QFile f(calendar.filePath(name));
    if (f.open(QIODevice::ReadOnly)) months += f.readAll();
  }
  EXPECT_TRUE(months.contains("Mittagessen")) << calendar.path().toStdString();
  EXPECT_TRUE(months.contains("Zahnarzt")) << calendar.path().toStdString();
}

TEST_F(FigureListensOnScreen, ClosingThroughTheWindowManagerEndsTheProgram) {
  const QString id = QStringLiteral("0x%1").arg(qulonglong(*figureWindow), 0, 16);
  ASSERT_EQ(run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), id}), 0);
  ASSERT_TRUE(program.waitForFinished(15000)) << traceText().toStdString();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(traced(QStringLiteral("quit"))) << traceText().toStdString();
  EXPECT_TRUE(traced(QStringLiteral("figure unloaded")));
  EXPECT_FALSE(shell::GetRegString(MainKey, QStringLiteral("Left")).isEmpty()) << "the position was saved";
}
