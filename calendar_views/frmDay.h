#pragma once
// frmDay: the day view, state "CalendarDay". The all-day appointments of one day in a list
// on top (only when there are any) and the day as a 24-hour schedule below. The arrows
// step a day back or forward, the up arrow goes to the week view, a click on the date
// opens the date picker, a click on an appointment opens it in the editor and a click in
// the schedule's hour column makes a new appointment at that half hour.
//
// One window for the program, made anew after the figure unloaded it. While it is loaded
// it reloads itself on every change of the calendar and publishes the day it shows as the
// day of appointments typed without one (CalendarDayContext). The stress advice of a full
// day is queued, never shown from inside the change event: the calendar's notifier waits
// for that event to end, also in other processes.
#include <QFrame>
#include <QWidget>

#include "calendar_views/CalendarViewParts.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlOBList.h"
#include "cycalendar/Types.h"
#include "shell/ui/SingleWindow.h"

namespace calendar_views {

class frmDay : public BubbleWindow, public shell::SingleWindow<frmDay> {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmDay(QWidget* parent = nullptr);
  ~frmDay() override;

  void Init(cycalendar::Date Day, bool SetNewDay = true, const cycalendar::AppointmentPtr& SelAppmnt = nullptr);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE void DTPickerFinished();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("features_calendar_use_day"); }

  cycalendar::Date ShownDay() const { return shownDay_; }
  // An entry of that appointment (for a series: an occurrence) is on the shown day.
  bool ShowsEntryOf(const cycalendar::AppointmentPtr& Appmnt) const {
    return ListShowsEntryOf(List, Appmnt) || ListShowsEntryOf(AllDayList, Appmnt);
  }
  bool HasAllDayItems() const { return hasAllDayItems_; }
  // A day with this many entries or more brings the stress advice.
  static constexpr int StressEntries = 20;

 protected:
  // Left and Right step back and forward as the arrow buttons do; the list takes the
  // other arrows.
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  int StateIndex = 0;
  // The area the two lists share (in the body).
  QRect shpLists;
  ClickLabel* lblDay;
  QFrame* fraPickerPos;
  QFrame* Line4;
  ctlOBList* AllDayList;
  ctlOBList* List;
  QLabel* lblUnread;  // in place of the lists while the calendar cannot be read
  ctlButton* cmdUp;
  ctlButton* cmdBack;
  ctlButton* cmdFwd;
  ctlButton* cmdClose;

  void cmdBack_Click();
  void cmdFwd_Click();
  void cmdUp_Click();
  void cmdClose_Click();
  void lblDay_Click();
  void Notificator_Change();
  void List_ItemClick(ctlOBList* Source, int Index);
  void List_NewAppointmentAt(double SlotTime);

  void Form_Unload();
  void QueueStressAdvice(cycalendar::Date Day, int Count);
  cycalendar::Date shownDay_ = 0;
  bool hasAllDayItems_ = false;
  bool unread_ = false;
  bool unloaded_ = false;
  bool shownOnce_ = false;
  // The advice waiting to be shown once the current event has ended, and whether one is on screen.
  bool adviceQueued_ = false;
  bool adviceShowing_ = false;
  cycalendar::Date adviceDay_ = 0;
  int adviceCount_ = 0;
};

}  // namespace calendar_views
