// Lists, drop-down lists, check boxes and options used by the keyboard and the wheel, as a
// user without a mouse uses them: Down and Up move the highlight by one row, Home and End
// to the first and the last row, PageDown and PageUp by about a view, and the highlighted
// row is scrolled into sight after each key; the wheel turned down scrolls the list down.
// Space flips a check box and chooses an option, which stays chosen when Space comes again;
// a group of options never ends with none chosen.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

#include "Gallery.h"
#include "LayoutParts.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBList.h"
#include "shell/ui/modPopup.h"

namespace gallery {

namespace {

using layout::nameOf;

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

bool rowOf(const ctlOBList* l, int i) { return i >= 1 && i <= l->ListCount() && l->Item(i).Type != ListItemType::Separator; }

// The rows a key may lead to, in order.
QList<int> rowsOf(const ctlOBList* l) {
  QList<int> rows;
  for (int i = 1; i <= l->ListCount(); ++i)
    if (rowOf(l, i)) rows << i;
  return rows;
}

// The row next below (or above) From: the nearest top beyond its own (a grid's row of cells
// counts as one row).
int nextTop(const ctlOBList* l, int From, int Step) {
  const int top = l->Item(From).Top;
  int best = -1;
  for (int i : rowsOf(l)) {
    const int t = l->Item(i).Top;
    if (Step > 0 ? t <= top : t >= top) continue;
    if (best < 0 || (Step > 0 ? t < best : t > best)) best = t;
  }
  return best;
}

QString rowText(const ctlOBList* l, int i) {
  return i <= 0 ? QStringLiteral("no row") : QStringLiteral("row %1 (\"%2\")").arg(i).arg(l->ItemText(i));
}

// The highlighted row wholly inside the list's view.
bool inSight(const ctlOBList* l, int i) {
  if (i <= 0) return false;
  const ListItem& it = l->Item(i);
  const int top = it.Top - l->ListPos();
  return top >= 0 && top + it.Height <= l->height();
}

struct ListKeys {
  ctlOBList* list;
  const QStringList& owned;
  QStringList problems;

  int at() const { return list->HighlightedItem(); }

  // A key pressed in the list as the keyboard delivers it; false when the list went with it.
  bool press(Qt::Key Key) {
    QPointer<ctlOBList> alive(list);
    QTest::keyClick(list, Key);
    settle();
    return alive && list->isVisible();
  }

  void expect(const char* Key, int Wanted, int From) {
    if (at() != Wanted)
      problems << QStringLiteral("%1 in %2 from %3 leads to %4, not to %5")
                      .arg(QLatin1String(Key), nameOf(list), rowText(list, From), rowText(list, at()), rowText(list, Wanted));
    else if (!inSight(list, at()))
      problems << QStringLiteral("%1 in %2 leads to %3 at %4 to %5, out of the list's sight 0 to %6")
                      .arg(QLatin1String(Key), nameOf(list), rowText(list, at()))
                      .arg(list->Item(at()).Top - list->ListPos())
                      .arg(list->Item(at()).Top - list->ListPos() + list->Item(at()).Height)
                      .arg(list->height());
  }

  // A page key: at least a row and at most about a view further, the row in sight.
  void expectPage(const char* Key, int From, int Step) {
    const int to = at();
    const int next = nextTop(list, From, Step);
    const int moved = to > 0 ? (Step > 0 ? list->Item(to).Top - list->Item(From).Top : list->Item(From).Top - list->Item(to).Top) : 0;
    const bool fuller = list->ListHeight() > list->height() + list->Item(From).Height;
    // No row beyond: the key stays.
    if (next < 0) {
      if (to != From) expect(Key, From, From);
      return;
    }
    if (to <= 0 || moved <= 0 || (Step > 0 ? list->Item(to).Top < next : list->Item(to).Top > next))
      problems << QStringLiteral("%1 in %2 from %3 leads to %4, not %5 a page")
                      .arg(QLatin1String(Key), nameOf(list), rowText(list, From), rowText(list, to),
                           Step > 0 ? QStringLiteral("down") : QStringLiteral("up"));
    else if (fuller && list->Item(to).Top == next && secondFits(From, Step))
      problems << QStringLiteral("%1 in %2 from %3 moves one row only, where the list is longer than its view")
                      .arg(QLatin1String(Key), nameOf(list), rowText(list, From));
    else if (moved > list->height())
      problems << QStringLiteral("%1 in %2 from %3 leads %4 px on to %5, past the view's %6 px")
                      .arg(QLatin1String(Key), nameOf(list), rowText(list, From))
                      .arg(moved)
                      .arg(rowText(list, to))
                      .arg(list->height());
    else if (!inSight(list, to))
      problems << QStringLiteral("%1 in %2 leads to %3, out of the list's sight").arg(QLatin1String(Key), nameOf(list), rowText(list, to));
  }

  // Whether the row after the next one still lies within a view of From: a page key that
  // stops on the next row stops short.
  bool secondFits(int From, int Step) const {
    const int next = nextTop(list, From, Step);
    const int second = next < 0 ? -1 : nextTop(list, rowAt(next), Step);
    if (second < 0) return false;
    const ListItem& start = list->Item(From);
    const ListItem& far = list->Item(rowAt(second));
    const int dist = Step > 0 ? far.Top + far.Height - (start.Top + start.Height) : start.Top - far.Top;
    return dist <= list->height() - start.Height;
  }

  // The row whose top is Top: the first of them.
  int rowAt(int Top) const {
    for (int i : rowsOf(list))
      if (list->Item(i).Top == Top) return i;
    return 0;
  }

  void run() {
    const QList<int> rows = rowsOf(list);
    const int first = rows.front();
    const int last = rows.back();
    if (!press(Qt::Key_Home)) return;
    expect("Home", first, at());
    // A grid of cells in one row has no row below.
    if (const int below = nextTop(list, first, 1); below >= 0) {
      if (!press(Qt::Key_Down)) return;
      if (at() <= 0 || list->Item(at()).Top != below) expect("Down", rowAt(below), first);
      const int down = at();
      if (!press(Qt::Key_Up)) return;
      if (at() <= 0 || list->Item(at()).Top != list->Item(first).Top) expect("Up", first, down);
    }
    if (!press(Qt::Key_End)) return;
    expect("End", last, first);
    if (!owned.contains(QLatin1String("PageUp"))) {
      if (!press(Qt::Key_PageUp)) return;
      expectPage("PageUp", last, -1);
    }
    if (!owned.contains(QLatin1String("PageDown"))) {
      if (!press(Qt::Key_Home) || !press(Qt::Key_PageDown)) return;
      expectPage("PageDown", first, 1);
    }
    if (!press(Qt::Key_Home)) return;
    wheel();
  }

  // Turned down by a notch from the top, the list shows rows further down; turned up again,
  // the top again.
  void wheel() {
    if (list->ListHeight() <= list->height()) return;
    const int before = list->ListPos();
    const auto turn = [this](int Delta) {
      const QPointF at(list->width() / 2.0, list->height() / 2.0);
      QWheelEvent e(at, list->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
      QApplication::sendEvent(list, &e);
      settle();
    };
    turn(-120);
    if (list->ListPos() <= before) {
      problems << QStringLiteral("the wheel turned down over %1 scrolls it from %2 to %3 px, not down")
                      .arg(nameOf(list))
                      .arg(before)
                      .arg(list->ListPos());
      return;
    }
    const int down = list->ListPos();
    turn(120);
    if (list->ListPos() >= down)
      problems << QStringLiteral("the wheel turned up over %1 scrolls it from %2 to %3 px, not up")
                      .arg(nameOf(list))
                      .arg(down)
                      .arg(list->ListPos());
  }
};

// The lists a keyboard user reaches in the window, and the list of its open drop-down.
QList<ctlOBList*> keyLists(QWidget* Window) {
  QList<ctlOBList*> lists;
  for (ctlOBList* l : Window->findChildren<ctlOBList*>())
    if (l->window() == Window && l->isVisibleTo(Window) && l->isEnabled() && (l->focusPolicy() & Qt::TabFocus) &&
        rowsOf(l).size() >= 2)
      lists << l;
  if (QWidget* popup = shell::FreeBubbleFrm(); popup && popup->isVisible())
    for (ctlOBList* l : popup->findChildren<ctlOBList*>())
      if (l->isVisible() && rowsOf(l).size() >= 2) lists << l;
  return lists;
}

bool isOption(const ctlOBCheckBox* b) { return b->OptionBox(); }

// The options of a group: those that share a container.
QList<ctlOBCheckBox*> groupOf(const ctlOBCheckBox* Option, const QWidget* Window) {
  QList<ctlOBCheckBox*> group;
  for (ctlOBCheckBox* b : Option->parentWidget()->findChildren<ctlOBCheckBox*>(Qt::FindDirectChildrenOnly))
    if (isOption(b) && b->isVisibleTo(Window)) group << b;
  return group;
}

QString boxText(const ctlOBCheckBox* b) { return QStringLiteral("%1 (\"%2\")").arg(nameOf(b), b->Caption()); }

// Space on a box with the keyboard.
void space(ctlOBCheckBox* b) {
  // On a real screen the window manager hands the keyboard over in its own time: Space goes
  // once the box has it, as a user presses it after seeing its focus frame.
  QPointer<ctlOBCheckBox> box(b);
  if (!b->window()->isActiveWindow()) b->window()->activateWindow();
  b->setFocus(Qt::TabFocusReason);
  // A box that never gets it is found below: Space then leaves it as it was.
  (void)QTest::qWaitFor([&] { return !box || box->hasFocus(); }, 2000);
  settle();
  if (!box) return;
  QTest::keyClick(b, Qt::Key_Space);
  settle();
}

QString chosenOf(const QList<ctlOBCheckBox*>& Group) {
  QStringList chosen;
  for (const ctlOBCheckBox* b : Group)
    if (b->Checked()) chosen << nameOf(b);
  return chosen.isEmpty() ? QStringLiteral("none") : chosen.join(QStringLiteral(", "));
}

// Space on an option, then again: it is the one chosen of its group both times.
QStringList optionProblems(ctlOBCheckBox* Option, const QList<ctlOBCheckBox*>& Group) {
  QStringList problems;
  for (const char* time : {"", " once more"}) {
    space(Option);
    const int chosen = int(std::count_if(Group.begin(), Group.end(), [](const ctlOBCheckBox* b) { return b->Checked(); }));
    if (!Option->Checked() || chosen != 1) {
      problems << QStringLiteral("Space%1 on the option %2 leaves %3 chosen of its group")
                      .arg(QLatin1String(time), boxText(Option), chosenOf(Group));
      break;
    }
  }
  return problems;
}

}  // namespace

QStringList CheckListKeys(QWidget* Window, const QStringList& Owned) {
  QStringList problems;
  QPointer<QWidget> window(Window);
  for (ctlOBList* l : keyLists(Window)) {
    QPointer<ctlOBList> list(l);
    const int highlighted = l->HighlightedItem();
    const int selected = l->SelectedItem();
    const int pos = l->ListPos();
    if (l->window() == Window) l->setFocus(Qt::TabFocusReason);
    settle();
    ListKeys keys{l, Owned, {}};
    keys.run();
    problems << keys.problems;
    if (!window) break;
    if (!list || !list->isVisible()) continue;
    // Back as it was, for what the check looks at next.
    list->SetHighlightedItem(highlighted);
    list->setSelectedItem(selected);
    list->setListPos(pos);
    list->DrawList();
  }
  return problems;
}

QStringList CheckSpace(QWidget* Window) {
  QStringList problems;
  QPointer<QWidget> window(Window);
  Window->activateWindow();
  settle();
  const QList<QPointer<QWidget>> shown = layout::shownWindows();
  // A box may open a window of its own (ticked again, "Termin wiederholt sich" opens the
  // repetition's editor): closed as a user closes it, and the window in front again.
  const auto backInFront = [&] {
    layout::closeBubblesOpenedSince(shown, Window);
    settle();
    if (window) Window->activateWindow();
    settle();
  };
  QList<QPointer<ctlOBCheckBox>> boxes;
  for (ctlOBCheckBox* b : Window->findChildren<ctlOBCheckBox*>())
    if (b->window() == Window && b->isVisibleTo(Window) && b->isEnabled()) boxes << b;
  for (const QPointer<ctlOBCheckBox>& b : boxes) {
    if (!window) break;
    if (!b || !b->isVisibleTo(Window) || !b->isEnabled()) continue;
    if (!isOption(b)) {
      const bool before = b->Checked();
      space(b);
      if (b && b->Checked() == before)
        problems << QStringLiteral("Space on the check box %1 leaves it %2")
                        .arg(boxText(b), before ? QStringLiteral("ticked") : QStringLiteral("clear"));
      else if (b)
        space(b);
      backInFront();
      continue;
    }
    const QList<ctlOBCheckBox*> group = groupOf(b, Window);
    ctlOBCheckBox* had = nullptr;
    for (ctlOBCheckBox* o : group)
      if (o->Checked()) had = o;
    problems << optionProblems(b, group);
    // The group's choice as it was.
    if (had && !had->Checked()) space(had);
    backInFront();
  }
  return problems;
}

}  // namespace gallery
