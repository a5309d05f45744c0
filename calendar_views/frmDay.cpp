/*
 * Shows one day as two lists that share a fixed area. Init reads the appointments, fills and
 * places the lists and sets the shown day; Form_Show then draws them and makes them visible, so
 * each reload calls Init first and Form_Show after it. The arrow buttons, the date picker and the
 * calendar's change event all take this path. Unloading ends the link to the notifier and clears
 * the published day, once per window.
 */
#include "calendar_views/frmDay.h"
#include "calendar_views/frmWeek.h"

#include <algorithm>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarQueries.h"
#include "calendar_commands/CalendarViewQueries.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_commands/DateExpr.h"
#include "calendar_commands/TypedEntries.h"
#include "calendar_views/AnswerBubble.h"
#include "controls/DialogParts.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Notificator.h"
#include "figure/OwnState.h"
#include "platform/Trace.h"

namespace calendar_views {

using cycalendar::Date;

namespace {

// The body: the caption, the blue line under it and the lists below.
constexpr int kBodyWidth = 260;
constexpr int kLineTop = 22;
constexpr int kListsTop = 30;
constexpr int kListsHeight = 330;

}  // namespace

frmDay::frmDay(QWidget* parent) : BubbleWindow("frmDay", parent) {
  SetBodyBelowIcon(true);
  // The title row: up and back at the left, forward and close at the right.
  cmdUp = TitleButton(this, "cmdUp", QStringLiteral("\\T"), QStringLiteral(" Wochenansicht "));
  cmdBack = TitleButton(this, "cmdBack", QStringLiteral("\\L"), QStringLiteral(" Vorheriger Tag "));
  AddTitleWidget(cmdUp);
  AddTitleWidget(cmdBack);
  cmdClose = AddCloseButton();
  cmdFwd = TitleButton(this, "cmdFwd", QStringLiteral("\\R"), QStringLiteral(" Nächster Tag "));
  AddTitleButton(cmdFwd);

  lblDay = ViewCaption(Body(), "lblDay", kBodyWidth);
  fraPickerPos = PickerAnchor(Body(), lblDay);
  Line4 = SeparatorLine(Body(), "Line4", QRect(0, kLineTop, kBodyWidth, 1), RuleColour());
  shpLists = QRect(0, kListsTop, kBodyWidth, kListsHeight);

  AllDayList = new ctlOBList(Body());
  AllDayList->setObjectName(QStringLiteral("AllDayList"));
  AllDayList->hide();
  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(shpLists);
  List->hide();
  lblUnread = UnreadLine(Body(), shpLists.adjusted(4, 4, -4, 0));

  connect(cmdBack, &ctlButton::Click, this, &frmDay::cmdBack_Click);
  connect(cmdFwd, &ctlButton::Click, this, &frmDay::cmdFwd_Click);
  connect(cmdUp, &ctlButton::Click, this, &frmDay::cmdUp_Click);
  connect(cmdClose, &ctlButton::Click, this, &frmDay::cmdClose_Click);
  connect(lblDay, &ClickLabel::Click, this, &frmDay::lblDay_Click);
  // Both lists share one handler, and a right click opens the entry just as a left click does.
  for (ctlOBList* list : {AllDayList, List}) {
    connect(list, &ctlOBList::ItemClick, this, [this, list](int i) { List_ItemClick(list, i); });
    connect(list, &ctlOBList::ItemRightClick, this, [this, list](int i) { List_ItemClick(list, i); });
  }
  connect(List, &ctlOBList::NewAppointmentAt, this, &frmDay::List_NewAppointmentAt);
  // QRect::bottom() is top + height - 1, here 30 + 330 - 1 = 359, so 1 is added to get the full
  // body height of 360.
  SetBodySize(QSize(kBodyWidth, shpLists.bottom() + 1));
  // The keyboard, once the user moves it here, starts in the list.
  SetFirstField(List);

  if (const cycalendar::NotificatorPtr n = calendar_commands::CommandsCalendar()->Notificator())
    connect(n.get(), &cycalendar::Notificator::Change, this, &frmDay::Notificator_Change);
}

frmDay::~frmDay() { Form_Unload(); }

// Reached from closeEvent and again from the destructor; unloaded_ lets it work only once.
// Otherwise a late destruction could clear the CalendarDayContext that a newer day view has set.
void frmDay::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Forget();
  if (const cycalendar::NotificatorPtr n = calendar_commands::CommandsCalendar()->Notificator())
    disconnect(n.get(), nullptr, this, nullptr);
  calendar_commands::CalendarDayContext = 0;
}

void frmDay::keyPressEvent(QKeyEvent* e) {
  if (!StepKey(e, cmdBack, cmdFwd)) BubbleWindow::keyPressEvent(e);
}

void frmDay::closeEvent(QCloseEvent* e) {
  Form_Unload();
  QWidget::closeEvent(e);
}

// Loads Day and lays the lists out, but leaves showing them to Form_Show. With SetNewDay false
// neither shownDay_ nor CalendarDayContext changes, which suits a reload of the same day.
// SelAppmnt, when given, is scrolled into view.
void frmDay::Init(Date Day, bool SetNewDay, const cycalendar::AppointmentPtr& SelAppmnt) {
  Day = calendar_commands::DateOnly(Day);
  lblDay->setText(calendar_commands::DayCaption(Day));
  platform::trace(QStringLiteral("view"), lblDay->text());
  for (ctlOBList* list : {AllDayList, List}) SetReminderIcons(list);
  List->setListStyle(1);
  AllDayList->setListStyle(2);
  // The first showing starts the schedule at 08:00; later days keep the scroll position.
  if (!shownOnce_) List->setListPos(ctlOBList::GetHourPos(8) - 20);
  AllDayList->setListPos(0);

  cycalendar::AppointmentsPtr timed, allDay;
  {
    // Another program keeping the files: the day is not shown as empty, and it fills itself
    // once the calendar can be read.
    const calendar_commands::ViewLook look;
    // look is created before both queries and asked after them, so one flag covers a failed read
    // in either.
    timed = calendar_commands::DayScheduleAppointments(Day);
    allDay = calendar_commands::DayAllDayAppointments(Day);
    unread_ = look.Unread();
  }
  if (unread_) platform::trace(QStringLiteral("view unread"), lblDay->text());
  List->SetAppointments(*timed, Day);
  hasAllDayItems_ = !unread_ && allDay->Count() >= 1;

  if (hasAllDayItems_) {
    AllDayList->SetAppointments(*allDay, 0);
    // The all-day list takes the height it needs, up to half the area (165 of 330). With 60 it
    // covers 30 to 90, the schedule starts at 30 + 60 + 2 = 92 and is 330 - 60 - 2 = 268 high, so
    // both still end at 360.
    const int h = std::min(AllDayList->ListHeight(), shpLists.height() / 2);
    AllDayList->setGeometry(shpLists.left(), shpLists.top(), shpLists.width(), h);
    const int listTop = shpLists.top() + h + 2;
    // A schedule that changes its place is hidden until Form_Show has drawn it anew; one that
    // stays put remains visible, so stepping through days does not blink.
    if (List->y() != listTop) List->hide();
    List->setGeometry(shpLists.left(), listTop, shpLists.width(), shpLists.height() - h - 2);
    if (SelAppmnt) AllDayList->EnsureAppointmentVisible(SelAppmnt);
  } else {
    AllDayList->hide();
    if (List->y() != shpLists.top()) List->hide();
    List->setGeometry(shpLists);
  }
  if (SelAppmnt) List->EnsureAppointmentVisible(SelAppmnt);

  if (unread_) List->hide();
  lblUnread->setVisible(unread_);
  // The all-day list is not emptied on a day without such entries, so its count is used only when
  // hasAllDayItems_ is set. 15 timed and 5 all-day entries make 20 and bring the advice.
  const int entries = List->ListCount() + (hasAllDayItems_ ? AllDayList->ListCount() : 0);
  if (!unread_ && entries >= StressEntries) QueueStressAdvice(Day, entries);

  if (SetNewDay) {
    calendar_commands::CalendarDayContext = Day;
    shownDay_ = Day;
  }
}

// The day and count are stored before the check for a waiting advice, so one that is already
// queued reports the latest values when it runs.
void frmDay::QueueStressAdvice(Date Day, int Count) {
  adviceDay_ = Day;
  adviceCount_ = Count;
  // One advice at a time, shown after the event that asked for it (a change event of the
  // calendar or an opener) has ended.
  if (adviceQueued_ || adviceShowing_) return;
  adviceQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    adviceQueued_ = false;
    // The window can be unloaded and still exist when the timer fires; if it has been destroyed,
    // Qt drops the call because this is its context object.
    if (unloaded_) return;
    adviceShowing_ = true;
    // The window may be destroyed while the advice is being shown. The QPointer is then null, and
    // the flag of a dead object is not written.
    QPointer<frmDay> self(this);
    calendar_commands::ShowStressAdvice(adviceDay_, adviceCount_, false, true);
    if (self) adviceShowing_ = false;
  });
}

void frmDay::Form_Show() {
  for (ctlButton* b : {cmdUp, cmdBack, cmdFwd, cmdClose}) b->Draw();
  if (hasAllDayItems_) {
    AllDayList->DrawList();
    AllDayList->setVisible(true);
  }
  List->DrawList();
  List->setVisible(!unread_);
  lblUnread->setVisible(unread_);
  // Set here and not in Init, so repeated loads before the first showing still start at 08:00.
  shownOnce_ = true;
}

void frmDay::cmdBack_Click() {
  Init(shownDay_ - 1, true);
  Form_Show();
}

void frmDay::cmdFwd_Click() {
  Init(shownDay_ + 1, true);
  Form_Show();
}

// The day and the keyboard state are read before closing, since closing may unload this window and
// takes the activation from it. After that only locals and free functions are used.
void frmDay::cmdUp_Click() {
  const Date day = shownDay_;
  // The keyboard goes along when the day view had it.
  const bool hadKeyboard = isActiveWindow();
  figure::CloseOwnState(this, false);
  if (!calendar_commands::ShowCalendarWeek(day, nullptr))
    ShowAnswerBubble();
  else if (hadKeyboard)
    KeyboardToOpenedView(frmWeek::Existing());
}

void frmDay::cmdClose_Click() {
  figure::CloseOwnState(this, true);
  calendar_commands::CalendarDayContext = 0;
}

void frmDay::lblDay_Click() {
  ShowDatePicker(this, fraPickerPos, shownDay_, false);
}

void frmDay::DTPickerFinished() {
  Date picked = 0;
  if (!PickedDate(picked)) return;
  Init(picked, true);
  Form_Show();
}

// Reloads the day on display after a calendar change, without publishing it again as the context
// day.
void frmDay::Notificator_Change() {
  if (unloaded_) return;
  Init(shownDay_, false);
  Form_Show();
}

// Rows count from 1. An index outside the list and a row that carries no appointment are ignored.
void frmDay::List_ItemClick(ctlOBList* Source, int Index) {
  if (Index < 1 || Index > Source->ListCount()) return;
  const cycalendar::AppointmentPtr apm = Source->ItemObjectTag(Index).as<cycalendar::Appointment>();
  if (!apm) return;
  // The day view stays open below the editor.
  if (!calendar_commands::ShowAppointment(apm, true, false, false, false)) ShowAnswerBubble();
}

void frmDay::List_NewAppointmentAt(double SlotTime) {
  // Dates count in days, so the slot is a fraction of one: 09:30 is 9.5 / 24, about 0.396, added
  // to the shown day's 00:00.
  Date start = shownDay_ + SlotTime;
  if (!calendar_commands::MakeEmptyAppointment(start, true)) ShowAnswerBubble();
}

}  // namespace calendar_views
