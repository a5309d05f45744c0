#pragma once
// The figure's state stack: which dialogs and poses are open, in which order, and the
// rules that open and close them (modal barrier, close-when-other-shown, end actions,
// the animation hand-back, hiding the top window while the program is not in front).
//
// Every state window follows one protocol: it has an int property "StateIndex" that the
// stack sets to its place before it is shown, an invokable Form_Show() called after it
// was placed, usually an invokable HelpTopic(), and it closes itself through
// figure::CloseOwnState (figure/OwnState.h), which finds the window's state where it stands
// when closing: states above or below may have closed since the window opened, so the
// StateIndex it was given may be stale and is never used to close it. Unloading a window closes it (its
// closeEvent runs) and deletes it later; an opener that keeps a window for reuse holds it
// in a QPointer and makes it anew when it is gone.
//
// Window events and timers run inside NewState and the closing procedures (they process
// pending events), and may open or close states themselves; so the stack is read again
// after every such point and never cached across it.
#include <QString>
#include <vector>

#include "figure/FigureState.h"

namespace figure {

// What the stack needs of the figure window.
class StateStackHost {
 public:
  virtual ~StateStackHost();
  // Lets pending window events and timers run.
  virtual void ProcessEvents();
  // The completion list of the input line closes; completion starts afresh.
  virtual void CloseCompletionList() {}
  // The foreground is the figure, its popup or completion list (or, with
  // includeTopWindow, the top state's window).
  virtual bool AppHasFocus(bool includeTopWindow) = 0;
  // The program has the keyboard, so a new state window shows at once (also in the moment
  // a closing window hands the keyboard on).
  virtual bool ProgramInFront() { return AppHasFocus(false); }
  // NextAnimation := animation, then the player moves on to it (null: back to rest).
  virtual void PlayAnimation(const AnimationPtr& animation) = 0;
  virtual void DoAction(const QString& action) = 0;
  // Places the state's window beside the figure, draws its bubble and shows it; while the
  // program is not in front only a window that shows without the focus shows.
  virtual void ShowStateWindow(const FigureState& state) = 0;
  // Marks the figure for a top window held back while the program is not in front.
  virtual void DeferStateWindow() = 0;
  // Clears a shown mark of a held-back window and redraws the figure.
  virtual void ClearHiddenStateMark() = 0;
  // The figure is shown again, without modality, owned by the host window; it takes the
  // focus when the closing window has it (called before that window hides).
  virtual void ReownFigure(bool /*takeFocus*/) {}
  virtual void ChooseCursor() {}
  // Focus hand-over (see LoseFocus and GetFocus).
  virtual void StartCloseInputTimer() {}
  virtual void StopCloseInputTimer() {}
  virtual void SaveChangedNoteCategories() {}
  virtual void RememberForeground() {}
  virtual void RestoreForeground() {}
  virtual void AfterFocusLost() {}
  virtual void AfterFocusBack() {}
  // The control of the program that has the keyboard now, when it is not the figure's; null
  // when none (asked as a state opens: the keyboard goes back there when it closes).
  virtual QWidget* KeyboardHolder() { return nullptr; }
  // The states opened from the control From have closed: the keyboard goes back to it. True
  // when it went to a window that is no state's (the help): the top state's window then
  // waits, as at a focus loss, instead of coming back.
  virtual bool KeyboardBack(QWidget* /*From*/) { return false; }
};

class StateStack {
 public:
  explicit StateStack(StateStackHost& host);
  ~StateStack();
  StateStack(const StateStack&) = delete;
  StateStack& operator=(const StateStack&) = delete;

  // Opens a state, or brings an open one with the same code back to the top.
  void NewState(const QString& Code, const AnimationPtr& Animation, const NewStateArgs& args = {});
  // Closes the states from the top down to StateIndex, stopping below a modal state
  // that is not the target. True when StateIndex and all above it are gone.
  bool CloseStateByIndex(int StateIndex, bool DoUnload = false, bool ShowOther = false);
  // 0 → true, nothing closed; else CloseStateByIndex(StateIndex, true, ShowOther).
  bool CloseStateByIndexIfNotZero(int StateIndex, bool ShowOther = false);
  // Closes the lowest state with that code and all above it; true when none is open.
  bool CloseStateByCode(const QString& Code, bool ShowOther = false);
  // Everything above the base state that the modal barrier allows.
  void CloseAllPossibleStates();

  bool StateLoaded(const QString& Code) const;
  int GetStateIndex(const QString& Code) const;
  bool IsModal() const;
  int GetLastModal() const;
  int GetLastCloseAtNextClick() const;
  int GetLastCloseAtNextClick2() const;
  int GetClickHandlingState() const;
  // A state opened by the program on its own (ByItself) is open.
  bool ByItselfOpen() const;
  bool StateAvailable(const QString& StateCode) const;
  bool InStandbyState() const;
  bool NoStateLoaded() const;
  // The top state's window; null when the stack is empty or the top has none.
  QWidget* CurrBubblhWnd() const;
  // The index of the state that shows this window; 0 when none does.
  int IndexOfWindow(const QWidget* form) const;

  // The animation of the nearest state at or below index that has one.
  AnimationPtr FindStateAnimation(int index) const;

  int StateCount() const { return int(States.size()); }
  // Entry 1 .. StateCount.
  const FigureState& State(int index) const { return States[size_t(index - 1)]; }
  // Room kept for entries: the smallest multiple of 10 not below the count.
  int Capacity() const { return capacity_; }
  int ModalCount() const { return ModalCount_; }

  // Placement of the state windows.
  void ShowStateBubble(int StateIndex);
  // Keeps where the state's window was shown, so it comes back there.
  void RememberPlace(int index, const PlacedBubble& placed);
  void ShowCurrentStateBubble();
  void ReloadCurrentState();

  // The program left the foreground / came back.
  void LoseFocus();
  void GetFocus();
  bool FocusLost = false;
  // True while a new state's window takes over the keyboard from the window below it: the
  // program counts as in front although for a moment none of its windows is active.
  bool HandingOver() const { return handingOver_; }
  // True while a state opens, closes or shows its window: pending window events run
  // meanwhile, and a key typed then waits until the stack is settled again.
  bool Changing() const { return changing_ > 0; }

  // Drops every entry without running anything (the figure unloads).
  void Clear();
  // The state's window has the keyboard now, although it opened leaving it to the input line
  // (the keyboard came back to a view).
  void TakesKeyboard(int index);

 private:
  // NewState's steps: a state of that code already open comes back to the top (true); the
  // states that close when another is shown close, or the window below hides.
  bool BringBackExisting(const QString& Code, const NewStateArgs& args);
  void MakeRoomOnTop(const NewStateArgs& args);
  void CloseTopState(int index, bool DoUnload);
  // Shows the window of entry index, or holds it back until the program is in front.
  void ShowOrHoldBack(int index);
  void SetStateCount(int count);

  StateStackHost& host_;
  std::vector<FigureState> States;
  int capacity_ = 0;
  int ModalCount_ = 0;
  bool handingOver_ = false;
  int changing_ = 0;
};

// Codes are compared trimmed and case-insensitive.
bool SameStateCode(const QString& a, const QString& b);
// A state window whose property "ShowWithoutFocus" is set (a due reminder) shows on top
// while another program is in front, without taking the focus, and stays up when the
// program loses the front. With "ShowWithoutFocusUntilInFront" (what the program shows at
// its start) it does so until the program was in front once; from then on it is held
// back at focus loss like every state window.
bool ShowsWithoutFocus(const QWidget* form);
// A window shown as a state that is out of sight now: a bubble just closed, which may still
// hold the keyboard and get the keys typed before it moved on.
bool IsClosedStateWindow(const QWidget* window);
// Marks a window to show without the focus until the program comes to the front.
void ShowWithoutFocusUntilInFront(QWidget* form);

}  // namespace figure
