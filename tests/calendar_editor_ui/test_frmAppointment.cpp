// The appointment editor on the offscreen platform: how it opens for stored, new, locked
// and reminder-only appointments, what OK writes to the month files, the refused reminder
// offsets, deleting after the question, and that closing without OK writes nothing.
#include <QTest>

#include "EditorFixture.h"
#include "UserInput.h"
#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/ui/frmAppointment.h"
#include "calendar_commands/ui/frmSeries.h"
#include "cycalendar/DateTimeSerial.h"
#include "platform/MessageBox.h"

using namespace editortest;
using calendar_commands_ui::frmAppointment;

namespace {

class AppointmentEditor : public EditorTest {
 protected:
  std::unique_ptr<frmAppointment> open(const cycalendar::AppointmentPtr& apm, bool isNew = false) {
    auto w = std::make_unique<frmAppointment>();
    if (isNew) w->ExistedBefore = false;
    bool showPic = false;
    w->Init(apm, false, showPic);
    w->show();
    w->Form_Show();
    return w;
  }
  // Types into a field and leaves it, as the user does.
  static bool enter(frmAppointment& w, ctlOBCombo* field, const QString& text, int kind, bool isEnd) {
    field->setText(text);
    return w.ValidateDateTimeField(field, kind, isEnd);
  }
  static bool shown(const QWidget* w) { return !w->isHidden(); }
};

}  // namespace

TEST_F(AppointmentEditor, AStoredAppointmentOpensWithCloseAndDeleteUntilSomethingChanges) {
  auto apm = stored(QStringLiteral("Mittagessen"), at(2027, 1, 6, 12), at(2027, 1, 6, 13));
  auto w = open(apm);
  EXPECT_EQ(w->Label1->text(), QStringLiteral("Termin bearbeiten"));
  EXPECT_EQ(w->cmbStartDate->Text(), QStringLiteral("06.01.2027"));
  EXPECT_EQ(w->cmbStartTime->Text(), QStringLiteral("12:00"));
  EXPECT_EQ(w->cmbEndTime->Text(), QStringLiteral("13:00"));
  EXPECT_EQ(w->cmbDuration->Text(), QStringLiteral("1 Stunde"));
  EXPECT_EQ(w->cmbRemind->Text(), QStringLiteral("Nie"));
  EXPECT_TRUE(shown(w->cmdDelete));
  EXPECT_FALSE(shown(w->cmdOK));
  EXPECT_EQ(w->cmdCancel->Caption(), QStringLiteral("Schließen"));
  EXPECT_FALSE(w->IsChanged());
  EXPECT_EQ(w->HelpTopic(), QStringLiteral("dialogs_editappointment"));

  w->txtTitle->setText(QStringLiteral("Mittagessen!"));
  EXPECT_TRUE(shown(w->cmdOK));
  EXPECT_EQ(w->cmdCancel->Caption(), QStringLiteral("Abbrechen"));
  EXPECT_TRUE(w->cmdOK->Default());

  w->btnMore_Click();
  EXPECT_EQ(w->PageIndex(), 1);
  EXPECT_EQ(w->HelpTopic(), QStringLiteral("dialogs_editappointment_more"));
  EXPECT_EQ(w->btnMore->Caption(), QStringLiteral("Standard >"));
}

TEST_F(AppointmentEditor, ANewAppointmentMadeWithAStartOnlyOpensWithASaneEnd) {
  auto apm = calendar->Appointment(0, 0, false, false);
  auto period = std::make_shared<cycalendar::DateTimeNormal>();
  period->setStartDateTime(at(2027, 1, 6, 10, 15));
  apm->setDateTime(period);
  apm->setTitle(QStringLiteral("Neuer Termin"));
  auto w = open(apm, true);
  EXPECT_EQ(w->Label1->text(), QStringLiteral("Neuer Termin"));
  EXPECT_TRUE(shown(w->cmdOK));
  EXPECT_FALSE(shown(w->cmdDelete));
  EXPECT_EQ(w->cmdCancel->Caption(), QStringLiteral("Abbrechen"));
  EXPECT_LT(w->cmdOK->x(), w->cmdCancel->x());  // "OK" before "Abbrechen"
  EXPECT_EQ(w->cmbEndDate->Text(), QStringLiteral("06.01.2027"));
  EXPECT_EQ(w->cmbEndTime->Text(), QStringLiteral("11:15"));
  EXPECT_EQ(w->HelpTopic(), QStringLiteral("dialogs_newappointment"));

  // Saved without a change, it is filed in its month.
  ASSERT_TRUE(w->SaveAppointment());
  calendar->Save();
  EXPECT_EQ(readBack(at(2027, 1, 6), at(2027, 1, 7)),
            QStringList{QStringLiteral("Neuer Termin 06.01.2027 10:15-06.01.2027 11:15")});
}

TEST_F(AppointmentEditor, ADurationOfTwoHoursEndsAtTwoAndReachesTheMonthFile) {
  auto apm = stored(QStringLiteral("Mittagessen"), at(2027, 1, 6, 12), at(2027, 1, 6, 13));
  auto w = open(apm);
  ASSERT_TRUE(enter(*w, w->cmbDuration, QStringLiteral("2 Stunden"), 3, true));
  EXPECT_EQ(w->cmbEndTime->Text(), QStringLiteral("14:00"));
  EXPECT_EQ(w->cmbDuration->Text(), QStringLiteral("2 Stunden"));
  EXPECT_TRUE(w->IsChanged());
  w->cmdOK_Click();
  EXPECT_TRUE(w->Closed);
  calendar->Save();
  EXPECT_EQ(readBack(at(2027, 1, 1), at(2027, 2, 1)),
            QStringList{QStringLiteral("Mittagessen 06.01.2027 12:00-06.01.2027 14:00")});
}

TEST_F(AppointmentEditor, MovingAnAppointmentRefilesItUnderItsNewMonth) {
  auto apm = stored(QStringLiteral("Zahnarzt"), at(2027, 1, 29, 9), at(2027, 1, 29, 10));
  auto w = open(apm);
  ASSERT_TRUE(enter(*w, w->cmbStartDate, QStringLiteral("2.2.2027"), 1, false));
  EXPECT_EQ(w->cmbEndDate->Text(), QStringLiteral("02.02.2027"));
  ASSERT_TRUE(w->SaveAppointment());
  calendar->Save();
  EXPECT_TRUE(readBack(at(2027, 1, 1), at(2027, 2, 1)).isEmpty());
  EXPECT_EQ(readBack(at(2027, 2, 1), at(2027, 3, 1)),
            QStringList{QStringLiteral("Zahnarzt 02.02.2027 09:00-02.02.2027 10:00")});
}

TEST_F(AppointmentEditor, AnUnreadableDateIsEmptiedAndLeavingItEmptyBringsTheOldOneBack) {
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  auto w = open(apm);
  EXPECT_FALSE(enter(*w, w->cmbStartDate, QStringLiteral("blau"), 1, false));
  EXPECT_EQ(w->cmbStartDate->Text(), QString());
  EXPECT_TRUE(w->ValidateDateTimeField(w->cmbStartDate, 1, false));
  EXPECT_EQ(w->cmbStartDate->Text(), QStringLiteral("05.05.2027"));
  // Saving stops at an unreadable field and writes nothing.
  w->txtTitle->setText(QStringLiteral("Neu"));
  w->cmbEndTime->setText(QStringLiteral("grün"));
  EXPECT_FALSE(w->SaveAppointment());
  EXPECT_EQ(w->cmbEndTime->Text(), QString());
  EXPECT_EQ(apm->Title(), QStringLiteral("Termin"));
  EXPECT_TRUE(w->ValidateDateTimeField(w->cmbStartDate, 1, false));
  EXPECT_EQ(w->cmbStartDate->Text(), QStringLiteral("05.05.2027"));
}

TEST_F(AppointmentEditor, AllDaySwitchAndItsFields) {
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  auto w = open(apm);
  w->chkAllDay->setChecked(true);
  EXPECT_EQ(w->cmbEndDate->Text(), QStringLiteral("05.05.2027"));
  EXPECT_EQ(w->cmbDuration->Text(), QStringLiteral("1 Tag"));
  EXPECT_TRUE(w->cmbStartTime->isHidden());
  ASSERT_TRUE(enter(*w, w->cmbDuration, QStringLiteral("3 Tage"), 3, true));
  EXPECT_EQ(w->cmbEndDate->Text(), QStringLiteral("07.05.2027"));
  ASSERT_TRUE(w->SaveAppointment());
  EXPECT_TRUE(apm->AllDay());
  EXPECT_EQ(show(apm->DateTime()->StartDateTime()), QStringLiteral("05.05.2027 00:00"));
  EXPECT_EQ(show(apm->DateTime()->EndDateTime()), QStringLiteral("08.05.2027 00:00"));
}

TEST_F(AppointmentEditor, ReminderFieldsFromTheAppointment) {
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
    EXPECT_EQ(w->cmbRemind->Text(), QString::fromUtf8(c.kind)) << c.kind;
    EXPECT_EQ(w->cmbRemindTime->Text(), QString::fromUtf8(c.time)) << c.kind;
    EXPECT_EQ(w->cmbRemindTime->isEnabled(), c.timeEnabled) << c.kind;
  }
}

TEST_F(AppointmentEditor, ReminderOffsetsOnSaving) {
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
      {"Pünktlich", "unlesbar", true, "", 0},
  };
  for (const Case& c : cases) {
    auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
    auto w = open(apm);
    host.texts.clear();
    w->txtTitle->setText(QStringLiteral("Geändert"));
    w->cmbRemind->setText(QString::fromUtf8(c.kind));
    w->cmbRemindTime->setText(QString::fromUtf8(c.time));
    EXPECT_EQ(w->SaveAppointment(), c.saved) << c.kind << " " << c.time;
    if (c.saved) {
      EXPECT_TRUE(host.texts.isEmpty()) << c.time;
      EXPECT_TRUE(apm->Remind());
      EXPECT_EQ(apm->RemindAt(), c.remindAt) << c.time;
    } else {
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
  w->cmbRemind->setText(QStringLiteral("Nie"));
  ASSERT_TRUE(w->SaveAppointment());
  EXPECT_FALSE(apm->Remind());
  EXPECT_EQ(apm->RemindAt(), -300);
}

TEST_F(AppointmentEditor, LocksAndTheReminderOnlyLayout) {
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  apm->setFlags(cycalendar::calNoEdit);
  auto w = open(apm);
  EXPECT_TRUE(w->txtTitle->Locked);
  EXPECT_TRUE(w->cmbStartDate->Locked);
  EXPECT_FALSE(w->chkAllDay->isEnabled());
  EXPECT_FALSE(w->cmdDelete->isEnabled());
  EXPECT_FALSE(w->cmdSeries->isEnabled());
  EXPECT_FALSE(w->txtPicture->Locked);

  apm->setFlags(cycalendar::calNoDTChange);
  w = open(apm);
  EXPECT_FALSE(w->txtTitle->Locked);
  EXPECT_TRUE(w->cmbDuration->Locked);
  EXPECT_FALSE(w->cmbDuration->HasList);
  EXPECT_TRUE(w->cmdDelete->isEnabled());
  EXPECT_FALSE(w->cmdSeries->isEnabled());

  apm->setFlags(cycalendar::calOnlyRemind);
  w = open(apm);
  EXPECT_EQ(w->Label1->text(), QStringLiteral("Erinnerungstermin bearbeiten"));
  EXPECT_EQ(w->Label3->text(), QStringLiteral("Erinnern am:"));
  EXPECT_EQ(w->Label5->text(), QStringLiteral("um:"));
  EXPECT_EQ(w->cmbStartTime->pos(), w->cmbEndDate->pos());
  for (QWidget* hidden : std::initializer_list<QWidget*>{w->cmbEndDate, w->cmbEndTime, w->cmbDuration, w->chkAllDay,
                                                         w->cmbCategory, w->cmbRemind})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  EXPECT_FALSE(w->imgRemind->isHidden());
  EXPECT_EQ(w->cmdRemind->Caption(), QStringLiteral("Erinnerungseinstellungen..."));
}

TEST_F(AppointmentEditor, OnlyATitleChangeKeepsTheRecordAndCancelWritesNothing) {
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  const auto before = files();
  auto w = open(apm);
  w->txtTitle->setText(QStringLiteral("Anderer Name"));
  ASSERT_TRUE(enter(*w, w->cmbEndTime, QStringLiteral("12:00"), 2, true));
  w->cmdCancel_Click();
  EXPECT_TRUE(w->Closed);
  calendar->Save();
  EXPECT_EQ(files(), before);
  EXPECT_EQ(apm->Title(), QStringLiteral("Termin"));

  w = open(apm);
  w->txtTitle->setText(QStringLiteral("Anderer Name"));
  const auto period = apm->DateTime();
  ASSERT_TRUE(w->SaveAppointment());
  EXPECT_EQ(apm->DateTime(), period);  // the period object stays: only the fields changed
  calendar->Save();
  EXPECT_EQ(readBack(at(2027, 5, 1), at(2027, 6, 1)),
            QStringList{QStringLiteral("Anderer Name 05.05.2027 10:00-05.05.2027 11:00")});
}

TEST_F(AppointmentEditor, DeletingAsksFirst) {
  auto apm = stored(QStringLiteral("Mittagessen"), at(2027, 1, 6, 12), at(2027, 1, 6, 13));
  auto w = open(apm);
  host.answer = platform::IdNo;
  w->cmdDelete_Click();
  EXPECT_FALSE(w->Closed);
  ASSERT_EQ(host.titles, QStringList{QStringLiteral("Termin löschen")});
  EXPECT_EQ(host.texts.first(),
            QStringLiteral("Mittagessen\r\n\r\nSind Sie wirklich sicher, dass Sie diesen Termin endgültig und "
                           "unwiderruflich löschen möchten?"));
  host.answer = platform::IdYes;
  w->cmdDelete_Click();
  EXPECT_TRUE(w->Closed);
  calendar->Save();
  EXPECT_TRUE(readBack(at(2027, 1, 1), at(2027, 2, 1)).isEmpty());
}

TEST_F(AppointmentEditor, ASingleAppointmentBecomesASeriesAndIsDeletedAsOne) {
  auto apm = stored(QStringLiteral("Sport"), at(2027, 1, 6, 18), at(2027, 1, 6, 19, 30));  // a Wednesday
  auto w = open(apm);
  calendar_commands_ui::frmSeries series;
  series.setCaller(w.get());
  series.Init(calendar_commands::CopyPeriod(*w->WorkDateTime()));
  testsupport::clickControl(&series, "chkIsSeries");
  EXPECT_EQ(testsupport::findControl<ctlOBCombo>(&series, "txtSeries")->Text(), QStringLiteral("Jeden Mittwoch"));
  EXPECT_FALSE(testsupport::findControl<ctlOBCheckBox>(&series, "chkEndDate")->Checked());
  testsupport::clickControl(&series, "cmdOK");
  EXPECT_TRUE(series.Closed());
  EXPECT_EQ(w->WorkDateTime()->DateTimeType(), 2);
  EXPECT_EQ(w->Label1->text(), QStringLiteral("Terminserie bearbeiten"));
  EXPECT_TRUE(w->cmbStartDate->isHidden());
  EXPECT_FALSE(w->lblSeries->isHidden());
  EXPECT_EQ(w->cmbDuration->Text(), QStringLiteral("1 Stunde 30 Min."));
  ASSERT_TRUE(w->SaveAppointment());
  calendar->Save();
  EXPECT_EQ(readBack(at(2027, 1, 13), at(2027, 1, 21)),
            (QStringList{QStringLiteral("Sport 13.01.2027 18:00-13.01.2027 19:30"),
                         QStringLiteral("Sport 20.01.2027 18:00-20.01.2027 19:30")}));

  auto again = open(apm);
  EXPECT_EQ(again->HelpTopic(), QStringLiteral("dialogs_editappointmentseries"));
  host.answer = platform::IdYes;
  again->cmdDelete_Click();
  EXPECT_EQ(host.titles.last(), QStringLiteral("Terminserie löschen"));
  calendar->Save();
  EXPECT_TRUE(readBack(at(2027, 1, 1), at(2027, 3, 1)).isEmpty());
}

TEST_F(AppointmentEditor, LeavingAFieldCommitsItAndARefusedTextKeepsTheFocus) {
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  auto w = open(apm);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QCoreApplication::processEvents();  // the name field takes the keyboard first, as on opening
  w->cmbDuration->setFocus();
  QCoreApplication::processEvents();
  w->cmbDuration->setText(QStringLiteral("2 Stunden"));
  w->txtTitle->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(w->cmbEndTime->Text(), QStringLiteral("12:00"));

  w->cmbDuration->setFocus();
  QCoreApplication::processEvents();
  w->cmbDuration->setText(QStringLiteral("blau"));
  w->txtTitle->setFocus();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(w->cmbDuration->Text(), QString());
  EXPECT_TRUE(w->cmbDuration->Focused());
  EXPECT_EQ(w->cmbEndTime->Text(), QStringLiteral("12:00"));
}

TEST_F(AppointmentEditor, AnEndBeforeTheStartIsNeverStored) {
  auto apm = stored(QStringLiteral("Termin"), at(2027, 5, 5, 10), at(2027, 5, 5, 11));
  auto w = open(apm);
  // A duration phrase read as a negative span puts the end before the start.
  w->WorkDateTime()->setEndDateTime(at(2027, 5, 5, 9));
  w->txtTitle->setText(QStringLiteral("Geändert"));
  EXPECT_FALSE(w->SaveAppointment());
  ASSERT_EQ(host.texts.size(), 1);
  EXPECT_TRUE(host.texts.first().endsWith(QStringLiteral("das Ende des Termins darf nicht vor seinem Beginn liegen.")));
  EXPECT_EQ(apm->Title(), QStringLiteral("Termin"));
  EXPECT_EQ(show(apm->DateTime()->EndDateTime()), QStringLiteral("05.05.2027 11:00"));
}

TEST_F(AppointmentEditor, TheNameTakesTheTypingWithItsProposedTextSelected) {
  auto apm = calendar->Appointment(at(2027, 1, 6, 10), at(2027, 1, 6, 11), false, false);
  apm->setTitle(QStringLiteral("Neuer Termin"));
  auto w = open(apm, true);
  ASSERT_EQ(w->FirstField(), w->txtTitle);
  w->FocusFirstField();
  EXPECT_EQ(w->txtTitle->txt()->selectedText(), QStringLiteral("Neuer Termin"));
  // Typing replaces the proposal.
  QTest::keyClicks(w->txtTitle->txt(), QStringLiteral("Zahnarzt"));
  EXPECT_EQ(w->txtTitle->Text(), QStringLiteral("Zahnarzt"));
}
