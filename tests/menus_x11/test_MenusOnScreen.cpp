// The real program on an X display with a window manager: in the figure's menu Tab reaches
// help and quit, and Enter runs them; the completion list of the input line shows whole and
// in front of the figure that stands at the screen's right edge.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <optional>

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

class MenusOnScreen : public testsupport::ProgramOnScreen {
 protected:
  static bool keys(const QStringList& names) {
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + names) == 0;
  }
  QList<QPair<Window, QRect>> windows() const {
    QList<QPair<Window, QRect>> all;
    testsupport::windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), all);
    return all;
  }
  // The program's window that has the keyboard, when it is not the figure.
  std::optional<QRect> keyboardBubble() const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    if (!focus || focus == *figureWindow) return std::nullopt;
    for (const auto& w : windows())
      if (w.first == focus) return w.second;
    return std::nullopt;
  }
  QImage screenPart(const QRect& r) const {
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
  }
  // Opens the figure's menu from the input line; its quick-access list has the keyboard.
  void openMenu(int before) {
    ASSERT_TRUE(openInput()) << traceEvents();
    typeAndEnter(QStringLiteral("menü"));
    ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tQAMenu")) > before; }))
        << traceEvents();
    ASSERT_TRUE(waitFor(8000, [&] { return keyboardBubble().has_value(); })) << traceEvents();
    QThread::msleep(300);  // the list draws its highlight
  }
  // The top-level window (a child of the root) that holds w, and its place in the stacking
  // order from the bottom; -1 when none.
  int stackingPlace(Window w) const {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    for (Window at = w;;) {
      if (!XQueryTree(dpy, at, &root, &parent, &children, &n)) return -1;
      if (children) XFree(children);
      if (parent == root) {
        w = at;
        break;
      }
      at = parent;
    }
    if (!XQueryTree(dpy, root, &root, &parent, &children, &n)) return -1;
    int place = -1;
    for (unsigned int i = 0; i < n; ++i)
      if (children[i] == w) place = int(i);
    if (children) XFree(children);
    return place;
  }
};

}  // namespace

TEST_F(MenusOnScreen, TabReachesHelpAndQuitInTheFiguresMenu) {
  quietStart();
  startProgram(traceOfThisTest());
  openMenu(0);
  const QRect menu = *keyboardBubble();
  const QImage before = screenPart(menu);
  // Tab leaves the list for "?", which shows that it has the keyboard; Enter opens the help
  // menu in the menu's place.
  keys({QStringLiteral("Tab")});
  ASSERT_TRUE(waitFor(3000, [&] { return screenPart(menu) != before; })) << "no focus shows";
  keys({QStringLiteral("Return")});
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tHelpMenu")); })) << traceEvents();
  EXPECT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tMenu")); })) << traceEvents();
  keys({QStringLiteral("Escape")});
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tHelpMenu")); })) << traceEvents();
  // Shift+Tab from the list goes round to "Beenden"; Enter ends the program.
  openMenu(1);
  keys({QStringLiteral("shift+Tab"), QStringLiteral("Return")});
  EXPECT_TRUE(waitFor(15000, [&] { return traced(QStringLiteral("quit")); })) << traceEvents();
  EXPECT_TRUE(program.waitForFinished(15000)) << traceEvents();
}

TEST_F(MenusOnScreen, TheCompletionListShowsWholeBesideTheFigureAtTheRightEdge) {
  quietStart();
  // The figure at the screen's right edge (twips, 15 to the pixel).
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  shell::SaveRegString(mainKey(), QStringLiteral("Left"), QString::number((screen.width() - 124) * 15));
  shell::SaveRegString(mainKey(), QStringLiteral("Top"), QString::number(screen.height() / 2 * 15));
  startProgram(traceOfThisTest());
  ASSERT_GE(figureOnScreen().right(), screen.right() - 10) << "the figure is not at the right edge";
  ASSERT_TRUE(openInput()) << traceEvents();
  const int before = int(windows().size());
  type(QStringLiteral("arzt"));
  // The list: the program's new small window.
  std::optional<QPair<Window, QRect>> list;
  ASSERT_TRUE(waitFor(8000, [&] {
    for (const auto& w : windows())
      if (w.first != *figureWindow && w.second.height() < 200 && w.second.width() < 400 && int(windows().size()) > before)
        list = w;
    return list.has_value();
  })) << "no completion list";
  QThread::msleep(500);  // the figure raises its input line
  const QRect r = list->second;
  EXPECT_TRUE(screen.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  EXPECT_GT(r.width(), QFontMetrics(QGuiApplication::font()).horizontalAdvance(QStringLiteral("termin")));
  EXPECT_GT(stackingPlace(list->first), stackingPlace(*figureWindow)) << "the list is behind the figure";
}
