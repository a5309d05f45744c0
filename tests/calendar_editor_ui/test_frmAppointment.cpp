// The appointment editor on the offscreen platform, worked with clicks and keys: how it
// opens for stored, new, locked and reminder-only appointments, what OK writes to the month
// files, the refused reminder offsets, deleting after the question, and that closing
// without OK writes nothing.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "EditorFixture.h"
#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/ui/frmAppointment.h"
#include "calendar_commands/ui/frmSeries.h"
#include "controls/ctlOBCheckBox.h"
#include "cycalendar/DateTimeSerial.h"
#include "platform/MessageBox.h"

using namespace editortest;
using calendar_commands_ui::frmAppointment;
using testsupport::clickControl;
using testsupport::findControl;

namespace {

// Works the real editor window by mouse and keyboard and compares the fields shown, the
// appointment in memory and what can be read back after a Save(). Tests get their window from
// open(), then use typeInto(), which leaves a text pending in its field, or enter(), which also
// makes the field take it over. The clicked OK, Cancel or Delete decides what reaches the
// appointment; the month files follow only with calendar->Save(). Message boxes end up in host,
// which records their titles and texts and replies with host.answer.
class AppointmentEditor : public EditorTest {
 protected:
  void TearDown() override {
    // A window that deleted itself has turned its QPointer null, and deleting null does nothing.
    // Windows left open, such as those with a refused save, are removed here before the base
    // fixture goes.
    for (const QPointer<frmAppointment>& w : windows) delete w.data();
    EditorTest::TearDown();
  }
  // The editor filled from the appointment, shown with the keyboard. A window that closed
  // itself goes at the next wait for events.
  QPointer<frmAppointment> open(const cycalendar::AppointmentPtr& apm, bool isNew = false) {
    QPointer<frmAppointment> w = new frmAppointment();
    // Noted at once, so the window is cleaned up even if a later assertion ends the test.
    windows << w;
    if (isNew) w->setExistedBefore(false);
    bool showPic = false;
    w->Init(apm, false, showPic);
    w->show();
    w->activateWindow();
    // Key presses and the checks on the focus widget need an active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    w->Form_Show();
    return w;
  }
  // A window that is already deleted counts as closed; the null test has to come before the call.
  static bool closed(const QPointer<frmAppointment>& w) { return !w || w->Closed(); }
  static bool shown(const QObject* w, const char* name) {
    const QWidget* c = findControl(w, QString::fromLatin1(name));
    // isHidden() tells whether the control itself was hidden, regardless of whether its parents
    // are visible. A name that is not found gives false as well.
    return c && !c->isHidden();
  }
  static ctlButton* button(const QObject* w, const char* name) {
    return findControl<ctlButton>(w, QString::fromLatin1(name));
  }
  static void click(const QObject* w, const char* name) { clickControl(w, QString::fromLatin1(name)); }

  QList<QPointer<frmAppointment>> windows;
};

}  // namespace

TEST_F(AppointmentEditor, AStoredAppointmentOpensWithCloseAndDeleteUntilSomethingChanges) {
  auto apm = stored(QStringLiteral("Mittagessen"), at(2027, 1, 6, 12), at(2027, 1, 6, 13));
  auto w = open(apm);
  EXPECT_EQ(text(w, "Label1"), QStringLiteral("Termin bearbeiten"));
  EXPECT_EQ(text(w, "cmbStartDate"), QStringLiteral("06.01.2027"));
  EXPECT_EQ(text(w, "cmbStartTime"), QStringLiteral("12:00"));
  EXPECT_EQ(text(w, "cmbEndTime"), QStringLiteral("13:00"));
  EXPECT_EQ(text(w, "cmbDuration"), QStringLiteral("1 Stunde"));
  EXPECT_EQ(text(w, "cmbRemind"), QStringLiteral("Nie"));
  EXPECT_TRUE(shown(w, "cmdDelete"));
  // With nothing to save there is no OK button, and the other button reads "Schließen"; the first
  // typed change below brings up OK and turns the caption into "Abbrechen".
  EXPECT_FALSE(shown(w, "cmdOK"));
  EXPECT_EQ(button(w, "cmdCancel")->Caption(), QStringLiteral("Schließen"));
  EXPECT_FALSE(w->IsChanged());
  EXPECT_EQ(w->HelpTopic(), QStringLiteral("dialogs_editappointment"));

  typeInto(w, "txtTitle", QStringLiteral("Mittagessen!"));
  EXPECT_TRUE(shown(w, "cmdOK"));
  EXPECT_EQ(button(w, "cmdCancel")->Caption(), QStringLiteral("Abbrechen"));
  // Being the default button, OK is what Enter triggers.
  EXPECT_TRUE(button(w, "cmdOK")->Default());

  // "Erweitert >" shows the notes and the picture; a second click brings the period back.
  click(w, "btnMore");
  EXPECT_EQ(w->PageIndex(), 1);
  EXPECT_TRUE(shown(w, "picPage1"));
  EXPECT_FALSE(shown(w, "picPage0"));
  EXPECT_EQ(w->HelpTopic(), QStringLiteral("dialogs_editappointment_more"));
  EXPECT_EQ(button(w, "btnMore")->Caption(), QStringLiteral("Standard >"));
  click(w, "btnMore");
  EXPECT_EQ(w->PageIndex(), 0);
  EXPECT_TRUE(shown(w, "picPage0"));
  EXPECT_EQ(button(w, "btnMore")->Caption(), QStringLiteral("Erweitert >"));
}

TEST_F(AppointmentEditor, ANewAppointmentMadeWithAStartOnlyOpensWithASaneEnd) {
  auto apm = calendar->Appointment(0, 0, false, false);
  // The period gets a start and no end. The editor is expected to fill in one hour: 10:15 gives
  // 11:15 on the same day.
  auto period = std::make_shared<cycalendar::DateTimeNormal>();
  period->setStartDateTime(at(2027, 1, 6, 10, 15));
  apm->setDateTime(period);
  apm->setTitle(QStringLiteral("Neuer Termin"));
  auto w = open(apm, true);
  EXPECT_EQ(text(w, "Label1"), QStringLiteral("Neuer Termin"));
  EXPECT_TRUE(shown(w, "cmdOK"));
  EXPECT_FALSE(shown(w, "cmdDelete"));
  EXPECT_EQ(button(w, "cmdCancel")->Caption(), QStringLiteral("Abbrechen"));
  EXPECT_LT(button(w, "cmdOK")->x(), button(w, "cmdCancel")->x());  // "OK" before "Abbrechen"
  EXPECT_EQ(text(w, "cmbEndDate"), QStringLiteral("06.01.2027"));
  EXPECT_EQ(text(w, "cmbEndTime"), QStringLiteral("11:15"));
  EXPECT_EQ(w->HelpTopic(), QStringLiteral("dialogs_newappointment"));

  // OK without a change files it in its month.
  click(w, "cmdOK");
  EXPECT_TRUE(closed(w));
  calendar->Save();
  EXPECT_EQ(readBack(at(2027, 1, 6), at(2027, 1, 7)),
            QStringList{QStringLiteral("Neuer Termin 06.01.2027 10:15-06.01.2027 11:15")});
}

TEST_F(AppointmentEditor, ADurationOfTwoHoursEndsAtTwoAndReachesTheMonthFile) {
  auto apm = stored(QStringLiteral("Mittagessen"), at(2027, 1, 6, 12), at(2027, 1, 6, 13));
  auto w = open(apm);
  // The start stays and the end follows the duration: 12:00 plus two hours is 14:00.
  enter(w, "cmbDuration", QStringLiteral("2 Stunden"));
  EXPECT_EQ(text(w, "cmbEndTime"), QStringLiteral("14:00"));
  EXPECT_EQ(text(w, "cmbDuration"), QStringLiteral("2 Stunden"));
  EXPECT_TRUE(w->IsChanged());
  click(w, "cmdOK");
  EXPECT_TRUE(closed(w));
  calendar->Save();
  EXPECT_EQ(readBack(at(2027, 1, 1), at(2027, 2, 1)),
            QStringList{QStringLiteral("Mittagessen 06.01.2027 12:00-06.01.2027 14:00")});
}

TEST_F(AppointmentEditor, MovingAnAppointmentRefilesItUnderItsNewMonth) {
  auto apm = stored(QStringLiteral("Zahnarzt"), at(2027, 1, 29, 9), at(2027, 1, 29, 10));
  auto w = open(apm);
  enter(w, "cmbStartDate", QStringLiteral("2.2.2027"));
  // Moving the start takes the end along and keeps the length of one hour, so only the date of the
  // end changes.
  EXPECT_EQ(text(w, "cmbEndDate"), QStringLiteral("02.02.2027"));
  click(w, "cmdOK");
  EXPECT_TRUE(closed(w));
  calendar->Save();
  // January and February are read separately: a record left behind in the old month would show
  // here.
  EXPECT_TRUE(readBack(at(2027, 1, 1), at(2027, 2, 1)).isEmpty());
  EXPECT_EQ(readBack(at(2027, 2, 1), at(2027, 3, 1)),
            QStringList{QStringLiteral("Zahnarzt 02.02.2027 09:00-02.02.2027 10:00")});
}

TEST_F(AppointmentEditor, AnUnreadableDateIsEmptiedAndLeavingItEmptyBringsTheOldOneBack) {
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  auto w = open(apm);
  ctlOBCombo* startDate = combo(w, "cmbStartDate");
  // A text that is no date is not kept in the field.
  enter(w, "cmbStartDate", QStringLiteral("blau"));
  EXPECT_EQ(text(w, "cmbStartDate"), QString());
  // The refused field takes the keyboard back; Tab out of it empty brings the date back.
  ASSERT_TRUE(QTest::qWaitFor([startDate] { return QApplication::focusWidget() == startDate->txt(); }));
  QTest::keyClick(startDate->txt(), Qt::Key_Tab);
  EXPECT_EQ(text(w, "cmbStartDate"), QStringLiteral("05.05.2027"));
  // OK (Enter) stops at an unreadable field, writes nothing and leaves the editor open.
  typeInto(w, "txtTitle", QStringLiteral("Neu"));
  typeInto(w, "cmbEndTime", QStringLiteral("grün"));
  // Enter goes to the field that still holds the unread text, so OK has to deal with that text
  // before it can save.
  QTest::keyClick(combo(w, "cmbEndTime")->txt(), Qt::Key_Return);
  EXPECT_FALSE(closed(w));
  EXPECT_EQ(text(w, "cmbEndTime"), QString());
  // The title typed above was valid, yet it is not stored either: one unreadable field stops the
  // whole save.
  EXPECT_EQ(apm->Title(), QStringLiteral("Termin"));
  EXPECT_EQ(text(w, "cmbStartDate"), QStringLiteral("05.05.2027"));
  // A click on OK stops there too: the field it took the keyboard from refuses its text.
  typeInto(w, "cmbEndTime", QStringLiteral("gelb"));
  click(w, "cmdOK");
  EXPECT_FALSE(closed(w));
  EXPECT_EQ(text(w, "cmbEndTime"), QString());
  EXPECT_EQ(apm->Title(), QStringLiteral("Termin"));
}

TEST_F(AppointmentEditor, AllDaySwitchAndItsFields) {
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  auto w = open(apm);
  click(w, "chkAllDay");
  EXPECT_TRUE(findControl<ctlOBCheckBox>(w, "chkAllDay")->Checked());
  // The end date shown is the last day of the appointment, so a single day starts and ends on
  // 05.05.
  EXPECT_EQ(text(w, "cmbEndDate"), QStringLiteral("05.05.2027"));
  EXPECT_EQ(text(w, "cmbDuration"), QStringLiteral("1 Tag"));
  EXPECT_FALSE(shown(w, "cmbStartTime"));
  enter(w, "cmbDuration", QStringLiteral("3 Tage"));
  // Three days from 05.05 are the 5th, 6th and 7th, so the 7th is shown.
  EXPECT_EQ(text(w, "cmbEndDate"), QStringLiteral("07.05.2027"));
  click(w, "cmdOK");
  EXPECT_TRUE(closed(w));
  EXPECT_TRUE(apm->AllDay());
  EXPECT_EQ(show(apm->DateTime()->StartDateTime()), QStringLiteral("05.05.2027 00:00"));
  // The stored end is the midnight after the last day: the 7th in the window becomes 08.05. 00:00
  // in the period.
  EXPECT_EQ(show(apm->DateTime()->EndDateTime()), QStringLiteral("08.05.2027 00:00"));
}

TEST_F(AppointmentEditor, ReminderFieldsFromTheAppointment) {
  // remindAt is in seconds from the start, negative for before: -900 reads "Vorher" with 15
  // minutes, 5400 reads "Nachher" with 1 hour 30, and 0 is "Pünktlich". Where no offset applies,
  // the field shows 5 minutes and is disabled, even if the appointment holds another value, like
  // the -600 of the first case.
  struct Case {
    bool remind;
    int remindAt;
    const char* kind;
    const char* time;
    bool timeEnabled;
  } cases[] = {
      {false, -600, "Nie", "5 Minuten", false},
      {true, -900, "Vorher", "15 Minuten", true},
      {true, 0, "Pünktlich", "5 Minuten", false},
      {true, 5400, "Nachher", "1 Stunde 30 Min.", true},
  };
  for (const Case& c : cases) {
    auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
    apm->setRemind(c.remind);
    apm->setRemindAt(c.remindAt);
    auto w = open(apm);
    EXPECT_EQ(text(w, "cmbRemind"), QString::fromUtf8(c.kind)) << c.kind;
    EXPECT_EQ(text(w, "cmbRemindTime"), QString::fromUtf8(c.time)) << c.kind;
    EXPECT_EQ(combo(w, "cmbRemindTime")->isEnabled(), c.timeEnabled) << c.kind;
  }
}

TEST_F(AppointmentEditor, ReminderOffsetsOnSaving) {
  // An offset must be above zero and at most one day: 24 hours pass and give 86400 seconds, 25
  // hours are refused. The kind sets the sign, minus for "Vorher" and plus for "Nachher". remindAt
  // counts only in the cases that save.
  struct Case {
    const char* kind;
    const char* time;
    bool saved;
    const char* message;
    int remindAt;
  } cases[] = {
      {"Vorher", "", false, "Erinnerungszeit ist ungültig", 0},
      {"Vorher", "0 Minuten", false, "Erinnerungszeit ist ungültig", 0},
      {"Nachher", "25 Stunden", false, "maximal einen Tag", 0},
      {"Vorher", "24 Stunden", true, "", -86400},
      {"Nachher", "2 Stunden", true, "", 7200},
      // The offset typed before "Pünktlich" was chosen counts no more.
      {"Pünktlich", "unlesbar", true, "", 0},
  };
  for (const Case& c : cases) {
    auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
    auto w = open(apm);
    // The host is shared by the passes of this loop, so messages of the pass before must not be
    // counted.
    host.texts.clear();
    typeInto(w, "txtTitle", QStringLiteral("Geändert"));
    // The offset field takes typing once a kind with an offset is chosen.
    choose(w, "cmbRemind", QStringLiteral("Vorher"));
    typeInto(w, "cmbRemindTime", QString::fromUtf8(c.time));
    // Chosen after the offset was typed, so that a kind which disables the offset field can still
    // be tried with a text in it.
    choose(w, "cmbRemind", QString::fromUtf8(c.kind));
    EXPECT_EQ(text(w, "cmbRemind"), QString::fromUtf8(c.kind));
    click(w, "cmdOK");
    EXPECT_EQ(closed(w), c.saved) << c.kind << " " << c.time;
    if (c.saved) {
      EXPECT_TRUE(host.texts.isEmpty()) << c.time;
      EXPECT_TRUE(apm->Remind());
      EXPECT_EQ(apm->RemindAt(), c.remindAt) << c.time;
    } else {
      // A single message is expected: the refusal is told once and the window stays open.
      ASSERT_EQ(host.texts.size(), 1) << c.time;
      EXPECT_TRUE(host.texts.first().contains(QString::fromUtf8(c.message))) << host.texts.first().toStdString();
      EXPECT_EQ(apm->Title(), QStringLiteral("Termin"));  // nothing written
    }
  }
  // "Nie" leaves the stored offset as it was.
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  apm->setRemind(true);
  apm->setRemindAt(-300);
  auto w = open(apm);
  choose(w, "cmbRemind", QStringLiteral("Nie"));
  click(w, "cmdOK");
  ASSERT_TRUE(closed(w));
  EXPECT_FALSE(apm->Remind());
  EXPECT_EQ(apm->RemindAt(), -300);
}

TEST_F(AppointmentEditor, LocksAndTheReminderOnlyLayout) {
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  // The window is filled according to the flags when it opens, so each set of flags below gets a
  // new window on the same appointment.
  apm->setFlags(cycalendar::calNoEdit);
  auto w = open(apm);
  EXPECT_TRUE(combo(w, "txtTitle")->Locked());
  EXPECT_TRUE(combo(w, "cmbStartDate")->Locked());
  EXPECT_FALSE(findControl(w, "chkAllDay")->isEnabled());
  EXPECT_FALSE(button(w, "cmdDelete")->isEnabled());
  EXPECT_FALSE(button(w, "cmdSeries")->isEnabled());
  // The picture may still be changed, although name, dates, deletion and series are locked.
  EXPECT_FALSE(combo(w, "txtPicture")->Locked());
  // Typing into a locked name changes nothing.
  typeInto(w, "txtTitle", QStringLiteral("Anders"));
  EXPECT_EQ(text(w, "txtTitle"), QStringLiteral("Termin"));
  EXPECT_FALSE(w->IsChanged());

  // setFlags() replaces the earlier flags: the name is free again, and only what touches the dates
  // is locked.
  apm->setFlags(cycalendar::calNoDTChange);
  w = open(apm);
  EXPECT_FALSE(combo(w, "txtTitle")->Locked());
  EXPECT_TRUE(combo(w, "cmbDuration")->Locked());
  // A locked field also loses its drop-down list, so no value can be picked from it.
  EXPECT_FALSE(combo(w, "cmbDuration")->HasList());
  EXPECT_TRUE(button(w, "cmdDelete")->isEnabled());
  // Making a series would change the dates, so it is locked here, while deleting is allowed.
  EXPECT_FALSE(button(w, "cmdSeries")->isEnabled());

  apm->setFlags(cycalendar::calOnlyRemind);
  w = open(apm);
  EXPECT_EQ(text(w, "Label1"), QStringLiteral("Erinnerungstermin bearbeiten"));
  EXPECT_EQ(text(w, "Label3"), QStringLiteral("Erinnern am:"));
  EXPECT_EQ(text(w, "Label5"), QStringLiteral("um:"));
  // A reminder has one moment and no end, so the start time moves to the place of the hidden end
  // date.
  EXPECT_EQ(combo(w, "cmbStartTime")->pos(), combo(w, "cmbEndDate")->pos());
  for (const char* hidden : {"cmbEndDate", "cmbEndTime", "cmbDuration", "chkAllDay", "cmbCategory", "cmbRemind"})
    EXPECT_FALSE(shown(w, hidden)) << hidden;
  EXPECT_TRUE(shown(w, "imgRemind"));
  EXPECT_EQ(button(w, "cmdRemind")->Caption(), QStringLiteral("Erinnerungseinstellungen..."));
}

TEST_F(AppointmentEditor, OnlyATitleChangeKeepsTheRecordAndCancelWritesNothing) {
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  // Taken before the window opens, to show that neither opening nor cancelling changes a month
  // file.
  const auto before = files();
  auto w = open(apm);
  typeInto(w, "txtTitle", QStringLiteral("Anderer Name"));
  // This change is taken over by the window, as the new duration proves; Cancel has to drop it as
  // well as the typed title.
  enter(w, "cmbEndTime", QStringLiteral("12:00"));
  EXPECT_EQ(text(w, "cmbDuration"), QStringLiteral("2 Stunden"));
  click(w, "cmdCancel");
  EXPECT_TRUE(closed(w));
  calendar->Save();
  EXPECT_EQ(files(), before);
  EXPECT_EQ(apm->Title(), QStringLiteral("Termin"));

  w = open(apm);
  typeInto(w, "txtTitle", QStringLiteral("Anderer Name"));
  // The pointer is kept, not a copy, so that the check below can tell whether the same object is
  // still in place.
  const auto period = apm->DateTime();
  click(w, "cmdOK");
  ASSERT_TRUE(closed(w));
  EXPECT_EQ(apm->DateTime(), period);  // the period object stays: only the fields changed
  calendar->Save();
  EXPECT_EQ(readBack(at(2027, 5, 1), at(2027, 6, 1)),
            QStringList{QStringLiteral("Anderer Name 05.05.2027 10:00-05.05.2027 11:00")});
}

TEST_F(AppointmentEditor, DeletingAsksFirst) {
  auto apm = stored(QStringLiteral("Mittagessen"), at(2027, 1, 6, 12), at(2027, 1, 6, 13));
  auto w = open(apm);
  // The first click is answered with no and must leave window and appointment alone; the second,
  // answered with yes, deletes.
  host.answer = platform::IdNo;
  click(w, "cmdDelete");
  EXPECT_FALSE(closed(w));
  // Comparing the whole list also proves that the question was asked just once.
  ASSERT_EQ(host.titles, QStringList{QStringLiteral("Termin löschen")});
  EXPECT_EQ(host.texts.first(),
            QStringLiteral("Mittagessen\r\n\r\nSind Sie wirklich sicher, dass Sie diesen Termin endgültig und "
                           "unwiderruflich löschen möchten?"));
  host.answer = platform::IdYes;
  click(w, "cmdDelete");
  EXPECT_TRUE(closed(w));
  calendar->Save();
  EXPECT_TRUE(readBack(at(2027, 1, 1), at(2027, 2, 1)).isEmpty());
}

TEST_F(AppointmentEditor, ASingleAppointmentBecomesASeriesAndIsDeletedAsOne) {
  auto apm = stored(QStringLiteral("Sport"), at(2027, 1, 6, 18), at(2027, 1, 6, 19, 30));  // a Wednesday
  auto w = open(apm);
  // The series dialog unloads itself once it closed.
  QPointer<calendar_commands_ui::frmSeries> series = new calendar_commands_ui::frmSeries();
  series->setCaller(w);
  // The dialog gets a copy of the period the window works on; its OK hands the result back to the
  // window set as caller.
  series->Init(calendar_commands::CopyPeriod(*w->WorkDateTime()));
  clickControl(series, "chkIsSeries");
  // The proposal comes from the start: 6 January 2027 is a Wednesday, hence "every Wednesday",
  // with no end date.
  EXPECT_EQ(findControl<ctlOBCombo>(series, "txtSeries")->Text(), QStringLiteral("Jeden Mittwoch"));
  EXPECT_FALSE(findControl<ctlOBCheckBox>(series, "chkEndDate")->Checked());
  clickControl(series, "cmdOK");
  EXPECT_TRUE(series->Closed());
  // Type 2 is the series: the window now works on one, so its date fields give way to the
  // description of the series.
  EXPECT_EQ(w->WorkDateTime()->DateTimeType(), 2);
  EXPECT_EQ(text(w, "Label1"), QStringLiteral("Terminserie bearbeiten"));
  EXPECT_FALSE(shown(w, "cmbStartDate"));
  EXPECT_TRUE(shown(w, "lblSeries"));
  // The length of a single appointment is kept, 18:00 to 19:30.
  EXPECT_EQ(text(w, "cmbDuration"), QStringLiteral("1 Stunde 30 Min."));
  click(w, "cmdOK");
  ASSERT_TRUE(closed(w));
  calendar->Save();
  // The range leaves out the first date, 6 January, so both entries come from the repetition: the
  // 13th and the 20th, a week apart.
  EXPECT_EQ(readBack(at(2027, 1, 13), at(2027, 1, 21)),
            (QStringList{QStringLiteral("Sport 13.01.2027 18:00-13.01.2027 19:30"),
                         QStringLiteral("Sport 20.01.2027 18:00-20.01.2027 19:30")}));

  auto again = open(apm);
  EXPECT_EQ(again->HelpTopic(), QStringLiteral("dialogs_editappointmentseries"));
  host.answer = platform::IdYes;
  click(again, "cmdDelete");
  EXPECT_EQ(host.titles.last(), QStringLiteral("Terminserie löschen"));
  calendar->Save();
  // One deletion takes away the whole series, so two months are checked rather than the first date
  // alone.
  EXPECT_TRUE(readBack(at(2027, 1, 1), at(2027, 3, 1)).isEmpty());
}

TEST_F(AppointmentEditor, LeavingAFieldByAClickElsewhereCommitsItAndARefusedTextKeepsTheFocus) {
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  auto w = open(apm);
  ctlOBCombo* duration = combo(w, "cmbDuration");
  // Only typed: the end time changes when the click on the title takes the keyboard away.
  typeInto(w, "cmbDuration", QStringLiteral("2 Stunden"));
  click(w, "txtTitle");
  EXPECT_EQ(text(w, "cmbEndTime"), QStringLiteral("12:00"));

  typeInto(w, "cmbDuration", QStringLiteral("blau"));
  click(w, "txtTitle");
  EXPECT_EQ(text(w, "cmbDuration"), QString());
  // The keyboard may come back only after further events, so the check waits for it instead of
  // looking once.
  ASSERT_TRUE(QTest::qWaitFor([duration] { return QApplication::focusWidget() == duration->txt(); }));
  EXPECT_TRUE(duration->Focused());
  // The refused text left the period alone: the end is still the 12:00 from the last valid
  // duration.
  EXPECT_EQ(text(w, "cmbEndTime"), QStringLiteral("12:00"));
}

TEST_F(AppointmentEditor, AnEndBeforeTheStartIsNeverStored) {
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  auto w = open(apm);
  // A duration phrase read as a negative span puts the end before the start.
  w->WorkDateTime()->setEndDateTime(at(2027, 5, 5, 9));
  // A change made in a field brings up the OK button, which an unchanged stored appointment does
  // not show.
  typeInto(w, "txtTitle", QStringLiteral("Geändert"));
  click(w, "cmdOK");
  EXPECT_FALSE(closed(w));
  ASSERT_EQ(host.texts.size(), 1);
  EXPECT_TRUE(host.texts.first().endsWith(QStringLiteral("das Ende des Termins darf nicht vor seinem Beginn liegen.")));
  EXPECT_EQ(apm->Title(), QStringLiteral("Termin"));
  // The wrong end was set only in the period the window works on; the appointment still has its
  // own.
  EXPECT_EQ(show(apm->DateTime()->EndDateTime()), QStringLiteral("05.05.2027 11:00"));
}

TEST_F(AppointmentEditor, TheNameTakesTheTypingWithItsProposedTextSelected) {
  auto apm = calendar->Appointment(at(2027, 1, 6, 10), at(2027, 1, 6, 11), false, false);
  apm->setTitle(QStringLiteral("Neuer Termin"));
  auto w = open(apm, true);
  ctlOBCombo* title = combo(w, "txtTitle");
  ASSERT_EQ(w->FirstField(), title);
  w->FocusFirstField();
  // The whole proposal is selected, so the first key typed replaces it instead of being added to
  // it.
  EXPECT_EQ(title->txt()->selectedText(), QStringLiteral("Neuer Termin"));
  // Typing replaces the proposal.
  QTest::keyClicks(title->txt(), QStringLiteral("Zahnarzt"));
  EXPECT_EQ(title->Text(), QStringLiteral("Zahnarzt"));
}
