// Another program holds the calendar's files (the data folder's lock) and is stopped there,
// as a program stopped with Ctrl+Z in the middle of a save:
//  - a save with nothing to write takes no lock and waits for no one;
//  - a load behind it tells the wait host, which the program uses to keep its windows
//    answering and to show its notice after two seconds; what would start another calendar
//    operation from inside the host is refused; the load is done once the lock comes;
//  - a holder that never lets go: the save is told once as not done and keeps its changes,
//    a month or the task list that cannot be read is not taken as read (nor written over
//    later), and everything goes through once the holder is gone.
#include "CalendarFixture.h"

#include "calendar_server/CalendarWait.h"
#include "calendar_server/FolderLock.h"
#include "calendar_server/NotifierHub.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include "StoppedLockHolder.h"


#include <functional>
#include <optional>

using namespace caltest;

namespace {

using StoppedHolder = testsupport::StoppedLockHolder;

// A wait host as a test sees it: the times it was called with, whether the wait was over,
// and what it does inside (as the program's host runs window events there).
class RecordingHost : public WaitHost {
 public:
  void Waiting(qint64 elapsedMs) override {
    calls << elapsedMs;
    if (inside) inside(elapsedMs);
  }
  void WaitOver() override { ++over; }
  QList<qint64> calls;
  int over = 0;
  std::function<void(qint64)> inside;
};

class WaitForOthersTest : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    setWaitHost(&host);
  }
  void TearDown() override {
    setWaitHost(nullptr);
    FolderLock::SetWaitLimits(0, 0);
    CalendarTest::TearDown();
  }
  // A calendar that knows May and June from their files and has loaded neither, with an
  // open task in the task file.
  CalendarPtr calendarWithTwoMonths() {
    {
      const CalendarPtr first = open();
      make(first, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
      make(first, QStringLiteral("Juni"), at(2026, 6, 3, 9), at(2026, 6, 3, 10));
      const TaskPtr t = first->Task(false);
      t->setTitle(QStringLiteral("Steuer"));
      t->NotifyChange();
      first->Save();
    }
    return open();
  }
  RecordingHost host;
};

}  // namespace

TEST_F(WaitForOthersTest, ASaveWithNothingToWriteWaitsForNoOne) {
  const CalendarPtr c = calendarWithTwoMonths();
  c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 7, 1)));
  const StoppedHolder holder(dataPath);
  QElapsedTimer clock;
  clock.start();
  c->Save();
  EXPECT_LT(clock.elapsed(), 500);
  EXPECT_TRUE(host.calls.isEmpty());
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(WaitForOthersTest, ALoadBehindAStoppedHolderTellsTheHostAndIsDoneWhenTheLockComes) {
  const CalendarPtr c = calendarWithTwoMonths();
  StoppedHolder holder(dataPath);
  bool refusedInside = false;
  host.inside = [&](qint64 elapsed) {
    if (elapsed < kWaitNoticeMs) return;
    // What the program's host lets run must not start a calendar operation meanwhile.
    refusedInside = !FolderLock(dataPath).held();
    try {
      NotifierHub::Order order;
      refusedInside = false;
    } catch (const CalendarError&) {
    }
    holder.Go();
  };
  const QStringList june = titles(c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 6, 1), at(2026, 7, 1))));
  EXPECT_EQ(june, QStringList{QStringLiteral("Juni")});
  ASSERT_FALSE(host.calls.isEmpty());
  EXPECT_LT(host.calls.front(), 500) << "the host hears of the wait at once";
  EXPECT_GE(host.calls.back(), kWaitNoticeMs);
  EXPECT_TRUE(refusedInside);
  EXPECT_GE(host.over, 1);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(WaitForOthersTest, AHolderThatNeverLetsGoIsToldOnceAndNothingIsTakenAsReadOrLost) {
  FolderLock::SetWaitLimits(1200, 300);
  const CalendarPtr c = calendarWithTwoMonths();
  const DateTimeNormal may(at(2026, 5, 1), at(2026, 6, 1)), june(at(2026, 6, 1), at(2026, 7, 1));
  const AppointmentPtr mai = c->AllAppointmentsInPeriod(may)->Item(1);
  StoppedHolder holder(dataPath);
  mai->setTitle(QStringLiteral("Mai neu"));
  mai->NotifyChange();
  c->Save();
  ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(messages.front().contains(QStringLiteral("nicht gespeichert"))) << messages.front().toStdString();
  EXPECT_TRUE(mai->Changed()) << "kept for the next save";
  // Neither June nor the task list can be read meanwhile: nothing is shown of them, and
  // nothing of them is taken as read.
  EXPECT_TRUE(titles(c->AllAppointmentsInPeriod(june)).isEmpty());
  EXPECT_EQ(c->IncompleteTasks().Count(), 0);
  c->Save();
  EXPECT_EQ(messages.size(), 1) << "told once";
  holder.Go();
  EXPECT_EQ(titles(c->AllAppointmentsInPeriod(june)), QStringList{QStringLiteral("Juni")});
  EXPECT_EQ(c->IncompleteTasks().Count(), 1);
  c->Save();
  EXPECT_FALSE(mai->Changed());
  const CalendarPtr fresh = open();
  EXPECT_EQ(titles(fresh->AllAppointmentsInPeriod(may)), QStringList{QStringLiteral("Mai neu")});
  EXPECT_EQ(titles(fresh->AllAppointmentsInPeriod(june)), QStringList{QStringLiteral("Juni")});
  EXPECT_EQ(fresh->IncompleteTasks().Count(), 1);
  EXPECT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
}

// Several saves while the holder is stopped: each change (an edit, a new appointment, a
// move into a month that cannot be read now, a new appointment in such a month) is told or
// kept, none counts as written; the end keeps them where the next start finds them, and a
// fresh load after the holder went has every one of them.
TEST_F(WaitForOthersTest, NothingOfAStopIsDroppedNotByLaterSavesNorByTheEnd) {
  FolderLock::SetWaitLimits(1200, 300);
  const CalendarPtr c = calendarWithTwoMonths();
  const DateTimeNormal may(at(2026, 5, 1), at(2026, 6, 1)), june(at(2026, 6, 1), at(2026, 7, 1)),
      august(at(2026, 8, 1), at(2026, 9, 1));
  const AppointmentPtr mai = c->AllAppointmentsInPeriod(may)->Item(1);
  const auto marked = [&] {
    QStringList months;
    for (const FilePtr& file : c->LoadedFiles())
      if (file->WantsSave()) months << QString::number(file->FileLong());
    return months;
  };
  StoppedHolder holder(dataPath);
  mai->setTitle(QStringLiteral("Mai neu"));
  mai->NotifyChange();
  c->Save();
  ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(messages.front().contains(QStringLiteral("nicht gespeichert"))) << messages.front().toStdString();
  make(c, QStringLiteral("Mai zwei"), at(2026, 5, 22, 9), at(2026, 5, 22, 10));
  c->Save();
  EXPECT_EQ(marked(), QStringList{QStringLiteral("202605")}) << "a later save keeps its changes too";
  // June and August cannot be read now: the appointments stay with the program.
  mai->BeforeDateTimeChange();
  mai->DateTime()->setStartDateTime(at(2026, 6, 10, 9));
  mai->DateTime()->setEndDateTime(at(2026, 6, 10, 10));
  mai->AfterDateTimeChange();
  make(c, QStringLiteral("August"), at(2026, 8, 3, 9), at(2026, 8, 3, 10));
  c->Save();
  EXPECT_FALSE(marked().isEmpty());
  EXPECT_EQ(messages.size(), 1) << "told once for the stop: " << messages.join(u'\n').toStdString();
  c->Release();
  ASSERT_EQ(messages.size(), 2) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(messages.back().contains(QStringLiteral("beim nächsten Start"))) << messages.back().toStdString();

  holder.Go();
  messages.clear();
  const CalendarPtr fresh = open();
  EXPECT_EQ(titles(fresh->AllAppointmentsInPeriod(may)), QStringList{QStringLiteral("Mai zwei")});
  QStringList inJune = titles(fresh->AllAppointmentsInPeriod(june));
  inJune.sort();
  EXPECT_EQ(inJune, (QStringList{QStringLiteral("Juni"), QStringLiteral("Mai neu")}));
  EXPECT_EQ(titles(fresh->AllAppointmentsInPeriod(august)), QStringList{QStringLiteral("August")});
  ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(messages.front().contains(QStringLiteral("übernommen"))) << messages.front().toStdString();
  // Written at the start: a second start finds the same and nothing more to take.
  messages.clear();
  const CalendarPtr again = open();
  EXPECT_EQ(titles(again->AllAppointmentsInPeriod(may)), QStringList{QStringLiteral("Mai zwei")});
  inJune = titles(again->AllAppointmentsInPeriod(june));
  inJune.sort();
  EXPECT_EQ(inJune, (QStringList{QStringLiteral("Juni"), QStringLiteral("Mai neu")}));
  EXPECT_EQ(titles(again->AllAppointmentsInPeriod(august)), QStringList{QStringLiteral("August")});
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  EXPECT_FALSE(QFileInfo::exists(dataPath + QStringLiteral("/.nicht-gespeichert")));
}

// A quick look (a view filling itself) does not wait for the stopped holder: what it cannot
// read is left out at once and the look says so, so the view does not show it as empty; the
// files count as not free until the holder goes, and then the same look reads everything.
TEST_F(WaitForOthersTest, AQuickLookGivesUpAtOnceAndSaysWhatItMissed) {
  const CalendarPtr c = calendarWithTwoMonths();
  const DateTimeNormal june(at(2026, 6, 1), at(2026, 7, 1));
  StoppedHolder holder(dataPath);
  EXPECT_FALSE(c->FilesFree());
  QElapsedTimer clock;
  clock.start();
  {
    const CalendarLook look;
    EXPECT_TRUE(titles(c->AllAppointmentsInPeriod(june)).isEmpty());
    EXPECT_EQ(c->IncompleteTasks().Count(), 0);
    EXPECT_TRUE(look.Missed());
  }
  EXPECT_LT(clock.elapsed(), 1500) << "a quick look waited for the holder";
  // Nothing to tell: the look did not wait (a busy machine may keep the hub's write order a
  // moment, never as long as the notice waits).
  for (const qint64 call : host.calls) EXPECT_LT(call, kWaitNoticeMs) << "the look waited";
  holder.Go();
  EXPECT_TRUE(c->FilesFree());
  const CalendarLook look;
  EXPECT_EQ(titles(c->AllAppointmentsInPeriod(june)), QStringList{QStringLiteral("Juni")});
  EXPECT_EQ(c->IncompleteTasks().Count(), 1);
  EXPECT_FALSE(look.Missed());
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// A task added while the holder keeps the task file is kept as a new appointment is: no
// refusal, a save meanwhile writes nothing over the file (the task file still holds its own
// task), and once the holder goes the list holds the file's task and the new one, written.
TEST_F(WaitForOthersTest, ANewTaskBehindTheHolderIsKeptAndJoinsTheFileLater) {
  FolderLock::SetWaitLimits(1200, 300);
  const CalendarPtr c = calendarWithTwoMonths();
  StoppedHolder holder(dataPath);
  const TaskPtr t = c->Task(false);
  t->setTitle(QStringLiteral("Neu"));
  ASSERT_NO_THROW(t->NotifyChange());
  EXPECT_NE(t->ID(), 0);
  c->Save();
  ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(messages.front().contains(QStringLiteral("nicht gespeichert"))) << messages.front().toStdString();
  holder.Go();
  const auto taskTitles = [](TaskCollection& tasks) {
    QStringList out;
    for (const TaskPtr& task : tasks) out << task->Title();
    out.sort();
    return out;
  };
  EXPECT_EQ(taskTitles(c->IncompleteTasks()), (QStringList{QStringLiteral("Neu"), QStringLiteral("Steuer")}));
  c->Save();
  const CalendarPtr fresh = open();
  EXPECT_EQ(taskTitles(fresh->IncompleteTasks()), (QStringList{QStringLiteral("Neu"), QStringLiteral("Steuer")}));
  EXPECT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
}

// The end behind the holder: a program whose only unwritten month is one it made for a look
// (nothing of the user's) is told nothing, its wait not either; one with a change of the
// user's hears of the wait at once, and is not told that the changes stay in the program.
TEST_F(WaitForOthersTest, TheEndTellsTheWaitAtOnceAndOnlyForChangesOfTheUsers) {
  FolderLock::SetWaitLimits(1200, 300);
  {
    const CalendarPtr first = open();
    make(first, QStringLiteral("Juni"), at(2026, 6, 3, 9), at(2026, 6, 3, 10));
    first->Save();
  }
  const CalendarPtr idle = open();
  idle->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 15), at(2026, 5, 16)));  // makes this month
  ASSERT_TRUE(idle->LeftUnsaved());
  {
    StoppedHolder holder(dataPath);
    idle->Release();
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(host.calls.isEmpty());

  const CalendarPtr c = calendarWithTwoMonths();
  const AppointmentPtr juni = c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 6, 1), at(2026, 7, 1)))->Item(1);
  StoppedHolder holder(dataPath);
  juni->setTitle(QStringLiteral("Juni neu"));
  juni->NotifyChange();
  QString told;
  host.inside = [&](qint64) {
    if (told.isEmpty()) told = WaitNotice();
  };
  c->Release();
  ASSERT_FALSE(host.calls.isEmpty());
  EXPECT_LT(host.calls.front(), kEndNoticeMs + 200) << "told at once";
  EXPECT_TRUE(told.contains(QStringLiteral("Ihre Änderungen"))) << told.toStdString();
  for (const QString& m : messages)
    EXPECT_FALSE(m.contains(QStringLiteral("bleiben im Programm"))) << m.toStdString();
}

// The reminder check in a quick look that cannot read the month does not count as done: the
// reminder that fell due meanwhile comes with the first check after the holder went.
TEST_F(WaitForOthersTest, AReminderDueWhileTheHolderKeepsItsMonthComesAfterwards) {
  {
    const CalendarPtr first = open();
    const AppointmentPtr a = make(first, QStringLiteral("Anruf"), at(2026, 5, 15, 12, 10), at(2026, 5, 15, 12, 30));
    a->setRemind(true);
    a->NotifyChange();
    first->Save();
  }
  const CalendarPtr c = open();
  platform::Clock::setNow(QDateTime(QDate(2026, 5, 15), QTime(12, 15)));
  AppointmentCollection due;
  {
    StoppedHolder holder(dataPath);
    const CalendarLook quick;
    EXPECT_FALSE(c->GetRemindAppointments(due));
    EXPECT_TRUE(quick.Missed());
  }
  platform::Clock::setNow(QDateTime(QDate(2026, 5, 15), QTime(12, 16)));
  const CalendarLook quick;
  ASSERT_TRUE(c->GetRemindAppointments(due));
  ASSERT_EQ(due.Count(), 1);
  EXPECT_EQ(due.Item(1)->Title(), QStringLiteral("Anruf"));
}

// A start behind the holder with postponed reminders in months it cannot read: it does not
// wait, takes none of them as read (nor drops them), writes them back as they were when the
// file is written meanwhile, and takes them once the holder went: the one that fell due
// meanwhile comes at once, the later one at its time, each once.
TEST_F(WaitForOthersTest, AStartBehindTheHolderKeepsItsPostponedRemindersUntilItCanReadThem) {
  FolderLock::SetWaitLimits(1200, 300);
  const QString file = dataPath + QStringLiteral("/SpRmdTim.ini");
  {
    const CalendarPtr first = open();
    const AppointmentPtr early = make(first, QStringLiteral("Früh"), at(2026, 6, 3, 9), at(2026, 6, 3, 10));
    const AppointmentPtr late = make(first, QStringLiteral("Spät"), at(2026, 6, 4, 9), at(2026, 6, 4, 10));
    make(first, QStringLiteral("Heute"), at(2026, 5, 15, 18), at(2026, 5, 15, 19));
    first->Save();
    for (const auto& [apm, when] : {std::pair{early, at(2026, 5, 15, 12, 20)}, std::pair{late, at(2026, 5, 15, 12, 40)}}) {
      auto s = std::make_shared<SpecialRemindTime>();
      s->setRemindAt(when);
      s->setAppointment(apm);
      first->SpecialRemindTimes().Add(s);
    }
    ASSERT_TRUE(first->SaveSpecialRemindTimes());
  }
  const QByteArray before = readAll(file);
  const auto entryLines = [&file] {
    QStringList lines = QString::fromLatin1(readAll(file)).split(QStringLiteral("\r\n"));
    lines.removeFirst();  // the delivered mark
    return lines;
  };
  const QStringList entries = entryLines();
  ASSERT_EQ(entries.size(), 3) << before.toStdString();

  std::optional<StoppedHolder> holder(std::in_place, dataPath);
  QElapsedTimer clock;
  clock.start();
  const CalendarPtr c = open();
  EXPECT_LT(clock.elapsed(), 1000) << "the start waited for the holder";
  EXPECT_EQ(c->SpecialRemindTimes().Count(), 0) << "nothing of a month that could not be read";
  // Written meanwhile (another reminder postponed, the end): the unread ones as they were.
  ASSERT_TRUE(c->SaveSpecialRemindTimes());
  EXPECT_EQ(entryLines(), entries);
  AppointmentCollection due;
  const auto check = [&](int minute) {
    platform::Clock::setNow(QDateTime(QDate(2026, 5, 15), QTime(12, minute)));
    const CalendarLook quick;
    return c->GetRemindAppointments(due);
  };
  EXPECT_FALSE(check(5));
  // Let go for a moment: today's month is read, the reminders' month not yet. The next hold
  // keeps it from the checks while the reminder of 12:20 falls due.
  holder.reset();
  EXPECT_EQ(titles(c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 15), at(2026, 5, 16)))),
            QStringList{QStringLiteral("Heute")});
  holder.emplace(dataPath);
  EXPECT_FALSE(check(25));
  ASSERT_TRUE(c->SaveSpecialRemindTimes());
  EXPECT_EQ(entryLines(), entries);
  for (const qint64 call : host.calls) EXPECT_LT(call, kWaitNoticeMs) << "a check waited";

  holder.reset();
  // The next check once the files are free takes them in (a quick look that finds the
  // folder still busy on a loaded machine leaves it to the next one, as the timer does).
  QElapsedTimer freed;
  freed.start();
  bool came = check(26);
  while (!came && freed.elapsed() < 10000) came = check(26);
  ASSERT_TRUE(came);
  ASSERT_EQ(due.Count(), 1);
  EXPECT_EQ(due.Item(1)->Title(), QStringLiteral("Früh"));
  ASSERT_EQ(c->SpecialRemindTimes().Count(), 1);
  EXPECT_FALSE(check(30)) << "the one that came is not shown twice";
  ASSERT_TRUE(c->SaveSpecialRemindTimes());
  ASSERT_EQ(entryLines().size(), 2);
  EXPECT_EQ(entryLines().front(), entries.at(1)) << "the later one stays as it was";
  ASSERT_TRUE(check(41));
  ASSERT_EQ(due.Count(), 1);
  EXPECT_EQ(due.Item(1)->Title(), QStringLiteral("Spät"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// An end with a change of the user's and no one holding the files: the moment the hub takes
// to hand over the write order is no wait to tell (no notice flashes up that another program
// keeps the calendar).
TEST_F(WaitForOthersTest, AnEndThatDoesNotWaitTellsNoWait) {
  const CalendarPtr c = calendarWithTwoMonths();
  const AppointmentPtr juni = c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 6, 1), at(2026, 7, 1)))->Item(1);
  juni->setTitle(QStringLiteral("Juni neu"));
  juni->NotifyChange();
  c->Release();
  EXPECT_FALSE(juni->Changed());
  for (const qint64 call : host.calls) EXPECT_GE(call, kEndNoticeMs) << "told a wait of no length";
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}
