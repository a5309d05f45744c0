// The input line on the figure: its keys, the history of executed lines, the completion
// drop-down, executing a line, the input assistant and closing a forgotten input line.
#include <QKeyEvent>
#include <QLineEdit>

#include "controls/BubbleWindow.h"
#include "engine/Interpreter.h"
#include "figure/FigureWindows.h"
#include "figure/frmFigure.h"
#include "platform/Trace.h"
#include "shell/ui/modMain.h"

namespace figure {

QLineEdit* frmFigure::txtInput() {
  if (txtInput_) return txtInput_;
  txtInput_ = new QLineEdit(this);
  txtInput_->setObjectName(QStringLiteral("txtInput"));
  txtInput_->setGeometry(13, 46, 96, 28);
  txtInput_->setFrame(false);
  txtInput_->setVisible(false);
  // Drops on the line are drops on the figure.
  txtInput_->setAcceptDrops(false);
  txtInput_->installEventFilter(this);
  txtInput_->setMouseTracking(true);
  // What the user types into the line is kept as typed: the line coming back (a bubble over it
  // closed) keeps its caret and selects nothing.
  connect(txtInput_, &QLineEdit::textEdited, this, [this] { typedAhead_ = true; });
  return txtInput_;
}

void frmFigure::SetUpInputLine() {
  tmrCloseInput->setInterval(5000);
  tmr3Dots->setInterval(8000);
  tmr3Dots->setSingleShot(true);
  connect(tmrCloseInput, &QTimer::timeout, this, &frmFigure::tmrCloseInput_Timer);
  connect(tmr3Dots, &QTimer::timeout, this, [this] { Hide3Dots(); });
}

bool frmFigure::InputLineEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // A key that finds the line hidden starts it afresh, in sight.
      if (!txtInput_->isVisible()) {
        setFocus(Qt::OtherFocusReason);
        auto* key = static_cast<QKeyEvent*>(event);
        if (controls::TypesCharacter(key)) TypeIntoInputLine(key->text());
        return true;
      }
      return txtInput_KeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
      txtInput_KeyUp(static_cast<QKeyEvent*>(event));
      return false;
    case QEvent::FocusIn:
      // A hidden line never holds the keyboard: the figure takes it.
      if (!txtInput_->isVisible()) {
        QMetaObject::invokeMethod(this, [this] { if (!txtInput_->isVisible() && txtInput_->hasFocus()) setFocus(); },
                                  Qt::QueuedConnection);
        return false;
      }
      // Everything is selected, so a key typed next replaces it, and once more when the
      // focus has settled (a click would move the caret); what was typed into a line that
      // a key opened stays as typed, also a key typed before the focus settled.
      if (!icListOpen_ && !typedAhead_) {
        txtInput_->selectAll();
        QMetaObject::invokeMethod(
            txtInput_,
            [this, text = txtInput_->text()] {
              if (!icListOpen_ && !typedAhead_ && txtInput_->text() == text) txtInput_->selectAll();
            },
            Qt::QueuedConnection);
      }
      return false;
    case QEvent::MouseMove:
      SetFigureCursor(0);
      return false;
    default:
      return false;
  }
}

bool frmFigure::txtInput_KeyPress(QKeyEvent* e) {
  const int key = e->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // Tab hands the keyboard to the bubble beside the line.
  if (key == Qt::Key_Tab && e->modifiers() == Qt::NoModifier) {
    if (QWidget* top = topStateWindow(); top && top->isVisible()) {
      handKeyboardTo(top);
      return true;
    }
  }
  // Key-down.
  if (enter) {
    CompletionTextLen = -1;
    CloseICForm();
  } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
    if (const auto text = history_.Step(txtInput()->text(), key == Qt::Key_Up)) {
      txtInput()->setText(*text);
      txtInput()->setSelection(0, int(text->size()));
      return true;
    }
    return false;
  } else if (key == Qt::Key_Right && icListOpen_ && ICWords.Count() > 0) {
    txtInput()->setText(txtInput()->text() + ICWords.ItemText(1).mid(ICWords.ItemLenBefore(1)));
    txtInput()->deselect();
    txtInput()->setCursorPosition(int(txtInput()->text().size()));
  }
  // The character: none while the engine is at work.
  const bool isCharacter = enter || key == Qt::Key_Escape || !e->text().isEmpty();
  if (engine::EngineBusy && isCharacter) return true;
  if (enter) {
    CloseICForm();
    if (e->modifiers() & Qt::ControlModifier)
      CtrlEnter();
    else
      Enter();
    return true;
  }
  if (key == Qt::Key_Escape) {
    CloseStateByCode(QStringLiteral("Input"), true);
    return true;
  }
  return false;
}

void frmFigure::txtInput_KeyUp(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  const int key = e->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    CompletionTextLen = -1;
    CloseICForm();
    return;
  }
  UpdateCompletion();
}

void frmFigure::Enter() {
  typedAhead_ = false;
  const QString text = txtInput()->text();
  if (text.isEmpty()) {
    StartIA();
  } else if (!shell::GreetingCode.isEmpty() && text == shell::GreetingCode) {
    showGreeting();
  } else {
    ExecInput();
  }
}

void frmFigure::CtrlEnter() {
  const QString text = txtInput()->text();
  if (text.isEmpty()) {
    StartIA();
    return;
  }
  engine::InterpretTyped(text, true, QStringLiteral("Wollen Sie..."));
}

void frmFigure::ExecInput() {
  // Typed before the start finished: the command files come first.
  LoadRest();
  const QString text = txtInput()->text();
  platform::trace(QStringLiteral("input"), text);
  if (!engine::InterpretTyped(text, false, QStringLiteral("|"))) return;
  AddLastTyped(txtInput()->text());
  tmr3Dots->stop();
  tmr3Dots->start();
  ShowStatusIcon(2);
  txtInput()->clear();
}

void frmFigure::AddLastTyped(const QString& CmdStr) { history_.AddLastTyped(CmdStr); }

void frmFigure::ShowInputLine() {
  txtInput()->setVisible(true);
  ApplyShape();
  inputShown_ = true;
  if (focusLost()) return;
  // A window opened over the line (the week view that a menu entry opened) keeps the
  // keyboard when the figure's pose reaches the line only after it showed.
  if (StateCount() > 0) {
    const FigureState& top = State(StateCount());
    QWidget* window = top.BubbleForm;
    if (window && window->isVisible() && !top.LeaveKeyboard &&
        (window->isActiveWindow() || window == awaitingKeyboard_))
      return;
  }
  activateWindow();
  txtInput()->setFocus(Qt::OtherFocusReason);
}

void frmFigure::HideInputLine() {
  // Also when another window has the keyboard now: the figure gets it back, not the line.
  if (focusWidget() == txtInput()) setFocus(Qt::OtherFocusReason);
  txtInput()->setVisible(false);
  ApplyShape();
  inputShown_ = false;
}

namespace {

// The animation reaches a segment that shows the input line.
bool showsInputLine(AnimationPtr segment) {
  // A chain ends or loops back within a few dozen segments.
  for (int n = 0; segment && n < 64; ++n, segment = segment->NextAnimation)
    if (segment->StartAction.trimmed().compare(QLatin1String("showtext"), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

void frmFigure::LeaveInputPoseFor(const AnimationPtr& next) {
  if (!txtInput_ || !txtInput_->isVisible()) return;
  if (!showsInputLine(next ? next : TopStateAnimation())) HideInputLine();
}

bool frmFigure::TypeIntoInputLine(const QString& Text, QWidget* From) {
  if (minimized_ || GetLastModal() > 0) return false;
  if (!LineReady()) {
    HoldCharacter(Text);
    return true;
  }
  // The keys typed next in that bubble follow this one while it still has the keyboard.
  if (From && From != this && From->isActiveWindow()) lineFrom_ = From;
  // The line has the keyboard now: no window shown before waits for the keys after it.
  awaitingKeyboard_.clear();
  // The figure takes the keyboard before any bubble closes, so the keys typed next reach it.
  activateWindow();
  QLineEdit* line = txtInput();
  const int input = GetStateIndex(QStringLiteral("Input"));
  if (input > 0 && (line->isVisible() || (typedAhead_ && input == StateCount()))) {
    // The line is open and in sight, or holds what was typed into it while the figure took
    // it out of sight for a moment: the key goes where typing into it would put it.
    if (!line->isVisible()) {
      ShowInputLine();
      line->deselect();
      line->setCursorPosition(int(line->text().size()));
    }
    if (!line->hasFocus()) {
      line->setFocus(Qt::OtherFocusReason);
      if (!typedAhead_) line->selectAll();
    }
    line->insert(Text);
    typedAhead_ = true;
    return true;
  }
  // A line out of sight starts afresh with the key.
  typedAhead_ = true;
  line->setText(Text);
  if (input == 0)
    StartInput(false);
  else if (input < StateCount())
    CloseStateByIndex(input + 1, true, false);
  if (GetStateIndex(QStringLiteral("Input")) == 0) {
    // A modal state kept the line from opening.
    typedAhead_ = false;
    line->clear();
    return false;
  }
  ShowInputLine();
  line->deselect();
  line->setCursorPosition(int(line->text().size()));
  return true;
}

void frmFigure::UpdateCompletion() {
  const QString text = txtInput()->text();
  // While the engine runs the line (and may ask about it), or the line is out of sight,
  // nothing is offered.
  const bool lineInFront = txtInput()->isVisible() && !engine::EngineBusy;
  if (lineInFront && !txtInput()->hasSelectedText() && txtInput()->cursorPosition() == text.size()) {
    if (text.size() == CompletionTextLen) return;
    CompletionTextLen = int(text.size());
    const engine::CICWordList words = figureWindows().BuildCompletionList(text);
    if (words.Count() == 0) {
      CloseICForm();
      return;
    }
    figureWindows().ShowCompletion(this, words, 3, text);
    ICWords = words;
    if (!icListOpen_) {
      icListOpen_ = true;
      // The figure keeps the keyboard.
      activateWindow();
      txtInput()->setFocus(Qt::OtherFocusReason);
    }
  } else {
    CompletionTextLen = -1;
    CloseICForm();
  }
}

void frmFigure::CloseICForm() {
  if (!icListOpen_) return;
  figureWindows().CloseCompletion();
  ICWords = {};
  icListOpen_ = false;
}

void frmFigure::StartIA() {
  QWidget* assistant = figureWindows().InputAssistantWindow();
  if (!assistant) return;
  NewState(QStringLiteral("InputAssistant"), animations_.MessageAnimation, WindowArgs(assistant, true));
}

void frmFigure::ShowStopWatch() {
  QWidget* stopWatch = figureWindows().StopWatchWindow();
  if (!stopWatch) return;
  NewStateArgs args = WindowArgs(stopWatch, false, true);
  args.CloseWhenNoFocus = true;
  NewState(QStringLiteral("StopWatch"), animations_.MessageAnimation, args);
}

void frmFigure::tmrCloseInput_Timer() {
  if (StateCount() > 0 && State(StateCount()).Code.trimmed().toLower() == QLatin1String("input")) {
    CloseStateByIndex(StateCount(), true, true);
    tmrCloseInput->stop();
  }
}

}  // namespace figure
