// After the notifier hub went away, a program that catches up tells the others its own
// changes again, all at once. Another program that caught up before it holds none of them
// (they were in no file yet): it stores them as they come, and makes its own links for an
// appointment over several months. Such a link must not take the number of an entry the
// same telling brings for that month later on: the task's reminder told after a long
// appointment would be kept out of its month, and the task would name no reminder at all.
#include "TwoOnOneCalendar.h"

#include "notifier/HubProtocol.h"

#include <QFile>

#include <signal.h>

using namespace caltest;

namespace {

QString num(Date d) { return QString::number(d, 'g', 17); }

// The open tasks by title, each with the month and day of its reminder (0: none).
std::string openTasks(const CalendarPtr& c) {
  QStringList lines;
  for (const TaskPtr& t : c->IncompleteTasks()) {
    const Date when = t->RemindAt();
    const QString day = QStringLiteral("%1.%2").arg(platform::Day(when)).arg(platform::Month(when));
    lines << QStringLiteral("%1@%2").arg(t->Title(), when == 0 ? QStringLiteral("0") : day);
  }
  lines.sort();
  return lines.join(u',').toStdString();
}

class ToldAgainAfterCatchUp : public TwoOnOneCalendar {};

TEST_F(ToldAgainAfterCatchUp, ATaskKeepsItsReminderToldAfterALongAppointment) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  // The other program holds December before March (it tells again month by month in the
  // order it holds them); both months have a file, and the task a reminder in August.
  ASSERT_TRUE(peer->ask(QStringLiteral("add Jahresende %1 %2").arg(num(at(2026, 12, 28, 9)), num(at(2026, 12, 28, 10))))
                  .startsWith(u"ok"));
  ASSERT_TRUE(peer->ask(QStringLiteral("add Fruehling %1 %2").arg(num(at(2026, 3, 5, 9)), num(at(2026, 3, 5, 10))))
                  .startsWith(u"ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("taskat Steuer %1 %2 %3")
                          .arg(num(at(2026, 3, 1, 12)), num(at(2026, 3, 31, 12)), num(at(2026, 8, 3, 9)))),
            u"ok");
  ASSERT_EQ(peer->ask(QStringLiteral("save")), u"ok");
  ASSERT_EQ(calendar->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 3, 1), at(2027, 1, 1)))->Count(), 2);
  ASSERT_EQ(openTasks(calendar), "Steuer@3.8");

  // The other program moves the reminder to March, then adds an appointment from March to
  // December; this one hears of both.
  ASSERT_EQ(peer->ask(QStringLiteral("taskremind Steuer %1").arg(num(at(2026, 3, 12, 9)))), u"ok");
  ASSERT_TRUE(peer->ask(QStringLiteral("add Kur %1 %2").arg(num(at(2026, 3, 20, 9)), num(at(2026, 12, 10, 18))))
                  .startsWith(u"ok"));
  ASSERT_EQ(openTasks(calendar), "Steuer@12.3");

  // The hub goes away while the other program stands still. This one catches up first: no
  // file holds the other's changes, so it takes the files as they are.
  ASSERT_EQ(peer->ask(QStringLiteral("die told")), u"ok");  // it ends as soon as it told them again
  peer->signal(SIGSTOP);
  ASSERT_NO_FATAL_FAILURE(killHub());
  calendar->Save();
  ASSERT_EQ(openTasks(calendar), "Steuer@3.8");
  // The other one goes on, catches up and tells its changes again, then ends before it saved.
  peer->signal(SIGCONT);
  ASSERT_TRUE(waitUntil([&] { return peer->ended(0); })) << "the other program told nothing again";
  ASSERT_TRUE(waitUntil([&] { return openTasks(calendar) != "Steuer@3.8"; })) << "nothing told again reached this one";
  EXPECT_EQ(openTasks(calendar), "Steuer@12.3") << "im Speicher";

  // This program writes what it heard: the task and its reminder as the other one moved it.
  calendar->Save();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(calendar->Path());
  EXPECT_EQ(openTasks(fresh), "Steuer@12.3") << "frisch geladen";
}

}  // namespace
