// The keyboard comes back after a message of the calendar, and keys typed while the program
// waits for the calendar reach the window they were typed into:
//  - A damaged month met by a typed appointment: the calendar's message box opens over the
//    input line. Closed with Enter, the keyboard is the program's again and the next
//    sentence typed reaches the input line.
//  - Another program holds the calendar's files: a typed appointment waits until the wait
//    gives up and a message says so. A sentence typed during the wait is not the message's:
//    once the message is answered, it reaches the input line whole.
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <QFile>
#include <QFileInfo>

#include "StoppedLockHolder.h"

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

QString calendarFolder() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar"); }

class KeyboardBackOnScreen : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    QDir(calendarFolder()).removeRecursively();
  }
  std::string dump() const { return traceEvents(); }
  // Whether a window of the program (the figure or another) has the keyboard.
  bool programHasKeyboard() const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    if (!focus || focus == PointerRoot) return false;
    if (figureWindow && focus == *figureWindow) return true;
    return keyboardWindow().has_value();
  }
  static bool key(const QString& name) { return xdotool({QStringLiteral("key"), name}) == 0; }
  Window focused() const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    return focus;
  }
  // Whether the window is still on the screen.
  bool shown(Window w) const {
    XWindowAttributes a{};
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
  }
  // Waits for a trace line that starts with start.
  bool seen(const QString& start, int ms) const {
    return waitFor(ms, [&] { return traced(start); });
  }
};

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

}  // namespace

TEST_F(KeyboardBackOnScreen, AfterACalendarMessageTheNextSentenceReachesTheLine) {
  // A month before today: the typed appointment of January 2020 meets it.
  writeFile(calendarFolder() + QStringLiteral("/202001.kmf"), "kaputt");
  startProgram(traceOfThisTest());
  ASSERT_TRUE(openInput()) << dump();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("am 3.1.2020 um 9 Uhr Zahnarzt")));
  ASSERT_TRUE(seen(QStringLiteral("message\tCalyra Calendar: Schwerwiegender Fehler"), 15000)) << dump();
  // The box has the keyboard as it opens; Enter answers it.
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << dump();
  const Window box = focused();
  key(QStringLiteral("Return"));
  ASSERT_TRUE(waitFor(8000, [&] { return !shown(box); })) << dump();
  // The keyboard is the program's again: no click needed before typing on.
  EXPECT_TRUE(waitFor(8000, [&] { return focused() != box && programHasKeyboard(); }))
      << "no window of the program has the keyboard\n" << dump();
  // Whatever the answer opened (the follow-up bubble), the typed sentence reaches the line.
  ASSERT_TRUE(waitFor(8000, [&] { return programHasKeyboard(); })) << dump();
  const int inputs = count(QStringLiteral("input\tmorgen 14:00 Einkaufen"));
  ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen 14:00 Einkaufen")));
  EXPECT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("input\tmorgen 14:00 Einkaufen")) > inputs; }))
      << "the sentence went nowhere\n" << dump();
}

TEST_F(KeyboardBackOnScreen, KeysTypedWhileTheCalendarWaitsReachTheLineNotTheMessage) {
  startProgram(traceOfThisTest());
  // The calendar is made and this month read and written before the other program comes.
  ASSERT_TRUE(openInput()) << dump();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen 12:00 Mittagessen")));
  ASSERT_TRUE(seen(QStringLiteral("state opened\tNewAppointment"), 15000)) << dump();
  key(QStringLiteral("Escape"));
  ASSERT_TRUE(waitFor(30000, [&] {
    return traced(QStringLiteral("state closed\tNewAppointment")) && traced(QStringLiteral("file saved\t"));
  })) << dump();

  testsupport::StoppedLockHolder holder(calendarFolder());
  ASSERT_TRUE(openInput()) << dump();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("am 3.3.2031 um 9 Uhr Zahnarzt")));
  ASSERT_TRUE(seen(QStringLiteral("calendar wait notice\t"), 10000)) << dump();
  // Typed while the program waits, into the line that had the keyboard.
  fprintf(stderr, "DEBUG focus %lx figure %lx\n", focused(), *figureWindow);
  QElapsedTimer t; t.start();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen 15:00 Kaffee")));
  fprintf(stderr, "DEBUG typed in %lld focus %lx\n", t.elapsed(), focused());
  // The wait gives up and the program says so.
  const int messages = count(QStringLiteral("message\t"));
  ASSERT_TRUE(waitFor(60000, [&] { return count(QStringLiteral("message\t")) > messages; })) << dump();
  EXPECT_FALSE(traced(QStringLiteral("input\tmorgen 15:00 Kaffee"))) << "typed on before the message was answered";
  // The message waits for its answer: the typed Enter did not answer it.
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << dump();
  const Window message = focused();
  // The other program lets go; the user reads the message and answers it.
  holder.Go();
  ASSERT_TRUE(shown(message)) << "the typed Enter answered the message\n" << dump();
  key(QStringLiteral("Return"));
  ASSERT_TRUE(waitFor(8000, [&] { return !shown(message); })) << dump();
  EXPECT_TRUE(seen(QStringLiteral("input\tmorgen 15:00 Kaffee"), 15000)) << "the typed sentence did not reach the line\n"
                                                                          << dump();
}
