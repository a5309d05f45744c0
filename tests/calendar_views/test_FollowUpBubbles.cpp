// The follow-up bubbles: their texts, their action rows with the action words, and the
// layout that follows the text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFrame>
#include <QLabel>

#include "FindControl.h"
#include "TestSupport.h"
#include "UserInput.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/TypedEntries.h"
#include "calendar_views/frmNewAppmnt.h"
#include "calendar_views/frmNewTask.h"
#include "cycalendar/cycalendar.h"
#include "engine/EngineHost.h"
#include "platform/Clock.h"

using namespace calendar_views;
using testsupport::findControl;

namespace {

// The fixture gives each test its own Calendar object on one sandbox folder, hands it to the
// calendar commands and pins the clock at 11 March 2026, 10:00. A test fills a bubble through Init
// and reads it back by control name, so no bubble has to be on the screen.
class FollowUpBubbleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A static local is built on the first SetUp and lives until the process ends, so the tests
    // share this one object.
    static cycalendar::CalendarMain main;
    (void)main;
    const QString folder = testsupport::sandboxDir() + QStringLiteral("/kalender");
    QDir().mkpath(folder);
    calendar = std::make_shared<cycalendar::Calendar>();
    calendar->InitCalendarObject(folder);
    calendar_commands::setCommandsCalendar(calendar);
    platform::Clock::setNow(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
  }
  // The commands' calendar and the clock outlast a single test, so both are put back here;
  // otherwise the next test would start with this one's.
  void TearDown() override {
    calendar_commands::setCommandsCalendar(nullptr);
    platform::Clock::reset();
  }
  // Rows count from 1 up to and including ListCount. Text and action word are joined as "den
  // Termin bearbeiten?|edit", so one comparison covers what the user reads and what a click
  // triggers.
  static QStringList rows(const FollowUpBubble& w) {
    const ctlOBList* list = findControl<ctlOBList>(&w, "List");
    QStringList r;
    for (int i = 1; i <= list->ListCount(); ++i) r << list->ItemText(i) + u'|' + list->ItemStringTag(i);
    return r;
  }
  static QString text(const FollowUpBubble& w, const char* label) { return findControl<QLabel>(&w, label)->text(); }
  static QRect place(const FollowUpBubble& w, const char* name) { return findControl(&w, name)->geometry(); }
  cycalendar::CalendarPtr calendar;
};

}  // namespace

TEST_F(FollowUpBubbleTest, AppointmentBubble) {
  cycalendar::AppointmentPtr made;
  // The date is month first: "3/12/2026" must come out as 12. März. The empty strings leave the
  // appointment without a time, so the bubble names only the day.
  ASSERT_TRUE(calendar_commands::MakeAppointment(QStringLiteral("3/12/2026"), QString(), QString(), QString(),
                                                 QStringLiteral("Messe"), false, &made));
  frmNewAppmnt w;
  w.Init(made);
  EXPECT_EQ(text(w, "Label1"), QStringLiteral("Ein Termin wurde erstellt:"));
  EXPECT_EQ(text(w, "lblInformation"), QStringLiteral("Messe\n\nAm Donnerstag, 12. März 2026"));
  EXPECT_EQ(rows(w), QStringList({QStringLiteral("den Termin bearbeiten?|edit"),
                                  QStringLiteral("den Tag des Termins betrachten?|gotoday"),
                                  QStringLiteral("statt des Termins eine Aufgabe erstellen?|task"),
                                  QStringLiteral("die Terminerstellung rückgängig machen?|undo")}));
  EXPECT_EQ(w.HelpTopic(), QStringLiteral("features_calendar_create_input"));
  // "Möchten Sie..." 30 below the text, the line 14 above it, the list below it, the window around the list.
  EXPECT_EQ(place(w, "lblDoYouWant").y(), place(w, "lblInformation").bottom() + 1 + 30);
  EXPECT_EQ(place(w, "Line1").y(), place(w, "lblDoYouWant").y() - 14);
  EXPECT_EQ(place(w, "List").y(), place(w, "lblDoYouWant").bottom() + 1);
  // QRect::bottom() is the last pixel row inside, y + height - 1. A list at 100 with height 50
  // ends at 149, so the window needs a height of at least 150.
  EXPECT_GT(w.height(), place(w, "List").bottom());
}

TEST_F(FollowUpBubbleTest, TaskBubble) {
  auto task = calendar->Task(false);
  task->DateTime()->setStartDateTime(platform::DateSerial(2026, 3, 11));
  task->DateTime()->setEndDateTime(platform::DateSerial(2026, 3, 16));
  task->setTitle(QStringLiteral("Winterreifen"));
  frmNewTask w;
  w.Init(task);
  EXPECT_EQ(text(w, "Label1"), QStringLiteral("Eine Aufgabe wurde erstellt:"));
  EXPECT_EQ(rows(w).size(), 5);
  // The QStringList counts from 0, so [2] is the list's row 3, the one the error test below
  // clicks.
  EXPECT_EQ(rows(w)[2], QStringLiteral("statt der Aufgabe einen Termin erstellen?|appmnt"));
  EXPECT_EQ(w.HelpTopic(), QStringLiteral("features_tasks_create_input"));
}

// An error of the calendar inside a bubble's action (here: an appointment made from a task
// whose title is too long to be told to the other calendars) is told in a bubble; it never
// reaches the event loop.
TEST_F(FollowUpBubbleTest, AnErrorOfTheCalendarInAnActionIsToldNotThrown) {
  // Keeps each message text and answers at once, so the click below does not wait for a user.
  struct Host : engine::QuietEngineHost {
    QStringList texts;
    platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
      texts << Request.Text;
      return platform::IdOk;
    }
  } host;
  engine::setEngineHost(&host);
  auto task = calendar->Task(false);
  task->DateTime()->setStartDateTime(platform::DateSerial(2026, 3, 11));
  task->DateTime()->setEndDateTime(platform::DateSerial(2026, 3, 16));
  task->setTitle(QString(1100000, u'x'));
  frmNewTask w;
  w.Init(task);
  // "statt der Aufgabe einen Termin erstellen?"
  EXPECT_NO_THROW(testsupport::clickListRow(findControl<ctlOBList>(&w, "List"), 3));
  // Checked first, because texts[0] on an empty list is out of range.
  ASSERT_FALSE(host.texts.isEmpty());
  // Only the core of the message is compared, and the failure output is cut to 200 characters to
  // stay readable.
  EXPECT_TRUE(host.texts[0].contains(QStringLiteral("der Kalender meldet einen Fehler: Die Änderung kann nicht")))
      << host.texts[0].left(200).toStdString();
  engine::setEngineHost(nullptr);
}
