// Another program holds the calendar's files (stopped there, as one stopped with Ctrl+Z in
// the middle of a save). What the user sees of the real program meanwhile: the welcome that
// waited for the calendar stays in sight as it fills once the other lets go, and a program
// ended while its save waits says at once that it waits to keep the changes, and says once
// where it kept them.
#include <QDir>
#include <QImage>
#include <QThread>

#include <algorithm>

#include "StoppedLockHolder.h"

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

QString calendarFolder() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar"); }

class HeldFolderEndsOnScreen : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    QDir(calendarFolder()).removeRecursively();
  }
  // The program's large window in sight (the figure is 124x96, the wait notice one line).
  std::optional<QRect> largeWindowOnScreen() const {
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
  void savePicture(const QString& name) const {
    grabScreen().save(testsupport::binaryDir() + QStringLiteral("/Testing/%1.png").arg(name));
  }
  // Types an appointment and waits until it is written (the calendar is made and read).
  void writeAppointment(const QString& sentence) {
    ASSERT_TRUE(openInput()) << traceEvents();
    const int saved = count(QStringLiteral("file saved\t"));
    ASSERT_TRUE(typeAndEnter(sentence));
    ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")); })) << traceEvents();
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(waitFor(30000, [&] { return count(QStringLiteral("file saved\t")) > saved; })) << traceEvents();
  }
  // The trace's message lines from the index-th on.
  QStringList messagesFrom(int index) const { return traceLines().filter(QStringLiteral("message\t")).mid(index); }
};

}  // namespace

// The welcome that said it cannot read the calendar yet grows as it fills: shown anew with
// its new size it stays in sight (it went behind the figure's mark) and keeps the keyboard.
TEST_F(HeldFolderEndsOnScreen, TheWelcomeThatWaitedForTheCalendarStaysInSightAsItFills) {
  startProgram(traceOfThisTest() + QStringLiteral("-first"));
  writeAppointment(QStringLiteral("heute um 23 Uhr Kinoabend"));
  program.kill();
  program.waitForFinished(5000);
  XCloseDisplay(dpy);
  dpy = nullptr;

  shell::SaveRegString(mainKey(), QStringLiteral("WelcomeDlg"), QStringLiteral("-1"));
  testsupport::StoppedLockHolder holder(calendarFolder());
  startProgram(traceOfThisTest());
  ASSERT_TRUE(waitFor(20000, [&] {
    return traced(QStringLiteral("welcome\tDer Kalender kann gerade nicht")) && largeWindowOnScreen().has_value();
  })) << traceEvents();
  const QRect unread = *largeWindowOnScreen();

  holder.Go();
  ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("welcome\tFolgender Eintrag")); })) << traceEvents();
  // Shown anew with its new size, and still there a while later (a window held back goes
  // behind the figure's mark at once, the keyboard to the desktop).
  ASSERT_TRUE(waitFor(5000, [&] {
    const std::optional<QRect> now = largeWindowOnScreen();
    return now && now->height() != unread.height();
  })) << "the filled welcome went\n" << traceEvents();
  QThread::msleep(1500);
  savePicture(QStringLiteral("welcome-filled-in-sight"));
  EXPECT_TRUE(largeWindowOnScreen().has_value()) << "the filled welcome went";
  EXPECT_TRUE(waitFor(5000, [&] { return keyboardWindow() == largeWindowOnScreen(); })) << "the keyboard went";
  // Its keyboard: Escape closes it.
  xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
  EXPECT_TRUE(waitFor(5000, [&] { return traced(QStringLiteral("state closed\tWelcome")); })) << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("message\t"))) << traceEvents();
}

// The user ends the program while a save of a new appointment waits for the other program:
// the running wait says from then on that it waits to keep the changes, no message says that
// they stay in the program (it is ending), and one message names the copy kept for the next
// start.
TEST_F(HeldFolderEndsOnScreen, EndedWhileASaveWaitsTheWaitIsTheEndsAndOneMessageNamesTheCopy) {
  startProgram(traceOfThisTest());
  writeAppointment(QStringLiteral("morgen um 12 Uhr Mittagessen"));

  testsupport::StoppedLockHolder holder(calendarFolder());
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen um 15 Uhr Zahnarzt")));
  // The save of it (at once or at the next save tick) waits, and says so.
  ASSERT_TRUE(waitFor(40000, [&] { return traced(QStringLiteral("calendar wait notice\tDer Kalender wird gerade")); }))
      << traceEvents();
  const int messagesBefore = count(QStringLiteral("message\t"));
  ASSERT_TRUE(closeFigure());
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("quit")); })) << traceEvents();
  // The wait that runs now turns into the end's, before it is over.
  ASSERT_TRUE(waitFor(8000, [&] { return traced(QStringLiteral("calendar wait notice\tIch warte")); })) << traceEvents();
  const QStringList lines = traceLines();
  const auto told = std::find_if(lines.cbegin(), lines.cend(),
                                 [](const QString& l) { return l.startsWith(QStringLiteral("calendar wait notice\tIch warte")); });
  const auto waited = std::find_if(lines.cbegin(), lines.cend(),
                                   [](const QString& l) { return l.startsWith(QStringLiteral("calendar waited\t")); });
  EXPECT_LT(told, waited) << "told only once the wait was over\n" << traceEvents();
  EXPECT_TRUE(waitFor(8000, [&] {
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QStringLiteral("Ich warte")}) == 0;
  })) << traceEvents();
  savePicture(QStringLiteral("end-while-save-waits"));

  // One message, answered (with Return) once it has the keyboard; the program ends.
  ASSERT_TRUE(waitFor(90000, [&] { return count(QStringLiteral("message\t")) > messagesBefore; })) << traceEvents();
  QThread::msleep(500);
  savePicture(QStringLiteral("end-while-save-waits-kept"));
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << traceEvents();
  xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  EXPECT_TRUE(program.waitForFinished(30000)) << traceEvents();
  const QStringList messages = messagesFrom(messagesBefore);
  ASSERT_EQ(messages.size(), 1) << traceEvents();
  EXPECT_TRUE(messages.front().contains(QStringLiteral(".kopie"))) << traceEvents();
  EXPECT_FALSE(messages.front().contains(QStringLiteral("bleiben im Programm"))) << traceEvents();
  EXPECT_EQ(QDir(calendarFolder() + QStringLiteral("/.nicht-gespeichert")).entryList({QStringLiteral("*.kopie")}).size(), 1);
}
