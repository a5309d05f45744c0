// Started while another program holds the calendar's files (stopped there, as one stopped
// with Ctrl+Z in the middle of a save), the welcome says that the calendar cannot be read yet.
// Once the other lets go it fills itself with today's entries: the user sees them in the
// same welcome, which stays on the screen and keeps the keyboard.
#include <QDir>
#include <QImage>
#include <QThread>

#include "StoppedLockHolder.h"

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

QString calendarFolder() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar"); }

class WelcomeFillsOnScreen : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    QDir(calendarFolder()).removeRecursively();
  }
  // The welcome: the program's large window in sight (the figure is 124x96).
  std::optional<QRect> welcomeOnScreen() const {
    QList<QPair<Window, QRect>> all;
    testsupport::windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), all);
    for (const auto& w : all)
      if (w.second.width() > 250 && w.second.height() > 250) return w.second;
    return std::nullopt;
  }
  QImage grabScreen() const {
    const int width = DisplayWidth(dpy, DefaultScreen(dpy)), height = DisplayHeight(dpy, DefaultScreen(dpy));
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    QImage out(width, height, QImage::Format_RGB32);
    if (!image) return out;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) out.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xff000000u);
    XDestroyImage(image);
    return out;
  }
};

}  // namespace

TEST_F(WelcomeFillsOnScreen, TheWelcomeThatWaitedForTheCalendarStaysInSightAsItFills) {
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
  testsupport::StoppedLockHolder holder(calendarFolder());
  startProgram(traceOfThisTest());
  ASSERT_TRUE(waitFor(20000, [&] {
    return traced(QStringLiteral("welcome\tDer Kalender kann gerade nicht")) && welcomeOnScreen().has_value();
  })) << traceEvents();

  holder.Go();
  ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("welcome\tFolgender Eintrag")); })) << traceEvents();
  // Shown anew with its new height, and still there a moment later (a window held back goes
  // behind the figure's mark at once).
  EXPECT_TRUE(waitFor(5000, [&] { return welcomeOnScreen().has_value(); })) << "the filled welcome went";
  QThread::msleep(1500);
  grabScreen().save(testsupport::binaryDir() + QStringLiteral("/Testing/welcome-filled.png"));
  EXPECT_TRUE(welcomeOnScreen().has_value()) << "the filled welcome went";
  // It has the keyboard again: Escape closes it.
  xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
  EXPECT_TRUE(waitFor(5000, [&] { return traced(QStringLiteral("state closed\tWelcome")); })) << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("message\t"))) << traceEvents();
}
