#pragma once
// frmTasks: the task list, state "Tasks". The open tasks and the completed ones the
// criteria ask for (TasksCriteria), each with its check box: ticking completes a task,
// unticking re-opens it; a click opens the task in the editor. "Neu" makes a new task in
// the editor, the selection caption and the selection button open the criteria dialog.
//
// One window for the program while it is open; the figure deletes it when its state
// closes and the next opening makes a new one, which starts the period of the criteria
// anew. It refills itself on every change of appointments or tasks while it exists.
#include <QWidget>

#include "calendar_views/CalendarViewParts.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlOBList.h"
#include "shell/ui/SingleWindow.h"

namespace calendar_views {

class frmTasks : public BubbleWindow, public shell::SingleWindow<frmTasks> {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmTasks(QWidget* parent = nullptr);
  ~frmTasks() override;

  void Init();
  // Fills the list again after new criteria.
  void ReLoad();
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("features_tasks_list"); }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  int StateIndex = 0;
  ClickLabel* lblSelection;
  QFrame* Line4;
  ctlOBList* List;
  QLabel* lblUnread;  // in place of the list while the calendar cannot be read
  ctlButton* cmdNew;
  ctlButton* cmdSelect;
  ctlButton* cmdClose;
  void List_ItemCheck(int Index);
  void List_ItemClick(int Index);
  void cmdNew_Click();
  void cmdSelect_Click();
  void cmdClose_Click();

  void FillTaskList();
  void Form_Unload();
  bool unloaded_ = false;
  bool unread_ = false;
};

}  // namespace calendar_views
