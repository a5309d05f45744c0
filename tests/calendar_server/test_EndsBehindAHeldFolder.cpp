// Generated runs of two or three programs (calendar_peer processes, hearing each other) on
// one calendar while another program holds its files (a stopped holder of the data folder's
// lock): random adds, moves, retitles, notes and removals of appointments, adds, retitles,
// notes, completions and removals of tasks; some programs end behind the held folder, the
// holder goes, the others go on and end, and a program starts after them all. The outcome
// is checked against a model kept here, apart from the calendar's code: every change a
// program acknowledged is in the files, or the user was told it was not taken; no entry is
// there twice, none that was removed is back, nothing unknown appears.
//
// `make test` runs 300 runs of 8 steps (100 here, 100 each from seeds 100 and 200, listed in
// CMakeLists.txt); longer runs outside it: ORBELIN_KEPT_RUNS=<n> runs n,
// ORBELIN_KEPT_STEPS=<k> of k steps each, ORBELIN_KEPT_SEED=<s> from another seed.
#include "TwoOnOneCalendar.h"

#include "StoppedLockHolder.h"

#include "calendar_server/FolderLock.h"
#include "cycalendar/Enumerations.h"

#include <QMap>
#include <QUrl>

#include <random>

using namespace caltest;

namespace {

struct ModelAppointment {
  QString title, notes;
  Date start = 0;
  bool removed = false;
};

struct ModelTask {
  QString title, notes;
  enum { Open, Removed, Completed } state = Open;
};

// The calendar as the acknowledged changes left it, by identity (the first three letters
// of a title: "A07", "T03").
struct Model {
  QMap<QString, ModelAppointment> appointments;
  QMap<QString, ModelTask> tasks;
  QStringList live(bool tasksToo) const {
    QStringList out;
    for (auto it = appointments.cbegin(); it != appointments.cend(); ++it)
      if (!it->removed) out << it.key();
    if (tasksToo)
      for (auto it = tasks.cbegin(); it != tasks.cend(); ++it)
        if (it->state == ModelTask::Open) out << it.key();
    return out;
  }
};

QString enc(const QString& text) { return QString::fromLatin1(text.toUtf8().toPercentEncoding()); }
QString num(Date d) { return QString::number(d, 'g', 17); }

class EndsBehindAHeldFolder : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    folder = platform::appDataFolder() + QStringLiteral("calendar");
    ownID = std::exchange(InstanceID, Long(::getpid()));
  }
  void TearDown() override {
    InstanceID = ownID;
    CalendarTest::TearDown();
  }
  std::unique_ptr<PeerProcess> startPeer() {
    auto p = std::make_unique<PeerProcess>();
    EXPECT_EQ(p->line(), QStringLiteral("ready"));
    for (const QString& c : {QStringLiteral("clock 2026-05-15T12:00:00"), QStringLiteral("waits 20 10"),
                             QStringLiteral("query %1 %2").arg(num(at(2026, 5, 1)), num(at(2026, 7, 1))),
                             QStringLiteral("tasks")})
      EXPECT_TRUE(p->ask(c).startsWith(QStringLiteral("ok"))) << c.toStdString();
    return p;
  }
  bool runOnce(unsigned seed, int steps, QString& trace);
  QString folder;
  Long ownID = 0;
};

bool EndsBehindAHeldFolder::runOnce(unsigned seed, int steps, QString& trace) {
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  Model model;
  {
    const auto c = std::make_shared<Calendar>();
    c->InitCalendarObject(folder);
    for (int i = 1; i <= 3; ++i) {
      const QString id = QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
      const Date start = at(2026, 5, 3 + i, 9);
      make(c, id, start, start + 1.0 / 24);
      model.appointments.insert(id, {id, QString(), start});
      const QString tid = QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
      const TaskPtr t = c->Task(false);
      t->setTitle(tid);
      t->NotifyChange();
      model.tasks.insert(tid, {tid, QString()});
    }
    c->Save();
  }
  std::vector<std::unique_ptr<PeerProcess>> peers;
  const int count = 2 + pick(2);
  for (int i = 0; i < count; ++i) peers.push_back(startPeer());
  QStringList told;
  int next = 10;
  const auto nameOf = [&](const PeerProcess* p) {
    for (size_t k = 0; k < peers.size(); ++k)
      if (peers[k].get() == p) return QStringLiteral("P%1 ").arg(k);
    return QString();
  };
  const auto step = [&](PeerProcess& p) {
    const QStringList apms = model.live(false);
    QStringList open;
    for (auto it = model.tasks.cbegin(); it != model.tasks.cend(); ++it)
      if (it->state == ModelTask::Open) open << it.key();
    const int op = pick(10);
    const QString a = apms.isEmpty() ? QString() : apms.at(pick(int(apms.size())));
    const QString t = open.isEmpty() ? QString() : open.at(pick(int(open.size())));
    ModelAppointment* ma = a.isEmpty() ? nullptr : &model.appointments[a];
    ModelTask* mt = t.isEmpty() ? nullptr : &model.tasks[t];
    const QString mark = QString::number(++next);
    QString command;
    std::function<void()> acknowledged;
    if (op == 0 || (op <= 4 && !ma)) {
      const QString id = QStringLiteral("N%1").arg(next);
      const Date start = at(2026, 5 + pick(2), 1 + pick(28), 8 + pick(9));
      command = QStringLiteral("add %1 %2 %3").arg(id, num(start), num(start + 1.0 / 24));
      acknowledged = [&model, id, start] { model.appointments.insert(id, {id, QString(), start}); };
    } else if (op == 1) {
      const Date start = at(2026, 5 + pick(2), 1 + pick(28), 8 + pick(9));
      command = QStringLiteral("move %1 %2 %3").arg(enc(ma->title), num(start), num(start + 1.0 / 24));
      acknowledged = [ma, start] { ma->start = start; };
    } else if (op == 2) {
      const QString title = a + u'~' + mark;
      command = QStringLiteral("retitle %1 %2").arg(enc(ma->title), enc(title));
      acknowledged = [ma, title] { ma->title = title; };
    } else if (op == 3) {
      command = QStringLiteral("notes %1 n%2").arg(enc(ma->title), mark);
      acknowledged = [ma, mark] { ma->notes = u'n' + mark; };
    } else if (op == 4) {
      command = QStringLiteral("remove %1").arg(enc(ma->title));
      acknowledged = [ma] { ma->removed = true; };
    } else if (op == 5 || !mt) {
      const QString id = QStringLiteral("U%1").arg(next);
      command = QStringLiteral("task %1").arg(id);
      acknowledged = [&model, id] { model.tasks.insert(id, {id, QString()}); };
    } else if (op == 6) {
      const QString title = t + u'~' + mark;
      command = QStringLiteral("tasktitle %1 %2").arg(enc(mt->title), enc(title));
      acknowledged = [mt, title] { mt->title = title; };
    } else if (op == 7) {
      command = QStringLiteral("tasknotes %1 m%2").arg(enc(mt->title), mark);
      acknowledged = [mt, mark] { mt->notes = u'm' + mark; };
    } else if (op == 8) {
      command = QStringLiteral("complete %1").arg(enc(mt->title));
      acknowledged = [mt] { mt->state = ModelTask::Completed; };
    } else {
      command = QStringLiteral("taskremove %1").arg(enc(mt->title));
      acknowledged = [mt] { mt->state = ModelTask::Removed; };
    }
    const QString answer = p.ask(command);
    trace += nameOf(&p) + command + QStringLiteral(" -> ") + answer + u'\n';
    if (answer.startsWith(QStringLiteral("ok"))) acknowledged();
  };
  const auto end = [&](std::unique_ptr<PeerProcess>& p) {
    const QString texts = p->ask(QStringLiteral("told")).mid(3);
    for (const QString& t : texts.split(u'|', Qt::SkipEmptyParts)) told << QUrl::fromPercentEncoding(t.toLatin1());
    trace += nameOf(p.get()) + QStringLiteral("quit -> ") + p->ask(QStringLiteral("quit")) + u'\n';
    p->ended(5000);
    p.reset();
  };
  {
    testsupport::StoppedLockHolder holder(folder);
    trace += QStringLiteral("held\n");
    for (int i = 0; i < steps; ++i) {
      std::vector<size_t> running;
      for (size_t k = 0; k < peers.size(); ++k)
        if (peers[k]) running.push_back(k);
      auto& p = peers[running[size_t(pick(int(running.size())))]];
      // Now and then a program ends behind the held folder (one stays to go on after it).
      if (running.size() > 1 && pick(5) == 0) end(p);
      else step(*p);
    }
  }
  trace += QStringLiteral("released\n");
  for (auto& p : peers)
    if (p && pick(2) == 0) step(*p);
  for (auto& p : peers)
    if (p) end(p);

  // Two starts after them all: the first takes the copies in, the second finds the same.
  for (int round = 0; round < 2; ++round) {
    messages.clear();
    const auto c = std::make_shared<Calendar>();
    c->InitCalendarObject(folder);
    told << messages;
    const QString all = told.join(u'\n');
    const auto wasTold = [&](const QString& id) { return all.contains(u'"' + id); };
    bool ok = true;
    const auto fail = [&](const QString& why) {
      trace += QStringLiteral("round %1: %2\n").arg(round).arg(why);
      ok = false;
    };
    QMap<QString, QList<AppointmentPtr>> onDisk;
    const AppointmentsPtr year =
        c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 1, 1), at(2027, 1, 1)), true, true, false, false, 0, 0, 0, 0, true);
    if (!year) {
      trace += QStringLiteral("the calendar could not be read\n") + told.join(u'\n');
      return false;
    }
    for (const AppointmentPtr& e : *year) onDisk[e->Title().left(3)] << e;
    for (auto it = model.appointments.cbegin(); it != model.appointments.cend(); ++it) {
      const QList<AppointmentPtr> found = onDisk.take(it.key());
      if (it->removed) {
        if (!found.isEmpty() && !wasTold(it.key())) fail(it.key() + QStringLiteral(" brought back"));
        continue;
      }
      if (found.size() > 1) fail(it.key() + QStringLiteral(" twice"));
      const bool same = found.size() == 1 && found[0]->Title() == it->title && found[0]->Notes() == it->notes &&
                        found[0]->DateTime()->StartDateTime() == it->start;
      if (!same && !wasTold(it.key()))
        fail(QStringLiteral("%1 lost: %2").arg(it.key(), found.isEmpty() ? QStringLiteral("none") : found[0]->Title() + u'/' + found[0]->Notes()));
    }
    QMap<QString, QList<TaskPtr>> open;
    for (const TaskPtr& t : c->IncompleteTasks()) open[t->Title().left(3)] << t;
    for (auto it = model.tasks.cbegin(); it != model.tasks.cend(); ++it) {
      const QList<AppointmentPtr> done = onDisk.take(it.key());
      const QList<TaskPtr> here = open.take(it.key());
      const bool fine = it->state == ModelTask::Open
                            ? here.size() == 1 && done.isEmpty() && here[0]->Title() == it->title && here[0]->Notes() == it->notes
                        : it->state == ModelTask::Completed ? here.isEmpty() && done.size() == 1
                                                            : here.isEmpty() && done.isEmpty();
      if (!fine && !wasTold(it.key()))
        fail(QStringLiteral("task %1 (%2): %3 open, %4 done").arg(it.key()).arg(int(it->state)).arg(here.size()).arg(done.size()));
    }
    for (auto it = onDisk.cbegin(); it != onDisk.cend(); ++it) fail(QStringLiteral("unknown ") + it.key());
    if (!ok)
      for (const AppointmentPtr& e : *year)
        trace += QStringLiteral("on disk: %1/%2 %3 %4 %5\n").arg(e->File()).arg(e->ID()).arg(e->Title(), e->Notes(), num(e->DateTime()->StartDateTime()));
    for (auto it = open.cbegin(); it != open.cend(); ++it) fail(QStringLiteral("unknown task ") + it.key());
    if (!ok) {
      trace += all;
      return false;
    }
  }
  return true;
}

}  // namespace

TEST_F(EndsBehindAHeldFolder, EveryAcknowledgedChangeIsKeptOrToldNothingDoubledNothingBack) {
  const int runs = qEnvironmentVariableIsSet("ORBELIN_KEPT_RUNS") ? qEnvironmentVariableIntValue("ORBELIN_KEPT_RUNS") : 100;
  const unsigned first = unsigned(qEnvironmentVariableIntValue("ORBELIN_KEPT_SEED"));
  const int steps = qEnvironmentVariableIsSet("ORBELIN_KEPT_STEPS") ? qEnvironmentVariableIntValue("ORBELIN_KEPT_STEPS") : 8;
  for (int i = 0; i < runs; ++i) {
    QString trace;
    ASSERT_TRUE(runOnce(first + unsigned(i), steps, trace)) << "seed " << first + unsigned(i) << ":\n"
                                                            << trace.toStdString();
  }
}

// Two programs end behind the held folder, the second retitling what the first retitled
// (it heard of it, so the first leaves it to the second, which keeps it over what the file
// still holds): the next start has the entry once, with the second title, and nothing to
// tell but what it took. The same for an appointment and for a task.
TEST_F(EndsBehindAHeldFolder, TwoCopiesAreTakenInTheOrderOfTheirChanges) {
  struct Case {
    QString retitle, count;
    bool task;
  };
  for (const Case& k : {Case{QStringLiteral("retitle"), QStringLiteral("(1 Termin)"), false},
                        Case{QStringLiteral("tasktitle"), QStringLiteral("(1 Aufgabe)"), true}}) {
    SCOPED_TRACE(k.retitle.toStdString());
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    {
      const auto c = std::make_shared<Calendar>();
      c->InitCalendarObject(folder);
      make(c, QStringLiteral("Treffen"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
      const TaskPtr t = c->Task(false);
      t->setTitle(QStringLiteral("Treffen"));
      t->NotifyChange();
      c->Save();
    }
    auto first = startPeer();
    auto second = startPeer();
    {
      testsupport::StoppedLockHolder holder(folder);
      ASSERT_EQ(first->ask(k.retitle + QStringLiteral(" Treffen Treffen%20A")), QStringLiteral("ok"));
      ASSERT_EQ(second->ask(k.retitle + QStringLiteral(" Treffen%20A Treffen%20B")), QStringLiteral("ok"));
      // The second ends first: its copy is made before the one its change builds on.
      for (auto* p : {&second, &first}) {
        ASSERT_EQ((*p)->ask(QStringLiteral("quit")), QStringLiteral("ok"));
        (*p)->ended(5000);
        p->reset();
      }
    }
    messages.clear();
    const auto c = std::make_shared<Calendar>();
    c->InitCalendarObject(folder);
    QStringList tasks;
    for (const TaskPtr& t : c->IncompleteTasks()) tasks << t->Title();
    EXPECT_EQ(titles(c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 6, 1)))),
              QStringList{k.task ? QStringLiteral("Treffen") : QStringLiteral("Treffen B")});
    EXPECT_EQ(tasks, QStringList{k.task ? QStringLiteral("Treffen B") : QStringLiteral("Treffen")});
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages.front().contains(k.count)) << messages.front().toStdString();
    EXPECT_FALSE(messages.front().contains(QStringLiteral("Nicht übernommen"))) << messages.front().toStdString();
  }
}

// A program moves an appointment into a month another running program never loaded (before
// or behind the held folder) and ends behind it; the other, which heard of the move, writes
// the old month without it once the folder is free. The next start has the appointment once,
// at its new place, and tells nothing was refused: whoever writes the old month writes the
// heard appointment into its new month too.
TEST_F(EndsBehindAHeldFolder, AMoveIntoAMonthAnotherNeverLoadedIsTaken) {
  for (const bool behind : {false, true}) {
    SCOPED_TRACE(behind ? "moved behind the held folder" : "moved before");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    {
      const auto c = std::make_shared<Calendar>();
      c->InitCalendarObject(folder);
      make(c, QStringLiteral("Umzug"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
      make(c, QStringLiteral("Bleibt"), at(2026, 5, 21, 9), at(2026, 5, 21, 10));
      make(c, QStringLiteral("August"), at(2026, 8, 21, 9), at(2026, 8, 21, 10));
      c->Save();
    }
    auto first = startPeer();
    auto second = startPeer();
    const QString move = QStringLiteral("move Umzug %1 %2").arg(num(at(2026, 8, 10, 9)), num(at(2026, 8, 10, 10)));
    if (!behind) {
      ASSERT_EQ(first->ask(move), QStringLiteral("ok"));
    }
    {
      testsupport::StoppedLockHolder holder(folder);
      if (behind) {
        ASSERT_EQ(first->ask(move), QStringLiteral("ok"));
      }
      ASSERT_EQ(first->ask(QStringLiteral("quit")), QStringLiteral("ok"));
      first->ended(5000);
    }
    ASSERT_EQ(second->ask(QStringLiteral("notes Bleibt x")), QStringLiteral("ok"));
    ASSERT_EQ(second->ask(QStringLiteral("quit")), QStringLiteral("ok"));
    second->ended(5000);
    messages.clear();
    const auto c = std::make_shared<Calendar>();
    c->InitCalendarObject(folder);
    QStringList found;
    for (const AppointmentPtr& e : *c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 9, 1))))
      found << QStringLiteral("%1 %2 %3").arg(e->Title(), e->Notes(), e->DateTime()->StartDateTime() == at(2026, 8, 10, 9) ? QStringLiteral("true") : QStringLiteral("false"));
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("August  false"), QStringLiteral("Bleibt x false"), QStringLiteral("Umzug  true")}));
    EXPECT_FALSE(messages.join(u'\n').contains(QStringLiteral("Nicht übernommen"))) << messages.join(u'\n').toStdString();
  }
}
