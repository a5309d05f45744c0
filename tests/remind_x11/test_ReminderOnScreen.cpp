// The real program on an X display with a window manager: a reminder typed for one minute
// ahead falls due and its bubble appears on the screen once; F4 on its postpone row opens the
// drop-down there; a reminder that falls due while lines are typed into a note takes none of
// them; several reminders are stepped through by keys; a reminder takes the keyboard with
// its default row highlighted.
#include <QDir>
#include <QElapsedTimer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QThread>
#include <QTime>
#include <cstdio>

#include "notes/CNotesCategory.h"

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;
using testsupport::windowPid;

// The reminder bubble's width.
constexpr int kReminderWidth = 393;

// A mapped window of the process below w that is as wide as the reminder bubble.
bool bubbleShown(::Display* dpy, Window w, long pid, int width) {
  XWindowAttributes attrs;
  if (XGetWindowAttributes(dpy, w, &attrs) && attrs.map_state == IsViewable && attrs.width == width &&
      windowPid(dpy, w) == pid)
    return true;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned int i = 0; i < count && !found; ++i) found = bubbleShown(dpy, children[i], pid, width);
  if (children) XFree(children);
  return found;
}

class ReminderOnScreen : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    startProgram(testsupport::sandboxDir() + QStringLiteral("/trace-reminder"));
  }
  bool reminderHasKeyboard(int ms) const {
    return waitFor(ms, [&] { return keyboardWindow() && keyboardWindow()->width() == kReminderWidth; });
  }
  static bool key(const QString& name) { return xdotool({QStringLiteral("key"), name}) == 0; }
  // The pointer rests beside the figure: the window manager moves the keyboard to the window
  // the pointer enters, and the animated figure would take it from the window in front.
  static bool pointerBesideTheFigure() {
    return pointerTo(QPoint(2, 2));
  }
  // The texts of the notes filed in the default category.
  static QStringList notesFiled() {
    QFile f(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/orbelin/Notes/_Default.knc"));
    QStringList texts;
    if (!f.open(QIODevice::ReadOnly)) return texts;
    for (const notes::CNotePtr& n : notes::DecodeNotes(f.readAll())) texts << n->Text;
    return texts;
  }
  // The bytes of the program's month files.
  static QByteArray monthFiles() {
    QByteArray all;
    const QDir dir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar"));
    for (const QString& name : dir.entryList({QStringLiteral("*.kmf")}, QDir::Files)) {
      QFile f(dir.filePath(name));
      if (f.open(QIODevice::ReadOnly)) all += f.readAll();
    }
    return all;
  }
};

}  // namespace

TEST_F(ReminderOnScreen, AReminderForOneMinuteAheadAppearsOnce) {
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("erinnere mich in 1 Minute an den Tee")));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > 0; }))
      << traceEvents();
  // Another window takes the pointer's attention: the reminder must not depend on the focus.
  ASSERT_TRUE(click(QPoint(2, 2)));
  const long pid = long(program.processId());
  ASSERT_TRUE(waitFor(80000, [&] {
    return count(QStringLiteral("reminders\tTee")) > 0 && bubbleShown(dpy, DefaultRootWindow(dpy), pid, kReminderWidth);
  })) << traceEvents();
  EXPECT_EQ(count(QStringLiteral("state opened\tNewAppointment")), 1) << "typed once";
  EXPECT_FALSE(traceText().contains(QStringLiteral("nicht verfügbar"))) << traceEvents();
  // Two more checks of the figure: the reminder is not delivered again.
  QThread::msleep(21000);
  EXPECT_EQ(count(QStringLiteral("reminders\t")), 1) << traceEvents();
  EXPECT_TRUE(bubbleShown(dpy, DefaultRootWindow(dpy), pid, kReminderWidth)) << "it waits for the user";
}

// With the reminder clicked, its list has the keyboard: End highlights "erneut erinnert
// werden in:", and F4 there opens the drop-down beside it; a choice from it postpones the
// reminder.
TEST_F(ReminderOnScreen, F4OnThePostponeRowOpensItsDropDown) {
  ASSERT_TRUE(openInput()) << traceEvents();
  // The next whole minute, at least 15 seconds ahead.
  const QTime at = QTime::currentTime().addSecs(75);
  ASSERT_TRUE(typeAndEnter(QStringLiteral("erinnere mich heute um %1 an den Tee").arg(at.toString(QStringLiteral("HH:mm")))));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > 0; }))
      << traceEvents();
  const long pid = long(program.processId());
  ASSERT_TRUE(waitFor(90000, [&] {
    return count(QStringLiteral("reminders\tTee")) > 0 && bubbleShown(dpy, DefaultRootWindow(dpy), pid, kReminderWidth);
  })) << traceEvents();
  const auto shown = [&] {
    QList<QPair<Window, QRect>> all;
    testsupport::windowsOf(dpy, DefaultRootWindow(dpy), pid, all);
    return all;
  };
  QRect reminder;
  for (const auto& w : shown())
    if (w.second.width() == kReminderWidth) reminder = w.second;
  // A click on "Darf ich Sie erinnern..." gives the reminder the keyboard.
  click(reminder.topLeft() + QPoint(90, 44));
  ASSERT_TRUE(waitFor(8000, [&] {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    for (const auto& w : shown())
      if (w.first == focus && w.second == reminder) return true;
    return false;
  })) << "the reminder has not the keyboard";
  QThread::msleep(300);
  const int windows = int(shown().size());
  const auto key = [&](const QString& name) { return xdotool({QStringLiteral("key"), name}) == 0; };
  key(QStringLiteral("End"));
  key(QStringLiteral("F4"));
  ASSERT_TRUE(waitFor(5000, [&] { return int(shown().size()) > windows; })) << "F4 opened no drop-down";
  key(QStringLiteral("Down"));
  key(QStringLiteral("Return"));
  EXPECT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tRemind")); })) << traceEvents();
}

// A reminder falls due while lines are typed into a new note: none of the keys reaches the
// reminder or what it could open, and once the typing pauses the reminder has the keyboard.
// Escape closes it; the note comes back with every line typed, the caret at its end, and is
// filed as typed; the appointment keeps its title. The typing begins 3 seconds before the
// reminder is due (ORBELIN_REMIND_TYPING_LEAD_MS sets another lead), and the figure looks for
// due reminders every ten seconds: the test tells where in the typing the reminder came.
TEST_F(ReminderOnScreen, ARemindersDueWhileANoteIsTypedTakesNoneOfTheLines) {
  const int lead = qEnvironmentVariableIsSet("ORBELIN_REMIND_TYPING_LEAD_MS")
                       ? qEnvironmentVariableIntValue("ORBELIN_REMIND_TYPING_LEAD_MS")
                       : 3000;
  ASSERT_TRUE(openInput()) << traceEvents();
  // The next whole minute at least 20 seconds and the lead ahead.
  const QTime due = QTime::currentTime().addMSecs(80000 + lead);
  const QTime at(due.hour(), due.minute());
  const QString hhmm = at.toString(QStringLiteral("HH:mm"));
  ASSERT_TRUE(typeAndEnter(QStringLiteral("erinnere mich heute um %1 an den Kuchen").arg(hhmm)));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")); })) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("neue notiz")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNote")); })) << traceEvents();
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << "the note has not the keyboard";
  // Lines typed on, word by word, from the lead before the reminder is due until two lines
  // after it showed.
  const QTime start = at.addMSecs(-lead);
  while (QTime::currentTime() < start && QTime::currentTime() > at.addSecs(-300)) QThread::msleep(20);
  QElapsedTimer typing;
  typing.start();
  QStringList lines;
  int after = -1;
  QString came;
  for (int n = 1; n <= 80 && after < 2; ++n) {
    const QString line = QStringLiteral("Zeile %1 für den Einkauf").arg(n);
    QString typed;
    for (const QString& word : line.split(QLatin1Char(' '))) {
      const QString part = typed.isEmpty() ? word : QLatin1Char(' ') + word;
      ASSERT_TRUE(type(part));
      typed += part;
      if (came.isEmpty() && traced(QStringLiteral("reminders\tKuchen")))
        came = QStringLiteral("by \"%1\" of line %2, %3 ms into the typing").arg(typed).arg(n).arg(typing.elapsed());
    }
    ASSERT_TRUE(key(QStringLiteral("Return")));
    lines << line;
    if (came.isEmpty() && traced(QStringLiteral("reminders\tKuchen")))
      came = QStringLiteral("by the Return of line %1, %2 ms into the typing").arg(n).arg(typing.elapsed());
    if (after >= 0) ++after;
    if (after < 0 && traced(QStringLiteral("state opened\tRemindBubble"))) after = 0;
  }
  ASSERT_GE(after, 2) << "the reminder did not come\n" << traceEvents();
  std::printf("the reminder came %s; %d lines typed\n", qPrintable(came), int(lines.size()));
  // The typing pauses: the reminder takes the keyboard, and Escape closes it.
  ASSERT_TRUE(reminderHasKeyboard(8000)) << traceEvents();
  ASSERT_TRUE(key(QStringLiteral("Escape")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tRemind")); })) << traceEvents();
  // The note is back: the next line follows the others; Ctrl+Tab leaves the text, Enter files it.
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow() && keyboardWindow()->width() != kReminderWidth; }))
      << traceEvents();
  ASSERT_TRUE(type(QStringLiteral("Ende")));
  ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80"),
                     QStringLiteral("ctrl+Tab"), QStringLiteral("Return")}),
            0);
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tNote")); })) << traceEvents();
  const QString typed = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nEnde");
  // (the figure saves changed notes every 20 seconds)
  EXPECT_TRUE(waitFor(30000, [&] { return notesFiled().contains(typed); }))
      << "filed: " << notesFiled().join(QStringLiteral(" | ")).toStdString() << "\n" << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("state opened\tAppointment"))) << "the reminder opened the editor";
  const QByteArray months = monthFiles();
  EXPECT_TRUE(months.contains("Kuchen"));
  EXPECT_FALSE(months.contains("Zeile")) << "a typed line reached the appointment";
}

// Three reminders due at once, by keys alone: Page Down and Page Up step through them, Tab
// reaches the back and forward buttons (Space on one steps), and Escape closes the window.
TEST_F(ReminderOnScreen, SeveralRemindersAreSteppedThroughByKeys) {
  ASSERT_TRUE(openInput()) << traceEvents();
  const QTime due = QTime::currentTime().addSecs(75);
  const QString at = QTime(due.hour(), due.minute()).toString(QStringLiteral("HH:mm"));
  for (const char* what : {"Eins", "Zwei", "Drei"}) {
    const int before = count(QStringLiteral("state opened\tNewAppointment"));
    ASSERT_TRUE(typeAndEnter(QStringLiteral("erinnere mich heute um %1 an %2").arg(at, QString::fromLatin1(what))));
    ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > before; }))
        << traceEvents();
  }
  ASSERT_TRUE(waitFor(90000, [&] { return traced(QStringLiteral("reminder shown\tErinnerung (1 von 3)")); }))
      << traceEvents();
  ASSERT_TRUE(reminderHasKeyboard(10000)) << traceEvents();
  const auto shows = [&](const char* position) {
    return waitFor(5000, [&] {
      const QStringList shown = traceLines().filter(QStringLiteral("reminder shown\t"));
      const QString wanted = QStringLiteral("reminder shown\tErinnerung (%1)").arg(QLatin1String(position));
      return !shown.isEmpty() && shown.last().startsWith(wanted);
    });
  };
  ASSERT_TRUE(key(QStringLiteral("Next")));
  EXPECT_TRUE(shows("2 von 3")) << traceEvents();
  ASSERT_TRUE(key(QStringLiteral("Next")));
  EXPECT_TRUE(shows("3 von 3")) << traceEvents();
  ASSERT_TRUE(key(QStringLiteral("Prior")));
  EXPECT_TRUE(shows("2 von 3")) << traceEvents();
  // From the actions Tab goes to the postpone box, then back; back at the first reminder, the
  // keyboard moves on to forward, which steps again; Shift+Tab goes back to back.
  const auto keys = [](const QStringList& names) {
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + names) == 0;
  };
  ASSERT_TRUE(keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")}));
  EXPECT_TRUE(shows("1 von 3")) << "Tab did not reach the back button\n" << traceEvents();
  ASSERT_TRUE(keys({QStringLiteral("space")}));
  EXPECT_TRUE(shows("2 von 3")) << "the forward button has not the keyboard\n" << traceEvents();
  ASSERT_TRUE(keys({QStringLiteral("shift+Tab"), QStringLiteral("space")}));
  EXPECT_TRUE(shows("1 von 3")) << "Shift+Tab did not reach the back button\n" << traceEvents();
  ASSERT_TRUE(key(QStringLiteral("Escape")));
  EXPECT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tRemind")); })) << traceEvents();
}

namespace {

// The help window's width.
constexpr int kHelpWidth = 560;

// "erinnere mich heute um <the next whole minute at least `ahead` seconds from now> an <what>".
QString reminderFor(const QString& what, int ahead) {
  const QTime due = QTime::currentTime().addSecs(ahead + 60);
  return QStringLiteral("erinnere mich heute um %1 an %2").arg(QTime(due.hour(), due.minute()).toString(QStringLiteral("HH:mm")), what);
}

}  // namespace

// The help is open over a note being typed when a reminder falls due, while the user presses
// keys in the help: the keys pressed as the reminder arrives (Tab and Return, to follow the
// help's first link) reach the help, none the hidden note. Once the reminder is closed the
// help has the keyboard again; closed with Escape, it leaves the note as typed.
TEST_F(ReminderOnScreen, KeysTypedIntoTheHelpAsAReminderComesReachTheHelp) {
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(pointerBesideTheFigure());
  ASSERT_TRUE(typeAndEnter(reminderFor(QStringLiteral("den Tee"), 25)));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")); })) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("neue notiz")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNote")); })) << traceEvents();
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << "the note has not the keyboard";
  ASSERT_TRUE(type(QStringLiteral("Milch")));
  ASSERT_TRUE(key(QStringLiteral("F1")));
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow() && keyboardWindow()->width() == kHelpWidth; }))
      << "the help has not the keyboard\n" << traceEvents();
  // The user reads on with the arrow keys until the reminder comes, and follows the first link
  // right after it came.
  ASSERT_FALSE(traced(QStringLiteral("state opened\tRemind"))) << "the reminder came too early";
  ASSERT_TRUE(waitFor(100000, [&] {
    key(QStringLiteral("Down"));
    return traced(QStringLiteral("state opened\tRemind"));
  })) << traceEvents();
  (void)figureHasKeyboard(300);
  ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("Tab"),
                     QStringLiteral("Return")}),
            0);
  // The typing paused: the reminder has the keyboard, and Escape closes it.
  ASSERT_TRUE(reminderHasKeyboard(10000)) << traceEvents();
  ASSERT_TRUE(key(QStringLiteral("Escape")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tRemind")); })) << traceEvents();
  EXPECT_TRUE(waitFor(8000, [&] { return keyboardWindow() && keyboardWindow()->width() == kHelpWidth; }))
      << "the keyboard is not back in the help\n" << traceEvents();
  // The link was followed in the help: it shows the chapter.
  EXPECT_TRUE(waitFor(5000, [&] { return traced(QStringLiteral("help page\tDialogfelder")); })) << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("state closed\tNote"))) << "a key pressed the note's button\n" << traceEvents();
  // The help closes; the note is back as it was typed, and what is typed next follows.
  ASSERT_TRUE(key(QStringLiteral("Escape")));
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow() && keyboardWindow()->width() != kHelpWidth; }))
      << traceEvents();
  ASSERT_TRUE(type(QStringLiteral(" Ende")));
  ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("ctrl+Tab"),
                     QStringLiteral("Return")}),
            0);
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tNote")); })) << traceEvents();
  EXPECT_TRUE(waitFor(30000, [&] { return notesFiled().contains(QStringLiteral("Milch Ende")); }))
      << "filed: " << notesFiled().join(QStringLiteral(" | ")).toStdString() << "\n" << traceEvents();
}

// An appointment editor is open, its title typed over, when a reminder falls due over it;
// "den Termin bearbeiten?" in the reminder brings that editor back with what was typed and
// says once that it has to be closed first. Closed with OK, it saves the title, and the
// reminder shows again.
TEST_F(ReminderOnScreen, EditingFromTheReminderWhileAnEditorIsOpenBringsThatEditorBack) {
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(pointerBesideTheFigure());
  ASSERT_TRUE(typeAndEnter(reminderFor(QStringLiteral("den Tee"), 25)));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")); })) << traceEvents();
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("morgen 12:00 Kuchen")));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > 1; }))
      << traceEvents();
  // The follow-up's first link, "den Termin bearbeiten?".
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << traceEvents();
  QThread::msleep(300);
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tAppointment")); })) << traceEvents();
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow().has_value(); })) << traceEvents();
  const QRect editor = *keyboardWindow();
  QThread::msleep(300);
  ASSERT_TRUE(type(QStringLiteral("Kuchen mit Sahne")));
  // The reminder comes over the editor and gets the keyboard.
  ASSERT_TRUE(waitFor(100000, [&] { return traced(QStringLiteral("reminders\tTee")); })) << traceEvents();
  ASSERT_TRUE(reminderHasKeyboard(10000)) << traceEvents();
  QThread::msleep(300);
  const int messages = count(QStringLiteral("message\t"));
  ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("Home"),
                     QStringLiteral("Return")}),
            0);
  // Said once: the open editor has to be closed first.
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("message\t")) > messages; })) << traceEvents();
  const QString said = traceLines().filter(QStringLiteral("message\t")).last();
  EXPECT_TRUE(said.contains(QStringLiteral("zuerst"))) << said.toStdString();
  EXPECT_FALSE(said.contains(QStringLiteral("nicht geöffnet werden"))) << said.toStdString();
  QThread::msleep(300);
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("message answered")); })) << traceEvents();
  // The editor is back with the keyboard and what was typed; the reminder waits for it.
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow() && *keyboardWindow() == editor; })) << traceEvents();
  QThread::msleep(500);
  EXPECT_EQ(count(QStringLiteral("message\t")), messages + 1) << "said more than once\n" << traceEvents();
  EXPECT_EQ(count(QStringLiteral("reminder shown\t")), 1) << traceEvents();
  const int remindersShown = count(QStringLiteral("reminder shown\t"));
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tAppointment")); })) << traceEvents();
  EXPECT_TRUE(waitFor(30000, [&] { return monthFiles().contains("Kuchen mit Sahne"); })) << traceEvents();
  // Closed, the editor lets the reminder show again.
  EXPECT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("reminder shown\t")) > remindersShown; }))
      << traceEvents();
  EXPECT_TRUE(reminderHasKeyboard(10000)) << traceEvents();
}

// A reminder that falls due while the user does nothing takes the keyboard with the action
// that keeps the reminder highlighted, where the user sees it; Enter postpones it.
TEST_F(ReminderOnScreen, TheReminderTakesTheKeyboardWithItsDefaultRowHighlighted) {
  ASSERT_TRUE(openInput()) << traceEvents();
  const QTime at = QTime::currentTime().addSecs(75);
  ASSERT_TRUE(typeAndEnter(QStringLiteral("erinnere mich heute um %1 an den Tee").arg(at.toString(QStringLiteral("HH:mm")))));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > 0; }))
      << traceEvents();
  key(QStringLiteral("Escape"));
  pointerBesideTheFigure();
  ASSERT_TRUE(waitFor(90000, [&] { return count(QStringLiteral("reminders\tTee")) > 0; })) << traceEvents();
  ASSERT_TRUE(reminderHasKeyboard(10000)) << traceEvents();
  // The highlight's pale blue shows in the bubble.
  const QRect reminder = *keyboardWindow();
  QImage shot;
  const QColor fill(221, 231, 250);
  ASSERT_TRUE(waitFor(5000, [&] {
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), reminder.x(), reminder.y(), unsigned(reminder.width()),
                              unsigned(reminder.height()), AllPlanes, ZPixmap);
    if (!image) return false;
    shot = QImage(reminder.size(), QImage::Format_RGB32);
    int pale = 0;
    for (int y = 0; y < reminder.height(); ++y)
      for (int x = 0; x < reminder.width(); ++x) {
        const QRgb p = QRgb(0xff000000u | XGetPixel(image, x, y));
        shot.setPixel(x, y, p);
        pale += QColor(p) == fill;
      }
    XDestroyImage(image);
    return pale > 500;
  })) << "no row highlighted";
  shot.save(testsupport::binaryDir() + QStringLiteral("/Testing/reminder-default-row.png"));
  key(QStringLiteral("Return"));
  EXPECT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tRemind")); })) << traceEvents();
  // Postponed, not dropped: it is in the calendar's postponed reminders.
  EXPECT_TRUE(waitFor(30000, [&] {
    QFile f(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar/SpRmdTim.ini"));
    return f.open(QIODevice::ReadOnly) && f.size() > 0;
  })) << traceEvents();
}
