#include "calendar_views/frmWeek.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarViewQueries.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_views/AnswerBubble.h"
#include "calendar_views/frmDay.h"
#include "controls/DialogParts.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Notificator.h"
#include "figure/OwnState.h"
#include "platform/Trace.h"

namespace calendar_views {

using cycalendar::Date;

namespace {

// The body: the caption, the blue line under it and the list below.
constexpr int kBodyWidth = 260;
constexpr int kLineTop = 22;
constexpr int kListTop = 30;
constexpr int kListHeight = 330;

}  // namespace

frmWeek::frmWeek(QWidget* parent) : BubbleWindow("frmWeek", parent) {
  SetBodyBelowIcon(true);
  // The title row: up (the month view, never available) and back at the left, forward
  // and close at the right.
  cmdUp = TitleButton(this, "cmdUp", QStringLiteral("\\T"), QStringLiteral(" Monatsansicht "));
  cmdUp->setEnabled(false);
  cmdBack = TitleButton(this, "cmdBack", QStringLiteral("\\L"), QStringLiteral(" Vorherige Woche "));
  AddTitleWidget(cmdUp);
  AddTitleWidget(cmdBack);
  cmdClose = AddCloseButton();
  cmdFwd = TitleButton(this, "cmdFwd", QStringLiteral("\\R"), QStringLiteral(" Nächste Woche "));
  AddTitleButton(cmdFwd);

  lblWeek = ViewCaption(Body(), "lblWeek", kBodyWidth);
  fraPickerPos = PickerAnchor(Body(), lblWeek);
  Line4 = SeparatorLine(Body(), "Line4", QRect(0, kLineTop, kBodyWidth, 1), RuleColour());

  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(0, kListTop, kBodyWidth, kListHeight);
  lblUnread = UnreadLine(Body(), QRect(4, kListTop + 4, kBodyWidth - 8, kListHeight - 4));
  SetBodySize(QSize(kBodyWidth, kListTop + kListHeight));
  // The keyboard, once the user moves it here, starts in the list.
  SetFirstField(List);

  connect(cmdBack, &ctlButton::Click, this, &frmWeek::cmdBack_Click);
  connect(cmdFwd, &ctlButton::Click, this, &frmWeek::cmdFwd_Click);
  connect(cmdClose, &ctlButton::Click, this, &frmWeek::cmdClose_Click);
  connect(lblWeek, &ClickLabel::Click, this, &frmWeek::lblWeek_Click);
  connect(List, &ctlOBList::ItemClick, this, &frmWeek::List_ItemClick);
  connect(List, &ctlOBList::ItemRightClick, this, &frmWeek::List_ItemClick);

  if (const cycalendar::NotificatorPtr n = calendar_commands::CommandsCalendar()->Notificator())
    connect(n.get(), &cycalendar::Notificator::Change, this, &frmWeek::Notificator_Change);
}

frmWeek::~frmWeek() { Form_Unload(); }

void frmWeek::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Forget();
  if (const cycalendar::NotificatorPtr n = calendar_commands::CommandsCalendar()->Notificator())
    disconnect(n.get(), nullptr, this, nullptr);
}

void frmWeek::keyPressEvent(QKeyEvent* e) {
  if (!StepKey(e, cmdBack, cmdFwd)) BubbleWindow::keyPressEvent(e);
}

void frmWeek::closeEvent(QCloseEvent* e) {
  Form_Unload();
  QWidget::closeEvent(e);
}

void frmWeek::Init(Date Day, const cycalendar::AppointmentPtr& SelAppmnt) {
  const std::vector<Date> days = calendar_commands::WeekDays(Day);
  shownMonday_ = days.front();
  List->setListPos(0);
  SetReminderIcons(List);
  lblWeek->setText(calendar_commands::WeekCaption(shownMonday_));
  platform::trace(QStringLiteral("view"), lblWeek->text());
  List->setListStyle(2);
  std::vector<cycalendar::AppointmentsPtr> appointments;
  {
    // Another program keeping the files: no day is shown as without entries, and the week
    // fills itself once the calendar can be read.
    const calendar_commands::ViewLook look;
    appointments = calendar_commands::WeekAppointments(days);
    unread_ = look.Unread();
  }
  if (unread_) platform::trace(QStringLiteral("view unread"), lblWeek->text());
  List->SetMultiDayAppointments(days, appointments);
  if (SelAppmnt) List->EnsureAppointmentVisible(SelAppmnt);
  List->setVisible(!unread_);
  lblUnread->setVisible(unread_);
}

void frmWeek::Form_Show() {
  for (ctlButton* b : {cmdUp, cmdBack, cmdFwd, cmdClose}) b->Draw();
  List->DrawList();
}

void frmWeek::cmdBack_Click() {
  Init(shownMonday_ - 7);
  Form_Show();
}

void frmWeek::cmdFwd_Click() {
  Init(shownMonday_ + 7);
  Form_Show();
}

void frmWeek::cmdClose_Click() { figure::CloseOwnState(this, true); }

void frmWeek::lblWeek_Click() {
  ShowDatePicker(this, fraPickerPos, shownMonday_, true);
}

void frmWeek::DTPickerFinished() {
  Date picked = 0;
  if (!PickedDate(picked)) return;
  Init(picked);
  Form_Show();
}

void frmWeek::Notificator_Change() {
  if (unloaded_) return;
  Init(shownMonday_);
  Form_Show();
}

void frmWeek::List_ItemClick(int Index) {
  if (Index < 1 || Index > List->ListCount()) return;
  if (const cycalendar::AppointmentPtr apm = List->ItemObjectTag(Index).as<cycalendar::Appointment>()) {
    // The week view stays open below the editor.
    if (!calendar_commands::ShowAppointment(apm, true, false, false, false)) ShowAnswerBubble();
    return;
  }
  const int day = List->ItemLongTag(Index);
  if (day < 1 || day > 7) return;
  // A day's heading or its "(Keine Termine)": the day view takes the week view's place.
  const Date shown = shownMonday_ + day - 1;
  // The keyboard goes along when the week view had it.
  const bool hadKeyboard = isActiveWindow();
  List->setClosed(true);
  figure::CloseOwnState(this, true);
  QCoreApplication::processEvents();
  if (!calendar_commands::ShowCalendarDay(shown, nullptr))
    ShowAnswerBubble();
  else if (hadKeyboard)
    KeyboardToOpenedView(frmDay::Existing());
}

}  // namespace calendar_views
