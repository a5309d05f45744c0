#include "figure/StateStack.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>

#include "figure/DepthGuard.h"
#include "platform/Trace.h"
#include "shell/ui/SingleWindow.h"

namespace figure {

StateStackHost::~StateStackHost() = default;

void StateStackHost::ProcessEvents() { QCoreApplication::processEvents(); }

namespace {
const char* const kUntilInFront = "ShowWithoutFocusUntilInFront";
}

bool ShowsWithoutFocus(const QWidget* form) {
  return form && (form->property("ShowWithoutFocus").toBool() || form->property(kUntilInFront).toBool());
}

void ShowWithoutFocusUntilInFront(QWidget* form) {
  if (form) form->setProperty(kUntilInFront, true);
}

bool IsClosedStateWindow(const QWidget* window) {
  return window && !window->isVisible() && window->property("StateIndex").isValid();
}

bool SameStateCode(const QString& a, const QString& b) {
  return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

namespace {

// How long a closed window that had the keyboard outlives its closing: keys typed before
// the keyboard moved on are still on their way to it, and the figure takes them from it.
constexpr int kKeyboardLinger = 1000;

void unloadWindow(QWidget* form, bool hadKeyboard) {
  QPointer<QWidget> alive(form);
  // Not handed out again while it waits to go (a follow-up opened within that time gets a
  // new window instead of one that is deleted under it).
  shell::MarkUnloaded(form);
  form->hide();
  if (!hadKeyboard) {
    form->close();
    if (alive) alive->deleteLater();
    return;
  }
  // The window runs its closing now, but keeps its window-system window until the keys on
  // their way to it have come: closing a window destroys that at once, and keys sent to a
  // destroyed window are dropped unseen.
  QCloseEvent closing;
  QCoreApplication::sendEvent(form, &closing);
  if (!alive) return;
  // (not when it was opened again meanwhile: its next closing unloads it)
  QTimer::singleShot(kKeyboardLinger, alive, [alive] {
    if (alive && !alive->isVisible()) alive->deleteLater();
  });
}

}  // namespace

StateStack::StateStack(StateStackHost& host) : host_(host) {}

StateStack::~StateStack() = default;

void StateStack::SetStateCount(int count) {
  if (count < 0) count = 0;
  States.resize(size_t(count));
  const int wanted = ((count + 9) / 10) * 10;
  if (wanted != capacity_) {
    capacity_ = wanted;
    if (States.capacity() > size_t(wanted)) States.shrink_to_fit();
    States.reserve(size_t(wanted));
  }
}

void StateStack::TakesKeyboard(int index) {
  if (index >= 1 && index <= StateCount()) States[size_t(index - 1)].LeaveKeyboard = false;
}

void StateStack::Clear() {
  States.clear();
  SetStateCount(0);
  ModalCount_ = 0;
  FocusLost = false;
}

int StateStack::IndexOfWindow(const QWidget* form) const {
  if (!form) return 0;
  for (int i = 1; i <= StateCount(); ++i)
    if (State(i).BubbleForm == form) return i;
  return 0;
}

namespace {

FigureState stateFromArgs(const QString& Code, const AnimationPtr& Animation, const NewStateArgs& args) {
  FigureState state;
  state.Code = Code;
  state.Animation = args.PlayAniOnlyOnce ? nullptr : Animation;
  state.BubbleForm = args.BubbleForm;
  state.BubbleX = args.BubbleX;
  state.BubbleY = args.BubbleY;
  state.DefaultBubblePos = args.DefaultBubblePos;
  state.BubbleBGPic = args.BubbleBGPic;
  state.Modal = args.Modal;
  state.CloseWhenNoFocus = args.CloseWhenNoFocus;
  state.CloseWhenOtherShown = args.CloseWhenOtherShown;
  state.CloseAtNextClick = args.CloseAtNextClick;
  state.EndAction = args.EndAction;
  state.ContourAsInFrame = args.ContourAsInFrame;
  state.LeaveKeyboard = args.LeaveKeyboard;
  state.ByItself = args.ByItself;
  return state;
}

}  // namespace

bool StateStack::BringBackExisting(const QString& Code, const NewStateArgs& args) {
  if (Code.isEmpty() || args.AlsoIfAlreadyExists) return false;
  const int i = GetStateIndex(Code);
  if (i == 0) return false;
  if (i != StateCount()) CloseStateByIndex(i + 1, true, true);
  if (i <= StateCount()) {
    QWidget* form = State(i).BubbleForm;
    // (the program is in front also in the moment a closing window hands the keyboard on,
    // when no window of it counts as active yet)
    if (form && !form->isVisible() && (host_.AppHasFocus(true) || host_.ProgramInFront())) {
      ShowCurrentStateBubble();
    } else if (form && !form->isVisible() && i == StateCount()) {
      // Held back as at a focus loss: the program's return to the front shows it.
      FocusLost = true;
      host_.DeferStateWindow();
    }
  }
  return true;
}

void StateStack::MakeRoomOnTop(const NewStateArgs& args) {
  bool closed = false;
  if (!args.DontClosePrevious) {
    while (StateCount() > 0 && State(StateCount()).CloseWhenOtherShown) {
      CloseTopState(StateCount(), true);
      closed = true;
    }
  }
  if (!closed && StateCount() > 0 && State(StateCount()).BubbleForm) {
    // The window below waits hidden; when it had the keyboard the program stays in front
    // (the figure takes the keyboard until the new window has it, or keeps what is typed on
    // for it while a state that came by itself is over it).
    QWidget* below = State(StateCount()).BubbleForm;
    if (below->isActiveWindow() && (args.BubbleForm || args.ByItself)) {
      handingOver_ = true;
      host_.ReownFigure(true);
    }
    below->hide();
    host_.ProcessEvents();
    host_.ClearHiddenStateMark();
  } else if (closed) {
    host_.ProcessEvents();
  }
}

void StateStack::NewState(const QString& Code, const AnimationPtr& Animation, const NewStateArgs& args) {
  const DepthGuard changing(changing_);
  // (asked first: the window below hides as the new state opens)
  const QPointer<QWidget> keyboardFrom = host_.KeyboardHolder();
  host_.CloseCompletionList();
  if (BringBackExisting(Code, args)) return;

  if (StateCount() > 0) {
    MakeRoomOnTop(args);
    // A pose with the same code that opened while the events ran is not opened twice.
    if (!args.BubbleForm && !Code.isEmpty() && !args.AlsoIfAlreadyExists && GetStateIndex(Code) > 0) {
      handingOver_ = false;
      return;
    }
  }

  SetStateCount(StateCount() + 1);
  States.back() = stateFromArgs(Code, Animation, args);
  if (keyboardFrom && keyboardFrom->window() != args.BubbleForm) States.back().KeyboardFrom = keyboardFrom;
  if (args.Modal) ++ModalCount_;
  platform::trace(QStringLiteral("state opened"), Code);

  if (Animation) host_.PlayAnimation(Animation);

  if (args.BubbleForm) {
    QPointer<QWidget> form(args.BubbleForm);
    form->setProperty("StateIndex", StateCount());
    if (host_.ProgramInFront() || ShowsWithoutFocus(form)) {
      host_.ProcessEvents();
      FocusLost = false;
      if (const int i = IndexOfWindow(form); i > 0) ShowOrHoldBack(i);
    } else {
      // Held back like a window hidden at focus loss: the next GetFocus shows it.
      FocusLost = true;
      host_.DeferStateWindow();
    }
  } else {
    FocusLost = false;
  }
  handingOver_ = false;
  host_.ChooseCursor();
}

void StateStack::CloseTopState(int index, bool DoUnload) {
  if (index < 1 || index > StateCount()) return;
  // The entry leaves the stack before anything runs that could open states of its own.
  const FigureState state = State(index);
  States.erase(States.begin() + (index - 1));
  SetStateCount(StateCount());
  if (state.Modal) --ModalCount_;

  if (state.BubbleForm) {
    FocusLost = false;
    const bool hadFocus = state.BubbleForm->isActiveWindow();
    // The figure takes the keyboard before the window goes, so a key typed meanwhile
    // reaches it instead of no window.
    host_.ReownFigure(hadFocus);
    state.BubbleForm->hide();
    if (DoUnload && state.BubbleForm) unloadWindow(state.BubbleForm, hadFocus);
    host_.ClearHiddenStateMark();
  }
  platform::trace(QStringLiteral("state closed"), state.Code);
  if (!state.EndAction.isEmpty()) host_.DoAction(state.EndAction);
  if (state.Animation) host_.PlayAnimation(FindStateAnimation(index - 1));
}

bool StateStack::CloseStateByIndex(int StateIndex, bool DoUnload, bool ShowOther) {
  if (StateIndex < 1) return false;
  const DepthGuard changing(changing_);
  // The entries open now are closed; a state that an end action opens meanwhile stays.
  bool stopped = false;
  // Where the keyboard was when the lowest of them opened.
  QPointer<QWidget> keyboardFrom;
  for (int i = StateCount(); i >= StateIndex; --i) {
    if (i > StateCount()) continue;
    if (State(i).Modal && i != StateIndex) {
      stopped = true;
      break;
    }
    keyboardFrom = State(i).KeyboardFrom;
    CloseTopState(i, DoUnload);
  }
  const bool result = !stopped && StateCount() >= StateIndex - 1;
  if (keyboardFrom && host_.KeyboardBack(keyboardFrom)) {
    // The keyboard went back to a window in front of the states (the help): the top window
    // waits as it does while another program is in front.
    if (QWidget* form = CurrBubblhWnd(); form && !form->isVisible()) {
      FocusLost = true;
      host_.DeferStateWindow();
    }
    host_.ChooseCursor();
    return result;
  }
  // The window below comes back; whether it takes the keyboard at once or waits for the
  // program to be in front again is the host's to say (the closed window may still hold the
  // keyboard, or the window system has not yet handed it to the figure).
  if (StateCount() > 0 && State(StateCount()).BubbleForm && ShowOther) {
    host_.ProcessEvents();
    if (StateCount() > 0 && State(StateCount()).BubbleForm) ShowStateBubble(StateCount());
  }
  host_.ChooseCursor();
  return result;
}

bool StateStack::CloseStateByIndexIfNotZero(int StateIndex, bool ShowOther) {
  if (StateIndex == 0) return true;
  return CloseStateByIndex(StateIndex, true, ShowOther);
}

bool StateStack::CloseStateByCode(const QString& Code, bool ShowOther) {
  const int i = GetStateIndex(Code);
  if (i == 0) return true;
  return CloseStateByIndex(i, true, ShowOther);
}

void StateStack::CloseAllPossibleStates() { CloseStateByIndex(2, true, true); }

bool StateStack::StateLoaded(const QString& Code) const { return GetStateIndex(Code) > 0; }

bool StateStack::ByItselfOpen() const {
  return std::any_of(States.cbegin(), States.cend(), [](const FigureState& s) { return s.ByItself; });
}

int StateStack::GetStateIndex(const QString& Code) const {
  for (int i = 1; i <= StateCount(); ++i)
    if (SameStateCode(State(i).Code, Code)) return i;
  return 0;
}

int StateStack::GetLastModal() const {
  for (int i = StateCount(); i >= 1; --i)
    if (State(i).Modal) return i;
  return 0;
}

int StateStack::GetLastCloseAtNextClick() const {
  for (int i = StateCount(); i >= 1; --i)
    if (State(i).CloseAtNextClick) return i;
  return 0;
}

int StateStack::GetLastCloseAtNextClick2() const {
  for (int i = GetLastModal() + 1; i <= StateCount(); ++i)
    if (State(i).CloseAtNextClick) return i;
  return 0;
}

bool StateStack::IsModal() const { return GetLastModal() > GetLastCloseAtNextClick(); }

int StateStack::GetClickHandlingState() const {
  return std::max({GetLastModal(), GetLastCloseAtNextClick(), 1});
}

bool StateStack::StateAvailable(const QString& StateCode) const {
  if (StateCount() == 0) return false;
  if (SameStateCode(State(StateCount()).Code, StateCode)) return true;
  const int click = GetClickHandlingState();
  return click <= StateCount() && SameStateCode(State(click).Code, StateCode);
}

bool StateStack::InStandbyState() const {
  return StateCount() == 1 ||
         (StateCount() == 2 && State(2).Code.toLower() == QLatin1String("clockbubble"));
}

bool StateStack::NoStateLoaded() const { return GetClickHandlingState() == 1; }

QWidget* StateStack::CurrBubblhWnd() const {
  if (StateCount() == 0) return nullptr;
  return State(StateCount()).BubbleForm;
}

AnimationPtr StateStack::FindStateAnimation(int index) const {
  for (int i = std::min(index, StateCount()); i >= 1; --i)
    if (State(i).Animation) return State(i).Animation;
  return nullptr;
}

void StateStack::ShowStateBubble(int StateIndex) {
  const DepthGuard changing(changing_);
  QPointer<QWidget> form = (StateIndex >= 1 && StateIndex <= StateCount()) ? State(StateIndex).BubbleForm : nullptr;
  host_.ProcessEvents();
  const int i = IndexOfWindow(form);
  if (i == 0) return;
  ShowOrHoldBack(i);
}

void StateStack::ShowOrHoldBack(int index) {
  QPointer<QWidget> form = State(index).BubbleForm;
  FocusLost = false;
  host_.ShowStateWindow(State(index));
  // Not shown, as the program is not in front: the top window waits as one hidden at focus
  // loss does, and the next GetFocus shows it.
  if (form && !form->isVisible() && IndexOfWindow(form) == StateCount()) {
    FocusLost = true;
    host_.DeferStateWindow();
  }
}

void StateStack::RememberPlace(int index, const PlacedBubble& placed) {
  if (index >= 1 && index <= StateCount()) States[size_t(index - 1)].Placed = placed;
}

void StateStack::ShowCurrentStateBubble() {
  QWidget* form = CurrBubblhWnd();
  if (form && !form->isVisible()) ShowStateBubble(StateCount());
}

void StateStack::ReloadCurrentState() {
  QWidget* form = CurrBubblhWnd();
  if (!form) return;
  const DepthGuard changing(changing_);
  // A window in sight stays in sight as it is shown anew (a welcome that fills itself once
  // the calendar can be read grows while the user looks at it). Hiding it would hand its
  // keyboard to the desktop, and a window shown while the program is not in front is held
  // back behind the figure's mark: with the keyboard the figure takes it over until the
  // window has it again, as when a new window takes over from the one below; without it the
  // window shows again without the focus, as it was.
  const bool shown = form->isVisible();
  const QScopedValueRollback<bool> handing(handingOver_);
  if (shown && form->isActiveWindow()) {
    handingOver_ = true;
    host_.ReownFigure(true);
  } else if (shown && !host_.ProgramInFront()) {
    ShowWithoutFocusUntilInFront(form);
  }
  form->hide();
  host_.ProcessEvents();
  ShowStateBubble(StateCount());
}

void StateStack::LoseFocus() {
  host_.CloseCompletionList();
  if (StateCount() > 0 && State(StateCount()).Code.trimmed().toLower() == QLatin1String("input"))
    host_.StartCloseInputTimer();
  host_.SaveChangedNoteCategories();
  if (FocusLost || handingOver_) return;
  FocusLost = true;
  host_.RememberForeground();
  bool closed = false;
  while (StateCount() > 0 && State(StateCount()).CloseWhenNoFocus) {
    CloseTopState(StateCount(), true);
    closed = true;
  }
  if (closed) {
    host_.RestoreForeground();
  } else if (QWidget* form = CurrBubblhWnd(); form && !ShowsWithoutFocus(form)) {
    form->hide();
    host_.DeferStateWindow();
  }
  FocusLost = true;
  host_.AfterFocusLost();
  host_.ChooseCursor();
}

void StateStack::GetFocus() {
  host_.StopCloseInputTimer();
  // The program is in front: what it showed at its start is a state window like any other.
  if (QWidget* form = CurrBubblhWnd(); form && form->property(kUntilInFront).toBool())
    form->setProperty(kUntilInFront, QVariant());
  if (!FocusLost) return;
  FocusLost = false;
  host_.ClearHiddenStateMark();
  host_.AfterFocusBack();
  if (QWidget* form = CurrBubblhWnd(); form && !form->isVisible()) ShowStateBubble(StateCount());
  host_.ChooseCursor();
}

}  // namespace figure
