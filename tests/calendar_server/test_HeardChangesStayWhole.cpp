// A change of another program that spans two files (an appointment moved into another
// month, a task completed into an appointment) is heard by this process at once and
// written by whoever saves next. When one of the two files is written meanwhile by a
// program that had not heard of it (one without the common notifier, or the save of a
// program that died, finished by another) and the sender dies before it saves, this
// process's save writes the change whole: never the appointment twice (the old one back
// in its file, the new one kept in the other), never the task open and done at once.
#include "TwoOnOneCalendar.h"

#include <QFile>

using namespace caltest;

namespace {

QString num(Date d) { return QString::number(d, 'g', 17); }

// The file as it is, written again under a new name and put in its place: what a program
// that did not hear the change leaves behind.
void rewriteUnheard(const QString& path) {
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray bytes = in.readAll();
  in.close();
  QFile out(path + QStringLiteral(".tmp"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::rename(path + QStringLiteral(".tmp"), path));
}

// How often the task "Steuer" is open, and how often done.
int openSteuer(const CalendarPtr& c) {
  int n = 0;
  for (const TaskPtr& t : c->IncompleteTasks()) n += t->Title() == QLatin1String("Steuer");
  return n;
}
int doneSteuer(const CalendarPtr& c) {
  int n = 0;
  for (const TaskPtr& t : c->CompleteTasksInPeriod(DateTimeNormal(at(1990, 1, 1), at(2100, 1, 1))))
    n += t->Title() == QLatin1String("Steuer");
  return n;
}

class HeardChangesStayWhole : public TwoOnOneCalendar {
 protected:
  void killPeer() {
    peer->signal(SIGKILL);
    ASSERT_TRUE(peer->ended(5000));
    peer.reset();
  }
  int count(const CalendarPtr& c, const QString& title, const DateTimeNormal& period) {
    return int(titles(c->AllAppointmentsInPeriod(period)).count(title));
  }
};

TEST_F(HeardChangesStayWhole, AnAppointmentMovedIntoAnotherMonthIsThereOnce) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  make(calendar, QStringLiteral("Yoga"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  calendar->Save();
  const DateTimeNormal june(at(2026, 6, 1), at(2026, 7, 1)), both(at(2026, 5, 1), at(2026, 7, 1));
  ASSERT_EQ(count(calendar, QStringLiteral("Yoga"), both), 1);
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  ASSERT_TRUE(peer->ask(QStringLiteral("query %1 %2").arg(num(at(2026, 5, 1)), num(at(2026, 7, 1)))).startsWith(u"ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("move Yoga %1 %2").arg(num(at(2026, 6, 10, 9)), num(at(2026, 6, 10, 10)))),
            QStringLiteral("ok"));
  ASSERT_TRUE(waitUntil([&] { return count(calendar, QStringLiteral("Yoga"), june) == 1; }));
  rewriteUnheard(calendar->Path() + QStringLiteral("/202605.kmf"));
  killPeer();

  calendar->Save();
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(calendar->Path());
  EXPECT_EQ(count(fresh, QStringLiteral("Yoga"), both), 1);
  EXPECT_EQ(count(fresh, QStringLiteral("Yoga"), june), 1) << "the move is written whole";
}

TEST_F(HeardChangesStayWhole, ATaskCompletedIsNotOpenAndDoneAtOnce) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  make(calendar, QStringLiteral("Yoga"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  calendar->Save();  // (its notifier runs on when the other program dies)
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  ASSERT_EQ(peer->ask(QStringLiteral("clock 2026-05-15T12:00:00")), QStringLiteral("ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("task Steuer")), QStringLiteral("ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("save")), QStringLiteral("ok"));
  ASSERT_EQ(openSteuer(calendar), 1);
  ASSERT_EQ(peer->ask(QStringLiteral("complete Steuer")), QStringLiteral("ok"));
  ASSERT_TRUE(waitUntil([&] { return openSteuer(calendar) == 0 && doneSteuer(calendar) == 1; }));
  rewriteUnheard(calendar->Path() + QStringLiteral("/tasks.ktf"));
  killPeer();

  calendar->Save();
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(calendar->Path());
  EXPECT_EQ(openSteuer(fresh) + doneSteuer(fresh), 1) << "open " << openSteuer(fresh) << ", done " << doneSteuer(fresh);
}

}  // namespace

// The other program completes a task (its appointment stored in May, the task taken off the
// list: one change) and dies the moment it told it; this process has May but not the task
// list yet, so taking in the change reads the list first. A third program reads May just
// then and has this process write its May for that load. The hub dies before anyone saves
// again. After this process caught up, the task is open (the change is lost whole) or done,
// never both: May is never written with the appointment while the list still holds the task.
TEST_F(HeardChangesStayWhole, ATaskCompletedAsItsProgramAndTheNotifierDieIsWholeOrAbsent) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  ASSERT_EQ(peer->ask(QStringLiteral("clock 2026-05-15T12:00:00")), QStringLiteral("ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("task Steuer")), QStringLiteral("ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("save")), QStringLiteral("ok"));
  // This program starts anew after that: it has read May, not the task list.
  calendar.reset();
  calendar = std::make_shared<Calendar>();
  calendar->InitCalendarObject(platform::appDataFolder() + QStringLiteral("calendar"));
  make(calendar, QStringLiteral("Yoga"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  calendar->Save();
  ASSERT_FALSE(calendar->TaskListLoaded());

  // The third program, a bare client: asks for May to be written for its load, then for the
  // write order, which the hub grants only after it relayed that load to this process.
  bool thirdRead = false;
  setStepHook([&](const QString& step) {
    if (step != QLatin1String("loading tasks") || thirdRead) return;
    thirdRead = true;
    RawClient third;
    ASSERT_TRUE(third.connectTo());
    hub::Body load;
    load.op = hub::Op::BeforeLoadFile;
    load.fileLong = 202605;
    load.path = calendar->Path();
    third.send(hub::frameSend(1, load) + hub::frameHeader(hub::Kind::Order, 2));
    for (std::optional<hub::Message> m; (m = third.next(5000));) {
      if (m->kind == hub::Kind::Event) third.send(hub::frameAck(m->number));
      if (m->kind == hub::Kind::Granted) break;
    }
    third.send(hub::frameHeader(hub::Kind::Release, 0));
    third.socket.disconnectFromServer();
  });
  ASSERT_EQ(peer->ask(QStringLiteral("die told")), QStringLiteral("ok"));
  peer->send(QStringLiteral("complete Steuer"));
  ASSERT_TRUE(waitUntil([&] { return calendar->TaskListLoaded() && openSteuer(calendar) == 0; }));
  ASSERT_TRUE(thirdRead);
  setStepHook({});
  ASSERT_TRUE(peer->ended(5000));
  peer.reset();
  ASSERT_NO_FATAL_FAILURE(killHub());

  calendar->Save();  // catches up first
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(calendar->Path());
  EXPECT_EQ(openSteuer(fresh) + doneSteuer(fresh), 1) << "open " << openSteuer(fresh) << ", done " << doneSteuer(fresh);
  EXPECT_EQ(openSteuer(calendar) + doneSteuer(calendar), 1) << "open " << openSteuer(calendar) << ", done " << doneSteuer(calendar);
}
