// Keys typed while the calendar waits for another program would wait in the window system's
// queue until the program runs its event loop again. When that loop is a message's (a message
// box of the calendar, a question bubble), or a window opened after the wait has the keyboard,
// the keys would reach it, or be dropped behind a modal box. While the wait goes on, the keys
// are therefore taken in and held, each for the window it was typed into; that window gets
// them once it is in front again, a message opened meanwhile gone.
#include <QApplication>
#include <QKeyEvent>
#include <functional>
#include <utility>

#include "figure/frmFigure.h"
#include "platform/EndSaves.h"
#include "platform/Trace.h"

namespace figure {

namespace {

// While the queue is taken in: keys go to the figure's hold, the clicks of the busy moment
// are dropped (a modal message would have dropped them as well).
class TakeInFilter : public QObject {
 public:
  explicit TakeInFilter(std::function<void(QWidget*, const QKeyEvent*)> hold) : hold_(std::move(hold)) {}
  int keys = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
        // (the window system's window passes a key on to its control with the keyboard)
        if (!watched->isWidgetType()) return false;
        event->accept();  // (no shortcut fires: the key comes as a key press)
        return true;
      case QEvent::KeyPress:
        if (!watched->isWidgetType()) return false;
        // Taken at its first receiver, the control with the keyboard: it goes no further.
        hold_(static_cast<QWidget*>(watched)->window(), static_cast<QKeyEvent*>(event));
        ++keys;
        return true;
      case QEvent::KeyRelease:
        if (!watched->isWidgetType()) return false;
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        return true;
      default:
        return false;
    }
  }

 private:
  std::function<void(QWidget*, const QKeyEvent*)> hold_;
};

}  // namespace

void frmFigure::TakeInTypedKeys() {
  // (not while the program ends: the windows are going)
  if (takingIn_ || unloaded_ || ending_ || platform::endSavesRunning() ||
      !qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  takingIn_ = true;
  TakeInFilter filter([this](QWidget* window, const QKeyEvent* key) { HoldForWindow(window, key); });
  qApp->installEventFilter(&filter);
  // (what the window system has read so far, then what that made of it)
  for (int pass = 0; pass < 2; ++pass)
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
  qApp->removeEventFilter(&filter);
  takingIn_ = false;
  if (filter.keys > 0) platform::trace(QStringLiteral("typed keys held"), QString::number(filter.keys));
}

void frmFigure::HoldForWindow(QWidget* Window, const QKeyEvent* Key) {
  if (heldKeys_.empty()) heldWaiting_.start();
  HeldKey held{Key->key(), Key->modifiers(), Key->text(), false};
  // A key typed at the figure is for the window the figure passes its keys to now; when that
  // is the figure, for its input line (a typed character opens it).
  held.home = Window == this ? WindowTypedInto() : Window;
  held.forLine = held.home == this;
  held.bound = true;
  held.untilHome = true;
  heldKeys_.push_back(held);
  if (!tmrHeldKeys.isActive()) tmrHeldKeys.start();
}

}  // namespace figure
