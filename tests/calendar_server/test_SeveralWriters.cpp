// Several processes writing one calendar, one of them stalled or killed at a step of its
// save or load (the library's step hook, set in the other process): every change that a
// process acknowledged stays, nothing is doubled.
//  - A writer held up in its save for longer than the hub waits loses the write order; it
//    writes nothing then, catches up and saves again, and nothing it had staged is taken
//    from it by the others meanwhile.
//  - A writer killed once its save counted: the next save of another process finishes that
//    save before it writes, so its own change is not overwritten later.
//  - A process held up while it starts to load the tasks, and dropped by the hub then,
//    reads the task list once.
//  - A writer that moved an appointment between months when the hub died, and dies itself
//    as it catches up: the others hold the move whole or not at all, and so do the files.
//  - A writer that completed a task when the hub died catches up without taking the open
//    task back from the file.
#include "CalendarFixture.h"
#include "PeerProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QThread>

#include <optional>

#include <signal.h>

using namespace caltest;

namespace {

QString num(Date d) { return QString::number(d, 'g', 17); }

QString dataFolder() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar"); }

// The titles of the appointments stored in a month file, sorted.
QStringList storedIn(Long k) {
  const QString path = dataFolder() + QStringLiteral("/%1.kmf").arg(k);
  if (!QFileInfo::exists(path)) return {QStringLiteral("(keine Datei)")};
  File file;
  file.setFileLong(k);
  file.fromBytes(readAll(path));
  QStringList titles;
  for (const AppointmentPtr& a : file.Appointments()->ConvertToCollection())
    if (a->AppointmentType() == 1) titles << a->Title();
  titles.sort();
  return titles;
}

// What a calendar freshly loaded from the files holds of a month.
QStringList loadedIn(int year, int month) {
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(dataFolder());
  QStringList titles;
  for (const AppointmentPtr& a : *fresh->AllAppointmentsInPeriod(DateTimeNormal(at(year, month, 1), at(year, month + 1, 1))))
    titles << a->Title();
  titles.sort();
  return titles;
}

void handleEventsFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class SeveralWriters : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    main.emplace();
    peer.emplace();
  }
  void TearDown() override {
    peer.reset();
    CalendarTest::TearDown();
  }
  // Starts the other process and stores an appointment of its own in April.
  void startPeerWithAnAppointment() {
    ASSERT_EQ(peer->line(), QStringLiteral("ready"));
    ASSERT_TRUE(peer->ask(QStringLiteral("add Umzug %1 %2").arg(num(at(2026, 4, 10, 9)), num(at(2026, 4, 10, 10))))
                    .startsWith(QStringLiteral("ok")));
    ASSERT_EQ(peer->ask(QStringLiteral("save")), QStringLiteral("ok"));
  }
  QString moveToJuly() {
    return peer->ask(QStringLiteral("move Umzug %1 %2").arg(num(at(2026, 7, 10, 9)), num(at(2026, 7, 10, 10))));
  }

  std::optional<CalendarMain> main;
  std::optional<PeerProcess> peer;
};

}  // namespace

TEST_F(SeveralWriters, AWriterStalledInItsSaveLosesTheOrderAndSavesAgainWhole) {
  startPeerWithAnAppointment();
  // The move spans April and July; the peer stalls for two seconds once its first new
  // file is staged. After one second without a word the hub gives the write order to this
  // process, which loads a month (and, before, cleared the peer's staged file).
  ASSERT_EQ(peer->ask(QStringLiteral("stall staged 2000")), QStringLiteral("ok"));
  ASSERT_EQ(moveToJuly(), QStringLiteral("ok"));
  peer->send(QStringLiteral("save"));
  handleEventsFor(1300);
  main->Calendar()->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 9, 1), at(2026, 10, 1)));
  EXPECT_EQ(peer->line(), QStringLiteral("ok"));
  EXPECT_EQ(peer->ask(QStringLiteral("boxes")), QStringLiteral("ok 0"));
  EXPECT_EQ(storedIn(202604), QStringList()) << storedIn(202604).join(u',').toStdString();
  EXPECT_EQ(storedIn(202607), QStringList{QStringLiteral("Umzug")}) << storedIn(202607).join(u',').toStdString();
  EXPECT_EQ(loadedIn(2026, 4), QStringList()) << loadedIn(2026, 4).join(u',').toStdString();
  EXPECT_EQ(loadedIn(2026, 7), QStringList{QStringLiteral("Umzug")});
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(SeveralWriters, ASaveFirstFinishesTheSaveOfAWriterKilledOnceItCounted) {
  startPeerWithAnAppointment();
  const CalendarPtr c = main->Calendar();
  ASSERT_EQ(titles(c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 4, 1), at(2026, 5, 1)))),
            QStringList{QStringLiteral("Umzug")});
  // The peer dies once the journal of its move is written, before any file is replaced
  // (the save is its own, or the one this process asks for as it loads July for the move).
  ASSERT_EQ(peer->ask(QStringLiteral("die counted")), QStringLiteral("ok"));
  peer->send(QStringLiteral("move Umzug %1 %2").arg(num(at(2026, 7, 10, 9)), num(at(2026, 7, 10, 10))));
  peer->send(QStringLiteral("save"));
  QElapsedTimer clock;
  clock.start();
  while (!peer->ended(10) && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(peer->ended(0));
  // This process adds to April alone (a save of one file) and is told it is saved.
  auto added = c->Appointment(at(2026, 4, 20, 9), at(2026, 4, 20, 10), false, false);
  added->setTitle(QStringLiteral("Neu"));
  added->AfterDateTimeChange();
  c->Save();
  EXPECT_FALSE(added->Changed());
  EXPECT_EQ(storedIn(202604), QStringList{QStringLiteral("Neu")});
  EXPECT_EQ(storedIn(202607), QStringList{QStringLiteral("Umzug")});
  EXPECT_EQ(loadedIn(2026, 4), QStringList{QStringLiteral("Neu")});
  EXPECT_EQ(loadedIn(2026, 7), QStringList{QStringLiteral("Umzug")});
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(SeveralWriters, AProcessStalledAsItLoadsTheTasksReadsThemOnce) {
  const CalendarPtr c = main->Calendar();
  const TaskPtr first = c->Task(false);
  first->setTitle(QStringLiteral("Eins"));
  first->NotifyChange();
  c->Save();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  // The peer stalls as it starts to load its task list for a new task; meanwhile this
  // process tells of a change, which the peer does not answer in time: the hub drops it,
  // and it catches up under the order it asks for next.
  ASSERT_EQ(peer->ask(QStringLiteral("stall loading%20tasks 1500")), QStringLiteral("ok"));
  peer->send(QStringLiteral("task Zwei"));
  handleEventsFor(200);
  make(c, QStringLiteral("Nebenbei"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  EXPECT_EQ(peer->line(), QStringLiteral("ok"));
  EXPECT_EQ(peer->ask(QStringLiteral("save")), QStringLiteral("ok"));
  EXPECT_EQ(peer->ask(QStringLiteral("tasks")), QStringLiteral("ok Eins|Zwei"));
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(dataFolder());
  QStringList tasks;
  for (const TaskPtr& t : fresh->IncompleteTasks()) tasks << t->Title();
  tasks.sort();
  EXPECT_EQ(tasks, (QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei")}));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// The peer moves an appointment from April to July and this process hears of it; neither
// saves. Then the hub dies with the peer stopped. This process catches up first (the files
// still hold the appointment in April) and adds one in July under the number the peer gave
// the moved one there. The peer, let go, catches up in turn (this process writes July for
// it, and the peer's moved appointment takes another number) and dies before it has told
// the others its move again. July has a file before the move, or none.
class WriterDiesAsItCatchesUp : public SeveralWriters, public ::testing::WithParamInterface<bool> {};

TEST_P(WriterDiesAsItCatchesUp, ItsMoveStaysWholeOrNotAtAll) {
  startPeerWithAnAppointment();
  const CalendarPtr c = main->Calendar();
  if (GetParam()) {
    make(c, QStringLiteral("Juli"), at(2026, 7, 20, 9), at(2026, 7, 20, 10));
    c->Save();
  }
  const DateTimeNormal july(at(2026, 7, 1), at(2026, 8, 1)), aprilToJuly(at(2026, 4, 1), at(2026, 8, 1));
  ASSERT_TRUE(titles(c->AllAppointmentsInPeriod(aprilToJuly)).contains(QStringLiteral("Umzug")));
  ASSERT_EQ(moveToJuly(), QStringLiteral("ok"));
  ASSERT_TRUE(titles(c->AllAppointmentsInPeriod(july)).contains(QStringLiteral("Umzug")));
  ASSERT_EQ(peer->ask(QStringLiteral("die told")), QStringLiteral("ok"));
  peer->signal(SIGSTOP);
  ASSERT_TRUE(hubProcess.waitForStarted());
  hubProcess.kill();
  hubProcess.waitForFinished();
  ensureHub(hubProcess);
  make(c, QStringLiteral("Neu"), at(2026, 7, 10, 11), at(2026, 7, 10, 12));
  const QStringList meanwhile = storedIn(202604) + storedIn(202607);
  EXPECT_EQ(meanwhile.count(QStringLiteral("Umzug")), 1) << meanwhile.join(u',').toStdString();
  peer->signal(SIGCONT);
  QElapsedTimer clock;
  clock.start();
  while (!peer->ended(10) && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(peer->ended(0));
  c->Save();
  const QStringList stored = storedIn(202604) + storedIn(202607);
  EXPECT_EQ(stored.count(QStringLiteral("Umzug")), 1) << stored.join(u',').toStdString();
  EXPECT_TRUE(storedIn(202607).contains(QStringLiteral("Neu"))) << stored.join(u',').toStdString();
  const QStringList loaded = loadedIn(2026, 4) + loadedIn(2026, 7);
  EXPECT_EQ(loaded.count(QStringLiteral("Umzug")), 1) << loaded.join(u',').toStdString();
  EXPECT_EQ(titles(c->AllAppointmentsInPeriod(aprilToJuly)).count(QStringLiteral("Umzug")), 1);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(JulyWithAndWithoutFile, WriterDiesAsItCatchesUp, ::testing::Bool());

// This process completes a task (its appointment stored, the task removed: one change) and
// the hub dies before it saves. It catches up as it saves, from a task file that still holds
// the open task.
class HubDiesAfterAChange : public CalendarTest {};

TEST_F(HubDiesAfterAChange, ACompletedTaskStaysCompletedWhenItsWriterCatchesUp) {
  const CalendarPtr c = open();
  const TaskPtr task = c->Task(false);
  task->setTitle(QStringLiteral("Steuer"));
  task->NotifyChange();
  c->Save();
  task->Complete();
  ASSERT_TRUE(hubProcess.waitForStarted());
  hubProcess.kill();
  hubProcess.waitForFinished();
  ensureHub(hubProcess);
  c->Save();
  EXPECT_EQ(c->IncompleteTasks().Count(), 0);
  const CalendarPtr fresh = open();
  EXPECT_EQ(fresh->IncompleteTasks().Count(), 0);
  QStringList completed;
  for (const TaskPtr& t : fresh->CompleteTasksInPeriod(DateTimeNormal(at(2026, 1, 1), at(2027, 1, 1))))
    completed << t->Title();
  EXPECT_EQ(completed, QStringList{QStringLiteral("Steuer")});
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// A short run of the long kill check (calendar_multi_crash_loop): two and three writers,
// one of them or the hub killed at random moments, every acknowledged change checked.
TEST(SeveralWritersKilled, AtRandomMomentsTheyLoseNothing) {
  for (const int writers : {2, 3}) {
    SCOPED_TRACE(writers);
    QProcess loop;
    loop.setProcessChannelMode(QProcess::MergedChannels);
    loop.start(QStringLiteral(MULTI_CRASH_LOOP),
               {QStringLiteral("--writers"), QString::number(writers), QStringLiteral("--kills"), QStringLiteral("6"),
                QStringLiteral("--check-every"), QStringLiteral("3"), QStringLiteral("--hub-every"), QStringLiteral("4"),
                QStringLiteral("--longest"), QStringLiteral("300"), QStringLiteral("--seed"), QString::number(writers),
                QStringLiteral("--folder"), testsupport::sandboxDir() + QStringLiteral("/loop%1").arg(writers)});
    ASSERT_TRUE(loop.waitForFinished(120000));
    const QByteArray output = loop.readAll();
    EXPECT_EQ(loop.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("lost: 0, stale: 0, doubled: 0, brought back: 0, loads failed: 0, taken back in memory: 0")) << output.constData();
  }
}
