// The rules file as the program folder delivers it: its two general rules are rows 1 and 2
// of the calendar settings, open in the rule editor as general rules that cannot be deleted,
// and what the user sets there is written to the user's file and given to the next new
// appointment.
#include "EditorFixture.h"
#include "FindControl.h"
#include "UserInput.h"
#include "calendar_commands/ui/frmAppmntRules.h"
#include "calendar_commands/ui/frmCalSettings.h"
#include "controls/ctlButton.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/DateTimeNormal.h"

using namespace editortest;
using namespace calendar_commands_ui;
using testsupport::clickControl;
using testsupport::findControl;
using testsupport::typeOver;

namespace {

class DeliveredRules : public EditorTest {};

// A new appointment on 15 December 2026 at 10:00, or all day, with the rules applied.
std::shared_ptr<cycalendar::AppointmentReal> ruledAppointment(bool allDay) {
  auto apm = std::make_shared<cycalendar::AppointmentReal>();
  auto period = std::make_shared<cycalendar::DateTimeNormal>();
  period->setStartDateTime(allDay ? at(2026, 12, 15) : at(2026, 12, 15, 10));
  period->setEndDateTime(allDay ? at(2026, 12, 16) : at(2026, 12, 15, 11));
  apm->setDateTime(period);
  apm->setAllDay(allDay);
  apm->setTitle(QStringLiteral("Zahnarzt"));
  calendar_commands::ApplyAppmntRules(*apm, true);
  return apm;
}

// Opens the rule editor on a row of the settings as a click on the row does (no figure
// here: the editor is made by hand) and checks the general rule it shows.
void openGeneralRule(frmAppmntRules& editor, frmCalSettings& settings, int row, const QString& rule,
                     const QString& kind, const QString& time) {
  testsupport::clickListRow(findControl<ctlOBList>(&settings, "List"), row);
  editor.setSettings(&settings);
  editor.Init(settings.RowRule(row), row, false);
  EXPECT_EQ(text(&editor, "cmbAll"), rule);
  EXPECT_EQ(text(&editor, "cmbRemind"), kind);
  EXPECT_EQ(text(&editor, "cmbRemindTime"), time);
  EXPECT_FALSE(findControl<ctlButton>(&editor, "cmdDelete")->isEnabled());
}

}  // namespace

TEST_F(DeliveredRules, TheGeneralRulesRemindAndShowAndEditInTheCalendarSettings) {
  ASSERT_TRUE(calendar_commands::LoadAppmntRules());
  // As delivered: 15 minutes before a timed appointment, 8:00 on the day of an all-day one.
  EXPECT_TRUE(ruledAppointment(false)->Remind());
  EXPECT_EQ(ruledAppointment(false)->RemindAt(), -15 * 60);
  EXPECT_EQ(ruledAppointment(true)->RemindAt(), 8 * 3600);

  frmCalSettings settings;
  const ctlOBList* rows = findControl<ctlOBList>(&settings, "List");
  ASSERT_EQ(rows->ListCount(), 2);
  EXPECT_EQ(rows->ItemText(1), QStringLiteral("Alle Termine:\r\nErinnern: 15 Minuten vorher"));
  EXPECT_EQ(rows->ItemText(2), QStringLiteral("Alle ganztägigen Termine:\r\nErinnern: 8 Stunden danach"));
  {
    frmAppmntRules editor;
    openGeneralRule(editor, settings, 2, QStringLiteral("Alle ganztägigen Termine"), QStringLiteral("Nachher"),
                    QStringLiteral("8 Stunden"));
    clickControl(&editor, "cmdCancel");
  }
  frmAppmntRules editor;
  openGeneralRule(editor, settings, 1, QStringLiteral("Alle Termine"), QStringLiteral("Vorher"),
                  QStringLiteral("15 Minuten"));
  typeOver(&editor, "cmbRemindTime", QStringLiteral("30 Minuten"));
  clickControl(&editor, "cmdOK");
  EXPECT_EQ(rows->ItemText(1), QStringLiteral("Alle Termine:\r\nErinnern: 30 Minuten vorher"));
  clickControl(&settings, "cmdOK");

  // Written to the user's file, which is read from now on; the program folder's stays.
  calendar_commands::SetAppmntRuleCount(0);
  ASSERT_TRUE(calendar_commands::LoadAppmntRules());
  ASSERT_EQ(calendar_commands::AppmntRuleCount(), 2);
  EXPECT_EQ(ruledAppointment(false)->RemindAt(), -30 * 60);
  EXPECT_EQ(ruledAppointment(true)->RemindAt(), 8 * 3600);
  QFile delivered(testsupport::sourceDir() + QStringLiteral("/data/ApmRules.ini"));
  ASSERT_TRUE(delivered.open(QIODevice::ReadOnly));
  EXPECT_TRUE(delivered.readAll().contains("RemindAt=-900"));
}
