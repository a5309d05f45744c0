// The appointment editor in the real program on an X display: the follow-up bubble's edit
// row opens "Termin bearbeiten", a duration of "2 Stunden" and OK reach the month file;
// "neuer termin" opens "Neuer Termin" with an end one hour after its start, and what is typed
// then, without a click, becomes its name; "Löschen" and "Ja" remove an appointment; the editor
// coming back after the help keeps the name's selection, and a right click on the figure leaves
// it the keyboard. The month files are read afterwards by a calendar of the test.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QThread>
#include <optional>

#include "cycalendar/cycalendar.h"
#include "platform/Runtime.h"

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

// The viewable windows of the process, with their places on the screen.
void windowsOf(::Display* dpy, Window w, long pid, QList<QPair<Window, QRect>>& out) {
  XWindowAttributes attrs;
  if (XGetWindowAttributes(dpy, w, &attrs) && attrs.map_state == IsViewable && testsupport::windowPid(dpy, w) == pid) {
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    out.append({w, QRect(x, y, attrs.width, attrs.height)});
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) windowsOf(dpy, children[i], pid, out);
  if (children) XFree(children);
}

class EditorOnScreen : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    startProgram(traceOfThisTest());
  }
  QString last(const QString& start) const {
    QString found;
    for (const QString& line : traceLines())
      if (line.startsWith(start)) found = line;
    return found;
  }
  std::string dump() const {
    QStringList notable;
    for (const QString& line : traceLines())
      if (!line.startsWith(QStringLiteral("frame"))) notable << line;
    return notable.join(u'\n').toStdString();
  }

  // Clicks the figure until its input line opens, types the sentence and Enter.
  void say(const QString& sentence) {
    const QPoint inside = insideFigure();
    ASSERT_GE(inside.x(), 0);
    const int inputs = count(QStringLiteral("action\tshowtext"));
    // The input line may still be open below a closed window: then it takes the text.
    bool opened = count(QStringLiteral("state opened\tInput")) > count(QStringLiteral("state closed\tInput"));
    if (!opened) {
      click(figureOnScreen().topLeft() + inside);
      opened = waitFor(4000, [&] { return count(QStringLiteral("action\tshowtext")) > inputs; });
    }
    ASSERT_TRUE(opened) << dump();
    typeAndEnter(sentence);  // (keys typed before the line has the keyboard wait for it)
  }
  // The process's window of that size.
  // The sizes of the program's shown windows, for a failure's message.
  std::string shownSizes() {
    QList<QPair<Window, QRect>> all;
    windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), all);
    QStringList sizes;
    for (const auto& [win, rect] : all) sizes << QStringLiteral("%1x%2").arg(rect.width()).arg(rect.height());
    return sizes.join(u' ').toStdString() + '\n';
  }
  std::optional<QRect> windowSized(int width, int height = -1) {
    QList<QPair<Window, QRect>> all;
    windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), all);
    for (const auto& [win, rect] : all)
      if (rect.width() == width && (height < 0 || rect.height() == height)) return rect;
    return std::nullopt;
  }
  // The blue marks in a screen rectangle, top to bottom, as [first, last] rows.
  QList<QPair<int, int>> rowMarks(const QRect& r) {
    QList<QPair<int, int>> bands;
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), r.x(), r.y(), unsigned(r.width()), unsigned(r.height()),
                              AllPlanes, ZPixmap);
    if (!image) return bands;
    int start = -1;
    for (int y = 0; y < r.height(); ++y) {
      bool dark = false;
      for (int x = 0; x < r.width() && !dark; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        dark = ((p >> 16) & 0xff) < 120 && (p & 0xff) > 150;
      }
      if (dark && start < 0) start = y;
      if (!dark && start >= 0) {
        bands.append({start, y - 1});
        start = -1;
      }
    }
    XDestroyImage(image);
    return bands;
  }
  // The appointments a calendar of the test reads from the program's month files.
  QStringList monthFiles(platform::Date from, platform::Date to) {
    static cycalendar::CalendarMain main;
    (void)main;
    auto calendar = std::make_shared<cycalendar::Calendar>();
    calendar->InitCalendarObject(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar"));
    cycalendar::DateTimeNormal period;
    period.setStartDateTime(from);
    period.setEndDateTime(to);
    QStringList out;
    const auto inPeriod = calendar->AllAppointmentsInPeriod(period, true, true, false, false, 0, 0);
    for (const auto& a : *inPeriod)
      out << a->Title() + u' ' +
                 platform::FormatDate(a->DateTime()->StartDateTime(), QStringLiteral("dd.mm.yyyy hh:nn")) + u'-' +
                 platform::FormatDate(a->DateTime()->EndDateTime(), QStringLiteral("hh:nn"));
    return out;
  }
  // The editor's size and the middles of its controls, as it traced them last.
  struct EditorPlaces {
    QSize size;
    QMap<QString, QPoint> at;
  };
  EditorPlaces editorPlaces() const {
    EditorPlaces places;
    const QStringList fields = last(QStringLiteral("editor places\t")).split(u'\t');
    if (fields.size() < 2) return places;
    const QStringList size = fields.at(1).split(u'x');
    if (size.size() == 2) places.size = QSize(size.at(0).toInt(), size.at(1).toInt());
    for (qsizetype i = 2; i < fields.size(); ++i) {
      const QStringList nameAndPoint = fields.at(i).split(u' ');
      const QStringList xy = nameAndPoint.value(1).split(u',');
      if (xy.size() == 2) places.at[nameAndPoint.at(0)] = QPoint(xy.at(0).toInt(), xy.at(1).toInt());
    }
    return places;
  }
  // The editor on the screen, once it traced its places after the Before-th time.
  std::optional<QRect> editorOnScreen(int Before) {
    std::optional<QRect> found;
    waitFor(5000, [&] {
      if (count(QStringLiteral("editor places\t")) <= Before) return false;
      const QSize size = editorPlaces().size;
      if (size.isValid()) found = windowSized(size.width(), size.height());
      return found.has_value();
    });
    return found;
  }
  // Clicks the middle of one of the editor's controls.
  bool clickEditor(const QRect& editor, const QString& control) {
    const EditorPlaces places = editorPlaces();
    if (!places.at.contains(control)) return false;
    return click(editor.topLeft() + places.at.value(control));
  }
  // "neuer termin": the editor on the screen with the keyboard.
  void newAppointmentWithTheKeyboard(std::optional<QRect>& editor) {
    const int placesBefore = count(QStringLiteral("editor places\t"));
    say(QStringLiteral("neuer termin"));
    editor = editorOnScreen(placesBefore);
    ASSERT_TRUE(editor.has_value()) << dump();
    ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow() == editor; })) << dump();
  }
  // The month files hold one appointment around today, whose line starts so.
  void expectTheOneAppointment(const QString& start) {
    const platform::Date today = platform::dateToOle(QDate::currentDate());
    const QStringList stored = monthFiles(today - 40, today + 40);
    ASSERT_EQ(stored.size(), 1) << stored.join(u'\n').toStdString();
    EXPECT_TRUE(stored.first().startsWith(start)) << stored.first().toStdString();
  }
  static bool keys(const QStringList& names) {
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + names) == 0;
  }
  void quit() {
    closeFigure();
    ASSERT_TRUE(program.waitForFinished(15000)) << dump();
  }
};

}  // namespace

TEST_F(EditorOnScreen, TheFollowUpEditRowOpensTheEditorAndOKStoresTheNewDuration) {
  say(QStringLiteral("6.1.2027 12:00 Mittagessen"));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > 0; })) << dump();
  QThread::msleep(800);
  // The follow-up bubble (333 wide): its rows are marked by blue bullets; the first is
  // the edit row.
  const auto bubble = windowSized(333);
  ASSERT_TRUE(bubble.has_value()) << dump();
  // (between the title row and the bubble's bottom edge)
  const QRect listColumn = bubble->adjusted(66, 40, 100 - bubble->width(), -20);
  const auto bands = rowMarks(listColumn);
  ASSERT_EQ(bands.size(), 3);
  const auto editRow = bands.first();
  const int placesBefore = count(QStringLiteral("editor places\t"));
  click(listColumn.topLeft() + QPoint(44, (editRow.first + editRow.second) / 2));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("editor\t")) > 0; })) << dump();
  EXPECT_EQ(last(QStringLiteral("editor\t")),
            QStringLiteral("editor\tTermin bearbeiten\t06.01.2027 12:00-06.01.2027 13:00"));

  QThread::msleep(800);
  const auto editor = editorOnScreen(placesBefore);
  ASSERT_TRUE(editor.has_value()) << dump();
  ASSERT_TRUE(clickEditor(*editor, QStringLiteral("cmbDuration"))) << dump();
  QThread::msleep(300);
  xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
  type(QStringLiteral("2 Stunden"));
  // The change shows "OK" in the button row.
  ASSERT_TRUE(waitFor(5000, [&] { return editorPlaces().at.contains(QStringLiteral("cmdOK")); })) << dump();
  ASSERT_TRUE(clickEditor(*editor, QStringLiteral("cmdOK"))) << dump();
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state closed\tAppointment")) > 0; })) << dump();
  quit();
  EXPECT_EQ(monthFiles(platform::DateSerial(2027, 1, 1), platform::DateSerial(2027, 2, 1)),
            QStringList{QStringLiteral("Mittagessen 06.01.2027 12:00-14:00")});
}

TEST_F(EditorOnScreen, NewAppointmentsOpenWithASaneEndAndDeletingAsksFirst) {
  int placesBefore = count(QStringLiteral("editor places\t"));
  say(QStringLiteral("neuer termin"));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("editor\t")) > 0; })) << dump();
  const QStringList fields = last(QStringLiteral("editor\t")).split(u'\t');
  ASSERT_EQ(fields.size(), 3) << dump();
  EXPECT_EQ(fields.at(1), QStringLiteral("Neuer Termin"));
  // "dd.mm.yyyy hh:nn-dd.mm.yyyy hh:nn": the end one hour after the start.
  const QStringList period = fields.at(2).split(u'-');
  ASSERT_EQ(period.size(), 2);
  const QDateTime start = QDateTime::fromString(period.at(0), QStringLiteral("dd.MM.yyyy HH:mm"));
  const QDateTime end = QDateTime::fromString(period.at(1), QStringLiteral("dd.MM.yyyy HH:mm"));
  ASSERT_TRUE(start.isValid() && end.isValid()) << fields.at(2).toStdString();
  EXPECT_EQ(start.secsTo(end), 3600);
  QThread::msleep(800);
  auto editor = editorOnScreen(placesBefore);
  ASSERT_TRUE(editor.has_value()) << dump();
  ASSERT_TRUE(clickEditor(*editor, QStringLiteral("cmdCancel"))) << dump();  // "Abbrechen"
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state closed\tAppointment")) > 0; })) << dump();
  QThread::msleep(800);

  say(QStringLiteral("morgen 12:00 Mittagessen"));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > 0; })) << dump();
  QThread::msleep(800);
  // The follow-up bubble's close button.
  const auto bubble = windowSized(333);
  ASSERT_TRUE(bubble.has_value()) << dump();
  click(bubble->topLeft() + QPoint(299, 21));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state closed\tNewAppointment")) > 0; })) << dump();
  const int editors = count(QStringLiteral("editor\t"));
  placesBefore = count(QStringLiteral("editor places\t"));
  say(QStringLiteral("zeige den Termin Mittagessen"));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("editor\t")) > editors; })) << dump();
  EXPECT_TRUE(last(QStringLiteral("editor\t")).startsWith(QStringLiteral("editor\tTermin bearbeiten\t")));
  QThread::msleep(800);
  editor = editorOnScreen(placesBefore);
  ASSERT_TRUE(editor.has_value()) << dump();
  const int messages = count(QStringLiteral("message\t"));
  ASSERT_TRUE(clickEditor(*editor, QStringLiteral("cmdDelete"))) << dump();  // "Löschen"
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("message\t")) > messages; })) << dump();
  EXPECT_TRUE(last(QStringLiteral("message\t")).startsWith(QStringLiteral("message\tTermin löschen\t")));
  QThread::msleep(800);
  // The question bubble (362 wide): "Ja" is the left one of its two buttons, in the row
  // above the room for the bubble's tail.
  const auto question = windowSized(362);
  ASSERT_TRUE(question.has_value()) << shownSizes() << dump();
  click(question->topLeft() + QPoint(205, question->height() - 33));
  ASSERT_TRUE(waitFor(10000, [&] { return last(QStringLiteral("message answered")).endsWith(u'6'); })) << dump();
  quit();
  const platform::Date tomorrow = platform::dateToOle(QDate::currentDate().addDays(1));
  EXPECT_TRUE(monthFiles(tomorrow - 40, tomorrow + 40).isEmpty());
}

TEST_F(EditorOnScreen, TypingRightAfterNeuerTerminNamesTheAppointmentAndEnterStoresIt) {
  const int placesBefore = count(QStringLiteral("editor places\t"));
  say(QStringLiteral("neuer termin"));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("editor\t")) > 0; })) << dump();
  ASSERT_TRUE(editorOnScreen(placesBefore).has_value()) << dump();
  // No click: the name field has the keyboard, its proposed text selected.
  ASSERT_TRUE(typeAndEnter(QStringLiteral("Zahnarzt")));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state closed\tAppointment")) > 0; })) << dump();
  const std::string events = dump();
  quit();
  const platform::Date today = platform::dateToOle(QDate::currentDate());
  const QStringList stored = monthFiles(today - 40, today + 40);
  ASSERT_EQ(stored.size(), 1) << stored.join(u'\n').toStdString();
  EXPECT_TRUE(stored.first().startsWith(QStringLiteral("Zahnarzt "))) << stored.first().toStdString() << '\n' << events;
}

// The editor hidden for the help comes back with its name as the user left it: the part
// selected before is still selected, and what is typed replaces only that part.
TEST_F(EditorOnScreen, TheEditorShownAgainKeepsTheSelectionInItsName) {
  std::optional<QRect> editor;
  ASSERT_NO_FATAL_FAILURE(newAppointmentWithTheKeyboard(editor));
  ASSERT_TRUE(type(QStringLiteral("Zahnarzt Müller")));
  ASSERT_TRUE(keys(QStringList(6, QStringLiteral("shift+Left"))));
  ASSERT_TRUE(keys({QStringLiteral("F1")}));
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow() && keyboardWindow() != editor; })) << "no help\n" << dump();
  ASSERT_TRUE(keys({QStringLiteral("Escape")}));
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow() == editor; })) << "the editor is not back\n" << dump();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("Meier")));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state closed\tAppointment")) > 0; })) << dump();
  quit();
  expectTheOneAppointment(QStringLiteral("Zahnarzt Meier "));
}

// A right click on the figure while the editor is open is refused beside it; the keyboard
// stays with the editor, where Enter stores what was typed.
TEST_F(EditorOnScreen, ARightClickOnTheFigureLeavesTheEditorTheKeyboard) {
  std::optional<QRect> editor;
  ASSERT_NO_FATAL_FAILURE(newAppointmentWithTheKeyboard(editor));
  ASSERT_TRUE(type(QStringLiteral("Zahnarzt")));
  const QPoint at = figureOnScreen().topLeft() + insideFigure();
  ASSERT_TRUE(click(at, 3)) << dump();
  ASSERT_TRUE(waitFor(8000, [&] { return keyboardWindow() == editor; })) << "the keyboard stayed with the figure\n"
                                                                        << dump();
  ASSERT_TRUE(keys({QStringLiteral("Return")}));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state closed\tAppointment")) > 0; })) << dump();
  EXPECT_FALSE(traced(QStringLiteral("state opened\tMenu"))) << dump();
  quit();
  expectTheOneAppointment(QStringLiteral("Zahnarzt "));
}
