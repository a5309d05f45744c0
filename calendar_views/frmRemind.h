#pragma once
// frmRemind: the reminders that have fallen due, one at a time, in a bubble beside the
// figure. The figure hands every batch to Init; the window appends it to its list, and the
// user steps through the list, edits an appointment, looks at its day or postpones the
// reminder. A postponed reminder goes to the calendar's postponed list, which delivers it
// again when its time has come. One window for the whole program (instance()).
#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/FollowUpBody.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "cycalendar/Collection.h"
#include "cycalendar/Types.h"
#include "shell/ui/SingleWindow.h"

namespace calendar_views {

class frmRemind : public BubbleWindow, public shell::SingleWindow<frmRemind> {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmRemind(QWidget* parent = nullptr);
  ~frmRemind() override;

  // The program's reminder window when it shows reminders, else null (none is made).
  static frmRemind* Shown();

  // Takes a batch of due appointments (at least one): appended to the open list, or the
  // list itself when the window is not open or Replace.
  void Init(const cycalendar::AppointmentCollection& Appmnts, bool Replace);
  Q_INVOKABLE void Form_Show();

  // True from the first Init until the window is unloaded.
  bool Loaded() const { return loaded_; }
  // True once the last reminder was handled and the window closes itself.
  bool MustClose() const { return mustClose_; }

  int Count() const { return list_.Count(); }
  cycalendar::AppointmentPtr CurrentAppointment() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Page Up / Page Down and Alt+Left / Alt+Right step back and forward through the reminders.
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int StateIndex = 0;
  // The frame's title; it starts further right, after the back button, when the window
  // holds several reminders.
  QLabel* lblTitle;
  ctlButton* cmdBack;
  ctlButton* cmdFwd;
  ctlButton* cmdClose;
  QLabel* Label1;
  QLabel* lblMessage;
  QFrame* Line1;
  QLabel* lblDoYouWant;
  ctlOBList* List;
  ctlOBCombo* cmbRemindAgain;

  // The actions, as a click on the list's rows runs them ("edit", "gotoday", "again").
  void RunAction(const QString& Word);
  // Places the body's controls below the message, which is as high as the longest
  // reminder of the list needs (stepping through them keeps the window's size).
  void LayOut();
  void ShowCurrentReminder();
  void RemoveCurrentReminder(bool ShowOther);
  void CloseReminderWindow(bool ShowOther);
  void Form_Unload();
  // Opens a window for the current reminder (the editor, the day view); the reminder leaves
  // the list only when the window opened, and stays current otherwise.
  void OpenForCurrent(bool (*open)(const cycalendar::AppointmentPtr&, bool KeepBelow));
  // "edit": the appointment editor for the current reminder, or the one already open.
  void EditCurrent();
  void Again();
  void List_ItemClick(int Index);
  void cmbRemindAgain_KeyPress(int& KeyAscii);
  // 1 back, 2 forward, 0 for a key that does not step (or a single reminder).
  int StepKey(const QKeyEvent* e) const;
  void Step(int Direction);
  void cmdBack_Click();
  void cmdFwd_Click();
  void cmdClose_Click();

  // "Darf ich Sie erinnern...", the reminder, the actions; the postpone box beside the last.
  FollowUpBody body_;
  bool loaded_ = false;
  bool mustClose_ = false;
  cycalendar::AppointmentCollection list_;
  int current_ = 0;
  bool several_ = false;
};

}  // namespace calendar_views
