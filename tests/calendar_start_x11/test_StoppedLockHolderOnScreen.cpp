// Another program takes the calendar's files (the data folder's lock) and is stopped there,
// as one stopped with Ctrl+Z in the middle of a save. The real program, asked for a month
// it has not read yet, waits for it: its window keeps answering (it paints the notice it
// opens) and within about two seconds the user reads why nothing happens. Once the other
// program lets go, the typed appointment is stored and the notice goes.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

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
// once and, when its calendar is first needed, tells why it waits; once the other lets go,
// the calendar opens and a typed appointment is stored.
TEST_F(StoppedLockHolderOnScreen, AStartBehindAStoppedHolderShowsItselfAndOpensTheCalendarLater) {
  QDir().mkpath(calendarFolder());
  StoppedHolder holder(calendarFolder());
  startProgram(traceOfThisTest());
  EXPECT_LT(shownAfterMs, 3000) << "the window waited for the other program";
  // The calendar is first needed by the reminders' look at it (within about ten seconds).
  ASSERT_TRUE(waitFor(20000, [&] { return traced(QStringLiteral("calendar wait notice\t")); })) << traceEvents();
  holder.Go();
  ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("calendar wait notice closed")); })) << traceEvents();
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("am 3.3.2031 um 9 Uhr Zahnarzt")));
  ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")); })) << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("message\t"))) << traceEvents();
}
