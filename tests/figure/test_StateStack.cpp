// The figure's state stack without the figure window: a recording host stands in for it,
// plain widgets stand in for the state windows.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "figure/StateStack.h"
#include "shell/ui/SingleWindow.h"

using namespace figure;

namespace {

struct RecordingHost : StateStackHost {
  bool focus = true;
  QStringList log;
  std::function<void()> onEvents;  // runs as a pending event would
  std::function<void(const QString&)> onAction;

  void ProcessEvents() override {
    if (auto f = std::exchange(onEvents, nullptr)) f();
  }
  bool AppHasFocus(bool) override { return focus; }
  void PlayAnimation(const AnimationPtr& a) override {
    log << (a ? QStringLiteral("play %1").arg(a->StartFrame) : QStringLiteral("play none"));
  }
  void DoAction(const QString& action) override {
    log << QStringLiteral("action ") + action;
    if (onAction) onAction(action);
  }
  // As the figure does: while the program is not in front only a window that shows
  // without the focus shows.
  void ShowStateWindow(const FigureState& s) override {
    if (!focus && !ShowsWithoutFocus(s.BubbleForm)) return;
    log << QStringLiteral("show ") + s.Code;
    s.BubbleForm->show();
  }
  void DeferStateWindow() override { log << QStringLiteral("defer"); }
  void ClearHiddenStateMark() override {}
  void StartCloseInputTimer() override { log << QStringLiteral("close input later"); }
  void RestoreForeground() override { log << QStringLiteral("foreground back"); }
};

// A state window that counts how often it was unloaded.
class Window : public QWidget {
 public:
  explicit Window(int* unloads = nullptr) : unloads_(unloads) {}
 protected:
  void closeEvent(QCloseEvent* e) override {
    if (unloads_) ++*unloads_;
    e->accept();
  }
 private:
  int* unloads_;
};

AnimationPtr anim(long frame) {
  auto a = std::make_shared<CAnimation>();
  a->StartFrame = frame;
  return a;
}

class StateStackTest : public ::testing::Test {
 protected:
  RecordingHost host;
  StateStack stack{host};
  QList<QPointer<Window>> windows;

  // A state window; unloaded ones are deleted by the stack, the rest at the end.
  Window* win(int* unloads = nullptr) {
    auto* w = new Window(unloads);
    windows << w;
    return w;
  }
  void TearDown() override {
    stack.Clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& w : windows) delete w.data();
  }

  void open(const QString& code, const QString& flags = {}, AnimationPtr a = nullptr, QWidget* form = nullptr) {
    NewStateArgs args;
    args.BubbleForm = form;
    args.Modal = flags.contains('M');
    args.CloseWhenNoFocus = flags.contains('F');
    args.CloseWhenOtherShown = flags.contains('T');
    args.DontClosePrevious = flags.contains('K');
    args.CloseAtNextClick = flags.contains('N');
    args.AlsoIfAlreadyExists = flags.contains('A');
    args.PlayAniOnlyOnce = flags.contains('1');
    args.EndAction = flags.contains('E') ? QStringLiteral("end-") + code : QString();
    stack.NewState(code, a, args);
  }
  QString codes() const {
    QStringList out;
    for (int i = 1; i <= stack.StateCount(); ++i) out << stack.State(i).Code;
    return out.join(',');
  }
};

TEST_F(StateStackTest, ReopeningAnOpenCodeBringsItBackWithoutANewEntry) {
  Window* dialog = win();
  open("Default");
  open("Notes", "", anim(10), dialog);
  open("Input", "N");
  open("Menu", "N");
  dialog->hide();  // hidden meanwhile (the program was not in front)
  host.log.clear();

  open("notes ", "TM", anim(20));
  EXPECT_EQ(codes(), "Default,Notes");
  EXPECT_FALSE(stack.State(2).Modal) << "the old entry keeps its flags";
  EXPECT_EQ(stack.State(2).Animation->StartFrame, 10) << "and its animation";
  EXPECT_FALSE(host.log.contains("play 20"));
  EXPECT_TRUE(dialog->isVisible()) << "its hidden window is shown again";

  // A modal state above stops the closing; nothing is pushed either.
  open("X", "K");
  open("About", "M");
  open("Input", "N");
  open("Notes");
  EXPECT_EQ(codes(), "Default,Notes,X,About");
}

TEST_F(StateStackTest, DuplicatesAndEmptyCodesPushNewEntries) {
  open("Default");
  open("Appointment", "MA");
  open("Appointment", "MA");
  open("");
  open("");
  EXPECT_EQ(stack.StateCount(), 5);
  EXPECT_EQ(stack.GetStateIndex(" APPOINTMENT"), 2) << "look-ups find the lowest";
  EXPECT_TRUE(stack.StateLoaded("appointment"));
  EXPECT_EQ(stack.GetStateIndex("Task"), 0);
}

TEST_F(StateStackTest, CloseWhenOtherShownStopsAtTheFirstStateWithoutTheFlag) {
  open("Default");
  open("Welcome", "T");
  open("Notes", "K");  // keeps the flagged state below it
  open("Menu", "TN");
  open("ClockTemp", "TN");
  open("Input", "N");
  EXPECT_EQ(codes(), "Default,Welcome,Notes,Input");
}

// A window the program keeps once: the figure's unloading ends it as that window at once,
// although it is deleted only later (an answer opened meanwhile got the window deleted
// under it and showed nothing).
class OnceWindow : public QWidget, public shell::SingleWindow<OnceWindow> {};

TEST_F(StateStackTest, AnUnloadedSingleWindowIsNotHandedOutAgain) {
  open("Default");
  QPointer<OnceWindow> first = OnceWindow::Instance();
  open("NewAppointment", "", nullptr, first);
  ASSERT_EQ(OnceWindow::Existing(), first.data());
  stack.CloseStateByCode("NewAppointment");
  EXPECT_EQ(OnceWindow::Existing(), nullptr);
  OnceWindow* second = OnceWindow::Instance();
  EXPECT_NE(second, first.data());
  open("NewAppointment", "", nullptr, second);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(second->isVisible());
  stack.CloseStateByCode("NewAppointment");
}

TEST_F(StateStackTest, LowerWindowIsHiddenWhenNothingClosesAndKeptWhenSomethingDid) {
  Window* welcome = win();
  open("Default");
  open("Welcome", "T", nullptr, welcome);
  ASSERT_TRUE(welcome->isVisible());

  // DontClosePrevious keeps the flagged state open; its window is hidden, not closed.
  open("", "MK", nullptr, win());
  EXPECT_EQ(codes(), "Default,Welcome,");
  EXPECT_FALSE(welcome->isVisible());
  EXPECT_TRUE(stack.CloseStateByIndex(3, true, true));
  EXPECT_TRUE(welcome->isVisible()) << "shown again when the state above closed";

  // Closing the flagged state leaves the window now below the new one visible.
  stack.CloseStateByCode("Welcome");
  Window* notes = win();
  open("Notes", "", nullptr, notes);
  open("Welcome", "T", nullptr, win());
  EXPECT_FALSE(notes->isVisible()) << "nothing closed: the window below is hidden";
  notes->show();
  open("Input", "N");
  EXPECT_EQ(codes(), "Default,Notes,Input");
  EXPECT_TRUE(notes->isVisible()) << "something closed: the window below stays";
}

TEST_F(StateStackTest, ModalBarrier) {
  open("Default");
  open("A");
  open("B");
  open("C", "M");
  open("D");
  EXPECT_FALSE(stack.CloseStateByIndex(3, true, true)) << "stops at the modal state 4";
  EXPECT_EQ(codes(), "Default,A,B,C");
  EXPECT_FALSE(stack.CloseStateByCode("a"));
  EXPECT_TRUE(stack.IsModal());
  EXPECT_EQ(stack.ModalCount(), 1);
  EXPECT_TRUE(stack.CloseStateByIndex(4, true, true)) << "the modal state itself is the target";
  EXPECT_EQ(stack.ModalCount(), 0);
  EXPECT_EQ(codes(), "Default,A,B");

  EXPECT_TRUE(stack.CloseStateByIndexIfNotZero(0));
  EXPECT_FALSE(stack.CloseStateByIndex(0));
  EXPECT_FALSE(stack.CloseStateByIndex(-3));
  EXPECT_EQ(stack.StateCount(), 3) << "indexes below 1 close nothing";
  EXPECT_TRUE(stack.CloseStateByCode("Notes")) << "a code that is not open";
  stack.CloseAllPossibleStates();
  EXPECT_EQ(codes(), "Default");
}

TEST_F(StateStackTest, EndActionsAndTheAnimationHandBack) {
  open("Default", "", anim(1));
  open("Input", "E", anim(2));
  open("Once", "1E", anim(3));  // played, but not returned to
  open("Plain", "E");
  EXPECT_EQ(host.log, QStringList({"play 1", "play 2", "play 3"}));
  host.log.clear();

  stack.CloseStateByIndex(4);
  EXPECT_EQ(host.log, QStringList({"action end-Plain"})) << "no animation: the figure keeps its own";
  host.log.clear();
  stack.CloseStateByIndex(3);
  EXPECT_EQ(host.log, QStringList({"action end-Once"}));
  host.log.clear();
  stack.CloseStateByIndex(2);
  EXPECT_EQ(host.log, QStringList({"action end-Input", "play 1"})) << "back to the nearest lower";
  host.log.clear();
  stack.CloseStateByIndex(1);
  EXPECT_EQ(host.log, QStringList({"play none"}));
}

TEST_F(StateStackTest, QueriesOverTheFlags) {
  // Rows: the stack as codes with flags, then the expected answers.
  struct Row {
    std::vector<std::pair<QString, QString>> states;
    int lastModal, lastClick, lastClick2, clickHandling;
    bool modal, standby, noStateLoaded;
  } rows[] = {
      {{{"Default", ""}}, 0, 0, 0, 1, false, true, true},
      {{{"Default", ""}, {"ClockBubble", "TK"}}, 0, 0, 0, 1, false, true, true},
      {{{"Default", ""}, {"clockbubble", "TK"}}, 0, 0, 0, 1, false, true, true},
      {{{"Default", ""}, {"Input", "N"}}, 0, 2, 2, 2, false, false, false},
      {{{"Default", ""}, {"Input", "N"}, {"About", "M"}}, 3, 2, 0, 3, true, false, false},
      {{{"Default", ""}, {"Input", "N"}, {"About", "M"}, {"Menu", "KN"}, {"X", "KN"}}, 3, 5, 4, 5, false, false, false},
  };
  for (const Row& r : rows) {
    stack.Clear();
    for (const auto& s : r.states) open(s.first, s.second);
    SCOPED_TRACE(codes().toStdString());
    EXPECT_EQ(stack.GetLastModal(), r.lastModal);
    EXPECT_EQ(stack.GetLastCloseAtNextClick(), r.lastClick);
    EXPECT_EQ(stack.GetLastCloseAtNextClick2(), r.lastClick2);
    EXPECT_EQ(stack.GetClickHandlingState(), r.clickHandling);
    EXPECT_EQ(stack.IsModal(), r.modal);
    EXPECT_EQ(stack.InStandbyState(), r.standby);
    EXPECT_EQ(stack.NoStateLoaded(), r.noStateLoaded);
  }
  // The click-handling state counts as available, as does the top.
  stack.Clear();
  open("Default");
  open("Input", "N");
  open("About", "M");
  open("Help", "K");
  EXPECT_TRUE(stack.StateAvailable("help"));
  EXPECT_TRUE(stack.StateAvailable("About"));
  EXPECT_FALSE(stack.StateAvailable("Input"));
}

TEST_F(StateStackTest, CapacityFollowsTheCountInStepsOfTen) {
  for (int i = 1; i <= 11; ++i) open(QStringLiteral("S%1").arg(i), "A");
  EXPECT_EQ(stack.Capacity(), 20);
  stack.CloseStateByIndex(11);
  EXPECT_EQ(stack.Capacity(), 10);
  EXPECT_EQ(stack.State(10).Code, "S10");
  EXPECT_EQ(stack.State(1).Code, "S1");
  stack.CloseStateByIndex(1);
  EXPECT_EQ(stack.Capacity(), 0);
}

TEST_F(StateStackTest, WindowsGetTheirIndexAndAreUnloadedOnClose) {
  int unloads = 0;
  QPointer<Window> a = win(&unloads);
  QPointer<Window> b = win(&unloads);
  open("Default");
  open("A", "", nullptr, a);
  open("B", "K", nullptr, b);
  EXPECT_EQ(a->property("StateIndex").toInt(), 2);
  EXPECT_EQ(b->property("StateIndex").toInt(), 3);
  EXPECT_EQ(stack.CurrBubblhWnd(), b.data());

  stack.CloseStateByIndex(3, false);
  EXPECT_EQ(unloads, 0) << "closed without unloading: the window is only hidden";
  EXPECT_FALSE(b->isVisible());
  stack.CloseStateByIndex(2, true);
  EXPECT_EQ(unloads, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(a.isNull()) << "an unloaded window is deleted";
}

TEST_F(StateStackTest, StackIsReadAgainAfterEventsRan) {
  open("Default");
  open("Menu", "T");
  // While the menu closes, an event opens a state of its own; it stays on the stack.
  host.onEvents = [this] { open("Remind", "MK"); };
  open("Input", "N");
  EXPECT_EQ(codes(), "Default,Remind,Input");

  // An end action that opens a state while the stack is being closed.
  host.onAction = [this](const QString& a) {
    if (a == "end-Input") open("Follow", "");
  };
  stack.Clear();
  open("Default");
  open("Input", "E");
  EXPECT_TRUE(stack.CloseStateByCode("Input"));
  EXPECT_EQ(codes(), "Default,Follow");

  // A window whose state was closed while its showing waited for events.
  host.onAction = nullptr;
  Window* w = win();
  stack.Clear();
  open("Default");
  host.onEvents = [this] { stack.CloseStateByIndex(2); };
  open("Gone", "", nullptr, w);
  EXPECT_EQ(codes(), "Default");
  EXPECT_FALSE(w->isVisible());
}

TEST_F(StateStackTest, FocusLossClosesAndHidesThenFocusBringsTheWindowBack) {
  Window* notes = win();
  open("Default");
  open("Notes", "", nullptr, notes);
  open("Menu", "FTN", nullptr);
  EXPECT_FALSE(notes->isVisible()) << "hidden under the menu";
  host.log.clear();
  stack.LoseFocus();
  EXPECT_EQ(codes(), "Default,Notes") << "the close-on-focus-loss state closed";
  EXPECT_TRUE(host.log.contains("foreground back"));
  EXPECT_FALSE(host.log.contains("defer"));
  stack.LoseFocus();  // every further tick: nothing more
  stack.GetFocus();
  EXPECT_TRUE(notes->isVisible()) << "the top window comes back with the focus";

  host.log.clear();
  stack.LoseFocus();
  EXPECT_FALSE(notes->isVisible()) << "nothing to close: the top window is hidden";
  EXPECT_TRUE(host.log.contains("defer"));
  stack.GetFocus();
  EXPECT_TRUE(notes->isVisible());

  // A window opened while the program is not in front is held back.
  Window* later = win();
  host.focus = false;
  host.log.clear();
  open("Later", "", nullptr, later);
  EXPECT_FALSE(later->isVisible());
  EXPECT_TRUE(host.log.contains("defer"));
  host.focus = true;
  stack.GetFocus();
  EXPECT_TRUE(later->isVisible()) << "and shown when the program comes back";

  // The input line: its close timer starts on every tick of focus loss.
  stack.Clear();
  open("Default");
  open("Input", "N");
  host.log.clear();
  stack.LoseFocus();
  stack.LoseFocus();
  EXPECT_EQ(host.log.count("close input later"), 2);
}

// The keyboard of a closing window reaches the figure late on a busy machine: the window
// that comes back below it, or one opened in that moment, waits for it and shows with it
// (it was left hidden for good, and keys typed meanwhile had no window).
TEST_F(StateStackTest, AWindowShownBeforeTheFigureHasTheKeyboardShowsWithIt) {
  Window* settings = win();
  Window* internet = win();
  open("Default");
  open("SetMenu", "", nullptr, settings);
  open("InternetSettingsMenu", "", nullptr, internet);
  ASSERT_FALSE(settings->isVisible());
  host.focus = false;
  host.log.clear();
  stack.CloseStateByCode("InternetSettingsMenu", true);
  EXPECT_FALSE(settings->isVisible());
  EXPECT_TRUE(stack.FocusLost);
  EXPECT_TRUE(host.log.contains("defer"));
  host.focus = true;
  stack.GetFocus();
  EXPECT_TRUE(settings->isVisible()) << "the settings menu is back once the figure has the keyboard";

  stack.CloseStateByCode("SetMenu", true);
  Window* week = win();
  host.log.clear();
  host.onEvents = [&] { host.focus = false; };  // the figure loses the keyboard meanwhile
  open("CalendarWeek", "", nullptr, week);
  EXPECT_FALSE(week->isVisible());
  EXPECT_TRUE(stack.FocusLost);
  EXPECT_TRUE(host.log.contains("defer"));
  host.focus = true;
  stack.GetFocus();
  EXPECT_TRUE(week->isVisible());
}

}  // namespace
