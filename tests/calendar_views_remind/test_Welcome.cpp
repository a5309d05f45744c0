// The welcome screen without a figure: its greeting and date line, the sections that
// follow today's appointments and open tasks, and the daily help course read from a
// course file and the course progress in the registry.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "FindControl.h"
#include "TestSupport.h"
#include "UserInput.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/WelcomeQueries.h"
#include "calendar_views/frmWelcome.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBList.h"
#include "cycalendar/cycalendar.h"
#include "figure/FigureSettings.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "shell/modRegTools.h"

using calendar_views::frmWelcome;
using testsupport::findControl;

namespace {

// The course progress lies here as one value for each topic read, for example "3Topic" with the
// text "1".
const QString EverydayKey = QStringLiteral("Software\\Calyra\\Orbelin\\HelpEveryday");

// Gives each test its own folders, a fixed time and an empty course progress. The window is a
// single instance built by the first call of Instance(), so a test prepares its course file and
// any data needed at loading before that call.
class Welcome : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static, so it is built by the first test that runs and then shared by all the tests of this
    // fixture.
    static cycalendar::CalendarMain main;
    (void)main;
    // Counts the tests of this run: the first works in welcome1, the second in welcome2. A course
    // file or calendar of an earlier test therefore cannot turn up in a later one.
    static int run = 0;
    const QString base = testsupport::sandboxDir() + QStringLiteral("/welcome%1").arg(++run);
    QDir().mkpath(base + QStringLiteral("/kalender"));
    QDir().mkpath(base + QStringLiteral("/programm"));
    // The slash at the end is needed, because file names are appended to this path directly.
    programFolder = base + QStringLiteral("/programm/");
    platform::setProgramFolder(programFolder);
    calendar = std::make_shared<cycalendar::Calendar>();
    calendar->InitCalendarObject(base + QStringLiteral("/kalender"));
    calendar_commands::setCommandsCalendar(calendar);
    // A Monday at 9:00. The greeting, the date line and the meaning of "today" in the tests depend
    // on it.
    platform::Clock::setNow(QDateTime(QDate(2026, 12, 7), QTime(9, 0)));
    // The progress is not kept in the folders of the test, so fresh folders do not reset it and
    // its values are deleted one by one.
    for (const auto& v : shell::GetRegValues(EverydayKey)) shell::DeleteRegEntry(EverydayKey, v.first);
    // Tests switch these two off through the window, so both are set again for the next one.
    figure::Settings().WelcomeHelp = true;
    figure::Settings().WelcomeDlg = true;
  }
  void TearDown() override {
    // There may be no window left, for example after its close timer has run out. One that is left
    // is deleted at once, before the calendar it follows is taken away, and the next test then
    // builds its own.
    if (frmWelcome* w = frmWelcome::Existing()) {
      w->close();
      delete w;
    }
    calendar_commands::setCommandsCalendar(nullptr);
    platform::Clock::reset();
  }
  void writeCourse(const QByteArray& text) {
    // One topic stands on each line. The file is closed when f goes out of scope, so the text is
    // fully written before a window reads it.
    QFile f(programFolder + QStringLiteral("everyday.obs"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // Puts a row of the help list into one string, with "|" for the line break and the row's tag
  // after "=". One comparison then covers both the text and the target. Rows count from 1.
  static QString entry(const frmWelcome* w, int i) {
    const ctlOBList* help = findControl<ctlOBList>(w, "lstHelp");
    return help->ItemText(i).replace(QStringLiteral("\r\n"), QStringLiteral("|")) + u'=' + help->ItemStringTag(i);
  }
  static QString text(const frmWelcome* w, const char* label) { return findControl<QLabel>(w, label)->text(); }
  static void click(const frmWelcome* w, const char* button) { testsupport::clickControl(w, button); }
  // Stores the same value as the window's next button does, so a topic can be marked as read
  // before the window exists.
  static void read(int topic) {
    shell::SaveRegString(EverydayKey, QString::number(topic) + QStringLiteral("Topic"), QStringLiteral("1"));
  }

  QString programFolder;
  cycalendar::CalendarPtr calendar;
};

}  // namespace

TEST(WelcomeTexts, GreetingByTimeOfDayAndDateLine) {
  // The times lie on both sides of each limit. Morning runs from 4:00:00 to 11:30:00 and evening
  // from 17:30:00 to 23:30:00, both ends included; one second outside gives the neutral greeting.
  struct Case {
    QTime t;
    const char* greeting;
  } cases[] = {{QTime(3, 59, 59), "Herzlich Willkommen!"}, {QTime(4, 0), "Guten Morgen!"},
               {QTime(11, 30, 0), "Guten Morgen!"},        {QTime(11, 30, 1), "Herzlich Willkommen!"},
               {QTime(17, 29, 59), "Herzlich Willkommen!"}, {QTime(17, 30), "Guten Abend!"},
               {QTime(23, 30, 0), "Guten Abend!"},         {QTime(23, 30, 1), "Herzlich Willkommen!"}};
  for (const Case& c : cases)
    EXPECT_EQ(calendar_commands::WelcomeGreeting(c.t), QString::fromUtf8(c.greeting)) << c.t.toString().toStdString();
  EXPECT_EQ(calendar_commands::WelcomeDateLine(platform::DateSerial(2026, 12, 7)), QStringLiteral("Es ist Montag, der 7. Dezember 2026."));
}

TEST_F(Welcome, SectionsFollowTodaysAppointmentsAndOpenTasks) {
  writeCourse("Termine\r\n");
  frmWelcome* w = frmWelcome::Instance();
  EXPECT_TRUE(w->Loaded());
  auto* appmnts = findControl<QLabel>(w, "lblAppmnts");
  auto* appmntList = findControl<ctlOBList>(w, "lstAppmnts");
  auto* tasks = findControl<ctlOBList>(w, "lstTasks");
  auto* picTasks = findControl(w, "picTasks");
  EXPECT_EQ(text(w, "lblWelcome"), QStringLiteral("Guten Morgen!"));
  EXPECT_EQ(appmnts->text(), QStringLiteral("Es befinden sich für heute keine Einträge in Ihrem Terminplan."));
  // The window is not shown in this test, so isVisible() would be false for all its controls.
  // isHidden() tells whether the control itself was hidden.
  EXPECT_TRUE(appmntList->isHidden());
  // With the list hidden, the question moves up to 15 pixels below the sentence and leaves no gap.
  EXPECT_EQ(findControl(w, "lblDoYouWant")->y(), appmnts->y() + appmnts->height() + 15);
  EXPECT_EQ(findControl<ctlOBList>(w, "lstDo")->ListCount(), 2);
  EXPECT_TRUE(picTasks->isHidden());
  EXPECT_EQ(w->HelpTopic(), QStringLiteral("usage_welcome"));

  // A change in the calendar reloads the window.
  const double today = platform::DateSerial(2026, 12, 7);
  // Dates are counted in days, so 0.5 is noon and 0.05 lasts 72 minutes: from 12:00 to 13:12.
  auto a = calendar->Appointment(today + 0.5, today + 0.55, false, false);
  a->setTitle(QStringLiteral("Mittagessen"));
  a->AfterDateTimeChange();
  EXPECT_FALSE(appmntList->isHidden());
  EXPECT_EQ(appmnts->text(), QStringLiteral("Folgender Eintrag findet sich heute in Ihrem Terminplan:"));
  // A second entry changes the heading from the singular to the plural.
  auto b = calendar->Appointment(today + 0.7, today + 0.75, false, false);
  b->AfterDateTimeChange();
  EXPECT_EQ(appmnts->text(), QStringLiteral("Folgende Einträge finden sich heute in Ihrem Terminplan:"));
  EXPECT_EQ(appmntList->ListCount(), 2);

  // A task overdue since last week is open; ticking it completes it and the panel goes.
  auto task = calendar->Task(false);
  // From 28 to 30 November, seen from 7 December.
  task->DateTime()->setStartDateTime(today - 9);
  task->DateTime()->setEndDateTime(today - 7);
  task->setTitle(QStringLiteral("Winterreifen"));
  task->NotifyChange();
  ASSERT_FALSE(picTasks->isHidden());
  // The row is looked up by the task it carries, so the test does not depend on its position. Rows
  // count from 1, so 0 means not found.
  int row = 0;
  for (int i = 1; i <= tasks->ListCount(); ++i)
    if (tasks->ItemObjectTag(i).as<cycalendar::Task>() == task) row = i;
  ASSERT_GT(row, 0);
  testsupport::tickListRow(tasks, row);
  EXPECT_TRUE(task->Completed());
  EXPECT_TRUE(picTasks->isHidden());
}

TEST_F(Welcome, TheCourseOffersTheFirstUnreadTopic) {
  // Only lines with text are numbered: Termine eingeben is 1, Erinnerungen 2, Aufgaben 3 and
  // Notizen 4. With 1 and 2 read, topic 3 is offered.
  writeCourse("Termine eingeben\r\n\r\n   \r\nErinnerungen\r\nAufgaben\r\nNotizen\r\n");
  read(1);
  read(2);
  frmWelcome* w = frmWelcome::Instance();
  ASSERT_EQ(findControl<ctlOBList>(w, "lstHelp")->ListCount(), 3);
  EXPECT_EQ(entry(w, 1), QStringLiteral("Schnelleinführung in Calyra Orbelin=intro"));
  EXPECT_EQ(entry(w, 2), QStringLiteral("Täglich neues lernen:|Aufgaben=KOB:everyday_3")) << "blank lines do not count";
  EXPECT_EQ(entry(w, 3), QStringLiteral("Hilfe - Kapitelübersicht=helpmenu"));
  // The button marks the offered topic as read and also renews the row, so no reload is called
  // before the next check.
  click(w, "btnHelpNext");
  EXPECT_EQ(shell::GetRegString(EverydayKey, QStringLiteral("3Topic")), QStringLiteral("1"));
  EXPECT_EQ(entry(w, 2), QStringLiteral("Täglich neues lernen:|Notizen=KOB:everyday_4"));

  // The first gap wins.
  shell::DeleteRegEntry(EverydayKey, QStringLiteral("2Topic"));
  // The registry was changed past the window, so the list has to be loaded again. Topics 1 and 3
  // are read and 2 and 4 are not, so 2 is offered.
  w->LoadHelpList();
  EXPECT_EQ(entry(w, 2), QStringLiteral("Täglich neues lernen:|Erinnerungen=KOB:everyday_2"));

  // Topic 3 was marked by the button and 1 at the start, so these two complete the course.
  read(2);
  read(4);
  w->LoadHelpList();
  EXPECT_EQ(entry(w, 2), QStringLiteral("Täglich neues lernen - Lehrgang abgeschlossen!|Klicken Sie hier für weitere "
                                        "Informationen=everyday_end"));

  // Closing the area removes it and the window shrinks.
  const int before = w->height();
  click(w, "btnHelpClose");
  EXPECT_FALSE(figure::Settings().WelcomeHelp);
  EXPECT_TRUE(findControl(w, "picHelp")->isHidden());
  EXPECT_LT(w->height(), before);
}

TEST_F(Welcome, AnUnreadableCourseFileOffersNothingToMark) {
  // No course file is written here, and the program folder of this test is new and empty.
  frmWelcome* w = frmWelcome::Instance();
  ASSERT_EQ(findControl<ctlOBList>(w, "lstHelp")->ListCount(), 3);
  EXPECT_EQ(entry(w, 2), QStringLiteral("Täglich neues lernen:|Themen konnten nicht geladen werden.=everyday_main"));
  // The row shows a message in place of a topic, so the button must not store a "1Topic" value for
  // it.
  click(w, "btnHelpNext");
  EXPECT_TRUE(shell::GetRegValues(EverydayKey).isEmpty()) << "the stand-in text is no topic";
}

TEST_F(Welcome, TheDontShowAgainBoxAndTheCloseTimer) {
  writeCourse("Termine\r\n");
  frmWelcome* w = frmWelcome::Instance();
  auto* dontShow = findControl<ctlOBCheckBox>(w, "chkDontShowAgain");
  EXPECT_FALSE(dontShow->Checked());
  // A real mouse click, 8 pixels from the left edge and at half height.
  QTest::mouseClick(dontShow, Qt::LeftButton, Qt::NoModifier, QPoint(8, dontShow->height() / 2));
  EXPECT_TRUE(dontShow->Checked());
  // The setting changes with the click itself; the window need not be closed first.
  EXPECT_FALSE(figure::Settings().WelcomeDlg);
  // Never shown: the sixth tick of the close timer closes it, not one before.
  auto* timer = findControl<QTimer>(w, "tmrClose");
  // Six ticks of 30 seconds keep an untouched window open for three minutes.
  EXPECT_EQ(timer->interval(), 30000);
  QSignalSpy ticks(timer, &QTimer::timeout);
  // Shortened to a millisecond so that the six ticks pass quickly; the number of ticks is what is
  // tested.
  timer->setInterval(1);
  // Asks for the existing window and does not use w or timer again, since both may be gone once
  // the window has closed.
  EXPECT_TRUE(QTest::qWaitFor([] { return frmWelcome::Existing() == nullptr; }));
  EXPECT_EQ(ticks.count(), 6);
}

TEST_F(Welcome, PicturesOfTheDayAreSteppedThroughAndClosed) {
  writeCourse("Termine\r\n");
  const double today = platform::DateSerial(2026, 12, 7);
  // Adds an appointment with a picture tag. The picture file is never created; the tag holds only
  // its path. Titles are read as Latin-1, so they have to stay plain ASCII here.
  const auto withPicture = [&](double start, double end, bool allDay, const char* title) {
    auto a = calendar->Appointment(start, end, allDay, false);
    a->setTitle(QString::fromLatin1(title));
    a->AddTag(QStringLiteral("Bild"), QStringLiteral("AppointmentPicture"), programFolder + QStringLiteral("bild.png"));
    a->AfterDateTimeChange();
  };
  // Runs from 20:00 yesterday to noon today. It is added first, yet the all-day entry is listed
  // before it.
  withPicture(today - 1 + platform::TimeSerial(20, 0, 0), today + 0.5, false, "Nachtschicht");
  withPicture(today, today + 1, true, "Messe");
  frmWelcome* w = frmWelcome::Instance();
  auto* pictures = findControl(w, "picPics");
  auto* title = findControl<QLabel>(w, "lblPicTitle");
  auto* back = findControl<ctlButton>(w, "btnBack");
  auto* fwd = findControl<ctlButton>(w, "btnFwd");
  auto* actions = findControl<ctlOBList>(w, "lstDo");
  EXPECT_FALSE(pictures->isHidden());
  EXPECT_EQ(text(w, "lblPics"), QStringLiteral("Die Bilder des Tages:"));
  // The third action appears because there are pictures; a day without them has two.
  ASSERT_EQ(actions->ListCount(), 3);
  EXPECT_EQ(actions->ItemText(3), QStringLiteral("die Bilder des Tages betrachten?"));
  // In the order of today's list: the all-day appointment first.
  EXPECT_EQ(title->text(), QStringLiteral("Messe"));
  EXPECT_TRUE(title->font().bold()) << "all day";
  EXPECT_EQ(text(w, "lblPicInd"), QStringLiteral("1/2"));
  // At either end of the row, the button pointing outwards changes its caption to "\\C". On
  // picture 1 of 2 this is the back button, on picture 2 of 2 the forward button.
  EXPECT_EQ(back->Caption(), QStringLiteral("\\C"));
  EXPECT_EQ(fwd->Caption(), QStringLiteral("\\R"));
  click(w, "btnFwd");
  // An appointment begun before today is captioned with its start date and time.
  EXPECT_EQ(title->text(), QStringLiteral("seit 06.12.2026 20:00  Nachtschicht"));
  EXPECT_FALSE(title->font().bold());
  EXPECT_EQ(text(w, "lblPicInd"), QStringLiteral("2/2"));
  EXPECT_EQ(fwd->Caption(), QStringLiteral("\\C"));
  const int wide = w->width();
  // On the last picture the forward button closes the panel, and the window becomes narrower.
  click(w, "btnFwd");
  EXPECT_TRUE(pictures->isHidden());
  EXPECT_LT(w->width(), wide);
  testsupport::clickListRow(actions, 3);
  EXPECT_FALSE(pictures->isHidden());
  EXPECT_EQ(title->text(), QStringLiteral("Messe")) << "from the first picture again";
  EXPECT_EQ(text(w, "lblPicInd"), QStringLiteral("1/2"));
}

// A change that keeps the window's height shows the new rows at once, not the old picture.
TEST_F(Welcome, AChangeAtTheSameHeightIsDrawnAtOnce) {
  // Compares pictures of the task list, so unlike the other tests this one really shows the
  // window.
  writeCourse("Termine\r\n");
  const double today = platform::DateSerial(2026, 12, 7);
  auto task = calendar->Task(false);
  task->DateTime()->setStartDateTime(today - 9);
  task->DateTime()->setEndDateTime(today - 7);
  task->setTitle(QStringLiteral("Winterreifen"));
  task->NotifyChange();
  frmWelcome* w = frmWelcome::Instance();
  auto* tasks = findControl<ctlOBList>(w, "lstTasks");
  ASSERT_FALSE(findControl(w, "picTasks")->isHidden());
  w->show();
  w->Form_Show(true);
  QCoreApplication::processEvents();
  const int height = w->height();
  // Taken after the events have been processed, so that it holds the finished first drawing.
  const QImage before = tasks->grab().toImage();

  task->setTitle(QStringLiteral("Zahnarzt"));
  task->NotifyChange();
  QCoreApplication::processEvents();
  // The height must not have changed, or a redraw caused by resizing could hide a list that was
  // not drawn again.
  ASSERT_EQ(w->height(), height);
  ASSERT_TRUE(tasks->ItemText(1).contains(QStringLiteral("Zahnarzt")));
  const QImage shown = tasks->grab().toImage();
  EXPECT_NE(shown, before);
  // Drawing by hand must change nothing. If the picture differed now, the one on screen would not
  // have matched the rows.
  tasks->DrawList();
  EXPECT_EQ(tasks->grab().toImage(), shown) << "the list shows the rows it holds";
}

// The welcome screen's day without the window: today's appointments, the pictures among
// them with their captions, and the open tasks due by today.
TEST_F(Welcome, TheDayItShowsIsQueriedWithoutTheWindow) {
  const double today = platform::DateSerial(2026, 12, 7);
  // Returns the appointment, so that the results can be compared with the very objects created
  // here.
  const auto make = [&](double start, double end, bool allDay, const char* title, bool picture) {
    auto a = calendar->Appointment(start, end, allDay, false);
    a->setTitle(QString::fromLatin1(title));
    if (picture)
      a->AddTag(QStringLiteral("Bild"), QStringLiteral("AppointmentPicture"), programFolder + QStringLiteral("bild.png"));
    a->AfterDateTimeChange();
    return a;
  };
  const auto night = make(today - 1 + platform::TimeSerial(20, 0, 0), today + 0.5, false, "Nachtschicht", true);
  const auto fair = make(today, today + 1, true, "Messe", true);
  const auto lunch = make(today + 0.5, today + 0.55, false, "Mittagessen", false);
  // Tomorrow at noon and with a picture: it must be missing from both today's list and the
  // pictures.
  make(today + 1.5, today + 1.55, false, "Morgen", true);
  auto overdue = calendar->Task(false);
  overdue->DateTime()->setStartDateTime(today - 9);
  overdue->DateTime()->setEndDateTime(today - 7);
  overdue->setTitle(QStringLiteral("Winterreifen"));
  overdue->NotifyChange();
  auto later = calendar->Task(false);
  // Starts in three days and ends in five, so it is not due and must be left out of the tasks.
  later->DateTime()->setStartDateTime(today + 3);
  later->DateTime()->setEndDateTime(today + 5);
  later->setTitle(QStringLiteral("Später"));
  later->NotifyChange();

  const calendar_commands::WelcomeDay day = calendar_commands::QueryWelcomeDay(calendar, today);
  ASSERT_TRUE(day.Appointments);
  // The night shift counts because it reaches into today; with the fair and the lunch that makes
  // three, two of them with pictures.
  EXPECT_EQ(day.Appointments->Count(), 3);
  ASSERT_EQ(day.PictureAppointments.size(), 2);
  EXPECT_EQ(day.PictureFiles.size(), 2);
  EXPECT_EQ(day.PictureAppointments.at(0), fair) << "in the order of today's list";
  EXPECT_EQ(day.PictureAppointments.at(1), night);
  ASSERT_EQ(day.Tasks.Count(), 1);
  // This list counts from 1, while the picture lists above count from 0.
  EXPECT_EQ(day.Tasks.Item(1), overdue);

  // The caption depends on the start: an all-day entry shows its title alone, one begun earlier
  // shows "seit" with date and time, and one starting today shows the time, here 0.5 of a day as
  // 12:00.
  EXPECT_EQ(calendar_commands::WelcomePictureCaption(fair, today), QStringLiteral("Messe"));
  EXPECT_EQ(calendar_commands::WelcomePictureCaption(night, today), QStringLiteral("seit 06.12.2026 20:00  Nachtschicht"));
  EXPECT_EQ(calendar_commands::WelcomePictureCaption(lunch, today), QStringLiteral("12:00  Mittagessen"));
  EXPECT_EQ(calendar_commands::WelcomeAppointmentsHeading(0),
            QStringLiteral("Es befinden sich für heute keine Einträge in Ihrem Terminplan."));

  // Without a calendar the query still returns a result: no appointment list, no pictures and no
  // tasks. A caller therefore has to check Appointments before using it.
  const calendar_commands::WelcomeDay none = calendar_commands::QueryWelcomeDay(nullptr, today);
  EXPECT_FALSE(none.Appointments);
  EXPECT_TRUE(none.PictureFiles.isEmpty());
  EXPECT_EQ(none.Tasks.Count(), 0);
}
