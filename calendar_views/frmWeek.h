#pragma once
// frmWeek: the week view, state "CalendarWeek". Monday to Sunday in one list: each day's
// heading with its long date, then its appointments (all-day ones included) or
// "(Keine Termine)". The arrows step a week, a click on the caption opens the date
// picker in week mode, a click on a heading (or its "(Keine Termine)") opens the day view
// of that day, a click on an appointment opens it in the editor. The up arrow (the month
// view) is always disabled.
//
// One window for the program, made anew after the figure unloaded it; it reloads itself
// on every change of the calendar while loaded.
#include <QFrame>
#include <QWidget>

#include "calendar_views/CalendarViewParts.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlOBList.h"
#include "cycalendar/Types.h"
#include "shell/ui/SingleWindow.h"

namespace calendar_views {

class frmWeek : public BubbleWindow, public shell::SingleWindow<frmWeek> {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmWeek(QWidget* parent = nullptr);
  ~frmWeek() override;

  void Init(cycalendar::Date Day, const cycalendar::AppointmentPtr& SelAppmnt = nullptr);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE void DTPickerFinished();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("features_calendar_use_week"); }

  cycalendar::Date ShownMonday() const { return shownMonday_; }
  // An entry of that appointment (for a series: an occurrence) is in the shown week.
  bool ShowsEntryOf(const cycalendar::AppointmentPtr& Appmnt) const { return ListShowsEntryOf(List, Appmnt); }

 protected:
  // Left and Right step back and forward as the arrow buttons do; the list takes the
  // other arrows.
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  int StateIndex = 0;
  ClickLabel* lblWeek;
  QFrame* fraPickerPos;
  QFrame* Line4;
  ctlOBList* List;
  QLabel* lblUnread;  // in place of the list while the calendar cannot be read
  ctlButton* cmdUp;
  ctlButton* cmdBack;
  ctlButton* cmdFwd;
  ctlButton* cmdClose;

  void cmdBack_Click();
  void cmdFwd_Click();
  void cmdClose_Click();
  void lblWeek_Click();
  void Notificator_Change();
  void List_ItemClick(int Index);

  void Form_Unload();
  cycalendar::Date shownMonday_ = 0;
  bool unloaded_ = false;
  bool unread_ = false;
};

}  // namespace calendar_views
