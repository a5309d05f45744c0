#pragma once
// frmTask: the task editor, state "Task". Name, start day, planned end day and notes of
// one task, and a line that says whether it is due. A completed task shows when it was
// finished and keeps its days. The editor works on its fields and writes the task only on
// OK; a new task joins the task list only then. "Löschen" deletes after a question.
// Until the first change only "Schließen" (and, for a known task, "Löschen") are there;
// then "OK" appears and "Schließen" reads "Abbrechen" (controls/EditorCloseButtons).
//
// Made anew for each opening; opened modal above the window that asked for it.
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>

#include "calendar_views/CalendarViewParts.h"
#include "controls/BubbleWindow.h"
#include "controls/EditorCloseButtons.h"
#include "cycalendar/Types.h"

namespace calendar_views {

class frmTask : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmTask(QWidget* parent = nullptr);

  // Makes the editor for the task and opens it as the modal state "Task".
  static bool Open(const cycalendar::TaskPtr& Tsk, bool DontClosePrevious, bool OnModal, bool IsNew);

  void Init(const cycalendar::TaskPtr& Tsk, bool IsNew, bool OnModal);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_taskedit"); }

  bool ValidateDate(int Index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int StateIndex = 0;
  QLabel* Label1;
  QFrame* Line4;
  QLabel* Label2;
  ctlOBCombo* txtTitle;
  QLabel* Label3;
  QLabel* Label5;
  std::array<ctlOBCombo*, 2> cmbDate;
  QLabel* lblFinish;
  QLabel* Label6;
  QPlainTextEdit* txtNotes;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;
  ctlButton* cmdDelete;
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdDelete_Click();

  void MarkChanged();
  void UpdateDueInfo();
  void ShowDate(int Index);
  void CloseWindow();

  EditorCloseButtons* closeButtons_ = nullptr;
  cycalendar::TaskPtr task_;
  std::array<cycalendar::Date, 2> dates_{};
  bool completed_ = false;
  bool ready_ = false;
  bool isNew_ = false;
  bool onModal_ = false;
  bool refused_ = false;
};

}  // namespace calendar_views
