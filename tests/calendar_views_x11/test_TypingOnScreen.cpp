// Typing in the real program on an X display: after "woche" opened the week view, the
// input line that stays open beside it still takes what is typed next; after "neue aufgabe"
// what is typed without a click names the task and Enter stores it; an appointment made by a
// click into the day view's hours and stored with OK brings the day view back.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <optional>

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

class TypingOnScreen : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    startProgram(traceOfThisTest());
  }
  std::string dump() const { return traceEvents(); }
  // The program's largest shown window besides the figure: the open bubble.
  std::optional<QRect> bubble() const {
    QList<QPair<Window, QRect>> all;
    testsupport::windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), all);
    std::optional<QRect> largest;
    for (const auto& [w, r] : all)
      if (w != *figureWindow && (!largest || r.width() * r.height() > largest->width() * largest->height())) largest = r;
    return largest;
  }
};

}  // namespace

TEST_F(TypingOnScreen, AfterTheWeekViewTheInputLineTakesTheNextSentence) {
  ASSERT_TRUE(openInput()) << dump();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("woche")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tCalendarWeek")); })) << dump();
  QThread::msleep(800);  // the view is on screen
  // Typed without a click: the keyboard stays with the figure, and the letters reach the
  // input line that is still open.
  ASSERT_TRUE(figureHasKeyboard()) << dump();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("neue aufgabe")));
  EXPECT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("input\tneue aufgabe")); })) << dump();
  EXPECT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tTask")); })) << dump();
}

TEST_F(TypingOnScreen, TypingRightAfterNeueAufgabeNamesTheTaskAndEnterStoresIt) {
  ASSERT_TRUE(openInput()) << dump();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("neue aufgabe")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tTask")); })) << dump();
  QThread::msleep(800);  // the editor is on screen
  ASSERT_TRUE(typeAndEnter(QStringLiteral("Reifen wechseln")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tTask")); })) << dump();
  closeFigure();
  ASSERT_TRUE(program.waitForFinished(15000)) << dump();
  QFile tasks(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar/tasks.ktf"));
  ASSERT_TRUE(waitFor(5000, [&] { return tasks.exists(); }));
  ASSERT_TRUE(tasks.open(QIODevice::ReadOnly));
  const QByteArray stored = tasks.readAll();
  EXPECT_TRUE(stored.contains("Reifen wechseln")) << dump();
  EXPECT_FALSE(stored.contains("Neue Aufgabe"));
}

TEST_F(TypingOnScreen, ANewAppointmentFromTheDaysHoursReturnsToTheDayView) {
  ASSERT_TRUE(openInput()) << dump();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("was habe ich heute vor")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tCalendarDay")); })) << dump();
  std::optional<QRect> day;
  ASSERT_TRUE(waitFor(8000, [&] {
    day = bubble();
    return day && day->height() > 300;
  })) << dump();
  QThread::msleep(500);  // the view is drawn
  // The hour column at the schedule's left edge, in the middle of the view.
  const int views = count(QStringLiteral("view\t"));
  click(QPoint(day->left() + 22 + 8, day->center().y() + 20));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("editor\tNeuer Termin")); })) << dump();
  ASSERT_TRUE(waitFor(8000, [&] { return bubble() && bubble()->size() != day->size(); })) << dump();
  QThread::msleep(800);  // the editor has the keyboard
  ASSERT_TRUE(typeAndEnter(QStringLiteral("Zahnarzt")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tAppointment")); })) << dump();
  EXPECT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("view\t")) > views; })) << dump();
  EXPECT_TRUE(waitFor(10000, [&] { return bubble() && bubble()->size() == day->size(); }))
      << "no day view after OK\n" << dump();
}
