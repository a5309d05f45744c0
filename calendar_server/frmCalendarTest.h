#pragma once
// A developer's window for trying the calendar library by hand, and the list window it
// shows query results in. Nothing in the program opens them.
#include "cycalendar/Types.h"

#include <QWidget>

#include <memory>

class QListWidget;
class QPushButton;

namespace cycalendar {

class frmTestList : public QWidget {
  Q_OBJECT
 public:
  explicit frmTestList(QWidget* parent = nullptr);
  // Sorts the appointments and lists title and notes, ID and period of each.
  void Init(Appointments& appointments);

  QListWidget* List1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

class frmTest : public QWidget {
  Q_OBJECT
 public:
  explicit frmTest(QWidget* parent = nullptr);
  ~frmTest() override;

  QPushButton* Command1 = nullptr;  // "Verschieben"
  QPushButton* Command2 = nullptr;  // "Neues Element"
  QPushButton* Command3 = nullptr;  // "Zeigen"
  QPushButton* Command4 = nullptr;  // "Save"
  QPushButton* Command5 = nullptr;  // "Löschen"
  QPushButton* Command6 = nullptr;  // "Serie"
  QPushButton* Command7 = nullptr;  // "Add"
  QPushButton* Command8 = nullptr;  // "Suche"
  QPushButton* Command9 = nullptr;  // "Command9"

  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command6_Click();
  void Command8_Click();
  void Command9_Click();

  frmTestList* testList();

 private:
  CalendarMain& main();

  std::unique_ptr<CalendarMain> m_Main;
  frmTestList* m_List = nullptr;
};

}  // namespace cycalendar
