// The task list, its criteria dialog and the task editor on the offscreen platform: what
// they list and show, ticking tasks off, the field checks that keep bad criteria and dates
// out, and what OK, Abbrechen and Löschen do to the calendar's tasks.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "FindControl.h"
#include "UserInput.h"
#include "ViewsFixture.h"
#include "calendar_views/frmTask.h"
#include "calendar_views/frmTasks.h"
#include "calendar_views/frmTasksSelect.h"
#include "controls/ListItem.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Task.h"
#include "platform/MessageBox.h"

using namespace viewstest;
using calendar_views::frmTask;
using calendar_views::frmTasks;
using calendar_views::frmTasksSelect;
using testsupport::clickControl;
using testsupport::findControl;
using testsupport::typeOver;

namespace {

// Turns the list into comparable text, one entry per row with its tick state in front. Rows of
// this list count from 1, so the loop runs up to and including ListCount(); an empty list gives an
// empty result.
QStringList rows(const ctlOBList& list) {
  QStringList out;
  for (int i = 1; i <= list.ListCount(); ++i)
    out << (list.ItemType(i) == ListItemType::CheckTicked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) +
               list.ItemText(i);
  return out;
}

// Asks the calendar itself instead of a window, so a test can tell what was really stored. A
// completed task drops out of this result, and a new task is missing from it until the editor's OK
// has stored it.
QStringList openTitles(cycalendar::Calendar& calendar) {
  QStringList out;
  for (const auto& t : calendar.IncompleteTasks()) out << t->Title();
  return out;
}

QString text(const QObject* w, const char* label) { return findControl<QLabel>(w, label)->text(); }
// Plain text fields such as txtDays and txtTitle are the same control type as the two day fields,
// so one lookup serves them all.
ctlOBCombo* field(const QObject* w, const char* name) { return findControl<ctlOBCombo>(w, name); }
// The name of the day field Index.
const char* dateField(int Index) { return Index == 0 ? "cmbDate0" : "cmbDate1"; }

using TaskWindows = ViewsTest;

}  // namespace

// The pinned clock makes today 5 March, and every expected row below depends on that day.
TEST_F(TaskWindows, ListShowsActiveTasksAndTickingMovesThem) {
  task(at(2026, 3, 3), at(2026, 3, 7), QStringLiteral("Steuer"));
  task(at(2026, 3, 1), at(2026, 3, 4), QStringLiteral("Reifen"));
  task(at(2026, 3, 2), at(2026, 3, 5), QStringLiteral("Blumen"));
  // Starts on 6 March, one day after the pinned today, so it is not active yet and must not appear
  // among the rows.
  task(at(2026, 3, 6), at(2026, 3, 8), QStringLiteral("Morgen erst"));
  // A QPointer turns null when its window is destroyed, so the delete at the end does no harm if
  // the window has already gone.
  QPointer<frmTasks> w = frmTasks::Instance();
  w->Init();
  ctlOBList* list = findControl<ctlOBList>(w, "List");
  EXPECT_EQ(text(w, "lblSelection"), QStringLiteral("Aktive Aufgaben"));
  // The rows stand in the order of their due days (4, 5 and 7 March), not in the order the tasks
  // were made. Reifen was due yesterday and Blumen is due today, so both get a prefix; Steuer has
  // two days left and gets none.
  EXPECT_EQ(rows(*list), QStringList({"[ ] Überfällig: Reifen", "[ ] Heute fällig: Blumen", "[ ] Steuer"}));

  // Ticking completes the task; the change event fills the list again.
  testsupport::tickListRow(list, 3);
  // The refill comes with the calendar's change event, so the test has to wait for it. The task
  // finished today keeps its row, now ticked, which is why the count stays at three.
  EXPECT_TRUE(QTest::qWaitFor([&] { return rows(*list).size() == 3 && rows(*list)[2] == "[x] Steuer"; }))
      << rows(*list).join(u'|').toStdString();
  // Four tasks were made and one is completed. The three left include "Morgen erst", which the
  // list does not show.
  EXPECT_EQ(openTitles(*calendar).size(), 3);
  // Unticking opens it again.
  testsupport::tickListRow(list, 3);
  EXPECT_TRUE(QTest::qWaitFor([&] { return rows(*list).contains("[ ] Steuer"); }));

  // A click opens the task in the editor, "Neu" a new task that is not stored yet.
  testsupport::clickListRow(list, 1);
  clickControl(w, "cmdNew");
  ASSERT_EQ(windows.tasksShown.size(), 2);
  // The editor gets the task itself, so the title comes without the "Überfällig: " that the row
  // shows.
  EXPECT_EQ(windows.tasksShown[0]->Title(), QStringLiteral("Reifen"));
  const cycalendar::TaskPtr made = windows.tasksShown[1];
  EXPECT_EQ(made->Title(), QStringLiteral("Neue Aufgabe"));
  // Start and end are both the current day at midnight; the 10:00 of the pinned clock does not get
  // into the task.
  EXPECT_EQ(made->DateTime()->StartDateTime(), at(2026, 3, 5));
  EXPECT_EQ(made->DateTime()->EndDateTime(), at(2026, 3, 5));
  EXPECT_FALSE(openTitles(*calendar).contains(QStringLiteral("Neue Aufgabe")));
  delete w;
}

TEST_F(TaskWindows, CriteriaOutliveTheListButItsPeriodStartsAnew) {
  // A reference to the shared criteria, not a copy: what is set here is what the list window
  // reads, and what the window changes shows up in c.
  calendar_commands::TaskCriteria& c = calendar_commands::TasksCriteria();
  // With old tasks switched on, the caption names the period instead of "Aktive Aufgaben", and
  // that makes the reset of the period visible below.
  c.DSShowOld = true;
  c.DSFinishedDays = 4;
  c.DSOldStart = at(2020, 1, 1);
  c.DSOldEnd = at(2020, 2, 1);
  QPointer<frmTasks> w = frmTasks::Instance();
  w->Init();
  // The period from 2020 is gone: Init() replaced it with one that begins today, 5 March, and is
  // shown up to 10 March. The other two criteria keep their values.
  EXPECT_EQ(text(w, "lblSelection"), QStringLiteral("Aufgaben 05.03.26-10.03.26"));
  EXPECT_TRUE(c.DSShowOld);
  EXPECT_EQ(c.DSFinishedDays, 4);
  // The window goes with its state; the next one is a new window.
  w->close();
  // Closing is enough to make Existing() forget the window, even before the object is deleted, so
  // the next Instance() cannot hand out the closed one.
  EXPECT_EQ(frmTasks::Existing(), nullptr);
  delete w;
  EXPECT_NE(frmTasks::Instance(), nullptr);
  // The window just made by Instance() is not held by a variable here, so it is fetched again to
  // be deleted before the next test.
  delete frmTasks::Existing();
}

TEST_F(TaskWindows, CriteriaDialogChecksItsFieldsAndWritesTheCriteriaOnOk) {
  // The list has to be there first: its Init() sets the period the dialog shows in its day fields,
  // and its caption is checked after OK at the end.
  QPointer<frmTasks> list = frmTasks::Instance();
  list->Init();
  frmTasksSelect w;
  EXPECT_EQ(text(&w, "Label1"), QStringLiteral("Aufgabenkriterien"));
  EXPECT_EQ(field(&w, "txtDays")->Text(), QStringLiteral("0"));
  EXPECT_EQ(field(&w, "cmbDate0")->Text(), QStringLiteral("05.03.2026"));
  EXPECT_EQ(field(&w, "cmbDate1")->Text(), QStringLiteral("10.03.2026"));
  EXPECT_TRUE(findControl<ctlOBCheckBox>(&w, "optActive")->Checked());
  EXPECT_FALSE(findControl<ctlOBCheckBox>(&w, "optOld")->Checked());
  EXPECT_TRUE(field(&w, "txtDays")->isEnabled());
  EXPECT_FALSE(field(&w, "cmbDate0")->isEnabled());

  // Refused days empty the field and keep OK from closing; an empty field gets the last
  // accepted number back and stops OK once.
  for (const char* bad : {"-1", "abc", "36501", "99999999999"}) {
    // Each value goes into the field the previous round left empty. A negative number, letters,
    // 36501 and a number too large for 32 bits must all end the same way, with the criteria
    // untouched.
    typeOver(&w, "txtDays", QString::fromLatin1(bad));
    clickControl(&w, "cmdOK");
    EXPECT_EQ(field(&w, "txtDays")->Text(), QString()) << bad;
    EXPECT_EQ(calendar_commands::TasksCriteria().DSFinishedDays, 0) << bad;
  }
  // The field is still empty from the last refused value, so this click only brings the 0 back.
  clickControl(&w, "cmdOK");
  EXPECT_EQ(field(&w, "txtDays")->Text(), QStringLiteral("0"));
  EXPECT_FALSE(calendar_commands::TasksCriteria().DSShowOld);

  // Ticking one option box unticks the other and switches the fields.
  clickControl(&w, "optOld");
  EXPECT_TRUE(findControl<ctlOBCheckBox>(&w, "optOld")->Checked());
  EXPECT_FALSE(findControl<ctlOBCheckBox>(&w, "optActive")->Checked());
  EXPECT_FALSE(field(&w, "txtDays")->isEnabled());
  EXPECT_TRUE(field(&w, "cmbDate1")->isEnabled());

  // A last day before the first day moves the first day back to it, and the other way.
  typeOver(&w, dateField(1), QStringLiteral("01.03.2026"));
  // The check is called directly, without moving the focus. The first day stood at 5 March, so a
  // last day of 1 March pulls it back; the next step, a first day of 3 March, pushes the last day
  // from 1 to 3 March.
  EXPECT_TRUE(w.ValidateDate(1));
  EXPECT_EQ(field(&w, "cmbDate0")->Text(), QStringLiteral("01.03.2026"));
  typeOver(&w, dateField(0), QStringLiteral("03.03.2026"));
  EXPECT_TRUE(w.ValidateDate(0));
  EXPECT_EQ(field(&w, "cmbDate1")->Text(), QStringLiteral("03.03.2026"));
  typeOver(&w, dateField(1), QStringLiteral("9.3.2026"));
  EXPECT_TRUE(w.ValidateDate(1));
  // An accepted day is rewritten in the full form with leading zeros.
  EXPECT_EQ(field(&w, "cmbDate1")->Text(), QStringLiteral("09.03.2026"));
  typeOver(&w, dateField(0), QStringLiteral("kein Datum"));
  // An unreadable day takes two checks to get over: the first empties the field, the second finds
  // it empty and puts back the last accepted day, 3 March. Both return false, so the caller must
  // not go on after either.
  EXPECT_FALSE(w.ValidateDate(0));
  EXPECT_EQ(field(&w, "cmbDate0")->Text(), QString());
  EXPECT_FALSE(w.ValidateDate(0));
  EXPECT_EQ(field(&w, "cmbDate0")->Text(), QStringLiteral("03.03.2026"));

  typeOver(&w, "txtDays", QStringLiteral("7"));
  clickControl(&w, "cmdOK");
  const calendar_commands::TaskCriteria& c = calendar_commands::TasksCriteria();
  EXPECT_TRUE(c.DSShowOld);
  // The number of days is stored although optOld is ticked and its field is disabled; OK writes
  // the criteria of both options.
  EXPECT_EQ(c.DSFinishedDays, 7);
  EXPECT_EQ(c.DSOldStart, at(2026, 3, 3));
  // The stored end is the day after the last day in the field: 09.03.2026 becomes 10 March at
  // midnight, so the whole of 9 March belongs to the period. The caption below shows the last day
  // itself.
  EXPECT_EQ(c.DSOldEnd, at(2026, 3, 10));
  EXPECT_EQ(text(list, "lblSelection"), QStringLiteral("Aufgaben 03.03.26-09.03.26"));
  delete list;
}

TEST_F(TaskWindows, EditorShowsOnlySchliessenUntilTheFirstChange) {
  const cycalendar::TaskPtr t = task(at(2026, 3, 3), at(2026, 3, 9), QStringLiteral("Steuer"));
  frmTask w;
  w.Init(t, false, false);
  EXPECT_EQ(text(&w, "Label1"), QStringLiteral("Aufgabe bearbeiten"));
  EXPECT_EQ(text(&w, "Label3"), QStringLiteral("Beginnt am:"));
  EXPECT_EQ(text(&w, "Label5"), QStringLiteral("Fertigzustellen bis:"));
  EXPECT_EQ(field(&w, "cmbDate0")->Text(), QStringLiteral("03.03.2026"));
  EXPECT_EQ(field(&w, "cmbDate1")->Text(), QStringLiteral("09.03.2026"));
  // Counted from the pinned today: from 5 to 9 March are 4 days.
  EXPECT_EQ(text(&w, "lblFinish"), QStringLiteral("Diese Aufgabe ist in 4 Tagen fällig."));
  EXPECT_TRUE(findControl<ctlButton>(&w, "cmdOK")->isHidden());
  EXPECT_FALSE(findControl<ctlButton>(&w, "cmdDelete")->isHidden());
  EXPECT_EQ(findControl<ctlButton>(&w, "cmdCancel")->Caption(), QStringLiteral("Schließen"));
  EXPECT_TRUE(findControl<ctlButton>(&w, "cmdCancel")->Default());

  // One edit is enough to bring OK out and hand it the default, while cmdCancel turns from closing
  // into discarding.
  typeOver(&w, "txtTitle", QStringLiteral("Steuerx"));
  EXPECT_FALSE(findControl<ctlButton>(&w, "cmdOK")->isHidden());
  EXPECT_EQ(findControl<ctlButton>(&w, "cmdCancel")->Caption(), QStringLiteral("Abbrechen"));
  EXPECT_TRUE(findControl<ctlButton>(&w, "cmdOK")->Default());
  EXPECT_FALSE(findControl<ctlButton>(&w, "cmdCancel")->Default());

  // The due line follows the days in the fields.
  struct Row {
    // Index of the day field to type into, as dateField() takes it: 0 is the start, 1 the end.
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
  // The rows run in order on one window and build on each other. The last one finds 01.03.2026 in
  // both fields; its start of 10 March lies after that end and takes the end along. A start in the
  // future also decides the due line, whatever the end is.
  for (const Row& r : rows) {
    typeOver(&w, dateField(r.field), QString::fromUtf8(r.text));
    EXPECT_TRUE(w.ValidateDate(r.field)) << r.text;
    EXPECT_EQ(text(&w, "lblFinish"), QString::fromUtf8(r.due)) << r.text;
    EXPECT_EQ(field(&w, "cmbDate0")->Text(), QString::fromLatin1(r.start)) << r.text;
    EXPECT_EQ(field(&w, "cmbDate1")->Text(), QString::fromLatin1(r.end)) << r.text;
  }
  // Bold blue when due today, bold red when overdue.
  typeOver(&w, dateField(0), QStringLiteral("01.03.2026"));
  ASSERT_TRUE(w.ValidateDate(0));
  typeOver(&w, dateField(1), QStringLiteral("05.03.2026"));
  ASSERT_TRUE(w.ValidateDate(1));
  EXPECT_TRUE(findControl<QLabel>(&w, "lblFinish")->font().bold());
  EXPECT_EQ(findControl<QLabel>(&w, "lblFinish")->palette().color(QPalette::WindowText), QColor(12, 98, 180));
  // 2 March is overdue but still after the start of 1 March, so the start stays where it is; OK
  // stores it further down.
  typeOver(&w, dateField(1), QStringLiteral("02.03.2026"));
  ASSERT_TRUE(w.ValidateDate(1));
  EXPECT_EQ(findControl<QLabel>(&w, "lblFinish")->palette().color(QPalette::WindowText), QColor(200, 0, 0));

  // An unreadable day blocks OK.
  typeOver(&w, dateField(1), QStringLiteral("nie"));
  clickControl(&w, "cmdOK");
  EXPECT_EQ(field(&w, "cmbDate1")->Text(), QString());
  // The changed title was valid, yet it did not reach the task: OK writes either all fields or
  // nothing.
  EXPECT_EQ(t->Title(), QStringLiteral("Steuer"));
  typeOver(&w, dateField(1), QStringLiteral("12.03.2026"));
  clickControl(&w, "cmdOK");
  EXPECT_EQ(t->Title(), QStringLiteral("Steuerx"));
  EXPECT_EQ(t->DateTime()->StartDateTime(), at(2026, 3, 1));
  EXPECT_EQ(t->DateTime()->EndDateTime(), at(2026, 3, 12));
}

TEST_F(TaskWindows, NewTaskJoinsTheListOnlyOnOk) {
  // Abbrechen has to come first. The round with OK leaves a task of the same title in the
  // calendar, which would make the check for the cancelled one fail.
  for (bool confirm : {false, true}) {
    // Making the task does not put it among the calendar's open tasks; the cancelled round relies
    // on that.
    const cycalendar::TaskPtr t = calendar->Task(false);
    t->DateTime()->setStartDateTime(at(2026, 3, 5));
    t->DateTime()->setEndDateTime(at(2026, 3, 5));
    t->setTitle(QStringLiteral("Neue Aufgabe"));
    frmTask w;
    w.Init(t, true, false);
    EXPECT_EQ(text(&w, "Label1"), QStringLiteral("Neue Aufgabe"));
    EXPECT_EQ(text(&w, "lblFinish"), QStringLiteral("Diese Aufgabe ist heute fällig!"));
    EXPECT_TRUE(findControl<QLabel>(&w, "lblFinish")->font().bold());
    EXPECT_TRUE(findControl<ctlButton>(&w, "cmdDelete")->isHidden());
    EXPECT_FALSE(findControl<ctlButton>(&w, "cmdOK")->isHidden());
    EXPECT_EQ(findControl<ctlButton>(&w, "cmdCancel")->Caption(), QStringLiteral("Abbrechen"));
    // OK and Abbrechen stand at the right end of the button row, OK first.
    EXPECT_LT(findControl<ctlButton>(&w, "cmdOK")->geometry().right(), findControl<ctlButton>(&w, "cmdCancel")->x());
    // The button row ends exactly at the right edge of the window's inner area.
    EXPECT_EQ(findControl<ctlButton>(&w, "cmdCancel")->geometry().right(), w.InnerRect().right());
    findControl<QPlainTextEdit>(&w, "txtNotes")->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
    if (confirm)
      clickControl(&w, "cmdOK");
    else
      clickControl(&w, "cmdCancel");
    EXPECT_EQ(openTitles(*calendar).contains(QStringLiteral("Neue Aufgabe")), confirm);
  }
  // Items count from 1, and the confirmed task is the only one in this calendar. Its notes keep
  // their line break.
  EXPECT_EQ(calendar->IncompleteTasks().Item(1)->Notes(), QStringLiteral("Zeile 1\nZeile 2"));
}

TEST_F(TaskWindows, CompletedTaskKeepsItsDaysAndShowsWhenItWasFinished) {
  // The clock stands at 3 March, 16:20 only while the task is completed and then returns to 5
  // March, so the finish lies before both today and the planned end.
  const cycalendar::TaskPtr t = completedTask(at(2026, 3, 1), at(2026, 3, 4), QStringLiteral("Reifen"),
                                              QDateTime(QDate(2026, 3, 3), QTime(16, 20)));
  frmTask w;
  w.Init(t, false, false);
  EXPECT_EQ(text(&w, "Label3"), QStringLiteral("Begann am:"));
  EXPECT_EQ(text(&w, "Label5"), QStringLiteral("Geplantes Ende war:"));
  EXPECT_EQ(text(&w, "lblFinish"), QStringLiteral("Fertiggestellt am 03.03.2026 um 16:20"));
  EXPECT_EQ(field(&w, "cmbDate1")->Text(), QStringLiteral("04.03.2026"));
  EXPECT_FALSE(field(&w, "cmbDate0")->isEnabled());
  EXPECT_FALSE(field(&w, "cmbDate1")->isEnabled());
  findControl<QPlainTextEdit>(&w, "txtNotes")->setPlainText(QStringLiteral("Sommerreifen"));
  clickControl(&w, "cmdOK");
  EXPECT_EQ(t->Notes(), QStringLiteral("Sommerreifen"));
  // Completing puts the finish time into the task's end and keeps the planned day apart, which is
  // the one the disabled field shows. Saving the notes must not write that day over the finish
  // time.
  EXPECT_EQ(t->PlannedEnd(), at(2026, 3, 4));
  // Dates count in days, so the tolerance of 1e-6 is just under a tenth of a second.
  EXPECT_NEAR(t->DateTime()->EndDateTime(), at(2026, 3, 3, 16, 20), 1e-6);
}

TEST_F(TaskWindows, DeleteAsksFirst) {
  const cycalendar::TaskPtr t = task(at(2026, 3, 3), at(2026, 3, 9), QStringLiteral("Steuer"));
  frmTask w;
  w.Init(t, false, false);
  // The host answers Yes unless told otherwise, so the refusal has to be set before the click.
  host.answer = platform::IdNo;
  clickControl(&w, "cmdDelete");
  ASSERT_EQ(host.messages.size(), 1);
  // The host records title and text joined by ": ". The bubble's title is thus "Aufgabe löschen",
  // and its text begins with the task's title.
  EXPECT_EQ(host.messages[0],
            QStringLiteral("Aufgabe löschen: Steuer\r\n\r\nSind Sie wirklich sicher, dass Sie diese Aufgabe endgültig "
                           "und unwiderruflich löschen möchten?"));
  EXPECT_EQ(openTitles(*calendar), QStringList({"Steuer"}));
  host.answer = platform::IdYes;
  clickControl(&w, "cmdDelete");
  EXPECT_TRUE(openTitles(*calendar).isEmpty());
}

TEST_F(TaskWindows, ARefusedFieldKeepsTheFocusAndTheClickOnOkThatLeftIt) {
  // A window without a figure state closes itself (hidden, deleted later) once OK is taken.
  QPointer<frmTasksSelect> w;
  // Shows and activates a real window, because this test depends on the focus moving between
  // controls. A failed ASSERT leaves only this lambda, not the whole test. A second call points w
  // at a new dialog.
  const auto open = [&] {
    w = new frmTasksSelect;
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  };
  const auto clickOk = [&] { clickControl(w, "cmdOK"); };
  // Types as a user does: a click to get the focus, then key presses into the inner edit control
  // of the field. The focus must have arrived before the keys are sent.
  const auto typeDays = [&](const QString& text) {
    QTest::mouseClick(field(w, "txtDays"), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return field(w, "txtDays")->txt()->hasFocus(); }));
    field(w, "txtDays")->txt()->selectAll();
    QTest::keyClick(field(w, "txtDays")->txt(), Qt::Key_Backspace);
    QTest::keyClicks(field(w, "txtDays")->txt(), text);
  };
  open();

  // An unreadable number is emptied as the click on OK takes the focus; OK does nothing
  // and the focus goes back to the field.
  typeDays(QStringLiteral("abc"));
  clickOk();
  EXPECT_EQ(field(w, "txtDays")->Text(), QString());
  EXPECT_TRUE(QTest::qWaitFor([&] { return field(w, "txtDays")->txt()->hasFocus(); }));
  EXPECT_EQ(calendar_commands::TasksCriteria().DSFinishedDays, 0);

  // An emptied field gets its number back and stops that click on OK, not the next one.
  calendar_commands::TasksCriteria().DSFinishedDays = 9;
  field(w, "txtDays")->txt()->clear();
  clickOk();
  EXPECT_EQ(field(w, "txtDays")->Text(), QStringLiteral("0"));
  // The 9 was put into the criteria after the dialog had read its 0. The field therefore goes back
  // to 0, and the untouched 9 proves that this click wrote nothing; the next click replaces it
  // with 0.
  EXPECT_EQ(calendar_commands::TasksCriteria().DSFinishedDays, 9);
  EXPECT_TRUE(QTest::qWaitFor([&] { return field(w, "txtDays")->txt()->hasFocus(); }));
  clickOk();
  EXPECT_EQ(calendar_commands::TasksCriteria().DSFinishedDays, 0);

  // The accepted OK closed the first dialog, so a new one is needed. Here the number is valid, and
  // a single click must do.
  open();
  typeDays(QStringLiteral("5"));
  clickOk();
  EXPECT_EQ(calendar_commands::TasksCriteria().DSFinishedDays, 5);
  // Does nothing if the dialog has already been deleted after closing, as w is null then.
  delete w;
}

TEST_F(TaskWindows, EnterStaysInTheNotes) {
  const cycalendar::TaskPtr t = task(at(2026, 3, 3), at(2026, 3, 9), QStringLiteral("Steuer"));
  frmTask w;
  w.Init(t, false, false);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  findControl<QPlainTextEdit>(&w, "txtNotes")->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return findControl<QPlainTextEdit>(&w, "txtNotes")->hasFocus(); }));
  // While the notes have the focus neither button is the default, so Enter makes a new line
  // instead of closing the editor.
  EXPECT_FALSE(findControl<ctlButton>(&w, "cmdOK")->Default());
  EXPECT_FALSE(findControl<ctlButton>(&w, "cmdCancel")->Default());
  QTest::keyClicks(findControl<QPlainTextEdit>(&w, "txtNotes"), QStringLiteral("erste"));
  QTest::keyClick(findControl<QPlainTextEdit>(&w, "txtNotes"), Qt::Key_Return);
  QTest::keyClicks(findControl<QPlainTextEdit>(&w, "txtNotes"), QStringLiteral("zweite"));
  EXPECT_EQ(findControl<QPlainTextEdit>(&w, "txtNotes")->toPlainText(), QStringLiteral("erste\nzweite"));
  // What is typed stays in the window; the task gets its notes only with OK.
  EXPECT_EQ(t->Notes(), QString());
  // Leaving the notes makes OK the default again (it is there after the change).
  field(&w, "txtTitle")->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !findControl<QPlainTextEdit>(&w, "txtNotes")->hasFocus(); }));
  EXPECT_TRUE(findControl<ctlButton>(&w, "cmdOK")->Default());
}
