// The real program on an X display, used with the keyboard alone as a user without a mouse
// would: the first start, the welcome screen, typed entries while a bubble has the keyboard,
// the week view (keys and the wheel) and the menus; then a message closed with Escape and the
// next sentence, the clock, a note's category chosen in its drop-down and the settings.
// Each step is checked in the trace and on the screen.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

class KeyboardOnScreen : public testsupport::ProgramOnScreen {
 protected:
  std::string dump() const { return traceEvents(); }

  static bool keys(const QStringList& names) {
    QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")};
    return xdotool(args + names) == 0;
  }
  static bool key(const QString& name) { return keys({name}); }

  // The window that has the keyboard, when it is one of the program's besides the figure.
  std::optional<QPair<Window, QRect>> keyboardBubble() const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    if (!focus || (figureWindow && focus == *figureWindow)) return std::nullopt;
    QList<QPair<Window, QRect>> all;
    testsupport::windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), all);
    for (const auto& w : all)
      if (w.first == focus) return w;
    return std::nullopt;
  }
  // Where the keyboard is, beside the view it should be in (for a failure's message).
  std::string where(Window view) const {
    const auto at = keyboardBubble();
    QRect shown;
    for (const auto& w : windows())
      if (w.first == view) shown = w.second;
    const auto text = [](const QRect& r) {
      return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    return "keyboard at " + (at ? text(at->second) : std::string("the figure or none")) + ", view at " + text(shown);
  }
  bool bubbleHasKeyboard(int ms = 8000) const {
    return waitFor(ms, [&] { return keyboardBubble().has_value(); });
  }
  // Waits until a trace line starting with start appears more often than `before` times.
  bool tracedMore(const QString& start, int before, int ms = 10000) const {
    return waitFor(ms, [&] { return count(start) > before; });
  }
  QList<QPair<Window, QRect>> windows() const {
    QList<QPair<Window, QRect>> all;
    testsupport::windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), all);
    return all;
  }
  QImage screenPart(const QRect& r) const {
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), r.x(), r.y(), unsigned(r.width()), unsigned(r.height()),
                              AllPlanes, ZPixmap);
    if (!image) return QImage();
    QImage out(r.size(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x) out.setPixel(x, y, QRgb(0xff000000 | XGetPixel(image, x, y)));
    XDestroyImage(image);
    return out;
  }
  // The share of pixels two pictures of the same place differ in.
  static double changed(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return double(n) / (a.width() * a.height());
  }
  // The input line's place on the screen, and whether it shows there (a light field).
  bool inputLineShows() const {
    const QImage line = screenPart(QRect(figureOnScreen().topLeft() + QPoint(20, 52), QSize(80, 14)));
    int light = 0;
    for (int y = 0; y < line.height(); ++y)
      for (int x = 0; x < line.width(); ++x) light += qGray(line.pixel(x, y)) > 230;
    return light > line.width() * line.height() * 8 / 10;
  }
  // The share of the input line's place that is the line's own white: a line the figure's
  // shape cuts into shows as a white patch inside it.
  double lineWhite() const {
    const QImage line = screenPart(QRect(figureOnScreen().topLeft() + QPoint(13, 46), QSize(96, 28)));
    int white = 0;
    for (int y = 0; y < line.height(); ++y)
      for (int x = 0; x < line.width(); ++x) white += (line.pixel(x, y) & 0xffffff) == 0xffffff;
    return line.isNull() ? 1 : double(white) / (line.width() * line.height());
  }
};

}  // namespace

TEST_F(KeyboardOnScreen, ANewUsersFirstSessionNeedsNoMouse) {
  startProgram(traceOfThisTest());
  // The first-start window has the keyboard: Down and Enter take the second link.
  ASSERT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("state opened\tFirstStart")); })) << dump();
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  QThread::msleep(300);
  keys({QStringLiteral("Down"), QStringLiteral("Return")});
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tWelcome")); })) << dump();
  EXPECT_FALSE(traced(QStringLiteral("help"))) << "the second link starts at once";
  // Escape closes the welcome screen; the figure takes the keyboard and typing opens the line.
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  key(QStringLiteral("Escape"));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tWelcome")); })) << dump();
  ASSERT_TRUE(figureHasKeyboard()) << dump();
  typeAndEnter(QStringLiteral("morgen 12:00 Mittagessen"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tNewAppointment"), 0)) << dump();
  // The next sentences are typed while the follow-up bubble has the keyboard.
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  typeAndEnter(QStringLiteral("Zahnarzt 9 uhr donnerstag"));
  EXPECT_TRUE(tracedMore(QStringLiteral("input\tZahnarzt 9 uhr donnerstag"), 0)) << dump();
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tNewAppointment"), 1)) << dump();
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  typeAndEnter(QStringLiteral("woche"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tCalendarWeek"), 0)) << dump();

  // Tab gives the week view the keyboard; Right and Left step the weeks.
  QThread::msleep(800);
  const int shown = count(QStringLiteral("view\t"));
  key(QStringLiteral("Tab"));
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  const QRect week = keyboardBubble()->second;
  keys({QStringLiteral("Down"), QStringLiteral("Right")});
  ASSERT_TRUE(tracedMore(QStringLiteral("view\t"), shown)) << dump();
  const QString nextWeek = traceLines().filter(QStringLiteral("view\t")).last();
  key(QStringLiteral("Left"));
  ASSERT_TRUE(tracedMore(QStringLiteral("view\t"), shown + 1)) << dump();
  EXPECT_NE(traceLines().filter(QStringLiteral("view\t")).last(), nextWeek);
  // The wheel over the list scrolls the week, which the first start's hint fills.
  QThread::msleep(300);
  const QRect list = week.adjusted(30, 80, -30, -40);
  const QImage before = screenPart(list);
  pointerTo(list.center());
  xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"), QStringLiteral("5")});
  EXPECT_TRUE(waitFor(3000, [&] { return changed(before, screenPart(list)) > 0.05; })) << "the wheel scrolled nothing";
  key(QStringLiteral("Escape"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state closed\tCalendarWeek"), 0)) << dump();

  // The menu: its list has the keyboard, Down and Enter run the second entry as a click does.
  ASSERT_TRUE(waitFor(5000, [&] { return !keyboardBubble().has_value(); })) << dump();
  typeAndEnter(QStringLiteral("Menü"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tQAMenu"), 0)) << dump();
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  QThread::msleep(300);
  keys({QStringLiteral("Down"), QStringLiteral("Return")});
  EXPECT_TRUE(tracedMore(QStringLiteral("state closed\tMenu"), 0)) << dump();
  EXPECT_TRUE(tracedMore(QStringLiteral("state opened\tCalendarWeek"), 1)) << "the entry \"Diese Woche\"\n" << dump();

  // Right goes over to the settings menu; its second entry opens the internet settings with
  // the keyboard, and Escape goes back to the settings menu.
  key(QStringLiteral("Escape"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state closed\tCalendarWeek"), 1)) << dump();
  ASSERT_TRUE(waitFor(5000, [&] { return !keyboardBubble().has_value(); })) << dump();
  typeAndEnter(QStringLiteral("Menü"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tQAMenu"), 1)) << dump();
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  QThread::msleep(300);
  key(QStringLiteral("Right"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tSetMenu"), 0)) << dump();
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardBubble() && keyboardBubble()->second.height() > 200; })) << dump();
  QThread::msleep(300);
  keys({QStringLiteral("Down"), QStringLiteral("Return")});
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tInternetSettingsMenu"), 0)) << dump();
  EXPECT_TRUE(waitFor(8000, [&] { return keyboardBubble() && keyboardBubble()->second.height() < 200; }))
      << "the internet settings menu has not the keyboard\n" << dump();
  QThread::msleep(300);
  key(QStringLiteral("Escape"));
  EXPECT_TRUE(tracedMore(QStringLiteral("state closed\tInternetSettingsMenu"), 0)) << dump();
  EXPECT_TRUE(waitFor(8000, [&] { return keyboardBubble() && keyboardBubble()->second.height() > 200; }))
      << "the settings menu is not back with the keyboard\n" << dump();
}

// A sentence typed at once, before the figure has raised the line a key opened: its message
// takes the line out of sight (no white patch in the figure), and Escape brings the line back
// holding the sentence, which Enter runs again.
TEST_F(KeyboardOnScreen, AMessageHidesTheLineAKeyOpenedAndEscapeBringsItBack) {
  quietStart();
  startProgram(traceOfThisTest());
  ASSERT_TRUE(figureHasKeyboard()) << dump();
  xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), QStringLiteral("xyzzy")});
  key(QStringLiteral("Return"));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("message\t")); })) << dump();
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  QThread::msleep(1000);  // the figure in its message pose
  EXPECT_LT(lineWhite(), 0.1) << "the input line shows inside the figure\n" << dump();
  key(QStringLiteral("Escape"));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("message answered")); })) << dump();
  // The line in sight, its sentence selected (which inputLineShows would not count as light).
  EXPECT_TRUE(waitFor(5000, [&] { return lineWhite() > 0.6; })) << "the line is out of sight";
  ASSERT_TRUE(figureHasKeyboard()) << dump();
  key(QStringLiteral("Return"));
  EXPECT_TRUE(tracedMore(QStringLiteral("input\txyzzy"), 1)) << "the failed sentence is not kept\n" << dump();
}

// F1 in the settings brings the help in front and hides the settings; Escape closes the help
// and the settings come back just as they were: same place, same picture, tail included.
TEST_F(KeyboardOnScreen, SettingsHiddenForTheHelpComeBackAsTheyWere) {
  quietStart();
  startProgram(traceOfThisTest());
  ASSERT_TRUE(figureHasKeyboard()) << dump();
  typeAndEnter(QStringLiteral("Programmeinstellungen"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tSettings"), 0)) << dump();
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  QThread::msleep(1000);  // the figure in its pose
  const QRect settings = keyboardBubble()->second;
  const QImage before = screenPart(settings);
  key(QStringLiteral("F1"));
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardBubble() && keyboardBubble()->second != settings; }))
      << "the help has not the keyboard";
  QThread::msleep(300);
  key(QStringLiteral("Escape"));
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardBubble() && keyboardBubble()->second == settings; }))
      << "the settings came back elsewhere: "
      << (keyboardBubble() ? QStringLiteral("%1,%2").arg(keyboardBubble()->second.x()).arg(keyboardBubble()->second.y())
                           : QStringLiteral("none")).toStdString();
  QThread::msleep(500);
  EXPECT_LT(changed(before, screenPart(settings)), 0.01) << "the settings look otherwise";
}

TEST_F(KeyboardOnScreen, KeysAfterBubblesLandInTheVisibleLineAndANoteGetsItsCategory) {
  quietStart();
  startProgram(traceOfThisTest());
  ASSERT_TRUE(openInput()) << dump();
  // A failed line, its message closed with Escape: the next sentence starts afresh, in a line
  // the user sees.
  typeAndEnter(QStringLiteral("xyz"));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("message\t")); })) << dump();
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  key(QStringLiteral("Escape"));
  type(QStringLiteral("uh"));
  EXPECT_TRUE(waitFor(3000, [&] { return inputLineShows(); })) << "the line is out of sight";
  typeAndEnter(QStringLiteral("r"));
  EXPECT_TRUE(tracedMore(QStringLiteral("input\tuhr"), 0)) << dump();
  EXPECT_FALSE(traced(QStringLiteral("input\txyz")) && count(QStringLiteral("input\t")) > 1 &&
               traceText().contains(QStringLiteral("input\txyzu")));
  // The clock has the keyboard; what is typed there goes to the input line.
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tClockBubble"), 0)) << dump();
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  typeAndEnter(QStringLiteral("notiz Milch kaufen"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tNewNote"), 0)) << dump();

  // The note's category: F4 opens the drop-down, Escape closes it and keeps the bubble.
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  const int before = int(windows().size());
  QThread::msleep(500);
  key(QStringLiteral("F4"));
  ASSERT_TRUE(waitFor(5000, [&] { return int(windows().size()) > before; })) << "no drop-down\n" << dump();
  key(QStringLiteral("Escape"));
  EXPECT_TRUE(waitFor(5000, [&] { return int(windows().size()) == before; })) << "the drop-down stays\n" << dump();
  QThread::msleep(300);
  EXPECT_FALSE(traced(QStringLiteral("state closed\tNewNote"))) << dump();
  // F4, Down and Enter choose the next category; Escape closes the bubble and files the note.
  key(QStringLiteral("F4"));
  ASSERT_TRUE(waitFor(5000, [&] { return int(windows().size()) > before; })) << "no drop-down\n" << dump();
  keys({QStringLiteral("Down"), QStringLiteral("Return")});
  ASSERT_TRUE(waitFor(5000, [&] { return int(windows().size()) == before; })) << "the drop-down stays\n" << dump();
  key(QStringLiteral("Escape"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state closed\tNewNote"), 0)) << dump();
  const QString links = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/orbelin/Notes/_Links.knc");
  EXPECT_TRUE(waitFor(5000, [&] { return testsupport::fileText(links).contains(QStringLiteral("Milch kaufen")); }))
      << "the note is not in \"Internet-Links\"";

  // The settings: Tab reaches the first check box, Space ticks it, Enter is OK.
  ASSERT_TRUE(waitFor(5000, [&] { return !keyboardBubble().has_value(); })) << dump();
  typeAndEnter(QStringLiteral("einstellungen"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tSettings"), 0)) << dump();
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  QThread::msleep(300);
  keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("Return")});
  ASSERT_TRUE(tracedMore(QStringLiteral("state closed\tSettings"), 0)) << dump();
  EXPECT_TRUE(waitFor(5000, [&] {
    return QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/orbelin.desktop"));
  })) << "the autostart box was not ticked";
}

// Sentences typed on without a pause right after a follow-up bubble showed: the keys typed
// while the figure still answers wait for it, and every letter reaches the input line.
TEST_F(KeyboardOnScreen, SentencesTypedRightAfterAFollowUpBubbleArriveWhole) {
  quietStart();
  startProgram(traceOfThisTest());
  ASSERT_TRUE(figureHasKeyboard()) << dump();
  typeAndEnter(QStringLiteral("morgen 12:00 Mittagessen"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tNewAppointment"), 0)) << dump();
  typeAndEnter(QStringLiteral("Zahnarzt 9 uhr donnerstag"));
  typeAndEnter(QStringLiteral("woche"));
  EXPECT_TRUE(tracedMore(QStringLiteral("input\tZahnarzt 9 uhr donnerstag"), 0)) << dump();
  EXPECT_TRUE(tracedMore(QStringLiteral("state opened\tCalendarWeek"), 0)) << dump();
  EXPECT_EQ(count(QStringLiteral("input\t")), 3) << dump();
  EXPECT_TRUE(traced(QStringLiteral("input\twoche"))) << dump();
}

// Keys typed while the menu is still on its way reach it once it is there: Down Down and
// Enter run its third entry.
TEST_F(KeyboardOnScreen, KeysTypedWhileTheMenuOpensReachIt) {
  quietStart();
  startProgram(traceOfThisTest());
  ASSERT_TRUE(figureHasKeyboard()) << dump();
  typeAndEnter(QStringLiteral("Menü"));
  ASSERT_TRUE(tracedMore(QStringLiteral("input\tMenü"), 0)) << dump();
  QThread::msleep(300);
  keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
  EXPECT_TRUE(tracedMore(QStringLiteral("state opened\tTasks"), 0)) << "the third entry \"Aufgabenliste\"\n" << dump();
  EXPECT_FALSE(traced(QStringLiteral("state opened\tCalendarWeek"))) << dump();
}

// On a first use of the line its hint shows beside it; the line keeps the keyboard and
// what is typed on runs with Enter.
TEST_F(KeyboardOnScreen, TheLinesHintLeavesItTheKeyboard) {
  quietStart();
  shell::DeleteRegEntry(mainKey() + QStringLiteral("\\DontShowAgain"), QStringLiteral("Input"));
  startProgram(traceOfThisTest());
  ASSERT_TRUE(figureHasKeyboard()) << dump();
  type(QStringLiteral("u"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tInfoBubble:Input"), 0)) << dump();
  QThread::msleep(500);  // the hint on screen, where a window takes the keyboard if it will
  EXPECT_FALSE(keyboardBubble().has_value()) << "the hint took the keyboard";
  typeAndEnter(QStringLiteral("hr"));
  EXPECT_TRUE(tracedMore(QStringLiteral("input\tuhr"), 0)) << dump();
  EXPECT_TRUE(tracedMore(QStringLiteral("state opened\tClockBubble"), 0)) << dump();
}

// An entry of a view opened with the keyboard alone, and its window closed with Escape, then
// with OK: the keyboard is back in the view, on that entry, so Enter opens it again. Rows: the
// day view and the week view (the appointment editor), the notes browser (the note editor).
TEST_F(KeyboardOnScreen, TheKeyboardComesBackToTheViewAnEntryWasOpenedFrom) {
  quietStart();
  startProgram(traceOfThisTest());
  ASSERT_TRUE(figureHasKeyboard()) << dump();
  for (const char* line : {"morgen 9:00 Zahnarzt", "morgen 12:00 Mittagessen", "notiz Milch kaufen", "notiz Brot backen"}) {
    const int before = count(QStringLiteral("state opened\tNew"));
    ASSERT_TRUE(waitFor(5000, [&] { return !keyboardBubble().has_value(); })) << dump();
    typeAndEnter(QString::fromUtf8(line));
    ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tNew"), before)) << dump();
    key(QStringLiteral("Escape"));
  }
  // (tomorrow's week is the next one on a Sunday)
  const int tomorrow = QDate::currentDate().addDays(1).dayOfWeek();
  const QString week = tomorrow == 1 ? QStringLiteral("nächste woche") : QStringLiteral("woche");
  // The week lists each day's heading and "(Keine Termine)" up to tomorrow: from the first
  // heading, tomorrow's second appointment is 2 × tomorrow rows down.
  QStringList toLunch{QStringLiteral("Home")};
  for (int i = 0; i < 2 * tomorrow; ++i) toLunch << QStringLiteral("Down");
  struct Row {
    QString typed, view, window, opened;
    QStringList toEntry, ok;
  };
  for (const Row& row :
       {Row{QStringLiteral("termine morgen"), QStringLiteral("CalendarDay"), QStringLiteral("Appointment"),
            QStringLiteral("editor\t"), {QStringLiteral("End")}, {QStringLiteral("Return")}},
        Row{week, QStringLiteral("CalendarWeek"), QStringLiteral("Appointment"), QStringLiteral("editor\t"), toLunch,
            {QStringLiteral("Return")}},
        // (the browser's list comes after the category field, at the end of the Tab order)
        Row{QStringLiteral("notizen"), QStringLiteral("Notes"), QStringLiteral("Note"), QStringLiteral("note editor\t"),
            {QStringLiteral("shift+Tab"), QStringLiteral("End")}, {QStringLiteral("ctrl+Tab"), QStringLiteral("Return")}}}) {
    SCOPED_TRACE(row.view.toStdString());
    ASSERT_TRUE(waitFor(5000, [&] { return !keyboardBubble().has_value(); })) << dump();
    const int shown = count(QStringLiteral("state opened\t") + row.view);
    typeAndEnter(row.typed);
    ASSERT_TRUE(tracedMore(QStringLiteral("state opened\t") + row.view, shown)) << dump();
    QThread::msleep(500);
    // Tab gives the view the keyboard; an entry is opened.
    key(QStringLiteral("Tab"));
    ASSERT_TRUE(bubbleHasKeyboard()) << dump();
    const Window view = keyboardBubble()->first;
    const int opened = count(row.opened);
    keys(row.toEntry + QStringList{QStringLiteral("Return")});
    ASSERT_TRUE(tracedMore(row.opened, opened)) << dump();
    const QString entry = traceLines().filter(row.opened).last();
    ASSERT_TRUE(waitFor(8000, [&] { return keyboardBubble() && keyboardBubble()->first != view; })) << dump();
    QThread::msleep(300);
    const int closed = count(QStringLiteral("state closed\t") + row.window);
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(tracedMore(QStringLiteral("state closed\t") + row.window, closed)) << dump();
    EXPECT_TRUE(waitFor(8000, [&] { return keyboardBubble() && keyboardBubble()->first == view; }))
        << "the keyboard is not back in the view: " << where(view) << "\n" << dump();
    // Enter opens the same entry again.
    QThread::msleep(300);
    key(QStringLiteral("Return"));
    ASSERT_TRUE(tracedMore(row.opened, opened + 1)) << dump();
    EXPECT_EQ(traceLines().filter(row.opened).last(), entry) << dump();
    ASSERT_TRUE(waitFor(8000, [&] { return keyboardBubble() && keyboardBubble()->first != view; })) << dump();
    QThread::msleep(300);
    keys(row.ok);
    ASSERT_TRUE(tracedMore(QStringLiteral("state closed\t") + row.window, closed + 1)) << dump();
    EXPECT_TRUE(waitFor(8000, [&] { return keyboardBubble() && keyboardBubble()->first == view; }))
        << "OK left the keyboard elsewhere: " << where(view) << "\n" << dump();
    const int viewClosed = count(QStringLiteral("state closed\t") + row.view);
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(tracedMore(QStringLiteral("state closed\t") + row.view, viewClosed)) << dump();
  }
}

// Enter on a day's heading in the week view opens that day's view in its place, and the
// keyboard goes along: the arrows step through the days and Escape closes it at once, no Tab
// needed. Back up to the week view by its button, the week view has the keyboard again.
TEST_F(KeyboardOnScreen, ADayViewOpenedByAKeyInTheWeekViewTakesTheKeyboard) {
  quietStart();
  startProgram(traceOfThisTest());
  ASSERT_TRUE(figureHasKeyboard()) << dump();
  typeAndEnter(QStringLiteral("woche"));
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tCalendarWeek"), 0)) << dump();
  // The line beside it in sight, Tab gives the week view the keyboard.
  ASSERT_TRUE(waitFor(8000, [&] { return inputLineShows(); })) << dump();
  key(QStringLiteral("Tab"));
  ASSERT_TRUE(bubbleHasKeyboard()) << dump();
  const Window week = keyboardBubble()->first;
  // Home: Monday's heading; Enter opens its day.
  const int days = count(QStringLiteral("state opened\tCalendarDay"));
  keys({QStringLiteral("Home"), QStringLiteral("Return")});
  ASSERT_TRUE(tracedMore(QStringLiteral("state opened\tCalendarDay"), days)) << dump();
  const QString monday = traceLines().filter(QStringLiteral("view\t")).last();
  // Right at once: the next day.
  const int views = count(QStringLiteral("view\t"));
  key(QStringLiteral("Right"));
  ASSERT_TRUE(tracedMore(QStringLiteral("view\t"), views)) << "Right did not reach the day view\n" << dump();
  EXPECT_NE(traceLines().filter(QStringLiteral("view\t")).last(), monday);
  EXPECT_TRUE(waitFor(8000, [&] { return keyboardBubble() && keyboardBubble()->first != week; }))
      << "the day view has not the keyboard\n" << dump();
  // Escape closes it.
  const int closed = count(QStringLiteral("state closed\tCalendarDay"));
  key(QStringLiteral("Escape"));
  EXPECT_TRUE(tracedMore(QStringLiteral("state closed\tCalendarDay"), closed)) << "Escape did nothing\n" << dump();
}
