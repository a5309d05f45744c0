// The real program on an X display with a window manager: a click on the figure opens
// the input line, a typed sentence and Enter bring the answer bubble, and closing the
// figure through the window manager ends the program with its settings saved.
#include <QDir>
#include <QFile>

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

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

class FigureListensOnScreen : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    shell::DeleteRegEntry(mainKey(), QStringLiteral("Left"));
    startProgram(traceOfThisTest());
  }
};

}  // namespace

TEST_F(FigureListensOnScreen, AClickATypedSentenceAndEnterBringTheAnswerBubble) {
  ASSERT_TRUE(openInput()) << traceEvents();

  // The area beside the figure where the bubble appears, before the answer.
  const QRect around = figureOnScreen().adjusted(-320, -240, 0, 0).intersected(QRect(0, 0, 1280, 1024));
  const QVector<unsigned long> before = grab(dpy, around);
  // No umlaut: xdotool types one only by remapping a spare key, which the program may read
  // before the new keymap reached it.
  ASSERT_TRUE(typeAndEnter(QStringLiteral("wie viel uhr ist es")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("message\t")); })) << traceEvents();
  EXPECT_TRUE(traced(QStringLiteral("input\twie viel uhr ist es"))) << traceEvents();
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
  const QStringList sentences{QStringLiteral("morgen 12:00 Mittagessen"),
                              QStringLiteral("in 2 Tagen um 9 Uhr Zahnarzt")};
  for (const QString& sentence : sentences) {
    const int followUps = count(QStringLiteral("state opened\tNewAppointment"));
    // While the follow-up bubble is open, the first click on the figure closes that bubble.
    ASSERT_TRUE(openInput()) << traceEvents();
    ASSERT_TRUE(typeAndEnter(sentence));
    ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > followUps; }))
        << sentence.toStdString() << "\n" << traceEvents();
  }
  // Ending the program saves the calendar: both appointments are in the month files.
  ASSERT_TRUE(closeFigure());
  ASSERT_TRUE(program.waitForFinished(15000)) << traceEvents();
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
  ASSERT_TRUE(closeFigure());
  ASSERT_TRUE(program.waitForFinished(15000)) << traceEvents();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(traced(QStringLiteral("quit"))) << traceEvents();
  EXPECT_TRUE(traced(QStringLiteral("figure unloaded")));
  EXPECT_FALSE(shell::GetRegString(mainKey(), QStringLiteral("Left")).isEmpty()) << "the position was saved";
}
