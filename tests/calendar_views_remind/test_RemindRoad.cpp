// The reminder road from the calendar's due reminders through the figure to the reminder
// window and back into the calendar's postponed list, driven by a pinned clock and the
// figure's 10-second check.
#include "RemindFixture.h"
#include "calendar_views/frmRemind.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include "calendar_commands/ReminderTexts.h"
#include "controls/ctlOBList.h"
#include "controls/frmComboList.h"
#include "FindControl.h"
#include "UserInput.h"

using namespace remindtest;
using calendar_views::frmRemind;
using testsupport::clickControl;
using testsupport::findControl;

namespace {

// Asks for the window anew at each call. Closing and reopening can replace it, so a pointer kept
// across settle() may be stale; null means that no reminder is open.
frmRemind* shown() { return frmRemind::Shown(); }

QString text(QWidget* w, const char* label) { return findControl<QLabel>(w, label)->text(); }
// The first line holds the date and how far off the start is, the second the title, which is why
// the tests take section(u'\n', 1) to get the title alone. Without a window it gives an empty
// string instead of failing.
QString message() { return shown() ? text(shown(), "lblMessage") : QString(); }
ctlButton* button(QWidget* w, const char* name) { return findControl<ctlButton>(w, name); }
ctlOBCombo* postponeBox(QWidget* w) { return findControl<ctlOBCombo>(w, "cmbRemindAgain"); }

// The actions' rows: "den Termin bearbeiten?", "den Tag des Termins betrachten?" and
// "erneut erinnert werden in:" beside the postpone box.
enum Action { Edit = 1, GoToDay = 2, Again = 3 };
// The enum values are the list's row numbers, counted from 1, and go to clickListRow as they are.
void clickAction(QWidget* w, Action row) { testsupport::clickListRow(findControl<ctlOBList>(w, "List"), row); }

// Types a span into the postpone box and clicks "erneut erinnert werden in:".
void postponeBy(QWidget* w, const QString& span) {
  // The span has to stand in the box before the row is clicked, because the click postpones by
  // what the box says at that moment.
  testsupport::typeOver(w, "cmbRemindAgain", span);
  clickAction(w, Again);
}

// Opens the postpone box's drop-down with a click on its button; the drop-down shown.
frmComboList* openDropDown(QWidget* w) {
  ctlButton* dropButton = postponeBox(w)->findChild<ctlButton*>();
  if (!dropButton) return nullptr;
  QTest::mouseClick(dropButton, Qt::LeftButton);
  // The drop-down is a top-level window and not a child of the box, so it is looked for among all
  // of the application's windows. Hidden ones are passed over; null tells the caller that none
  // opened.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<frmComboList*>(top); l && l->isVisible()) return l;
  return nullptr;
}

// Takes row Index of an open drop-down with the keys: Home, Down to the row, Enter.
void pickDropDownRow(frmComboList* dropDown, int index) {
  auto* rows = dropDown->findChild<ctlOBList*>();
  // Home gives a known start at row 1, whatever row was preselected. Row 26 then takes 25 presses
  // of Down, and row 1 takes none.
  QTest::keyClick(rows, Qt::Key_Home);
  for (int i = 1; i < index; ++i) QTest::keyClick(rows, Qt::Key_Down);
  QTest::keyClick(rows, Qt::Key_Return);
}

}  // namespace

// The fixture stops the figure's own timer, so a check happens only where tick() is called. The
// appointment starts at 09:01:00 with no length: the check at 09:00:50 finds nothing, the one at
// 09:01:10 finds it due and already over.
TEST_F(RemindRoad, ADueReminderShowsOnceAndAPostponedOneComesBackOnce) {
  remindAt(60, QStringLiteral("Tee"));
  advance(50);
  tick();
  EXPECT_EQ(frmRemind::Shown(), nullptr) << "not due yet";
  advance(20);
  tick();
  ASSERT_TRUE(shown());
  EXPECT_EQ(text(shown(), "lblTitle"), QStringLiteral("Erinnerung"));
  EXPECT_FALSE(button(shown(), "cmdBack")->isVisible());
  EXPECT_EQ(message(), today + QStringLiteral(" 09:01:00 (Termin bereits vorbei)\nTee"));
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("Remind")));
  EXPECT_TRUE(shown()->isVisible());
  advance(10);
  tick();
  EXPECT_EQ(shown()->Count(), 1) << "a reminder comes once";

  // Postponed after a long wait: the new time counts from the click.
  advance(600);
  // The clock now stands at 09:11:20, so 30 seconds must lead to 09:11:50. Counted from the start
  // of the appointment it would be 09:01:30, which is long past.
  const double clicked = platform::Clock::nowOle();
  postponeBy(shown(), QStringLiteral("30 Sekunden"));
  settle();
  EXPECT_EQ(frmRemind::Shown(), nullptr);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Remind")));
  ASSERT_EQ(calendar->SpecialRemindTimes().Count(), 1);
  // Times are in days, so a span in seconds is divided by 86400. The tolerance of 1e-7 days is
  // about 0.009 seconds, enough for rounding and far below a wrong second.
  EXPECT_NEAR(calendar->SpecialRemindTimes().Item(1)->RemindAt(), clicked + 30 / 86400.0, 1e-7);
  EXPECT_TRUE(figure->StatusFlags() & 8) << "the postponed-reminders icon";

  // First 09:11:40, ten seconds too early, then 09:12:00, ten seconds past the postponed time.
  advance(20);
  tick();
  EXPECT_EQ(frmRemind::Shown(), nullptr);
  advance(20);
  tick();
  ASSERT_TRUE(shown());
  EXPECT_EQ(message().section(u'\n', 1), QStringLiteral("Tee"));
  // Showing a postponed reminder takes it off the list; if it stayed there, the next check could
  // bring it again.
  EXPECT_EQ(calendar->SpecialRemindTimes().Count(), 0);
  advance(10);
  tick();
  EXPECT_EQ(shown()->Count(), 1) << "the postponed reminder comes back once";
}

// At 09:00:40 all three have started, and each lasts an hour, so they are still running and come
// in one batch. The window pointer is kept in w, as this window must stay the same one through all
// the steps.
TEST_F(RemindRoad, SeveralAtOnceAreSteppedThroughAndEditOrDayKeepTheOthers) {
  remindAt(30, QStringLiteral("Eins"), 3600);
  remindAt(31, QStringLiteral("Zwei"), 3600);
  remindAt(32, QStringLiteral("Drei"), 3600);
  advance(40);
  tick();
  ASSERT_TRUE(shown());
  frmRemind* w = shown();
  EXPECT_EQ(text(w, "lblTitle"), QStringLiteral("Erinnerung (1 von 3)"));
  EXPECT_TRUE(button(w, "cmdBack")->isVisible());
  EXPECT_FALSE(button(w, "cmdBack")->isEnabled());
  EXPECT_TRUE(button(w, "cmdFwd")->isEnabled());
  // Only 10 seconds have passed since 09:00:30, yet the line says 1 minute: a part of a minute
  // counts as a whole one.
  EXPECT_EQ(message(), today + QStringLiteral(" 09:00:30 (vor 1 Minute)\nEins")) << "a running appointment";
  clickControl(w, "cmdFwd");
  clickControl(w, "cmdFwd");
  EXPECT_EQ(text(w, "lblTitle"), QStringLiteral("Erinnerung (3 von 3)"));
  EXPECT_FALSE(button(w, "cmdFwd")->isEnabled());
  // Back and forward again.
  clickControl(w, "cmdBack");
  EXPECT_EQ(message().section(u'\n', 1), QStringLiteral("Zwei"));
  clickControl(w, "cmdFwd");

  // The editor does not open: the reminder stays, the user hears why.
  calendarWindows.opens = false;
  clickAction(w, Edit);
  EXPECT_EQ(w->Count(), 3);
  EXPECT_EQ(text(w, "lblTitle"), QStringLiteral("Erinnerung (3 von 3)"));
  // One refusal must give exactly one message. Its end is compared, since the host may receive an
  // introduction before the reason.
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages.first().endsWith(QStringLiteral("der Termineditor kann gerade nicht geöffnet werden.")));
  EXPECT_TRUE(w->isVisible()) << "shown again";

  // It opens: the third goes, the window waits below the editor at position 2 of 2.
  calendarWindows.opens = true;
  clickAction(w, Edit);
  // The last entry is taken because the refused attempt was recorded too. "modal" shows that the
  // editor was told of a window waiting below it.
  EXPECT_EQ(calendarWindows.edited.last(), QStringLiteral("Drei modal"));
  EXPECT_EQ(w->Count(), 2);
  EXPECT_EQ(text(w, "lblTitle"), QStringLiteral("Erinnerung (2 von 2)"));
  EXPECT_FALSE(w->isVisible());

  // A new batch joins the open window; the current one stays current.
  remindAt(10, QStringLiteral("Vier"));
  advance(20);
  tick();
  // "Vier" started at 09:00:50 and the clock shows 09:01:00. It is put at the end, giving Eins,
  // Zwei, Vier, so "Zwei" keeps position 2 while the total grows to 3.
  EXPECT_EQ(text(w, "lblTitle"), QStringLiteral("Erinnerung (2 von 3)"));

  // The day of the current one: only it leaves.
  clickAction(w, GoToDay);
  EXPECT_EQ(calendarWindows.days, QStringList{today + QStringLiteral(" Zwei")});
  EXPECT_EQ(w->Count(), 2);
  // With "Zwei" gone, "Vier" moves up to position 2 and becomes the current one.
  EXPECT_EQ(message().section(u'\n', 1), QStringLiteral("Vier"));
  // The batch that came later must not have added a second reminder state to the figure.
  EXPECT_EQ(codesCount(QStringLiteral("Remind")), 1);
}

// With several reminders the window stays for the others; with a single one nothing would be left
// to show. So this test covers the case where the reminder must survive a failed opening without
// any others to keep the window.
TEST_F(RemindRoad, TheLastReminderComesBackWhenItsWindowCannotOpen) {
  remindAt(5, QStringLiteral("Zahnarzt"), 1800);
  advance(10);
  tick();
  ASSERT_TRUE(shown());
  calendarWindows.opens = false;
  clickAction(shown(), Edit);
  // Deletions that were put off are carried out here, so the check below sees what is really left
  // and not a window about to go.
  settle();
  ASSERT_TRUE(shown()) << "back in a new window";
  EXPECT_EQ(message().section(u'\n', 1), QStringLiteral("Zahnarzt"));
  EXPECT_EQ(host.messages.size(), 1);

  calendarWindows.opens = true;
  clickAction(shown(), Edit);
  settle();
  EXPECT_EQ(frmRemind::Shown(), nullptr);
  EXPECT_EQ(calendarWindows.edited.last(), QStringLiteral("Zahnarzt")) << "not modal: nothing waits below";
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Remind")));
}

TEST_F(RemindRoad, SpansThatCannotBringTheReminderBackAreRefused) {
  remindAt(5, QStringLiteral("Post"));
  advance(10);
  tick();
  ASSERT_TRUE(shown());
  // The first and last spans reach far beyond the year 9999, "Tee" and the empty text name no
  // span, and "0 Minuten" does not lead forward.
  for (const char* text : {"99999999 Tage", "Tee", "", "0 Minuten", "20000 Jahre"}) {
    // Cleared in each round, so that the count of 1 below belongs to this span alone.
    host.messages.clear();
    postponeBy(shown(), QString::fromUtf8(text));
    ASSERT_TRUE(shown()) << text;
    EXPECT_EQ(shown()->Count(), 1) << text;
    EXPECT_EQ(calendar->SpecialRemindTimes().Count(), 0) << text;
    ASSERT_EQ(host.messages.size(), 1) << text;
    EXPECT_TRUE(host.messages.first().endsWith(
        QStringLiteral("ich kann mit dieser Zeitangabe leider nichts anfangen. Gültige Eingaben wären z.B.: "
                       "\"2 Stunden 5 Min.\" oder \"2 Minuten 30 Sekunden\" oder auch \"2,5 Minuten\".")))
        << text;
  }
  // A typed span and Enter postpone at once.
  testsupport::typeOver(shown(), "cmbRemindAgain", QStringLiteral("2,5 Minuten"));
  const double now = platform::Clock::nowOle();
  // The key goes to the text field inside the box, where a user types. "2,5" has a decimal comma:
  // 2.5 times 60 gives the 150 seconds expected below.
  QTest::keyClick(postponeBox(shown())->txt(), Qt::Key_Return);
  settle();
  EXPECT_EQ(frmRemind::Shown(), nullptr);
  ASSERT_EQ(calendar->SpecialRemindTimes().Count(), 1);
  EXPECT_NEAR(calendar->SpecialRemindTimes().Item(1)->RemindAt(), now + 150 / 86400.0, 1e-7);
}

TEST_F(RemindRoad, EveryPostponeChoiceIsAForwardSpan) {
  const QStringList choices = calendar_commands::PostponeChoices();
  ASSERT_EQ(choices.size(), 26);
  // 0.375 of a day is 09:00. PostponeMoment gets the present moment as an argument, so this test
  // does not depend on the pinned clock.
  const double now = platform::DateSerial(2026, 6, 1) + 0.375;
  // One entry for each choice, in the same order. The 0 in front only holds the place of the first
  // choice, which is 30 seconds and cannot be written in whole minutes; the loop puts 30 in for
  // it.
  const QList<int> minutes = {0,  1,  2,  3,  4,   5,   10,  15,  20,  30,  45,  60,  90,
                              120, 150, 180, 240, 300, 360, 420, 480, 540, 600, 660, 720, 1440};
  for (int i = 0; i < choices.size(); ++i) {
    double at = 0;
    ASSERT_TRUE(calendar_commands::PostponeMoment(choices[i], now, at)) << choices[i].toStdString();
    const double seconds = i == 0 ? 30 : minutes[i] * 60.0;
    EXPECT_NEAR((at - now) * 86400.0, seconds, 0.01) << choices[i].toStdString();
  }
}

// A plain TEST without the fixture: these functions work on the values handed in and need no
// figure.
TEST(ReminderTexts, TitleAndDueLine) {
  const double now = platform::DateSerial(2026, 6, 1) + platform::TimeSerial(9, 0, 0);
  // One second as a part of a day, the unit of all times here. In the cases, 190 seconds ahead is
  // 3 minutes 10 and reads as 4 minutes. An appointment that began 120 seconds ago but ends later
  // reads "vor 2 Minuten", while one that has ended reads "bereits vorbei". The last case runs
  // from midnight to midnight, so no time is shown, and from 09:00 it is 15 hours away.
  const double s = 1 / 86400.0;
  struct Case {
    double start, end;
    const char* line;
  } cases[] = {
      {now + 600 * s, now + 1200 * s, "01.06.2026 09:10:00 (in 10 Minuten)"},
      {now + 190 * s, now + 190 * s, "01.06.2026 09:03:10 (in 4 Minuten)"},  // rounded up
      {now + 5400 * s, now + 5400 * s, "01.06.2026 10:30:00 (in 1 Stunde 30 Min.)"},
      {now - 10 * s, now - 10 * s, "01.06.2026 08:59:50 (Termin bereits vorbei)"},
      {now - 120 * s, now + 60 * s, "01.06.2026 08:58:00 (vor 2 Minuten)"},
      {platform::DateSerial(2026, 6, 2), platform::DateSerial(2026, 6, 3), "02.06.2026 (in 15 Stunden)"},
  };
  for (const Case& c : cases) EXPECT_EQ(calendar_commands::ReminderDueLine(c.start, c.end, now), QString::fromUtf8(c.line));
  EXPECT_EQ(calendar_commands::ReminderTitleText(1, 1), QStringLiteral("Erinnerung"));
  EXPECT_EQ(calendar_commands::ReminderTitleText(2, 3), QStringLiteral("Erinnerung (2 von 3)"));
}

TEST_F(RemindRoad, RemindersMissedWhileTheProgramWasNotRunningShowAtTheNextStart) {
  // A calendar of its own stands for the program that ran before: it stores two reminders
  // and the moment it last checked, and ends before they fall due.
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/missed");
  QDir().mkpath(folder);
  {
    // The block ends this calendar's life before the second one reads the same folder, so the
    // reminders can reach it only through the files.
    auto before = std::make_shared<cycalendar::Calendar>();
    before->InitCalendarObject(folder);
    for (const auto& [title, seconds] : {std::pair{"Tee", 60}, std::pair{"Post", 120}}) {
      const double start = platform::Clock::nowOle() + seconds / 86400.0;
      auto a = before->Appointment(start, start, false, false);
      a->setTitle(QString::fromLatin1(title));
      a->setRemind(true);
      a->AfterDateTimeChange();
    }
    // Two separate saves: the second calendar needs the appointments as well as the stored
    // reminder state to tell what was missed.
    before->Save();
    before->SaveSpecialRemindTimes();
  }
  advance(3600);
  auto after = std::make_shared<cycalendar::Calendar>();
  after->InitCalendarObject(folder);
  cycalendar::AppointmentCollection due;
  // The due reminders are fetched and handed to the figure directly, because tick() works with the
  // fixture's calendar and not with this one. At 10:00 both starts, 09:01 and 09:02, are past, and
  // they must come in that order.
  ASSERT_TRUE(after->GetRemindAppointments(due));
  figure->ShowReminder(due, false);
  ASSERT_TRUE(shown());
  EXPECT_EQ(text(shown(), "lblTitle"), QStringLiteral("Erinnerung (1 von 2)"));
  EXPECT_EQ(message().section(u'\n', 1), QStringLiteral("Tee"));
  clickControl(shown(), "cmdFwd");
  EXPECT_EQ(message().section(u'\n', 1), QStringLiteral("Post"));
}

// No action row is clicked here: picking a row in the drop-down has to be enough to postpone and
// close.
TEST_F(RemindRoad, ChoosingFromTheDropDownPostponesAtOnce) {
  remindAt(5, QStringLiteral("Wäsche"));
  advance(10);
  tick();
  ASSERT_TRUE(shown());
  EXPECT_EQ(postponeBox(shown())->Text(), QStringLiteral("3 Minuten")) << "preselected";
  frmComboList* dropDown = openDropDown(shown());
  ASSERT_TRUE(dropDown);
  const double now = platform::Clock::nowOle();
  pickDropDownRow(dropDown, 26);  // "24 Stunden"
  settle();
  EXPECT_EQ(frmRemind::Shown(), nullptr);
  ASSERT_EQ(calendar->SpecialRemindTimes().Count(), 1);
  // 24 hours are exactly one day, hence now + 1.
  EXPECT_NEAR(calendar->SpecialRemindTimes().Item(1)->RemindAt(), now + 1, 1e-7);
  EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(RemindRoad, TheFigureShowsTheWelcomeScreenAsItsState) {
  figure->ShowWelcome();
  // States count from 1, so an index above 0 means that the state was found.
  const int i = figure->GetStateIndex(QStringLiteral("Welcome"));
  ASSERT_GT(i, 0);
  QWidget* w = figure->State(i).BubbleForm;
  ASSERT_TRUE(w);
  EXPECT_EQ(w->objectName(), QStringLiteral("frmWelcome"));
  EXPECT_TRUE(w->property("Loaded").toBool());
  auto* close = w->findChild<ctlButton*>(QStringLiteral("cmdClose"));
  ASSERT_TRUE(close);
  QTest::mouseClick(close, Qt::LeftButton);
  settle();
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Welcome")));
}

// On the figure, each change in the calendar fills the welcome screen again at the size it had.
TEST_F(RemindRoad, TheWelcomeScreenKeepsItsSizeWhenTheCalendarChanges) {
  cycalendar::AppointmentPtr last;
  // They start at 11:00, 12:00 and 13:00 on the test's own day, so all three belong on the welcome
  // screen. They ask for no reminder.
  for (int hours : {2, 3, 4}) {
    last = calendar->Appointment(platform::Clock::nowOle() + hours / 24.0, platform::Clock::nowOle() + (hours + 1) / 24.0,
                                 false, false);
    last->setTitle(QStringLiteral("Termin"));
    last->AfterDateTimeChange();
    // TearDown removes whatever is in this list, so the next test does not find these appointments
    // in the calendar that all of them share.
    made << last;
  }
  figure->ShowWelcome();
  settle();
  const int i = figure->GetStateIndex(QStringLiteral("Welcome"));
  ASSERT_GT(i, 0);
  QWidget* w = figure->State(i).BubbleForm;
  ASSERT_TRUE(w);
  auto* list = w->findChild<ctlOBList*>(QStringLiteral("lstAppmnts"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->ListCount(), 3);
  // Measured after settle(), when the window has its final layout.
  const int rows = list->height(), whole = w->height();
  // Several rounds, so that growth by a few pixels at each filling would show as well.
  for (int k = 0; k < 4; ++k) {
    last->setTitle(QStringLiteral("Termin %1").arg(k));
    last->NotifyChange();
    settle();
    // The index is looked up again, as a refill may move the state. The window itself must stay
    // the same, which also keeps the pointers w and list valid.
    const int now = figure->GetStateIndex(QStringLiteral("Welcome"));
    ASSERT_GT(now, 0);
    ASSERT_EQ(figure->State(now).BubbleForm, w);
    EXPECT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->height(), rows) << "after change " << k;
    EXPECT_EQ(w->height(), whole) << "after change " << k;
  }
}

// The window below the reminder takes a picture of the screen behind it when it shows
// again: by then the drop-down the postpone span was chosen from has gone.
TEST_F(RemindRoad, TheDropDownHasGoneWhenTheWindowBelowShowsAgain) {
  auto* below = new QWidget;
  below->resize(200, 100);
  figure->NewState(QStringLiteral("Unten"), nullptr, figure::WindowArgs(below));
  remindAt(5, QStringLiteral("Wäsche"));
  advance(10);
  tick();
  ASSERT_TRUE(shown());
  frmComboList* dropDown = openDropDown(shown());
  ASSERT_TRUE(dropDown);

  // Watches the window below and notes whether the drop-down was still in sight at the moment of
  // showing. The QPointer turns null once the drop-down is deleted, so a late event does not touch
  // a dead window. Returning false lets each event go on to the window.
  struct ShowProbe : QObject {
    QPointer<QWidget> dropDown;
    bool seenWithDropDown = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show && dropDown && dropDown->isVisible()) seenWithDropDown = true;
      return false;
    }
  } probe;
  probe.dropDown = dropDown;
  // Has to be in place before the row is picked, because that pick closes the reminder and brings
  // the window below back.
  below->installEventFilter(&probe);
  pickDropDownRow(dropDown, 26);  // "24 Stunden"
  settle();
  EXPECT_EQ(frmRemind::Shown(), nullptr);
  EXPECT_EQ(calendar->SpecialRemindTimes().Count(), 1);
  EXPECT_FALSE(probe.seenWithDropDown);
  below->removeEventFilter(&probe);
}
