// The Tab walk through a window, as a keyboard user makes it: Tab after Tab from the control
// with the keyboard until the keyboard comes back to a control it had before. Every shown,
// enabled field, drop-down, multi-line text, check box and list must be reached, and the
// chain runs from top to bottom: it goes back up only from the button row (and the title
// row's buttons after it), or, in a window without a button row, once from its last row,
// where it starts over.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Gallery.h"
#include "LayoutParts.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"

namespace gallery {

namespace {

using layout::nameOf;
using layout::rectText;

// Controls whose tops lie this close share a row (as the frame orders them).
constexpr int kRowTolerance = 8;
// More steps than any window has controls: a walk that takes them never came round.
constexpr int kMaxSteps = 150;

// The control a widget with the keyboard is part of: a drop-down for its text box.
QWidget* controlOf(QWidget* w) {
  if (auto* combo = qobject_cast<ctlOBCombo*>(w ? w->parentWidget() : nullptr)) return combo;
  return w;
}

bool isMultiLine(const QWidget* w) { return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w); }

// A control a keyboard user must be able to reach.
bool mustReach(const QWidget* w, const QWidget* Window) {
  if (!w->isVisibleTo(Window) || !w->isEnabled() || w->geometry().isEmpty()) return false;
  if (const auto* line = qobject_cast<const QLineEdit*>(w))
    return !line->isReadOnly() && !qobject_cast<const ctlOBCombo*>(line->parentWidget());
  return qobject_cast<const ctlOBCombo*>(w) || isMultiLine(w) || qobject_cast<const ctlOBCheckBox*>(w) ||
         qobject_cast<const ctlOBList*>(w);
}

struct Place {
  QWidget* control;
  QRect at;  // in the window
};

Place placeOf(QWidget* focus, const QWidget* Window) {
  QWidget* c = controlOf(focus);
  return {c, QRect(c->mapTo(Window, QPoint(0, 0)), c->size())};
}

// Tab (Ctrl+Tab in a multi-line text that takes Tab as a character) to the control with the
// keyboard, as the keyboard delivers it.
void pressTab(QWidget* at) {
  const auto* plain = qobject_cast<const QPlainTextEdit*>(at);
  const auto* rich = qobject_cast<const QTextEdit*>(at);
  const bool typesTab = (plain && !plain->tabChangesFocus()) || (rich && !rich->tabChangesFocus());
  QTest::keyClick(at, Qt::Key_Tab, typesTab ? Qt::ControlModifier : Qt::NoModifier);
}

// Lets the keyboard settle where it goes: a drop-down hands it on to its text box.
void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The walk: the controls with the keyboard one after the other, from where it starts until
// it comes back to one of them.
std::vector<Place> walk(QWidget* Window, QStringList& problems, QWidget*& stuck) {
  Window->activateWindow();
  settle();
  QWidget* start = Window->focusWidget();
  if (!start || start == Window) {
    QTest::keyClick(Window, Qt::Key_Tab);
    settle();
    start = Window->focusWidget();
  }
  if (!start || start == Window) {
    problems << QStringLiteral("Tab reaches no control");
    return {};
  }
  std::vector<Place> steps{placeOf(start, Window)};
  std::vector<QWidget*> had{start};
  for (int i = 0; i < kMaxSteps; ++i) {
    QWidget* at = Window->focusWidget();
    pressTab(at);
    settle();
    QWidget* next = Window->focusWidget();
    if (!next || next == at) {
      stuck = controlOf(at);
      break;
    }
    if (std::find(had.begin(), had.end(), next) != had.end()) break;
    had.push_back(next);
    // A drop-down and its text box are one stop.
    if (controlOf(next) != steps.back().control) steps.push_back(placeOf(next, Window));
  }
  return steps;
}

// The steps back up that the chain may take: from the button row, from the title row's
// buttons after it, and once from the last row of a window without a button row; and the
// first of them only once every control below the start was reached, so that the chain does
// not leave for the button row halfway down.
QStringList orderProblems(const QWidget* Window, const std::vector<Place>& steps, const QList<const QWidget*>& all) {
  const auto* bubble = qobject_cast<const BubbleWindow*>(Window);
  int buttonRowTop = -1;
  if (bubble)
    for (const ctlButton* b : bubble->Buttons())
      if (b->isVisibleTo(Window)) {
        const int top = b->mapTo(Window, QPoint(0, 0)).y();
        buttonRowTop = buttonRowTop < 0 ? top : std::min(buttonRowTop, top);
      }
  const int bodyTop = bubble ? bubble->BodyRect().top() : 0;
  const auto topOf = [Window](const QWidget* w) { return w->mapTo(Window, QPoint(0, 0)).y(); };
  int lastRowTop = 0;
  for (const QWidget* w : all) lastRowTop = std::max(lastRowTop, topOf(w));
  for (const Place& p : steps) lastRowTop = std::max(lastRowTop, p.at.top());
  bool startedOver = false;
  QStringList problems;
  for (size_t i = 1; i < steps.size(); ++i) {
    const Place& from = steps[i - 1];
    const Place& to = steps[i];
    if (to.at.top() >= from.at.top() - kRowTolerance) continue;
    const bool fromEnd = (buttonRowTop >= 0 && from.at.top() >= buttonRowTop - kRowTolerance) ||
                         from.at.bottom() < bodyTop ||
                         (buttonRowTop < 0 && from.at.top() >= lastRowTop - kRowTolerance);
    if (!fromEnd || (startedOver && buttonRowTop < 0)) {
      problems << QStringLiteral("Tab jumps back up from %1 %2 to %3 %4 before the button row")
                      .arg(nameOf(from.control), rectText(from.at), nameOf(to.control), rectText(to.at));
      continue;
    }
    if (startedOver) continue;
    startedOver = true;
    QStringList skipped;
    for (const QWidget* w : all) {
      // After the start in reading order: in a lower row, or further right in its row.
      const QPoint at = w->mapTo(Window, QPoint(0, 0));
      const QRect start = steps.front().at;
      const bool below = at.y() > start.top() + kRowTolerance ||
                         (std::abs(at.y() - start.top()) <= kRowTolerance && at.x() > start.left());
      const bool reached = std::any_of(steps.begin(), steps.begin() + long(i), [w](const Place& p) { return p.control == w; });
      if (below && !reached) skipped << nameOf(w);
    }
    if (!skipped.isEmpty())
      problems << QStringLiteral("Tab reaches %1 and starts over before it reached %2")
                      .arg(nameOf(from.control), skipped.join(QStringLiteral(", ")));
  }
  return problems;
}

// The controls of Order in the order the walk reached them, from the first of them on.
QStringList reachedOrder(const std::vector<Place>& steps, const QStringList& Order) {
  QStringList reached;
  for (const Place& p : steps)
    if (Order.contains(nameOf(p.control)) && !reached.contains(nameOf(p.control))) reached << nameOf(p.control);
  const qsizetype first = reached.indexOf(Order.value(0));
  if (first > 0) reached = reached.mid(first) + reached.mid(0, first);
  return reached;
}

}  // namespace

QStringList CheckTabChain(QWidget* Window, const QStringList& Order) {
  QList<const QWidget*> all;
  for (const QWidget* w : Window->findChildren<QWidget*>())
    if (w->window() == Window && mustReach(w, Window)) all << w;
  if (all.isEmpty() && Order.isEmpty()) return {};
  QStringList problems;
  QWidget* stuck = nullptr;
  const std::vector<Place> steps = walk(Window, problems, stuck);
  QStringList unreached;
  for (const QWidget* w : all) {
    const bool reached = std::any_of(steps.begin(), steps.end(), [w](const Place& p) { return p.control == w; });
    if (!reached)
      unreached << QStringLiteral("Tab never reaches %1 %2")
                       .arg(nameOf(w), rectText(QRect(w->mapTo(Window, QPoint(0, 0)), w->size())));
  }
  // A control that keeps Tab is a fault only where there is somewhere else to go.
  if (stuck && !unreached.isEmpty()) problems << QStringLiteral("Tab does not leave %1").arg(nameOf(stuck));
  problems << unreached;
  if (Order.isEmpty()) {
    problems << orderProblems(Window, steps, all);
  } else if (const QStringList reached = reachedOrder(steps, Order); reached != Order) {
    problems << QStringLiteral("Tab reaches %1, not %2").arg(reached.join(QStringLiteral(" → ")),
                                                              Order.join(QStringLiteral(" → ")));
  }
  return problems;
}

}  // namespace gallery
