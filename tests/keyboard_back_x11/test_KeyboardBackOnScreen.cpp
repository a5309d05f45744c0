// The keyboard comes back after every message, also on a busy machine where the window
// manager learns late that the message went (it is stopped while the message is answered):
//  - Another program holds the calendar's files as a change waits to be saved: the periodic
//    save gives up and the calendar's message box says so over the open input line. Closed
//    with Enter, the keyboard is back in the line and the next sentence typed reaches it.
//  - The same message while no window has the keyboard: answered, the figure has it.
//  - A second program runs beside this one: Escape on this one's answer bubble gives its
//    figure the keyboard back.
//  - Another program holds the calendar's files: a typed appointment waits until the wait
//    gives up and a message says so. A sentence typed during the wait is not the message's:
//    once the message is answered, it reaches the input line whole.
#include <QDir>
#include <signal.h>
#include <unistd.h>

#include "StoppedLockHolder.h"

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

QString calendarFolder() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar"); }

// The window manager that tests/run-x11-test started beside this test (a child of the same
// shell), stopped as a busy machine leaves it without the processor: it learns of windows that
// come and go only once it runs again, after the program did what it does at once.
class StoppedWindowManager {
 public:
  // (stopped while it waits for events: stopped amid one, it could hold the whole display)
  StoppedWindowManager() : pid_(find()) {
    if (pid_ <= 0) return;
    testsupport::waitFor(5000, [&] { return state() == QLatin1String("S"); });
    ::kill(pid_, SIGSTOP);
  }
  ~StoppedWindowManager() { Go(); }
  StoppedWindowManager(const StoppedWindowManager&) = delete;
  StoppedWindowManager& operator=(const StoppedWindowManager&) = delete;
  bool Found() const { return pid_ > 0; }
  void Go() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
    pid_ = 0;
  }

 private:
  // The process state of /proc/pid/stat ("S": waiting).
  QString state() const {
    const QString stat = testsupport::fileText(QStringLiteral("/proc/%1/stat").arg(pid_));
    return stat.mid(stat.lastIndexOf(u')') + 2, 1);
  }
  static pid_t find() {
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
      bool number = false;
      const int pid = entry.toInt(&number);
      if (!number) continue;
      // "pid (name) state ppid ..."
      const QString stat = testsupport::fileText(QStringLiteral("/proc/%1/stat").arg(entry));
      const qsizetype open = stat.indexOf(u'('), close = stat.lastIndexOf(u')');
      if (open < 0 || close < open) continue;
      const QStringList rest = stat.mid(close + 2).split(u' ');
      if (stat.mid(open + 1, close - open - 1) == QLatin1String("jwm") && rest.size() > 1 &&
          rest[1].toInt() == int(::getppid()))
        return pid_t(pid);
    }
    return 0;
  }
  pid_t pid_;
};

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
  // Types an appointment and closes its follow-up bubble: the change waits for the next save.
  void changeWaitsToBeSaved() {
    const int followUps = count(QStringLiteral("state opened\tNewAppointment"));
    ASSERT_TRUE(openInput()) << dump();
    ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen 13:00 Kaffee")));
    ASSERT_TRUE(waitFor(15000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > followUps; }))
        << dump();
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitFor(15000, [&] { return count(QStringLiteral("state closed\tNewAppointment")) > followUps; }))
        << dump();
  }
  // The window's parent (0 once it is gone).
  Window parentOf(Window w) const {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return 0;
    if (children) XFree(children);
    return parent;
  }
  // Answers the program's window w, which has the keyboard, with the key name while the window
  // manager is stopped; it runs again once w has gone and the program has handed the figure
  // the keyboard, and this returns once the window manager has let go of w too.
  void answerBeforeTheWindowManagerRuns(Window w, const QString& name) {
    StoppedWindowManager wm;
    ASSERT_TRUE(wm.Found()) << "no window manager beside the test";
    ASSERT_TRUE(key(name));
    ASSERT_TRUE(waitFor(8000, [&] { return !shown(w); })) << dump();
    ASSERT_TRUE(figureHasKeyboard(8000)) << "the figure has not the keyboard\n" << dump();
    wm.Go();
    ASSERT_TRUE(waitFor(8000, [&] {
      const Window parent = parentOf(w);
      return parent == 0 || parent == DefaultRootWindow(dpy);
    })) << dump();
  }
  // The window the window manager names active (_NET_ACTIVE_WINDOW).
  Window activeWindow() const {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    Window w = 0;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &n, &after, &data) == Success &&
        data && n == 1)
      w = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return w;
  }
  // The sentence typed now reaches the input line.
  void nextSentenceReachesTheLine(const QString& sentence) {
    const QString input = QStringLiteral("input\t") + sentence;
    const int inputs = count(input);
    ASSERT_TRUE(typeAndEnter(sentence));
    EXPECT_TRUE(waitFor(10000, [&] { return count(input) > inputs; })) << "the sentence went nowhere\n" << dump();
  }
};


}  // namespace

TEST_F(KeyboardBackOnScreen, AfterTheCalendarsSaveMessageTheNextSentenceReachesTheLine) {
  startProgram(traceOfThisTest());
  // The calendar is made and this month read and written before the other program comes.
  ASSERT_NO_FATAL_FAILURE(firstAppointmentWritten());
  // Another program holds the files as a change waits to be saved; the user has the line open.
  testsupport::StoppedLockHolder holder(calendarFolder());
  ASSERT_NO_FATAL_FAILURE(changeWaitsToBeSaved());
  ASSERT_TRUE(openInput()) << dump();
  // The pointer rests on the desktop, away from the program's windows (a window manager whose
  // focus follows the pointer would hand the keyboard back by itself).
  ASSERT_TRUE(pointerTo(QPoint(2, 2)));
  // The periodic save waits for the other program, gives up and says so.
  ASSERT_TRUE(seen(QStringLiteral("message\tCalyra Calendar: Der Kalender konnte gerade nicht gespeichert"), 90000))
      << dump();
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << dump();
  const Window box = focused();
  holder.Go();
  // Answered with Enter on a busy machine, where the window manager learns late that the box
  // went: the keyboard is back in the line and stays there, no click needed before typing on.
  ASSERT_NO_FATAL_FAILURE(answerBeforeTheWindowManagerRuns(box, QStringLiteral("Return")));
  EXPECT_TRUE(figureHasKeyboard(8000)) << "the figure has not the keyboard\n" << dump();
  nextSentenceReachesTheLine(QStringLiteral("morgen 14:00 Einkaufen"));
}

// The same message while no window has the keyboard (as when the window that had it went and
// none was there to take it): answered, the keyboard goes to the figure.
TEST_F(KeyboardBackOnScreen, AfterTheCalendarsSaveMessageOverNoWindowTheFigureHasTheKeyboard) {
  startProgram(traceOfThisTest());
  ASSERT_NO_FATAL_FAILURE(firstAppointmentWritten());
  testsupport::StoppedLockHolder holder(calendarFolder());
  ASSERT_NO_FATAL_FAILURE(changeWaitsToBeSaved());
  ASSERT_TRUE(pointerTo(QPoint(2, 2)));
  XSetInputFocus(dpy, None, RevertToNone, CurrentTime);
  XFlush(dpy);
  ASSERT_TRUE(waitFor(8000, [&] { return focused() == None; })) << dump();
  ASSERT_TRUE(seen(QStringLiteral("message\tCalyra Calendar: Der Kalender konnte gerade nicht gespeichert"), 90000))
      << dump();
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << dump();
  const Window box = focused();
  holder.Go();
  ASSERT_NO_FATAL_FAILURE(answerBeforeTheWindowManagerRuns(box, QStringLiteral("Return")));
  EXPECT_TRUE(figureHasKeyboard(8000)) << "the figure has not the keyboard\n" << dump();
  nextSentenceReachesTheLine(QStringLiteral("morgen 14:00 Einkaufen"));
}

// Escape typed as the answer comes, before the window manager has put its bubble on the
// screen (a busy machine): the bubble goes, and once the window manager catches up the figure
// has the keyboard, not the bubble that went nor no window.
TEST_F(KeyboardBackOnScreen, EscapeTypedAsTheAnswerComesLeavesTheFigureTheKeyboard) {
  startProgram(traceOfThisTest());
  ASSERT_TRUE(openInput()) << dump();
  {
    StoppedWindowManager wm;
    ASSERT_TRUE(wm.Found()) << "no window manager beside the test";
    ASSERT_TRUE(typeAndEnter(QStringLiteral("wie viel uhr ist es")));
    ASSERT_TRUE(seen(QStringLiteral("message\t"), 10000)) << dump();
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    ASSERT_TRUE(seen(QStringLiteral("message answered"), 10000)) << dump();
  }
  ASSERT_TRUE(waitFor(8000, [&] { return activeWindow() == *figureWindow; }))
      << "the window manager has not made the figure active\n" << dump();
  EXPECT_TRUE(figureHasKeyboard(8000)) << "the figure has not the keyboard\n" << dump();
  nextSentenceReachesTheLine(QStringLiteral("morgen 14:00 Einkaufen"));
}

// A second program runs beside this one (both show their figure). The answer bubble of this
// one has the keyboard; closed with Escape on a busy machine, the keyboard is back at its
// figure and the next sentence reaches its line.
TEST_F(KeyboardBackOnScreen, AfterEscapeOnAnAnswerBubbleTheNextSentenceReachesTheLine) {
  QProcess first;
  const QString firstTrace = testsupport::sandboxDir() + QStringLiteral("/trace-first");
  testsupport::launchProgram(first, firstTrace);
  ASSERT_TRUE(waitFor(20000, [&] { return testsupport::fileText(firstTrace).contains(QStringLiteral("figure shown")); }));
  startProgram(traceOfThisTest());
  ASSERT_TRUE(openInput()) << dump();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("wie viel uhr ist es")));
  ASSERT_TRUE(seen(QStringLiteral("message\t"), 10000)) << dump();
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << dump();
  ASSERT_NO_FATAL_FAILURE(answerBeforeTheWindowManagerRuns(focused(), QStringLiteral("Escape")));
  EXPECT_TRUE(figureHasKeyboard(8000)) << "the figure has not the keyboard\n" << dump();
  nextSentenceReachesTheLine(QStringLiteral("morgen 14:00 Einkaufen"));
  first.kill();
  first.waitForFinished();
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

