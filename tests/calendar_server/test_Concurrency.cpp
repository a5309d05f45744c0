// Many calendar processes on one data folder at the same moment: entries added, changed
// and removed concurrently end up the same in every process and in the file; a stopped
// process or a client that never speaks does not hold the others up, and the stopped one
// catches up when it goes on.
#include "TestSupport.h"
#include "CalendarFixture.h"
#include "PeerProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <signal.h>

#include <memory>
#include <vector>

using namespace caltest;

namespace {

using Peer = PeerProcess;

QString num(Date d) { return QString::number(d, 'g', 17); }

QString span(int year, int month) {
  return num(at(year, month, 1)) + QLatin1Char(' ') + num(at(year, month + 1, 1));
}

QString monthFile(Long k) {
  return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar/%1.kmf").arg(k);
}

// "ID:title" of every appointment stored in a month file, ordered by ID.
QString fileList(Long k) {
  File file;
  file.setFileLong(k);
  file.fromBytes(readAll(monthFile(k)));
  QMap<int, QString> byId;
  for (const AppointmentPtr& a : file.Appointments()->ConvertToCollection())
    if (a->AppointmentType() == 1) byId.insert(a->ID(), QStringLiteral("%1:%2").arg(a->ID()).arg(a->Title()));
  return QStringList(byId.values()).join(QLatin1Char('|'));
}

QStringList titlesOf(const QString& list) {
  QStringList titles;
  for (const QString& entry : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) titles << entry.section(QLatin1Char(':'), 1);
  titles.sort();
  return titles;
}

// Starts n peers and runs one command in all of them at the same moment.
std::vector<std::unique_ptr<Peer>> peersRunning(int n, const std::function<QString(int)>& command) {
  std::vector<std::unique_ptr<Peer>> peers;
  for (int i = 0; i < n; ++i) peers.push_back(std::make_unique<Peer>());
  for (auto& p : peers) EXPECT_EQ(p->line(), QStringLiteral("ready"));
  for (int i = 0; i < n; ++i) peers[size_t(i)]->send(command(i));
  for (auto& p : peers) EXPECT_EQ(p->line(60000), QStringLiteral("ok"));
  return peers;
}

// Every peer sees the same entries as the file, after each has written the month.
void expectOneState(std::vector<std::unique_ptr<Peer>>& peers, const QStringList& wantTitles) {
  for (auto& p : peers) EXPECT_EQ(p->ask(QStringLiteral("save")), QStringLiteral("ok"));
  const QString inFile = fileList(203006);
  EXPECT_EQ(titlesOf(inFile), wantTitles);
  for (auto& p : peers) {
    const QString seen = p->ask(QStringLiteral("list ") + span(2030, 6));
    EXPECT_EQ(seen, QStringLiteral("ok ") + inFile);
    EXPECT_EQ(p->ask(QStringLiteral("boxes")), QStringLiteral("ok 0"));
  }
}

}  // namespace

TEST(Concurrency, EightProcessesAddingAtOnceKeepEveryEntry) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  auto peers = peersRunning(8, [](int i) {
    return QStringLiteral("addmany P%1 50 %2 %3").arg(i).arg(num(at(2030, 6, 3 + i, 8))).arg(num(at(2030, 6, 3 + i, 9)));
  });
  QStringList want;
  for (int i = 0; i < 8; ++i)
    for (int j = 1; j <= 50; ++j) want << QStringLiteral("P%1-%2").arg(i).arg(j);
  want.sort();
  expectOneState(peers, want);
}

TEST(Concurrency, ConcurrentAddsChangesAndRemovesConverge) {
  auto peers = peersRunning(6, [](int i) {
    return QStringLiteral("mix M%1 24 %2 %3").arg(i).arg(num(at(2030, 6, 3 + i, 8))).arg(num(at(2030, 6, 3 + i, 9)));
  });
  QStringList want;
  for (int i = 0; i < 6; ++i)
    for (int j = 1; j <= 24; ++j)
      if (j % 4 != 0) want << QStringLiteral("M%1-%2%3").arg(i).arg(j).arg(j % 3 == 0 ? QStringLiteral("*") : QString());
  want.sort();
  expectOneState(peers, want);
}

TEST(Concurrency, AStoppedProcessAndASilentClientDoNotHoldUpAnAdd) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  CalendarMain main;
  const CalendarPtr a = main.Calendar();
  QStringList messages;
  platform::setMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
    messages << r.text;
    return platform::IdOk;
  });
  Peer b;
  ASSERT_EQ(b.line(), QStringLiteral("ready"));
  // B holds June and adds an appointment from June into July (its record in July, a link
  // in June) and a task. A, which hears of them, loads those months and the task list,
  // so it holds all of B's change; B writes them first.
  EXPECT_EQ(b.ask(QStringLiteral("query ") + span(2030, 6)), QStringLiteral("ok"));
  EXPECT_TRUE(b.ask(QStringLiteral("add VonB %1 %2").arg(num(at(2030, 6, 30, 9)), num(at(2030, 7, 2, 10))))
                  .startsWith(QStringLiteral("ok 1 203007")));
  EXPECT_EQ(b.ask(QStringLiteral("task AufgabeVonB")), QStringLiteral("ok"));
  QLocalSocket silent;
  silent.connectToServer(hub::socketPath());
  ASSERT_TRUE(silent.waitForConnected(2000));

  b.signal(SIGSTOP);
  for (int i = 1; i <= 3; ++i) {
    QElapsedTimer clock;
    clock.start();
    auto x = main.Appointment(at(2030, 6, 10 + i, 9), at(2030, 6, 10 + i, 10), false, false);
    x->setTitle(QStringLiteral("Juni%1").arg(i));
    x->AfterDateTimeChange();
    EXPECT_LT(clock.elapsed(), 1000) << "add " << i;
  }
  // July is taken while B is stopped.
  QElapsedTimer clock;
  clock.start();
  auto july = main.Appointment(at(2030, 7, 3, 9), at(2030, 7, 3, 10), false, false);
  july->setTitle(QStringLiteral("VonA"));
  july->AfterDateTimeChange();
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(july->ID(), 2);
  auto task = a->Task(false);
  task->setTitle(QStringLiteral("AufgabeVonA"));
  task->NotifyChange();
  a->Save();
  EXPECT_EQ(fileList(203006), QStringLiteral("2:Juni1|3:Juni2|4:Juni3"));

  // B goes on: it learns that it missed events and catches up before it answers.
  b.signal(SIGCONT);
  const auto sorted = [](const QString& reply) {
    QStringList titles = reply.mid(3).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    titles.sort();
    return titles.join(QLatin1Char('|'));
  };
  const QString juneAtB = b.ask(QStringLiteral("query ") + span(2030, 6));
  EXPECT_EQ(sorted(juneAtB), QStringLiteral("Juni1|Juni2|Juni3|VonB")) << juneAtB.toStdString();
  EXPECT_EQ(b.ask(QStringLiteral("list ") + span(2030, 7)), QStringLiteral("ok 1:VonB|2:VonA"));
  EXPECT_EQ(b.ask(QStringLiteral("tasks")), QStringLiteral("ok AufgabeVonA|AufgabeVonB"));
  EXPECT_EQ(b.ask(QStringLiteral("save")), QStringLiteral("ok"));
  EXPECT_EQ(fileList(203007), QStringLiteral("1:VonB|2:VonA"));
  QStringList taskTitles;
  for (const TaskPtr& t : a->IncompleteTasks()) taskTitles << t->Title();
  taskTitles.sort();
  EXPECT_EQ(taskTitles, (QStringList{QStringLiteral("AufgabeVonA"), QStringLiteral("AufgabeVonB")}));
  EXPECT_TRUE(readAll(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar/tasks.ktf"))
                  .contains("AufgabeVonB"));
  const auto inA = a->AllAppointmentsInPeriod(DateTimeNormal(at(2030, 7, 1), at(2030, 8, 1)));
  QStringList titles;
  for (const AppointmentPtr& x : *inA) titles << x->Title();
  titles.sort();
  EXPECT_EQ(titles, (QStringList{QStringLiteral("VonA"), QStringLiteral("VonB")}));
  QStringList june;
  const auto inJune = a->AllAppointmentsInPeriod(DateTimeNormal(at(2030, 6, 1), at(2030, 7, 1)));
  for (const AppointmentPtr& x : *inJune) june << x->Title();
  june.sort();
  EXPECT_EQ(june.join(QLatin1Char('|')), QStringLiteral("Juni1|Juni2|Juni3|VonB"));
  // June's file links to B's appointment.
  File juneFile;
  juneFile.setFileLong(203006);
  juneFile.fromBytes(readAll(monthFile(203006)));
  int links = 0;
  for (const AppointmentPtr& x : juneFile.Appointments()->ConvertToCollection()) {
    if (x->AppointmentType() != 2) continue;
    ++links;
    EXPECT_EQ(x->File(), 203007);
    EXPECT_EQ(x->ID(), 1);
  }
  EXPECT_EQ(links, 1);
  EXPECT_EQ(b.ask(QStringLiteral("boxes")), QStringLiteral("ok 0"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
  platform::setMessageBoxHandler({});
}
