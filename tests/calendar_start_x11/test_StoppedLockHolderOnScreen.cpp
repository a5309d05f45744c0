// Another program takes the calendar's files (the data folder's lock) and is stopped there,
// as one stopped with Ctrl+Z in the middle of a save. The real program, asked for a month
// it has not read yet, waits for it: its window keeps answering (it paints the notice it
// opens) and within about two seconds the user reads why nothing happens. Once the other
// program lets go, the typed appointment is stored and the notice goes. Started behind it,
// the program says what it cannot read yet, answers what is typed, and ends telling that it
// waits to keep the changes.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <memory>

#include "StoppedLockHolder.h"

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

QString calendarFolder() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar"); }

using StoppedHolder = testsupport::StoppedLockHolder;

class StoppedLockHolderOnScreen : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    QDir(calendarFolder()).removeRecursively();
  }
  QList<QRect> programWindows() const {
    QList<QPair<Window, QRect>> all;
    testsupport::windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), all);
    QList<QRect> rects;
    for (const auto& w : all) rects << w.second;
    return rects;
  }
  // A window of the program that was not there before, as large as a follow-up's bubble.
  bool followUpShown(const QList<QRect>& before) const {
    for (const QRect& r : programWindows())
      if (!before.contains(r) && r.width() > 150 && r.height() > 100) return true;
    return false;
  }
  QImage grabScreen() const { return grab(QRect(0, 0, DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)))); }
  QImage grab(const QRect& wanted) const {
    const QRect r = wanted & QRect(0, 0, DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)));
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), r.x(), r.y(), unsigned(r.width()), unsigned(r.height()),
                              AllPlanes, ZPixmap);
    QImage out(r.size(), QImage::Format_RGB32);
    if (!image) return out;
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x) out.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xff000000u);
    XDestroyImage(image);
    return out;
  }
};

}  // namespace

TEST_F(StoppedLockHolderOnScreen, TheWindowAnswersAndTellsWhyTheCalendarWaits) {
  startProgram(traceOfThisTest());
  // The calendar is made and this month read before the other program comes.
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen 12:00 Mittagessen")));
  ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")); })) << traceEvents();
  xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
  // The first appointment is written before the other program takes the files: its save
  // must not be the one that waits.
  ASSERT_TRUE(waitFor(30000, [&] {
    return traced(QStringLiteral("state closed\tNewAppointment")) && traced(QStringLiteral("file saved\t"));
  })) << traceEvents();
  const QList<QRect> before = programWindows();

  StoppedHolder holder(calendarFolder());
  ASSERT_TRUE(openInput()) << traceEvents();
  const int followUps = count(QStringLiteral("state opened\tNewAppointment"));
  ASSERT_TRUE(typeAndEnter(QStringLiteral("am 3.3.2031 um 9 Uhr Zahnarzt")));
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(waitFor(8000, [&] { return traced(QStringLiteral("calendar wait notice\t")); })) << traceEvents();
  EXPECT_LT(clock.elapsed(), 3500) << "told within about two seconds";

  // The notice is a window of the program that was not there before, painted while the
  // calendar still waits: dark letters on a light ground.
  std::optional<QRect> notice;
  ASSERT_TRUE(waitFor(3000, [&] {
    for (const QRect& r : programWindows())
      if (!before.contains(r) && r.width() > 150 && r.height() < 60) notice = r;
    return notice.has_value();
  })) << "no notice window";
  QImage shot;
  ASSERT_TRUE(waitFor(3000, [&] {
    shot = grab(*notice);
    int dark = 0, light = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) (qGray(shot.pixel(x, y)) < 80 ? dark : light) += 1;
    return dark > 100 && light > dark;
  })) << "the notice is not painted";
  // For a look: the notice beside the figure.
  grab(notice->united(figureOnScreen()).adjusted(-12, -12, 12, 12))
      .save(testsupport::binaryDir() + QStringLiteral("/Testing/calendar-wait-notice.png"));
  EXPECT_FALSE(traced(QStringLiteral("calendar waited\t"))) << "still waiting";

  holder.Go();
  ASSERT_TRUE(waitFor(15000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > followUps; }))
      << traceEvents();
  EXPECT_TRUE(waitFor(5000, [&] { return traced(QStringLiteral("calendar wait notice closed")); })) << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("message\t"))) << traceEvents();
}

// Started while the other program holds the calendar's files: the program shows itself at
// once, and its welcome says that the calendar cannot be read yet instead of showing a day
// without entries; once the other lets go, the welcome fills itself with today's entry.
TEST_F(StoppedLockHolderOnScreen, AStartBehindAStoppedHolderSaysTheCalendarIsUnreadAndFillsOnceItGoes) {
  // A first run writes today's appointment.
  startProgram(traceOfThisTest() + QStringLiteral("-first"));
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("heute um 23 Uhr Kinoabend")));
  ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")); })) << traceEvents();
  xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
  ASSERT_TRUE(waitFor(30000, [&] { return traced(QStringLiteral("file saved\t")); })) << traceEvents();
  program.kill();
  program.waitForFinished(5000);
  XCloseDisplay(dpy);
  dpy = nullptr;

  shell::SaveRegString(mainKey(), QStringLiteral("WelcomeDlg"), QStringLiteral("-1"));
  StoppedHolder holder(calendarFolder());
  startProgram(traceOfThisTest());
  EXPECT_LT(shownAfterMs, 3000) << "the window waited for the other program";
  ASSERT_TRUE(waitFor(20000, [&] { return traced(QStringLiteral("welcome\tDer Kalender kann gerade nicht")); }))
      << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("welcome\tEs befinden sich"))) << "an unread day shown as empty";
  EXPECT_FALSE(traced(QStringLiteral("calendar wait notice\t"))) << "the welcome waited for the other program";
  QThread::msleep(500);  // (the bubble's frame is drawn)
  grabScreen().save(testsupport::binaryDir() + QStringLiteral("/Testing/welcome-unread.png"));

  holder.Go();
  ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("welcome\tFolgender Eintrag")); })) << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("message\t"))) << traceEvents();
}

// Behind the holder from the start: the day and week views and the task list say that they
// cannot read the calendar yet (without waiting); a sentence typed reaches the input line
// and is answered (the appointment is kept until the files are free), so is a new task;
// ending meanwhile, the program says at once that it waits to keep the changes and never
// that they stay in the program.
TEST_F(StoppedLockHolderOnScreen, SentencesTypedBehindTheHolderAreAnsweredAndTheEndSaysItWaits) {
  QDir().mkpath(calendarFolder());
  auto holder = std::make_unique<StoppedHolder>(calendarFolder());
  startProgram(traceOfThisTest());
  // The views say what they cannot read, at once.
  const std::pair<const char*, const char*> views[] = {{"was habe ich heute vor", "day-unread"},
                                                        {"woche", "week-unread"},
                                                        {"aufgabenliste", "tasks-unread"}};
  for (const auto& [sentence, picture] : views) {
    const int before = count(QStringLiteral("view unread\t"));
    ASSERT_TRUE(openInput()) << traceEvents();
    ASSERT_TRUE(typeAndEnter(QString::fromUtf8(sentence)));
    ASSERT_TRUE(waitFor(8000, [&] { return count(QStringLiteral("view unread\t")) > before; })) << traceEvents();
    QThread::msleep(500);  // (the bubble is drawn)
    grabScreen().save(testsupport::binaryDir() + QStringLiteral("/Testing/%1.png").arg(QString::fromUtf8(picture)));
  }
  EXPECT_FALSE(traced(QStringLiteral("calendar wait notice\t"))) << "a view waited for the other program";
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("am 3.3.2031 um 9 Uhr Zahnarzt")));
  ASSERT_TRUE(waitFor(45000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")); })) << traceEvents();
  xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
  // The next save cannot write it either: told once, as a notice (answered with Return).
  ASSERT_TRUE(waitFor(30000, [&] { return traced(QStringLiteral("message\t")); })) << traceEvents();
  EXPECT_TRUE(traceText().contains(QStringLiteral("konnte gerade nicht gespeichert"))) << traceEvents();
  QThread::msleep(500);
  grabScreen().save(testsupport::binaryDir() + QStringLiteral("/Testing/save-waits-notice.png"));
  // Answered once it has the keyboard, as a user answers what is in front.
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << traceEvents();
  xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("Aufgabe Kellerregal bauen bis 8.1.2031")));
  ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("state opened\tNewTask")); })) << traceEvents();
  EXPECT_EQ(count(QStringLiteral("message\t")), 1) << traceEvents();
  xdotool({QStringLiteral("key"), QStringLiteral("Escape")});

  const int messagesBefore = count(QStringLiteral("message\t"));
  ASSERT_TRUE(closeFigure());
  ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("calendar wait notice\tIch warte")); }))
      << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("file saved\t")));
  // The notice is on the screen while the program waits (the user sees why nothing ends yet).
  EXPECT_TRUE(waitFor(8000, [&] {
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QStringLiteral("Ich warte")}) == 0;
  })) << traceEvents();
  grabScreen().save(testsupport::binaryDir() + QStringLiteral("/Testing/end-waits.png"));
  // What it could not write it keeps, and one message says where (answered here with Return).
  ASSERT_TRUE(waitFor(45000, [&] { return count(QStringLiteral("message\t")) > messagesBefore; })) << traceEvents();
  for (const QString& line : traceLines().filter(QStringLiteral("message\t")).mid(messagesBefore))
    EXPECT_FALSE(line.contains(QStringLiteral("bleiben im Programm"))) << traceEvents();
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << traceEvents();
  xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  EXPECT_TRUE(program.waitForFinished(20000)) << traceEvents();
}

// Started behind the holder with a postponed reminder in "SpRmdTim.ini": the program shows
// itself at once (it does not wait for the reminder's month), and once the other program
// lets go the reminder that fell due meanwhile is shown, once.
TEST_F(StoppedLockHolderOnScreen, AStartBehindTheHolderWithAPostponedReminderShowsItselfAndRemindsLater) {
  startProgram(traceOfThisTest() + QStringLiteral("-first"));
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen um 12 Uhr Mittagessen")));
  ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")); })) << traceEvents();
  xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
  ASSERT_TRUE(waitFor(30000, [&] { return traced(QStringLiteral("file saved\t")); })) << traceEvents();
  program.kill();
  program.waitForFinished(5000);
  XCloseDisplay(dpy);
  dpy = nullptr;

  // The appointment (the first of its month) postponed to a minute ago, checked up to ten.
  const QDateTime now = QDateTime::currentDateTime();
  const auto day = [](const QDateTime& t) {
    return QString::number(QDate(1899, 12, 30).daysTo(t.date()) + t.time().msecsSinceStartOfDay() / 86400000.0, 'f', 8);
  };
  const QString month = now.addDays(1).toString(QStringLiteral("yyyyMM"));
  ASSERT_TRUE(QFile::exists(calendarFolder() + u'/' + month + QStringLiteral(".kmf")));
  QFile remind(calendarFolder() + QStringLiteral("/SpRmdTim.ini"));
  ASSERT_TRUE(remind.open(QIODevice::WriteOnly));
  remind.write(QStringLiteral(" %1 \r\n%2=%3/1\r\n").arg(day(now.addSecs(-600)), day(now.addSecs(-60)), month).toLatin1());
  remind.close();

  auto holder = std::make_unique<StoppedHolder>(calendarFolder());
  startProgram(traceOfThisTest());
  EXPECT_LT(shownAfterMs, 5000) << "the start waited for the other program";
  // It answers meanwhile: the day view says at once that it cannot read the calendar.
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("was habe ich heute vor")));
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(waitFor(20000, [&] { return traced(QStringLiteral("view unread\t")); })) << traceEvents();
  EXPECT_LT(clock.elapsed(), 8000) << "the program waited for the other program";
  QThread::msleep(500);  // (the bubble is drawn)
  grabScreen().save(testsupport::binaryDir() + QStringLiteral("/Testing/start-postponed-unread.png"));
  xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
  EXPECT_TRUE(traced(QStringLiteral("calendar postponed reminders unread"))) << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("state opened\tRemind"))) << traceEvents();

  const QList<QRect> before = programWindows();
  holder.reset();
  ASSERT_TRUE(waitFor(30000, [&] { return traced(QStringLiteral("state opened\tRemind")); })) << traceEvents();
  // The reminder's window comes after the figure's bell.
  EXPECT_TRUE(waitFor(15000, [&] { return followUpShown(before); })) << traceEvents();
  QThread::msleep(500);  // (the reminder is drawn)
  grabScreen().save(testsupport::binaryDir() + QStringLiteral("/Testing/postponed-reminder-later.png"));
  EXPECT_TRUE(traced(QStringLiteral("calendar postponed reminders read"))) << traceEvents();
  EXPECT_EQ(count(QStringLiteral("reminder shown\t")), 1) << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("message\t"))) << traceEvents();
}

// A running program whose calendar another program keeps (and never lets go meanwhile):
// a typed appointment waits, the notice says why after about two seconds and can be read,
// the answer comes once the wait gave up (kept until the files are free), and so does a
// typed task. Once the other program lets go and this one ends, each is in its file once.
TEST_F(StoppedLockHolderOnScreen, TypedEntriesBehindAHolderThatStaysAreAnsweredAndKeptOnce) {
  startProgram(traceOfThisTest());
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen 12:00 Mittagessen")));
  ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")); })) << traceEvents();
  xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
  ASSERT_TRUE(waitFor(30000, [&] {
    return traced(QStringLiteral("state closed\tNewAppointment")) && traced(QStringLiteral("file saved\t"));
  })) << traceEvents();
  const QList<QRect> before = programWindows();

  auto holder = std::make_unique<StoppedHolder>(calendarFolder());
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("am 3.3.2031 um 9 Uhr Zahnarzt")));
  ASSERT_TRUE(waitFor(8000, [&] { return traced(QStringLiteral("calendar wait notice\t")); })) << traceEvents();
  std::optional<QRect> notice;
  ASSERT_TRUE(waitFor(3000, [&] {
    for (const QRect& r : programWindows())
      if (!before.contains(r) && r.width() > 150 && r.height() < 60) notice = r;
    return notice.has_value();
  })) << "no notice window";
  QThread::msleep(300);
  grab(notice->united(figureOnScreen()).adjusted(-12, -12, 12, 12))
      .save(testsupport::binaryDir() + QStringLiteral("/Testing/typed-waits-notice.png"));
  // The wait gives up and the appointment is kept: its follow-up answers.
  ASSERT_TRUE(waitFor(45000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")) &&
                                          count(QStringLiteral("state opened\tNewAppointment")) > 1; }))
      << traceEvents();
  EXPECT_TRUE(waitFor(5000, [&] { return traced(QStringLiteral("calendar wait notice closed")); })) << traceEvents();
  // The periodic save that was due meanwhile cannot write it either: told once, as a notice
  // (answered with Return).
  ASSERT_TRUE(waitFor(30000, [&] { return traced(QStringLiteral("message\t")); })) << traceEvents();
  QThread::msleep(500);
  grabScreen().save(testsupport::binaryDir() + QStringLiteral("/Testing/typed-appointment-message.png"));
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << traceEvents();
  xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  // The answer to what was typed is still there for the user (the notice did not take it away).
  ASSERT_TRUE(waitFor(15000, [&] { return followUpShown(before); })) << traceEvents();
  QThread::msleep(500);
  grabScreen().save(testsupport::binaryDir() + QStringLiteral("/Testing/typed-appointment-kept.png"));
  EXPECT_EQ(count(QStringLiteral("state closed\tNewAppointment")), 1) << traceEvents();
  xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
  ASSERT_TRUE(waitFor(8000, [&] { return count(QStringLiteral("state closed\tNewAppointment")) > 1; })) << traceEvents();
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("Aufgabe Kellerregal bauen bis 8.1.2031")));
  ASSERT_TRUE(waitFor(45000, [&] { return traced(QStringLiteral("state opened\tNewTask")); })) << traceEvents();
  ASSERT_TRUE(waitFor(15000, [&] { return followUpShown(before); })) << traceEvents();
  QThread::msleep(500);
  grabScreen().save(testsupport::binaryDir() + QStringLiteral("/Testing/typed-task-kept.png"));
  xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
  ASSERT_TRUE(waitFor(8000, [&] { return traced(QStringLiteral("state closed\tNewTask")); })) << traceEvents();

  holder.reset();
  const int messagesBefore = count(QStringLiteral("message\t"));
  const int notices = count(QStringLiteral("calendar wait notice\t"));
  ASSERT_TRUE(closeFigure());
  ASSERT_TRUE(program.waitForFinished(30000)) << traceEvents();
  EXPECT_EQ(count(QStringLiteral("message\t")), messagesBefore) << traceEvents();
  const auto times = [](const QString& file, const QByteArray& title) {
    QFile f(calendarFolder() + u'/' + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll().count(title) : -1;
  };
  EXPECT_EQ(times(QStringLiteral("203103.kmf"), "Zahnarzt"), 1);
  EXPECT_EQ(times(QStringLiteral("tasks.ktf"), "Kellerregal"), 1);
  EXPECT_FALSE(QFileInfo::exists(calendarFolder() + QStringLiteral("/.nicht-gespeichert"))) << "nothing left to keep";
  EXPECT_EQ(count(QStringLiteral("calendar wait notice\t")), notices) << "a notice at an end that did not wait";
}
