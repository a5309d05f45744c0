// The task list, its criteria dialog and the task editor on the offscreen platform: what
// they list and show, ticking tasks off, the field checks that keep bad criteria and dates
// out, and what OK, Abbrechen and Löschen do to the calendar's tasks.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "ViewsFixture.h"
#include "calendar_views/frmTask.h"
#include "calendar_views/frmTasks.h"
#include "calendar_views/frmTasksSelect.h"
#include "controls/ListItem.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Task.h"
#include "platform/MessageBox.h"

using namespace viewstest;
using calendar_views::frmTask;
using calendar_views::frmTasks;
using calendar_views::frmTasksSelect;

namespace {

QStringList rows(const ctlOBList& list) {
  QStringList out;
  for (int i = 1; i <= list.ListCount; ++i)
    out << (list.ItemType(i) == ListItemType::CheckTicked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) +
               list.ItemText(i);
  return out;
}

QStringList openTitles(cycalendar::Calendar& calendar) {
  QStringList out;
  for (const auto& t : calendar.IncompleteTasks()) out << t->Title();
  return out;
}

using TaskWindows = ViewsTest;

}  // namespace

TEST_F(TaskWindows, ListShowsActiveTasksAndTickingMovesThem) {
  task(at(2026, 3, 3), at(2026, 3, 7), QStringLiteral("Steuer"));
  task(at(2026, 3, 1), at(2026, 3, 4), QStringLiteral("Reifen"));
  task(at(2026, 3, 2), at(2026, 3, 5), QStringLiteral("Blumen"));
  task(at(2026, 3, 6), at(2026, 3, 8), QStringLiteral("Morgen erst"));
  QPointer<frmTasks> w = frmTasks::Instance();
  w->Init();
  EXPECT_EQ(w->lblSelection->text(), QStringLiteral("Aktive Aufgaben"));
  EXPECT_EQ(rows(*w->List), QStringList({"[ ] Überfällig: Reifen", "[ ] Heute fällig: Blumen", "[ ] Steuer"}));

  // Ticking completes the task; the change event fills the list again.
  w->List_ItemCheck(3);
  EXPECT_TRUE(QTest::qWaitFor([&] { return rows(*w->List).size() == 3 && rows(*w->List)[2] == "[x] Steuer"; }))
      << rows(*w->List).join(u'|').toStdString();
  EXPECT_EQ(openTitles(*calendar).size(), 3);
  // Unticking opens it again.
  w->List_ItemCheck(3);
  EXPECT_TRUE(QTest::qWaitFor([&] { return rows(*w->List).contains("[ ] Steuer"); }));

  // A click opens the task in the editor, "Neu" a new task that is not stored yet.
  w->List_ItemClick(1);
  w->cmdNew_Click();
  ASSERT_EQ(windows.tasksShown.size(), 2);
  EXPECT_EQ(windows.tasksShown[0]->Title(), QStringLiteral("Reifen"));
  const cycalendar::TaskPtr made = windows.tasksShown[1];
  EXPECT_EQ(made->Title(), QStringLiteral("Neue Aufgabe"));
  EXPECT_EQ(made->DateTime()->StartDateTime(), at(2026, 3, 5));
  EXPECT_EQ(made->DateTime()->EndDateTime(), at(2026, 3, 5));
  EXPECT_FALSE(openTitles(*calendar).contains(QStringLiteral("Neue Aufgabe")));
  delete w;
}

TEST_F(TaskWindows, CriteriaOutliveTheListButItsPeriodStartsAnew) {
  calendar_commands::TaskCriteria& c = calendar_commands::TasksCriteria();
  c.DSShowOld = true;
  c.DSFinishedDays = 4;
  c.DSOldStart = at(2020, 1, 1);
  c.DSOldEnd = at(2020, 2, 1);
  QPointer<frmTasks> w = frmTasks::Instance();
  w->Init();
  EXPECT_EQ(w->lblSelection->text(), QStringLiteral("Aufgaben 05.03.26-10.03.26"));
  EXPECT_TRUE(c.DSShowOld);
  EXPECT_EQ(c.DSFinishedDays, 4);
  // The window goes with its state; the next one is a new window.
  w->close();
  EXPECT_EQ(frmTasks::Existing(), nullptr);
  delete w;
  EXPECT_NE(frmTasks::Instance(), nullptr);
  delete frmTasks::Existing();
}

TEST_F(TaskWindows, CriteriaDialogChecksItsFieldsAndWritesTheCriteriaOnOk) {
  QPointer<frmTasks> list = frmTasks::Instance();
  list->Init();
  frmTasksSelect w;
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Aufgabenkriterien"));
  EXPECT_EQ(w.txtDays->Text(), QStringLiteral("0"));
  EXPECT_EQ(w.cmbDate[0]->Text(), QStringLiteral("05.03.2026"));
  EXPECT_EQ(w.cmbDate[1]->Text(), QStringLiteral("10.03.2026"));
  EXPECT_TRUE(w.optActive->Checked());
  EXPECT_FALSE(w.optOld->Checked());
  EXPECT_TRUE(w.txtDays->isEnabled());
  EXPECT_FALSE(w.cmbDate[0]->isEnabled());

  // Refused days empty the field and keep OK from closing; an empty field gets the last
  // accepted number back and stops OK once.
  for (const char* bad : {"-1", "abc", "36501", "99999999999"}) {
    w.txtDays->setText(QString::fromLatin1(bad));
    w.cmdOK_Click();
    EXPECT_EQ(w.txtDays->Text(), QString()) << bad;
    EXPECT_EQ(calendar_commands::TasksCriteria().DSFinishedDays, 0) << bad;
  }
  w.cmdOK_Click();
  EXPECT_EQ(w.txtDays->Text(), QStringLiteral("0"));
  EXPECT_FALSE(calendar_commands::TasksCriteria().DSShowOld);

  // Ticking one option box unticks the other and switches the fields.
  w.optOld->setChecked(true);
  EXPECT_FALSE(w.optActive->Checked());
  EXPECT_FALSE(w.txtDays->isEnabled());
  EXPECT_TRUE(w.cmbDate[1]->isEnabled());

  // A last day before the first day moves the first day back to it, and the other way.
  w.cmbDate[1]->setText(QStringLiteral("01.03.2026"));
  EXPECT_TRUE(w.ValidateDate(1));
  EXPECT_EQ(w.cmbDate[0]->Text(), QStringLiteral("01.03.2026"));
  w.cmbDate[0]->setText(QStringLiteral("03.03.2026"));
  EXPECT_TRUE(w.ValidateDate(0));
  EXPECT_EQ(w.cmbDate[1]->Text(), QStringLiteral("03.03.2026"));
  w.cmbDate[1]->setText(QStringLiteral("9.3.2026"));
  EXPECT_TRUE(w.ValidateDate(1));
  EXPECT_EQ(w.cmbDate[1]->Text(), QStringLiteral("09.03.2026"));
  w.cmbDate[0]->setText(QStringLiteral("kein Datum"));
  EXPECT_FALSE(w.ValidateDate(0));
  EXPECT_EQ(w.cmbDate[0]->Text(), QString());
  EXPECT_FALSE(w.ValidateDate(0));
  EXPECT_EQ(w.cmbDate[0]->Text(), QStringLiteral("03.03.2026"));

  w.txtDays->setText(QStringLiteral("7"));
  w.cmdOK_Click();
  const calendar_commands::TaskCriteria& c = calendar_commands::TasksCriteria();
  EXPECT_TRUE(c.DSShowOld);
  EXPECT_EQ(c.DSFinishedDays, 7);
  EXPECT_EQ(c.DSOldStart, at(2026, 3, 3));
  EXPECT_EQ(c.DSOldEnd, at(2026, 3, 10));
  EXPECT_EQ(list->lblSelection->text(), QStringLiteral("Aufgaben 03.03.26-09.03.26"));
  delete list;
}

TEST_F(TaskWindows, EditorShowsOnlySchliessenUntilTheFirstChange) {
  const cycalendar::TaskPtr t = task(at(2026, 3, 3), at(2026, 3, 9), QStringLiteral("Steuer"));
  frmTask w;
  w.Init(t, false, false);
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Aufgabe bearbeiten"));
  EXPECT_EQ(w.Label3->text(), QStringLiteral("Beginnt am:"));
  EXPECT_EQ(w.Label5->text(), QStringLiteral("Fertigzustellen bis:"));
  EXPECT_EQ(w.cmbDate[0]->Text(), QStringLiteral("03.03.2026"));
  EXPECT_EQ(w.cmbDate[1]->Text(), QStringLiteral("09.03.2026"));
  EXPECT_EQ(w.lblFinish->text(), QStringLiteral("Diese Aufgabe ist in 4 Tagen fällig."));
  EXPECT_TRUE(w.cmdOK->isHidden());
  EXPECT_FALSE(w.cmdDelete->isHidden());
  EXPECT_EQ(w.cmdCancel->Caption(), QStringLiteral("Schließen"));
  EXPECT_TRUE(w.cmdCancel->Default());

  w.txtTitle->setText(QStringLiteral("Steuerx"));
  EXPECT_FALSE(w.cmdOK->isHidden());
  EXPECT_EQ(w.cmdCancel->Caption(), QStringLiteral("Abbrechen"));
  EXPECT_TRUE(w.cmdOK->Default());
  EXPECT_FALSE(w.cmdCancel->Default());

  // The due line follows the days in the fields.
  struct Row {
    int field;
    const char* text;
    const char* due;
    const char* start;
    const char* end;
  } rows[] = {
      {1, "06.03.2026", "Diese Aufgabe ist morgen fällig.", "03.03.2026", "06.03.2026"},
      {1, "07.03.2026", "Diese Aufgabe ist in 2 Tagen fällig.", "03.03.2026", "07.03.2026"},
      {1, "05.03.2026", "Diese Aufgabe ist heute fällig!", "03.03.2026", "05.03.2026"},
      {1, "04.03.2026", "Diese Aufgabe ist überfällig!", "03.03.2026", "04.03.2026"},
      // An end before the start moves the start with it.
      {1, "01.03.2026", "Diese Aufgabe ist überfällig!", "01.03.2026", "01.03.2026"},
      {0, "10.03.2026", "Diese Aufgabe hat noch nicht begonnen.", "10.03.2026", "10.03.2026"},
  };
  for (const Row& r : rows) {
    w.cmbDate[size_t(r.field)]->setText(QString::fromUtf8(r.text));
    EXPECT_TRUE(w.ValidateDate(r.field)) << r.text;
    EXPECT_EQ(w.lblFinish->text(), QString::fromUtf8(r.due)) << r.text;
    EXPECT_EQ(w.cmbDate[0]->Text(), QString::fromLatin1(r.start)) << r.text;
    EXPECT_EQ(w.cmbDate[1]->Text(), QString::fromLatin1(r.end)) << r.text;
  }
  // Bold blue when due today, bold red when overdue.
  w.cmbDate[0]->setText(QStringLiteral("01.03.2026"));
  ASSERT_TRUE(w.ValidateDate(0));
  w.cmbDate[1]->setText(QStringLiteral("05.03.2026"));
  ASSERT_TRUE(w.ValidateDate(1));
  EXPECT_TRUE(w.lblFinish->font().bold());
  EXPECT_EQ(w.lblFinish->palette().color(QPalette::WindowText), QColor(12, 98, 180));
  w.cmbDate[1]->setText(QStringLiteral("02.03.2026"));
  ASSERT_TRUE(w.ValidateDate(1));
  EXPECT_EQ(w.lblFinish->palette().color(QPalette::WindowText), QColor(255, 0, 0));

  // An unreadable day blocks OK.
  w.cmbDate[1]->setText(QStringLiteral("nie"));
  w.cmdOK_Click();
  EXPECT_EQ(w.cmbDate[1]->Text(), QString());
  EXPECT_EQ(t->Title(), QStringLiteral("Steuer"));
  w.cmbDate[1]->setText(QStringLiteral("12.03.2026"));
  w.cmdOK_Click();
  EXPECT_EQ(t->Title(), QStringLiteral("Steuerx"));
  EXPECT_EQ(t->DateTime()->StartDateTime(), at(2026, 3, 1));
  EXPECT_EQ(t->DateTime()->EndDateTime(), at(2026, 3, 12));
}

TEST_F(TaskWindows, NewTaskJoinsTheListOnlyOnOk) {
  for (bool confirm : {false, true}) {
    const cycalendar::TaskPtr t = calendar->Task(false);
    t->DateTime()->setStartDateTime(at(2026, 3, 5));
    t->DateTime()->setEndDateTime(at(2026, 3, 5));
    t->setTitle(QStringLiteral("Neue Aufgabe"));
    frmTask w;
    w.Init(t, true, false);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Neue Aufgabe"));
    EXPECT_EQ(w.lblFinish->text(), QStringLiteral("Diese Aufgabe ist heute fällig!"));
    EXPECT_TRUE(w.lblFinish->font().bold());
    EXPECT_TRUE(w.cmdDelete->isHidden());
    EXPECT_FALSE(w.cmdOK->isHidden());
    EXPECT_EQ(w.cmdCancel->Caption(), QStringLiteral("Abbrechen"));
    // OK and Abbrechen stand at the right end of the button row, OK first.
    EXPECT_LT(w.cmdOK->geometry().right(), w.cmdCancel->x());
    EXPECT_EQ(w.cmdCancel->geometry().right(), w.InnerRect().right());
    w.txtNotes->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
    if (confirm)
      w.cmdOK_Click();
    else
      w.cmdCancel_Click();
    EXPECT_EQ(openTitles(*calendar).contains(QStringLiteral("Neue Aufgabe")), confirm);
  }
  EXPECT_EQ(calendar->IncompleteTasks().Item(1)->Notes(), QStringLiteral("Zeile 1\nZeile 2"));
}

TEST_F(TaskWindows, CompletedTaskKeepsItsDaysAndShowsWhenItWasFinished) {
  const cycalendar::TaskPtr t = completedTask(at(2026, 3, 1), at(2026, 3, 4), QStringLiteral("Reifen"),
                                              QDateTime(QDate(2026, 3, 3), QTime(16, 20)));
  frmTask w;
  w.Init(t, false, false);
  EXPECT_EQ(w.Label3->text(), QStringLiteral("Begann am:"));
  EXPECT_EQ(w.Label5->text(), QStringLiteral("Geplantes Ende war:"));
  EXPECT_EQ(w.lblFinish->text(), QStringLiteral("Fertiggestellt am 03.03.2026 um 16:20"));
  EXPECT_EQ(w.cmbDate[1]->Text(), QStringLiteral("04.03.2026"));
  EXPECT_FALSE(w.cmbDate[0]->isEnabled());
  EXPECT_FALSE(w.cmbDate[1]->isEnabled());
  w.txtNotes->setPlainText(QStringLiteral("Sommerreifen"));
  w.cmdOK_Click();
  EXPECT_EQ(t->Notes(), QStringLiteral("Sommerreifen"));
  EXPECT_EQ(t->PlannedEnd(), at(2026, 3, 4));
  EXPECT_NEAR(t->DateTime()->EndDateTime(), at(2026, 3, 3, 16, 20), 1e-6);
}

TEST_F(TaskWindows, DeleteAsksFirst) {
  const cycalendar::TaskPtr t = task(at(2026, 3, 3), at(2026, 3, 9), QStringLiteral("Steuer"));
  frmTask w;
  w.Init(t, false, false);
  host.answer = platform::IdNo;
  w.cmdDelete_Click();
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_EQ(host.messages[0],
            QStringLiteral("Aufgabe löschen: Steuer\r\n\r\nSind Sie wirklich sicher, dass Sie diese Aufgabe endgültig "
                           "und unwiderruflich löschen möchten?"));
  EXPECT_EQ(openTitles(*calendar), QStringList({"Steuer"}));
  host.answer = platform::IdYes;
  w.cmdDelete_Click();
  EXPECT_TRUE(openTitles(*calendar).isEmpty());
}

TEST_F(TaskWindows, ARefusedFieldKeepsTheFocusAndTheClickOnOkThatLeftIt) {
  // A window without a figure state closes itself (hidden, deleted later) once OK is taken.
  QPointer<frmTasksSelect> w;
  const auto open = [&] {
    w = new frmTasksSelect;
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  };
  const auto clickOk = [&] { QTest::mouseClick(w->cmdOK, Qt::LeftButton, {}, QPoint(10, 10)); };
  const auto typeDays = [&](const QString& text) {
    QTest::mouseClick(w->txtDays, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->txtDays->txt()->hasFocus(); }));
    w->txtDays->txt()->selectAll();
    QTest::keyClick(w->txtDays->txt(), Qt::Key_Backspace);
    QTest::keyClicks(w->txtDays->txt(), text);
  };
  open();

  // An unreadable number is emptied as the click on OK takes the focus; OK does nothing
  // and the focus goes back to the field.
  typeDays(QStringLiteral("abc"));
  clickOk();
  EXPECT_EQ(w->txtDays->Text(), QString());
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->txtDays->txt()->hasFocus(); }));
  EXPECT_EQ(calendar_commands::TasksCriteria().DSFinishedDays, 0);

  // An emptied field gets its number back and stops that click on OK, not the next one.
  calendar_commands::TasksCriteria().DSFinishedDays = 9;
  w->txtDays->txt()->clear();
  clickOk();
  EXPECT_EQ(w->txtDays->Text(), QStringLiteral("0"));
  EXPECT_EQ(calendar_commands::TasksCriteria().DSFinishedDays, 9);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->txtDays->txt()->hasFocus(); }));
  clickOk();
  EXPECT_EQ(calendar_commands::TasksCriteria().DSFinishedDays, 0);

  open();
  typeDays(QStringLiteral("5"));
  clickOk();
  EXPECT_EQ(calendar_commands::TasksCriteria().DSFinishedDays, 5);
  delete w;
}

TEST_F(TaskWindows, EnterStaysInTheNotes) {
  const cycalendar::TaskPtr t = task(at(2026, 3, 3), at(2026, 3, 9), QStringLiteral("Steuer"));
  frmTask w;
  w.Init(t, false, false);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.txtNotes->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.txtNotes->hasFocus(); }));
  EXPECT_FALSE(w.cmdOK->Default());
  EXPECT_FALSE(w.cmdCancel->Default());
  QTest::keyClicks(w.txtNotes, QStringLiteral("erste"));
  QTest::keyClick(w.txtNotes, Qt::Key_Return);
  QTest::keyClicks(w.txtNotes, QStringLiteral("zweite"));
  EXPECT_EQ(w.txtNotes->toPlainText(), QStringLiteral("erste\nzweite"));
  EXPECT_EQ(t->Notes(), QString());
  // Leaving the notes makes OK the default again (it is there after the change).
  w.txtTitle->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.txtNotes->hasFocus(); }));
  EXPECT_TRUE(w.cmdOK->Default());
}
