// The keyboard comes back after a message of the calendar, and keys typed while the program
// waits for the calendar reach the window they were typed into:
//  - Another program holds the calendar's files as a change waits to be saved: the periodic
//    save gives up and the calendar's message box says so over the open input line. Closed
//    with Enter, the keyboard is back in the line and the next sentence typed reaches it.
//  - Another program holds the calendar's files: a typed appointment waits until the wait
//    gives up and a message says so. A sentence typed during the wait is not the message's:
//    once the message is answered, it reaches the input line whole.
#include <QDir>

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

  // Types a first appointment, closes its follow-up bubble and waits until it is on disk.
  void firstAppointmentWritten() {
    ASSERT_TRUE(openInput()) << dump();
    ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen 12:00 Mittagessen")));
    ASSERT_TRUE(seen(QStringLiteral("state opened\tNewAppointment"), 15000)) << dump();
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitFor(30000, [&] {
      return traced(QStringLiteral("state closed\tNewAppointment")) && traced(QStringLiteral("file saved\t"));
    })) << dump();
  }
};


}  // namespace

TEST_F(KeyboardBackOnScreen, AfterTheCalendarsSaveMessageTheNextSentenceReachesTheLine) {
  startProgram(traceOfThisTest());
  // The calendar is made and this month read and written before the other program comes.
  ASSERT_NO_FATAL_FAILURE(firstAppointmentWritten());
  // Another program holds the files as a change waits to be saved; the user has the line open.
  testsupport::StoppedLockHolder holder(calendarFolder());
  const int followUps = count(QStringLiteral("state opened\tNewAppointment"));
  ASSERT_TRUE(openInput()) << dump();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen 13:00 Kaffee")));
  ASSERT_TRUE(waitFor(15000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > followUps; })) << dump();
  key(QStringLiteral("Escape"));
  ASSERT_TRUE(waitFor(15000, [&] { return count(QStringLiteral("state closed\tNewAppointment")) > followUps; })) << dump();
  ASSERT_TRUE(openInput()) << dump();
  // The pointer rests on the desktop, away from the program's windows (a window manager whose
  // focus follows the pointer would hand the keyboard back by itself).
  ASSERT_EQ(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("2"), QStringLiteral("2")}), 0);
  // The periodic save waits for the other program, gives up and says so.
  ASSERT_TRUE(seen(QStringLiteral("message\tCalyra Calendar: Der Kalender konnte gerade nicht gespeichert"), 90000))
      << dump();
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << dump();
  const Window box = focused();
  holder.Go();
  key(QStringLiteral("Return"));
  ASSERT_TRUE(waitFor(8000, [&] { return !shown(box); })) << dump();
  // The keyboard is back in the line: no click needed before typing on.
  EXPECT_TRUE(figureHasKeyboard(8000)) << "the figure has not the keyboard\n" << dump();
  const int inputs = count(QStringLiteral("input\tmorgen 14:00 Einkaufen"));
  ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen 14:00 Einkaufen")));
  EXPECT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("input\tmorgen 14:00 Einkaufen")) > inputs; }))
      << "the sentence went nowhere\n" << dump();
}

TEST_F(KeyboardBackOnScreen, KeysTypedWhileTheCalendarWaitsReachTheLineNotTheMessage) {
  startProgram(traceOfThisTest());
  // The calendar is made and this month read and written before the other program comes.
  ASSERT_NO_FATAL_FAILURE(firstAppointmentWritten());

  testsupport::StoppedLockHolder holder(calendarFolder());
  ASSERT_TRUE(openInput()) << dump();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("am 3.3.2031 um 9 Uhr Zahnarzt")));
  ASSERT_TRUE(seen(QStringLiteral("calendar wait notice\t"), 10000)) << dump();
  // Typed while the program waits, into the line that had the keyboard.
  ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen 15:00 Kaffee")));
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
