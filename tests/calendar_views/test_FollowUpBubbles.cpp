// The follow-up bubbles: their texts, their action rows with the action words, and the
// layout that follows the text.
#include <gtest/gtest.h>

#include <QDir>

#include "TestSupport.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/TypedEntries.h"
#include "calendar_views/frmNewAppmnt.h"
#include "calendar_views/frmNewTask.h"
#include "cycalendar/cycalendar.h"
#include "engine/EngineHost.h"
#include "platform/Clock.h"

using namespace calendar_views;

namespace {

class FollowUpBubbleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static cycalendar::CalendarMain main;
    (void)main;
    const QString folder = testsupport::sandboxDir() + QStringLiteral("/kalender");
    QDir().mkpath(folder);
    calendar = std::make_shared<cycalendar::Calendar>();
    calendar->InitCalendarObject(folder);
    calendar_commands::setCommandsCalendar(calendar);
    platform::Clock::setNow(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
  }
  void TearDown() override {
    calendar_commands::setCommandsCalendar(nullptr);
    platform::Clock::reset();
  }
  static QStringList rows(const FollowUpBubble& w) {
    QStringList r;
    for (int i = 1; i <= w.List->ListCount; ++i) r << w.List->ItemText(i) + u'|' + w.List->ItemStringTag(i);
    return r;
  }
  cycalendar::CalendarPtr calendar;
};

}  // namespace

TEST_F(FollowUpBubbleTest, AppointmentBubble) {
  cycalendar::AppointmentPtr made;
  ASSERT_TRUE(calendar_commands::MakeAppointment(QStringLiteral("3/12/2026"), QString(), QString(), QString(),
                                                 QStringLiteral("Messe"), false, &made));
  frmNewAppmnt w;
  w.Init(made);
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Ein Termin wurde erstellt:"));
  EXPECT_EQ(w.lblInformation->text(), QStringLiteral("Messe\n\nAm Donnerstag, 12. März 2026"));
  EXPECT_EQ(rows(w), QStringList({QStringLiteral("den Termin bearbeiten?|edit"),
                                  QStringLiteral("den Tag des Termins betrachten?|gotoday"),
                                  QStringLiteral("statt des Termins eine Aufgabe erstellen?|task"),
                                  QStringLiteral("die Terminerstellung rückgängig machen?|undo")}));
  EXPECT_EQ(w.HelpTopic(), QStringLiteral("features_calendar_create_input"));
  // "Möchten Sie..." 30 below the text, the line 14 above it, the list below it, the window around the list.
  EXPECT_EQ(w.lblDoYouWant->y(), w.lblInformation->geometry().bottom() + 1 + 30);
  EXPECT_EQ(w.Line1->y(), w.lblDoYouWant->y() - 14);
  EXPECT_EQ(w.List->y(), w.lblDoYouWant->geometry().bottom() + 1);
  EXPECT_GT(w.height(), w.List->geometry().bottom());
}

TEST_F(FollowUpBubbleTest, TaskBubble) {
  auto task = calendar->Task(false);
  task->DateTime()->setStartDateTime(platform::DateSerial(2026, 3, 11));
  task->DateTime()->setEndDateTime(platform::DateSerial(2026, 3, 16));
  task->setTitle(QStringLiteral("Winterreifen"));
  frmNewTask w;
  w.Init(task);
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Eine Aufgabe wurde erstellt:"));
  EXPECT_EQ(rows(w).size(), 5);
  EXPECT_EQ(w.List->ItemStringTag(3), QStringLiteral("appmnt"));
  EXPECT_EQ(w.HelpTopic(), QStringLiteral("features_tasks_create_input"));
}

// An error of the calendar inside a bubble's action (here: an appointment made from a task
// whose title is too long to be told to the other calendars) is told in a bubble; it never
// reaches the event loop.
TEST_F(FollowUpBubbleTest, AnErrorOfTheCalendarInAnActionIsToldNotThrown) {
  struct Host : engine::QuietEngineHost {
    QStringList texts;
    int ShowMessage(const QString& Text, const QString&, int, int, bool, bool) override {
      texts << Text;
      return 1;
    }
  } host;
  engine::setEngineHost(&host);
  auto task = calendar->Task(false);
  task->DateTime()->setStartDateTime(platform::DateSerial(2026, 3, 11));
  task->DateTime()->setEndDateTime(platform::DateSerial(2026, 3, 16));
  task->setTitle(QString(1100000, u'x'));
  struct Probe : frmNewTask {
    using frmNewTask::ActionFor;
  } w;
  w.Init(task);
  const std::function<void()> toAppointment = w.ActionFor(QStringLiteral("appmnt"));
  ASSERT_TRUE(toAppointment);
  EXPECT_NO_THROW(toAppointment());
  ASSERT_FALSE(host.texts.isEmpty());
  EXPECT_TRUE(host.texts[0].contains(QStringLiteral("der Kalender meldet einen Fehler: Die Änderung kann nicht")))
      << host.texts[0].left(200).toStdString();
  engine::setEngineHost(nullptr);
}
