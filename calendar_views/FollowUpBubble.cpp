/*
 * Runs a bubble that offers next steps. Fill puts the texts and step words into the body. A click
 * on a step turns its row into a word, asks the subclass for the matching action through
 * ActionFor, closes the bubble and then runs the action. OpenFollowUpState puts such a window on
 * the figure as a state, and GuardedAction keeps calendar errors inside the action.
 */
#include "calendar_views/FollowUpBubble.h"

#include <QCoreApplication>
#include <exception>

#include "calendar_views/AnswerBubble.h"
#include "figure/FigureState.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"

namespace calendar_views {

namespace {
// The width of what was created and of the list of next steps.
constexpr int kBodyWidth = 240;
}  // namespace

FollowUpBubble::FollowUpBubble(const char* Name, int IconNumber, QWidget* parent)
    : BubbleWindow(Name, parent), body_(Body(), "lblInformation") {
  SetIcon(IconNumber);
  Label1 = SetTitle(QString(), "Label1");
  cmdClose = AddCloseButton();
  connect(cmdClose, &ctlButton::Click, this, &FollowUpBubble::cmdClose_Click);
  lblInformation = body_.Information;
  Line1 = body_.Line;
  lblDoYouWant = body_.DoYouWant;
  List = body_.List;
  connect(List, &ctlOBList::ItemClick, this, &FollowUpBubble::List_ItemClick);
}

void FollowUpBubble::Fill(const QString& Headline, const QString& Information,
                          const QList<calendar_commands::FollowUpAction>& Actions) {
  SetTitle(Headline, "Label1");
  const int top =
      body_.ShowInformation(QString(Information).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), 0, kBodyWidth);
  // The same window can be filled again for another entry, so the steps of the previous one have
  // to go first.
  body_.ClearSteps();
  for (const calendar_commands::FollowUpAction& a : Actions) body_.AddStep(a.Text, a.Word);
  body_.PlaceSteps(top, kBodyWidth);
  FitBody();
}

void FollowUpBubble::Form_Show() {
  cmdClose->Draw();
  List->DrawList();
}

void FollowUpBubble::List_ItemClick(int Index) {
  const QString word = body_.Word(Index);
  if (word.isEmpty()) return;
  List->setClosed(true);
  // The action is fetched before closing because ActionFor reads members of a window that closing
  // may unload. After CloseForAction only the local copy is used.
  const std::function<void()> action = ActionFor(word);
  CloseForAction();
  if (action) action();
}

void FollowUpBubble::CloseForAction() {
  figure::CloseOwnState(this, false);
  QCoreApplication::processEvents();
}

void FollowUpBubble::cmdClose_Click() { figure::CloseOwnState(this, true); }

// Does nothing without a figure; the window then stays unopened.
void OpenFollowUpState(const QString& Code, QWidget* Form, const QImage& Background) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return;
  figure::NewStateArgs args = figure::WindowArgs(Form, false, true);
  args.CloseWhenNoFocus = true;
  args.CloseAtNextClick = true;
  args.BubbleBGPic = Background;
  f->NewState(Code, f->Animations().MessageAnimation, args);
}

std::function<void()> GuardedAction(std::function<void()> action) {
  // Wrapping an empty action would make it look callable, so the test in List_ItemClick would pass
  // and the call would throw.
  if (!action) return action;
  return [action] {
    try {
      action();
    } catch (const std::exception& e) {
      // The action runs inside a slot, and Qt does not support exceptions that leave one.
      ShowCalendarError(e);
    }
  };
}

}  // namespace calendar_views
