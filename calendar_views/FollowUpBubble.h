#pragma once
// The common frame of the two follow-up bubbles after typed input: a headline, the
// follow-up body (what was created and the next steps, controls/FollowUpBody) and a close
// button at the top right. The height follows the content.
#include <QFrame>
#include <QLabel>
#include <QList>
#include <functional>
#include <QWidget>

#include "calendar_commands/FollowUp.h"
#include "controls/BubbleWindow.h"
#include "controls/FollowUpBody.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBList.h"

namespace calendar_views {

class FollowUpBubble : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit FollowUpBubble(const char* Name, int IconNumber, QWidget* parent = nullptr);

  Q_INVOKABLE void Form_Show();

 protected:
  // Fills the texts and the actions and lays the window out.
  void Fill(const QString& Headline, const QString& Information, const QList<calendar_commands::FollowUpAction>& Actions);
  // Closes the bubble's own state (unloading it, without showing the state below) and lets
  // pending window events run; then the action runs.
  void CloseForAction();
  // What an action word does; it runs after the bubble is closed, so it holds copies of
  // what it needs rather than the window.
  virtual std::function<void()> ActionFor(const QString& Word) = 0;

 private:
  int StateIndex = 0;
  QLabel* Label1;
  QLabel* lblInformation;
  QFrame* Line1;
  QLabel* lblDoYouWant;
  ctlOBList* List;
  ctlButton* cmdClose;
  void List_ItemClick(int Index);
  void cmdClose_Click();
  FollowUpBody body_;
};

// An action of a follow-up bubble whose calendar error is told in a bubble and goes no
// further; an empty action stays empty.
std::function<void()> GuardedAction(std::function<void()> action);

// Opens a follow-up bubble as a state of the figure (not modal, closed on focus loss, when
// another state opens and at the next click).
void OpenFollowUpState(const QString& Code, QWidget* Form, const QImage& Background);

}  // namespace calendar_views
