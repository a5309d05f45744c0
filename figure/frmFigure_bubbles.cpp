// State windows beside the figure: placing them, drawing their bubble frame, holding the
// top window back while the program is not in front, flashing a modal window's ways out.
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "figure/BubbleFrame.h"
#include "figure/BubblePlacement.h"
#include "figure/FigureSettings.h"
#include "figure/WindowKeyboard.h"
#include "figure/frmFigure.h"
#include "notes/NotesStore.h"
#include "notes/NotesWindows.h"
#include "platform/Trace.h"
#include "shell/ui/modPopup.h"

namespace figure {

namespace {

// How long after a change of the front window the figure looks whether the program is
// still in front: a window that closes and the next one that opens count as one change.
constexpr int kFocusCheckMs = 50;
// How long the keyboard may stay in a window of the program that the toolkit does not count as
// active before the program counts as left.
constexpr int kFocusUndecidedMs = 1000;

// State windows are frameless and stay on top: the bubble is their frame.
void makeBubbleWindow(QWidget* w) {
  const Qt::WindowFlags wanted = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
  if ((w->windowFlags() & wanted) != wanted) w->setWindowFlags(w->windowFlags() | wanted);
}

QScreen* screenOf(const QWidget& w) {
  QScreen* s = QGuiApplication::screenAt(w.geometry().center());
  return s ? s : QGuiApplication::primaryScreen();
}

}  // namespace

// ---- the stack's host

void FigureStateHost::CloseCompletionList() {
  figure_.CloseICForm();
  figure_.CompletionTextLen = -1;
}

bool FigureStateHost::AppHasFocus(bool includeTopWindow) { return figure_.AppHasFocus(includeTopWindow); }

bool FigureStateHost::ProgramInFront() { return figure_.ProgramInFront(); }

void FigureStateHost::PlayAnimation(const AnimationPtr& animation) {
  figure_.LeaveInputPoseFor(animation);
  figure_.player_.setNextAnimation(animation);
  figure_.player_.GoToNextAnimation();
}

void FigureStateHost::DoAction(const QString& action) { figure_.DoAction(action); }

void FigureStateHost::ShowStateWindow(const FigureState& state) { figure_.ShowStateWindow(state); }

void FigureStateHost::DeferStateWindow() { figure_.DeferStateWindow(); }

void FigureStateHost::ClearHiddenStateMark() {
  if (!figure_.HiddenStateMark) return;
  figure_.HiddenStateMark = false;
  figure_.RefreshView();
}

void FigureStateHost::ReownFigure(bool takeFocus) {
  if (QWindow* w = figure_.windowHandle()) w->setTransientParent(nullptr);
  if (!figure_.isVisible()) return;
  figure_.raise();
  // The program stays in front: the figure takes over the focus of the closing window,
  // and once more after the window system took it from that window, if it went nowhere.
  if (!takeFocus) return;
  HandKeyboardNow(&figure_);
  QPointer<frmFigure> figure = &figure_;
  // (not when it went on to another window of the program meanwhile, as a view the keyboard
  // came back to, which the toolkit counts as active only a moment later)
  QTimer::singleShot(0, &figure_, [figure] {
    if (figure && figure->isVisible() && !QApplication::activeWindow() && !KeyboardInProgram())
      figure->activateWindow();
  });
}

void FigureStateHost::ChooseCursor() { figure_.UpdateFigureCursor(); }

void FigureStateHost::StartCloseInputTimer() {
  if (!figure_.tmrCloseInput->isActive()) figure_.tmrCloseInput->start();
}

void FigureStateHost::StopCloseInputTimer() { figure_.tmrCloseInput->stop(); }

void FigureStateHost::SaveChangedNoteCategories() { notes::SaveChangedNoteCategories(); }

void FigureStateHost::RememberForeground() { foreground_ = QApplication::activeWindow(); }

void FigureStateHost::RestoreForeground() {
  // Only a window of our own can be handed the foreground back.
  if (foreground_ && foreground_->isVisible()) foreground_->activateWindow();
}

void FigureStateHost::AfterFocusLost() {
  // Ends a mouse capture the figure may still hold.
  figure_.setEnabled(false);
  figure_.setEnabled(true);
}

void FigureStateHost::AfterFocusBack() {
  figure_.update();
  notes::notesWindows().RefreshIfNecessary();
}

QWidget* FigureStateHost::KeyboardHolder() { return figure_.KeyboardHolder(); }

bool FigureStateHost::KeyboardBack(QWidget* From) { return figure_.KeyboardBackTo(From); }

// ---- placing and showing

bool frmFigure::AppHasFocus(bool IncludeTopWindow) const {
  if (Stack.HandingOver()) return true;
  const QWidget* front = QApplication::activeWindow();
  if (!front) return false;
  if (front == this || front == shell::FreeBubbleFrm()) return true;
  return IncludeTopWindow && front == Stack.CurrBubblhWnd();
}

bool frmFigure::ProgramInFront() const {
  if (AppHasFocus(false)) return true;
  // Between a closing window and the next the toolkit may know of no active window while
  // the figure has the keyboard already.
  return !QApplication::activeWindow() && KeyboardInProgram();
}

void frmFigure::ShowStateWindow(const FigureState& state) {
  QWidget* w = state.BubbleForm;
  if (!w || w->isVisible()) return;
  // A bubble window's texts may have changed since it was built: its size follows them.
  if (auto* framed = qobject_cast<BubbleWindow*>(w)) framed->Arrange();
  // The bubble keeps clear of the figure as it is now and of the pose it holds while the
  // state is open: the state's own pose, or else the base pose it goes back to (a window
  // opened right after the input line would otherwise sit on the raised antenna).
  const long pose = state.ContourAsInFrame > 0 ? state.ContourAsInFrame
                    : animations_.DefaultAnimation ? animations_.DefaultAnimation->StartFrame
                                                   : 0;
  if (pose > 0) {
    const int left = ContourLeft, top = ContourTop, right = ContourRight;
    DrawFigureFrame(pose, true, true, false);
    ContourLeft = std::min(left, ContourLeft);
    ContourTop = std::min(top, ContourTop);
    ContourRight = std::max(right, ContourRight);
  }
  BubblePlacementInput in;
  in.figure = pos();
  in.contourLeft = ContourLeft;
  in.contourTop = ContourTop;
  in.contourRight = ContourRight;
  in.anchor = QPoint(state.BubbleX, state.BubbleY);
  in.defaultBubblePos = state.DefaultBubblePos;
  in.window = w->size();
  QScreen* screen = screenOf(*this);
  in.screen = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  // A window that came by itself gets the keyboard a moment after it first showed, or once the
  // user typing on has paused (until then the figure keeps what is typed for the window below).
  const bool firstShowing = !state.Placed.has_value();
  const bool keyboardLater = state.ByItself && (firstShowing || TypingKeptOn());
  // Shown again within its state, the window comes back where it was.
  const BubblePlacement place = PlaceBubbleAgain(in, state.Placed);
  Stack.RememberPlace(Stack.IndexOfWindow(w), PlacedBubble{in.figure, in.window, place});

  makeBubbleWindow(w);
  w->move(place.topLeft);
  InitBubble(w, place.arrowPos, place.arrowDir, place.noArrow, state.BubbleBGPic);

  // A bubble of ours that has just closed still holds the keyboard until the window system
  // moves it on: the program is in front, and this window takes the keyboard over.
  const bool inFront = AppHasFocus(true) || IsClosedStateWindow(QApplication::activeWindow()) || ProgramInFront();
  // placed and drawn; GetFocus shows it later, unless it must reach the user at once
  if (!inFront && !ShowsWithoutFocus(w)) return;
  // The keyboard comes back to the control that had it when a window over this one opened
  // (a view's entry), also in a view that left it to the input line when it opened.
  const bool returning = inFront && !keyboardLater && keyboardReturn_ && keyboardReturn_->window() == w;
  const bool leave = state.LeaveKeyboard && !returning;
  // The input line beside the window keeps the keyboard: the window is not activated, not
  // even by the window system when it maps it.
  // (a window shown once beside the line, as the shared day view, takes it when its state does)
  if (leave || keyboardLater)
    w->setAttribute(Qt::WA_ShowWithoutActivating);
  else if (!ShowsWithoutFocus(w))
    w->setAttribute(Qt::WA_ShowWithoutActivating, false);
  // Keys typed at the figure until the window system hands the keyboard over are the window's
  // (set before it shows: the window system may hand it over as it maps the window).
  if (inFront && !leave && !keyboardLater) {
    awaitingKeyboard_ = w;
    awaitingSince_.start();
  }
  if (w->metaObject()->indexOfMethod("Form_Show()") >= 0) QMetaObject::invokeMethod(w, "Form_Show", Qt::DirectConnection);
  w->show();
  w->raise();
  if (keyboardLater && firstShowing) ByItselfShown();
  if (state.ByItself && !keyboardLater) ByItselfReady();
  // The figure stays in front of its bubble.
  if (windowHandle() && w->windowHandle()) windowHandle()->setTransientParent(w->windowHandle());
  if (isVisible()) raise();
  if (!inFront) return;  // on top, without taking the focus from the program in front
  if (leave || keyboardLater) return;
  if (returning && ReturnKeyboardNow(w)) return;
  w->activateWindow();
  if (auto* framed = qobject_cast<BubbleWindow*>(w))
    framed->FocusFirstControl();
  else
    w->setFocus();
}

void frmFigure::InitBubble(QWidget* Frm, int ArrowPos, int ArrowDir, bool NoArrow, const QImage& BGPic) {
  if (!Frm) return;
  const int sw = Frm->width(), sh = Frm->height();
  const QImage parts = DrawBubbleParts(picBubble, sw, sh, ArrowPos, ArrowDir, NoArrow, BGPic);
  QImage behind;
  if (QScreen* screen = screenOf(*Frm)) {
    const QPoint at = Frm->pos() - screen->geometry().topLeft();
    behind = screen->grabWindow(0, at.x(), at.y(), sw, sh).toImage();
  }
  const QImage background = ComposeBubble(parts, behind, Settings().SimpleGraph);
  controls::SetBubbleBackground(Frm, background);
}

void frmFigure::ShowStateBubble(int StateIndex) { Stack.ShowStateBubble(StateIndex); }

void frmFigure::ShowCurrentStateBubble() { Stack.ShowCurrentStateBubble(); }

void frmFigure::ReloadCurrentState() { Stack.ReloadCurrentState(); }

void frmFigure::DeferStateWindow() {
  // The clock panel comes back by itself; it does not mark the figure.
  if (StateCount() > 0 && State(StateCount()).Code == QLatin1String("ClockBubble")) return;
  HiddenStateMark = true;
  RefreshView();
}

void frmFigure::LoseFocus() { Stack.LoseFocus(); }

void frmFigure::GetFocus() { Stack.GetFocus(); }

void frmFigure::ScheduleFocusCheck() {
  if (watchingFocus_) tmrCheckFocus->start();
}

void frmFigure::WatchFocus(bool on) {
  watchingFocus_ = on;
  if (on)
    tmrCheckFocus->start();
  else
    tmrCheckFocus->stop();
}

void frmFigure::tmrCheckFocus_Timer() {
  // A message box of the program's own in front (a save's notice) keeps the program in the
  // foreground: the window below it (the answer to what was just typed) stays for the user.
  const QWidget* front = QApplication::activeWindow();
  if (AppHasFocus(true) || (front && front == QApplication::activeModalWidget() && front->isVisible())) {
    focusUndecided_.invalidate();
    GetFocus();
    return;
  }
  // A window of the program that just closed (a drop-down, a bubble) leaves the toolkit
  // without an active window while the window system still has the keyboard in one of
  // ours and hands it on: no focus loss yet, unless that lasts.
  if ((!front || !front->isVisible()) && KeyboardInProgram()) {
    if (!focusUndecided_.isValid()) focusUndecided_.start();
    if (focusUndecided_.elapsed() < kFocusUndecidedMs) {
      tmrCheckFocus->start();
      return;
    }
  }
  focusUndecided_.invalidate();
  LoseFocus();
}

void frmFigure::FlashStateButtons(QWidget* Frm) {
  if (!Frm) return;
  for (ctlButton* b : Frm->findChildren<ctlButton*>())
    if (b->Tag() == QLatin1String("%%CLOSE%%") || b->Default() || b->Cancel()) b->FlashGreen();
}

FigureStateHost::FigureStateHost(frmFigure& figure) : figure_(figure) {
  figure.tmrCheckFocus->setInterval(kFocusCheckMs);
  figure.tmrCheckFocus->setSingleShot(true);
  QObject::connect(figure.tmrCheckFocus, &QTimer::timeout, &figure, [&figure] { figure.tmrCheckFocus_Timer(); });
  // The toolkit reports every change of the front window and of the program's activation;
  // the check runs only then, so a figure left alone wakes nothing up.
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  QObject::connect(app, &QGuiApplication::focusWindowChanged, &figure, [&figure] { figure.ScheduleFocusCheck(); });
  QObject::connect(app, &QGuiApplication::applicationStateChanged, &figure,
                   [&figure] { figure.ScheduleFocusCheck(); });
  // A drop-down opened from a bubble counts as one of the figure's own windows, and is
  // framed as a small bubble without a tail.
  shell::setPopupFrameHook([](QWidget* popup) {
    if (frmFigure* f = frmFigure::instance()) f->InitBubble(popup, 0, 0, true);
  });
}

}  // namespace figure
