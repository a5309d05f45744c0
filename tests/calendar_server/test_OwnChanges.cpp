// A change this process makes is its own from the moment its fields are set: another
// process that saves the same month or the task list while this one waits to tell its
// change (here: at the very moment it asks for the write order) never takes it back. The
// change stays in memory, goes into this process's save, and a fresh load shows it.
// Each row sets fields and then makes the change that tells them, as the program's
// editors do; the other process has a change of its own in the same files to save.
#include "CalendarFixture.h"
#include "PeerProcess.h"
#include "TwoOnOneCalendar.h"

#include "calendar_server/NotifierHub.h"
#include "calendar_server/StepHook.h"
#include "calendar_server/modCalendar.h"
#include "platform/Paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <signal.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <utility>

using namespace caltest;

namespace {

QString num(Date d) { return QString::number(d, 'g', 17); }

// What a calendar holds: appointments by title with their month, open tasks with notes and
// planned end, completed tasks with their notes.
QStringList held(const CalendarPtr& c) {
  QStringList lines;
  for (int month = 5; month <= 7; ++month) {
    const AppointmentsPtr found = c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, month, 1), at(2026, month + 1, 1)));
    for (const AppointmentPtr& a : *found) lines << QStringLiteral("%1 im %2").arg(a->Title()).arg(month);
  }
  for (const TaskPtr& t : c->IncompleteTasks())
    lines << QStringLiteral("offen %1 (%2) bis %3, Erinnerung %4")
                 .arg(t->Title(), t->Notes())
                 .arg(platform::Day(t->DateTime()->EndDateTime()))
                 .arg(t->RemindAt() == 0 ? 0 : platform::Day(t->RemindAt()));
  for (const TaskPtr& t : c->CompleteTasksInPeriod(DateTimeNormal(at(2026, 1, 1), at(2027, 1, 1))))
    lines << QStringLiteral("erledigt %1 (%2)").arg(t->Title(), t->Notes());
  lines.sort();
  lines.removeDuplicates();
  return lines;
}

struct Row {
  const char* name;
  std::function<void(const AppointmentPtr&, const TaskPtr&)> change;
  QStringList expected;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class OwnChanges : public TwoOnOneCalendar, public ::testing::WithParamInterface<Row> {};

// Titles sorted and joined, for a readable comparison.
std::string sortedTitles(QStringList titles) {
  titles.sort();
  return titles.join(u',').toStdString();
}

}  // namespace

TEST_P(OwnChanges, SurviveAnotherProcessSavingBeforeTheyAreTold) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const CalendarPtr c = calendar;
  auto zahnarzt = c->Appointment(at(2026, 5, 12, 9), at(2026, 5, 12, 10), false, false);
  zahnarzt->setTitle(QStringLiteral("Zahnarzt"));
  zahnarzt->AfterDateTimeChange();
  const TaskPtr steuer = c->Task(false);
  steuer->setTitle(QStringLiteral("Steuer"));
  steuer->DateTime()->setStartDateTime(at(2026, 5, 10));
  steuer->DateTime()->setEndDateTime(at(2026, 5, 31));
  steuer->NotifyChange();
  c->Save();
  // The other process holds May and the tasks, and has a change of its own in both.
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  ASSERT_TRUE(peer->ask(QStringLiteral("query %1 %2").arg(num(at(2026, 5, 1)), num(at(2026, 8, 1)))).startsWith("ok"));
  ASSERT_TRUE(peer->ask(QStringLiteral("tasks")).startsWith("ok"));
  ASSERT_TRUE(peer->ask(QStringLiteral("add Nebenbei %1 %2").arg(num(at(2026, 5, 3, 9)), num(at(2026, 5, 3, 10))))
                  .startsWith("ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("task Nebenaufgabe")), QStringLiteral("ok"));

  // It saves the moment this process asks for the write order to tell its change.
  bool saved = false;
  setStepHook([&](const QString& step) {
    if (step != QLatin1String("asking for the order") || saved) return;
    saved = true;
    EXPECT_EQ(peer->ask(QStringLiteral("save")), QStringLiteral("ok"));
  });
  GetParam().change(zahnarzt, steuer);
  setStepHook({});
  ASSERT_TRUE(saved);
  const std::string expected = GetParam().expected.join(u'\n').toStdString();
  EXPECT_EQ(held(c).join(u'\n').toStdString(), expected) << "im Speicher";
  c->Save();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(c->Path());
  EXPECT_EQ(held(fresh).join(u'\n').toStdString(), expected) << "frisch geladen";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OwnChanges,
    ::testing::Values(
        Row{"Titel",
            [](const AppointmentPtr& a, const TaskPtr&) {
              a->setTitle(QStringLiteral("Zahnarzt neu"));
              a->NotifyChange();
            },
            {"Nebenbei im 5", "Zahnarzt neu im 5", "offen Nebenaufgabe () bis 30, Erinnerung 0",
             "offen Steuer () bis 31, Erinnerung 0"}},
        Row{"VerschobenInEinenAnderenMonat",
            [](const AppointmentPtr& a, const TaskPtr&) {
              a->setTitle(QStringLiteral("Zahnarzt neu"));
              a->BeforeDateTimeChange();
              a->DateTime()->setStartDateTime(at(2026, 7, 2, 9));
              a->DateTime()->setEndDateTime(at(2026, 7, 2, 10));
              a->AfterDateTimeChange();
            },
            {"Nebenbei im 5", "Zahnarzt neu im 7", "offen Nebenaufgabe () bis 30, Erinnerung 0",
             "offen Steuer () bis 31, Erinnerung 0"}},
        Row{"AufgabeErledigt",
            [](const AppointmentPtr&, const TaskPtr& t) {
              t->setNotes(QStringLiteral("mit Belegen"));
              t->Complete();
            },
            {"Nebenbei im 5", "Zahnarzt im 5", "erledigt Steuer (mit Belegen)",
             "offen Nebenaufgabe () bis 30, Erinnerung 0"}},
        Row{"AufgabeMitErinnerung",
            [](const AppointmentPtr&, const TaskPtr& t) {
              t->DateTime()->setEndDateTime(at(2026, 6, 15));
              t->setRemindAt(at(2026, 6, 10, 8));
            },
            {"Nebenbei im 5", "Zahnarzt im 5", "offen Nebenaufgabe () bis 30, Erinnerung 0",
             "offen Steuer () bis 15, Erinnerung 10"}}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// A removal another instance tells again after it caught up (the hub went away meanwhile)
// names an appointment by its month and number, which may have gone to another appointment
// since (the next one stored in that month takes a freed number). That one stays; the one
// the removal names, with the title it was told with, goes.
class RemovalToldAgain : public OthersByRawClient {
 protected:
  // Another instance on the same folder tells a removal and waits until it was handled.
  void tellRemoval(RawClient& other, const AppointmentPtr& at, const QString& title) {
    hub::Body b;
    b.op = hub::Op::Delete;
    b.instanceId = Long(::getpid());  // (the hub takes a sender's own process number only)
    b.path = dataPath;
    b.appointment = NotifierHub::fieldsOf(*at);
    b.appointment.title = title;
    ++seq;
    ASSERT_TRUE(sentAndHandled(other, hub::frameSend(seq, b), seq));
  }
  quint64 seq = 0;
};

TEST_F(RemovalToldAgain, LeavesTheAppointmentThatTookItsNumber) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const CalendarPtr c = open();
  const AppointmentPtr yoga = make(c, QStringLiteral("Yoga"), at(2026, 5, 12, 9), at(2026, 5, 12, 10));
  const DateTimeNormal may(at(2026, 5, 1), at(2026, 6, 1));
  RawClient other;
  ASSERT_TRUE(other.connectTo());
  tellRemoval(other, yoga, QStringLiteral("Zahnarzt"));
  EXPECT_EQ(titles(c->AllAppointmentsInPeriod(may)), QStringList{QStringLiteral("Yoga")});
  tellRemoval(other, yoga, QStringLiteral("Yoga"));
  EXPECT_TRUE(titles(c->AllAppointmentsInPeriod(may)).isEmpty());
}

// The number an entry had stays out of use until the month is written: the file may still
// hold the removed entry under it, and a catch-up that read it then would take a new
// entry under that number for the removed one (or the removed one's links for its links).
TEST_F(RemovalToldAgain, ItsNumberIsTakenAgainOnlyOnceTheMonthIsWritten) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const CalendarPtr c = open();
  const AppointmentPtr yoga = make(c, QStringLiteral("Yoga"), at(2026, 5, 12, 9), at(2026, 5, 12, 10));
  make(c, QStringLiteral("Tanz"), at(2026, 5, 13, 9), at(2026, 5, 13, 10));
  c->Save();
  const Long freed = yoga->ID();
  RawClient other;
  ASSERT_TRUE(other.connectTo());
  tellRemoval(other, yoga, QStringLiteral("Yoga"));
  EXPECT_NE(make(c, QStringLiteral("Neu"), at(2026, 5, 14, 9), at(2026, 5, 14, 10))->ID(), freed);
  c->Save();
  EXPECT_EQ(make(c, QStringLiteral("Noch"), at(2026, 5, 15, 9), at(2026, 5, 15, 10))->ID(), freed);
}

// The hub goes away just as this process tells a new appointment: the other process never
// hears of it, catches up first (the month on disk lacks it) and gives the number to a new
// appointment of its own. That one's event reaches this process before it has caught up:
// it is taken from the month file when this process catches up, where this process's own
// new appointment moves to a free number. Neither is taken for the other.
TEST_F(TwoOnOneCalendar, AnEventBeforeTheCatchUpTakesNoNewEntryForAnother) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const CalendarPtr c = calendar;
  const AppointmentPtr yoga = make(c, QStringLiteral("Yoga"), at(2026, 5, 4, 9), at(2026, 5, 4, 10));
  c->Save();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  const QString may = QStringLiteral("%1 %2").arg(num(at(2026, 5, 1)), num(at(2026, 6, 1)));
  ASSERT_EQ(peer->ask(QStringLiteral("query ") + may), QStringLiteral("ok Yoga"));
  peer->signal(SIGSTOP);  // what the hub may still relay to it stays unread

  bool killed = false, othersAdded = false;
  QString othersReply;
  setStepHook([&](const QString& step) {
    if (step == QLatin1String("told") && !killed) {
      killed = true;
      killHub();
      return;
    }
    // This process asks for the order to catch up: the other one gets there first.
    if (step != QLatin1String("asking for the order") || !killed || othersAdded) return;
    othersAdded = true;
    // Whatever reached the other process before the hub died is older than the hub waits
    // for an answer: it takes it for missed.
    QThread::msleep(hub::kAckTimeoutMs + 200);
    peer->signal(SIGCONT);
    EXPECT_EQ(peer->ask(QStringLiteral("pause told")), QStringLiteral("ok"));
    QElapsedTimer clock;
    clock.start();
    while (!NotifierHub::GetHubIfAny().isConnected() && clock.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // It tells its new appointment while this process, connected again, waits for the order.
    peer->send(QStringLiteral("add Fremd %1 %2").arg(num(at(2026, 5, 6, 9)), num(at(2026, 5, 6, 10))));
    EXPECT_EQ(peer->line(), QStringLiteral("at told"));
    peer->send(QStringLiteral("go"));
    othersReply = peer->line();
  });
  const AppointmentPtr mine = make(c, QStringLiteral("Meins"), at(2026, 5, 5, 9), at(2026, 5, 5, 10));
  setStepHook({});
  ASSERT_TRUE(othersAdded);
  // The other process gave its appointment the number this one had given its own: the one
  // after Yoga's.
  ASSERT_EQ(othersReply.toStdString(), QStringLiteral("ok %1 202605").arg(yoga->ID() + 1).toStdString());

  const std::string expected = "Fremd,Meins,Yoga";
  EXPECT_EQ(mine->Title().toStdString(), "Meins");
  const DateTimeNormal period(at(2026, 5, 1), at(2026, 6, 1));
  EXPECT_EQ(sortedTitles(titles(c->AllAppointmentsInPeriod(period))), expected) << "im Speicher";
  c->Save();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  const QString others = peer->ask(QStringLiteral("query ") + may);
  EXPECT_EQ(sortedTitles(others.mid(3).split(u'|')), expected) << "im anderen Programm";
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(c->Path());
  EXPECT_EQ(sortedTitles(titles(fresh->AllAppointmentsInPeriod(period))), expected) << "frisch geladen";
}
