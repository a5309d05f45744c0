/*
 * Shows the tasks that match the shared criteria and turns clicks on them into changes or an
 * opened editor. FillTaskList is the centre: Init, ReLoad and the calendar's notifications all
 * call it, and it queries the tasks, sets the caption and shows either the list or the line that
 * replaces it. Ticking a row changes just the task; the list follows through the notification.
 * Form_Unload cuts that connection, either on closing or in the destructor, and from then on
 * refills do nothing.
 */
#include "calendar_views/frmTasks.h"

#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarViewQueries.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_commands/DateExpr.h"
#include "calendar_commands/TaskCriteria.h"
#include "calendar_views/AnswerBubble.h"
#include "calendar_views/frmTasksSelect.h"
#include "controls/DialogParts.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Notificator.h"
#include "cycalendar/Task.h"
#include "figure/OwnState.h"
#include "platform/Trace.h"

#include <optional>

namespace calendar_views {

namespace {

// The body below the icon: the blue line and the list.
constexpr int kBodyWidth = 280;
constexpr int kListTop = 8;
constexpr int kListHeight = 290;

}  // namespace

frmTasks::frmTasks(QWidget* parent) : BubbleWindow("frmTasks", parent) {
  SetIcon(10);
  SetBodyBelowIcon(true);
  // The title row: the selection right of the icon; "Neu", the selection button and close
  // at the right.
  lblSelection = ViewCaption(this, "lblSelection", 0);
  AddTitleWidget(lblSelection);
  cmdClose = AddCloseButton();
  cmdSelect = TitleButton(this, "cmdSelect", QStringLiteral("..."), QStringLiteral(" Auswahl "));
  AddTitleButton(cmdSelect);
  cmdNew = DialogButton(this, "cmdNew", QStringLiteral("Neu"), QRect(0, 0, 50, 23));
  AddTitleButton(cmdNew);

  Line4 = SeparatorLine(Body(), "Line4", QRect(0, 0, kBodyWidth, 1), RuleColour());
  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(0, kListTop, kBodyWidth, kListHeight);
  List->setListStyle(4);
  lblUnread = UnreadLine(Body(), QRect(4, kListTop + 4, kBodyWidth - 8, kListHeight - 4));
  SetBodySize(QSize(kBodyWidth, kListTop + kListHeight));
  // The keyboard, once the user moves it here, starts in the list.
  SetFirstField(List);

  connect(List, &ctlOBList::ItemCheck, this, &frmTasks::List_ItemCheck);
  connect(List, &ctlOBList::ItemClick, this, &frmTasks::List_ItemClick);
  // A right click does the same as a left one: it opens the task.
  connect(List, &ctlOBList::ItemRightClick, this, &frmTasks::List_ItemClick);
  connect(cmdNew, &ctlButton::Click, this, &frmTasks::cmdNew_Click);
  connect(cmdSelect, &ctlButton::Click, this, &frmTasks::cmdSelect_Click);
  connect(lblSelection, &ClickLabel::Click, this, &frmTasks::cmdSelect_Click);
  connect(cmdClose, &ctlButton::Click, this, &frmTasks::cmdClose_Click);

  // There may be no notificator; the window then works without refreshing itself. Passing this as
  // context ends the connections with the window at the latest.
  if (const cycalendar::NotificatorPtr n = calendar_commands::CommandsCalendar()->Notificator()) {
    connect(n.get(), &cycalendar::Notificator::Change, this, [this] { FillTaskList(); });
    connect(n.get(), &cycalendar::Notificator::TasksChange, this, [this] { FillTaskList(); });
  }
  // Each new window starts the period anew; the other criteria stay.
  calendar_commands::ResetTaskPeriod(calendar_commands::TasksCriteria());
}

frmTasks::~frmTasks() { Form_Unload(); }

// Runs from closeEvent and again from the destructor; the flag makes the second run a no-op. It
// also stops FillTaskList in the time between closing and deletion.
void frmTasks::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Forget();
  if (const cycalendar::NotificatorPtr n = calendar_commands::CommandsCalendar()->Notificator())
    disconnect(n.get(), nullptr, this, nullptr);
}

void frmTasks::closeEvent(QCloseEvent* e) {
  Form_Unload();
  QWidget::closeEvent(e);
}

void frmTasks::Init() { FillTaskList(); }

// Draws in every case, whereas FillTaskList by itself draws only a visible window.
void frmTasks::ReLoad() {
  FillTaskList();
  List->DrawList();
}

void frmTasks::FillTaskList() {
  if (unloaded_) return;
  // Declared outside the block so that it outlives look. The query always assigns it, which the
  // dereferences below rely on.
  std::optional<calendar_commands::TaskListContent> content;
  {
    // Another program keeping the files: the list is not shown as without tasks, and it
    // fills itself once the calendar can be read.
    const calendar_commands::ViewLook look;
    content = calendar_commands::QueryTaskList(calendar_commands::TasksCriteria());
    unread_ = look.Unread();
  }
  if (unread_) platform::trace(QStringLiteral("view unread"), content->Caption);
  lblSelection->setText(content->Caption);
  // The label takes the width of its new text and keeps its height, before Arrange places the
  // title row again.
  lblSelection->resize(lblSelection->sizeHint().width(), lblSelection->height());
  Arrange();
  // Done can be absent; the list then receives a null pointer instead of an empty group of
  // completed tasks.
  List->SetTasks(&content->Open, content->Done ? &*content->Done : nullptr);
  // The list and the unread line cover the same area, so exactly one of them is switched on.
  List->setVisible(!unread_);
  lblUnread->setVisible(unread_);
  // Before the window is visible there is nothing to draw; Form_Show draws the list then.
  if (isVisible()) List->DrawList();
}

void frmTasks::Form_Show() {
  for (ctlButton* b : {cmdNew, cmdSelect, cmdClose}) b->Draw();
  List->DrawList();
}

void frmTasks::List_ItemCheck(int Index) {
  // Rows count from 1: with 5 rows, 1 to 5 pass, while 0 and 6 are ignored.
  if (Index < 1 || Index > List->ListCount()) return;
  const cycalendar::TaskPtr task = List->ItemObjectTag(Index).as<cycalendar::Task>();
  // A row that carries no task has nothing to tick.
  if (!task) return;
  // The calendar's change event fills the list again.
  if (task->Completed())
    task->InComplete();
  else
    task->Complete();
}

void frmTasks::List_ItemClick(int Index) {
  if (Index < 1 || Index > List->ListCount()) return;
  const cycalendar::TaskPtr task = List->ItemObjectTag(Index).as<cycalendar::Task>();
  if (!task) return;
  // A false result means the editor did not open, and the answer bubble is shown in its place.
  if (!calendar_commands::ShowTask(task, true, false, false)) ShowAnswerBubble();
}

void frmTasks::cmdNew_Click() {
  // Stored only when the editor's OK runs.
  const cycalendar::TaskPtr task = calendar_commands::CommandsCalendar()->Task(false);
  // Both days begin as today, so the editor receives a pair that is already in order.
  task->DateTime()->setStartDateTime(calendar_commands::Today());
  task->DateTime()->setEndDateTime(calendar_commands::Today());
  task->setTitle(QStringLiteral("Neue Aufgabe"));
  if (!calendar_commands::ShowTask(task, true, false, true)) ShowAnswerBubble();
}

void frmTasks::cmdSelect_Click() { frmTasksSelect::Open(); }

void frmTasks::cmdClose_Click() { figure::CloseOwnState(this, true); }

}  // namespace calendar_views
