// The keyboard seen: after each Tab the control that has it shows it (a focus frame, a
// caret, a highlighted row), measured on the window as drawn: the control looks otherwise
// while it has the keyboard than once Tab moved on. And Shift+Tab walks the stops Tab
// walks, backwards, skipping none.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "Gallery.h"
#include "LayoutParts.h"
#include "controls/ctlOBCombo.h"

namespace gallery {

namespace {

using layout::nameOf;

constexpr int kMaxStops = 150;

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The control a widget with the keyboard is part of: a drop-down for its text box.
QWidget* stopOf(QWidget* w) {
  if (auto* combo = qobject_cast<ctlOBCombo*>(w ? w->parentWidget() : nullptr)) return combo;
  return w;
}

bool takesTab(const QWidget* w) {
  const auto* plain = qobject_cast<const QPlainTextEdit*>(w);
  const auto* rich = qobject_cast<const QTextEdit*>(w);
  return (plain && !plain->tabChangesFocus()) || (rich && !rich->tabChangesFocus());
}

// Tab or Shift+Tab (with Ctrl out of a multi-line text), to the control with the keyboard.
QWidget* step(QWidget* Window, bool Forward) {
  QWidget* at = Window->focusWidget();
  if (!at) return nullptr;
  Qt::KeyboardModifiers mods = takesTab(at) ? Qt::ControlModifier : Qt::NoModifier;
  if (!Forward) mods |= Qt::ShiftModifier;
  // Shift+Tab arrives as Backtab, as the keyboard delivers it.
  QTest::sendKeyEvent(QTest::Click, at, Forward ? Qt::Key_Tab : Qt::Key_Backtab, QString(), mods);
  settle();
  return Window->focusWidget();
}

QRect placeOf(const QWidget* w, const QWidget* Window) { return QRect(w->mapTo(Window, QPoint(0, 0)), w->size()); }

// The caret shows all the time while the check looks, not every other half second.
class SteadyCaret {
 public:
  SteadyCaret() : flash_(QGuiApplication::styleHints()->cursorFlashTime()) {
    QGuiApplication::styleHints()->setCursorFlashTime(0);
  }
  ~SteadyCaret() { QGuiApplication::styleHints()->setCursorFlashTime(flash_); }

 private:
  int flash_;
};

struct Stop {
  QWidget* control;
  QImage focused;  // the control as drawn while it has the keyboard
};

}  // namespace

QStringList CheckFocus(QWidget* Window) {
  SteadyCaret caret;
  QPointer<QWidget> window(Window);
  Window->activateWindow();
  settle();
  QWidget* start = Window->focusWidget();
  if (!start || start == Window) start = step(Window, true);
  if (!start || start == Window) return {};
  QStringList problems;
  std::vector<Stop> stops;
  // Forward: each stop drawn while it has the keyboard, and again once Tab left it.
  QWidget* at = start;
  for (int i = 0; i < kMaxStops && window; ++i) {
    QWidget* control = stopOf(at);
    if (!stops.empty() && control == stops.front().control) break;
    if (std::any_of(stops.begin(), stops.end(), [control](const Stop& s) { return s.control == control; })) break;
    if (stops.empty() || stops.back().control != control)
      stops.push_back({control, Window->grab(placeOf(control, Window)).toImage()});
    QWidget* next = step(Window, true);
    if (!next || next == at) break;
    at = next;
  }
  if (!window) return problems;
  for (size_t i = 0; i < stops.size(); ++i) {
    // Each one drawn while the next one has the keyboard (the last one while the first has it).
    QWidget* control = stops[i].control;
    QWidget* next = stops[(i + 1) % stops.size()].control;
    if (stops.size() < 2 || !control->isVisible()) continue;
    next->setFocus(Qt::TabFocusReason);
    settle();
    const QImage left = Window->grab(placeOf(control, Window)).toImage();
    if (left == stops[i].focused)
      problems << QStringLiteral("%1 %2 looks the same with the keyboard and without: no focus frame, caret or highlight shows")
                      .arg(nameOf(control), layout::rectText(placeOf(control, Window)));
  }
  // Backward from the start: the same stops in the other order.
  start->setFocus(Qt::TabFocusReason);
  settle();
  QWidgetList back{stopOf(Window->focusWidget())};
  for (size_t i = 0; i < stops.size() + 2 && window; ++i) {
    QWidget* prev = step(Window, false);
    if (!prev) break;
    QWidget* control = stopOf(prev);
    if (control == back.back()) continue;
    if (control == back.front()) break;
    back << control;
  }
  QStringList forwardNames, backwardNames;
  for (const Stop& s : stops) forwardNames << nameOf(s.control);
  for (QWidget* w : back) backwardNames << nameOf(w);
  if (backwardNames.size() > 1) std::reverse(backwardNames.begin() + 1, backwardNames.end());
  if (forwardNames != backwardNames)
    problems << QStringLiteral("Shift+Tab reaches %1 (turned round), Tab reaches %2")
                    .arg(backwardNames.join(QStringLiteral(" → ")), forwardNames.join(QStringLiteral(" → ")));
  if (window && start) start->setFocus(Qt::TabFocusReason);
  settle();
  return problems;
}

}  // namespace gallery
