// The real program on an X display with a window manager: a typed note is filed in its
// category file once its follow-up bubble closes, and "notizen" opens the notes browser;
// both bubbles stand beside the figure, fully on the screen, drawn as bubbles and light
// inside.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "notes/CNotesCategory.h"

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

class NotesOnScreen : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    shell::DeleteRegEntry(mainKey(), QStringLiteral("Left"));
    startProgram(traceOfThisTest());
  }

  static bool keys(const QStringList& names) {
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + names) == 0;
  }
  // Waits until a window of the program other than the figure has the keyboard.
  bool bubbleHasKeyboard() const {
    return waitFor(8000, [&] {
      Window focus = 0;
      int revert = 0;
      XGetInputFocus(dpy, &focus, &revert);
      QList<QPair<Window, QRect>> windows;
      testsupport::windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), windows);
      for (const auto& w : windows)
        if (w.first == focus && focus != *figureWindow) return true;
      return false;
    });
  }

  // The program's largest window: the bubble that is open.
  QRect largestWindow() const {
    QList<QPair<Window, QRect>> windows;
    testsupport::windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), windows);
    QRect largest;
    for (const auto& [w, r] : windows)
      if (r.width() * r.height() > largest.width() * largest.height()) largest = r;
    return largest;
  }

  // The open bubble stands beside the figure, fully on the screen, is drawn as a bubble
  // (its corners show the screen behind it) and less than a tenth of its inside is dark.
  void expectBubbleBesideTheFigure(const char* what) {
    SCOPED_TRACE(what);
    QRect bubble;
    ASSERT_TRUE(waitFor(5000, [&] {
      bubble = largestWindow();
      return bubble.width() > 200 && bubble.height() > 100;
    }));
    QThread::msleep(700);  // the server and the window manager finish drawing
    bubble = largestWindow();
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    EXPECT_TRUE(shot.rect().contains(bubble)) << bubble.x() << "," << bubble.y() << " " << bubble.width() << "x"
                                              << bubble.height();
    EXPECT_TRUE(bubble.adjusted(-30, -30, 30, 30).intersects(figureOnScreen()))
        << "the bubble at " << bubble.x() << "," << bubble.y() << " is not beside the figure";
    const QRect inside = bubble.adjusted(24, 12, -24, -22).intersected(shot.rect());
    int dark = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) dark += qGray(shot.pixel(x, y)) < 40;
    EXPECT_LT(double(dark) / std::max(1, inside.width() * inside.height()), 0.10);
    const QPoint corner = bubble.topLeft() + QPoint(2, 2);
    ASSERT_TRUE(shot.rect().contains(corner));
    EXPECT_LT(shot.pixelColor(corner).lightness(), 200) << "a plain rectangle, no bubble";
  }
};

}  // namespace

TEST_F(NotesOnScreen, ATypedNoteIsFiledAndTheBrowserShowsIt) {
  ASSERT_TRUE(openInput()) << traceEvents();
  typeAndEnter(QStringLiteral("notiz Milch kaufen"));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNewNote")); })) << traceEvents();
  expectBubbleBesideTheFigure("notiz Milch kaufen");
  // The next click closes the bubble, which files the note and saves its category.
  ASSERT_TRUE(openInput()) << traceEvents();
  const QString file =
      qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/orbelin/Notes/_Default.knc");
  const auto filed = [&] {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (const notes::CNotePtr& n : notes::DecodeNotes(f.readAll()))
      if (n->Text == QStringLiteral("Milch kaufen")) return true;
    return false;
  };
  ASSERT_TRUE(waitFor(10000, filed)) << traceEvents();
  typeAndEnter(QStringLiteral("notizen"));
  EXPECT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNotes")); })) << traceEvents();
  expectBubbleBesideTheFigure("notizen");
}

// In "Notiz bearbeiten" the note's text opens selected; Tab, Shift+Tab and Ctrl+Tab move
// between the controls and leave the text as it is, so Enter outside the text closes the
// unchanged note (a tab character in its place would have changed it, and Enter inside the
// text would only have broken its line).
TEST_F(NotesOnScreen, TabInTheNoteEditorMovesOnAndKeepsTheText) {
  ASSERT_TRUE(openInput()) << traceEvents();
  typeAndEnter(QStringLiteral("notiz Milch kaufen"));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNewNote")); })) << traceEvents();
  ASSERT_TRUE(openInput()) << traceEvents();
  typeAndEnter(QStringLiteral("notizen"));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNotes")); })) << traceEvents();
  ASSERT_TRUE(bubbleHasKeyboard()) << traceEvents();
  QThread::msleep(300);  // the browser's list takes the keyboard
  // The browser's list has the keyboard: Home highlights the note, Enter opens it.
  keys({QStringLiteral("Home"), QStringLiteral("Return")});
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNote")); })) << traceEvents();
  ASSERT_TRUE(bubbleHasKeyboard()) << traceEvents();
  QThread::msleep(300);
  keys({QStringLiteral("Tab"), QStringLiteral("shift+Tab"), QStringLiteral("ctrl+Tab"), QStringLiteral("Return")});
  EXPECT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tNote")); }))
      << "the editor did not close unchanged\n" << traceEvents();
  const QString file =
      qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/orbelin/Notes/_Default.knc");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList texts;
  for (const notes::CNotePtr& n : notes::DecodeNotes(f.readAll())) texts << n->Text;
  EXPECT_EQ(texts, QStringList{QStringLiteral("Milch kaufen")});
}
