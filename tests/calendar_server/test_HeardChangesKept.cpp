// A program that reads a month file again before it writes over it (another program that
// does not hear it changed the file) keeps what the programs it hears told it and did not
// write yet: they still hold those entries under their numbers, so a new entry of its own
// never takes one of them, and the other program's appointment is never overwritten by it.
// And a file that a program it hears wrote (it had not taken that save in yet when it saved
// itself) holds its own new entries as they were told first: they are the same entries, not
// another program's under the same number, so none of them is kept twice. The same holds
// for a task's change told and not written yet (its new reminder): the task keeps it, so the
// reminder's entry is never written without the task naming it; and for a removal told and
// not written yet (an appointment moved to another month): the old month's file still holds
// the entry, which is not taken back from it.
#include "CalendarFixture.h"
#include "PeerProcess.h"
#include "TwoOnOneCalendar.h"

#include "calendar_server/TaskFile.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/File.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>

#include <memory>

using namespace caltest;

namespace {

QString num(Date d) { return QString::number(d, 'g', 17); }

class HeardChangesKeptTest : public CalendarTest {
 protected:
  QProcessEnvironment environmentOf(const QString& runtime) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
  }
  // a and b hear each other (one runtime folder); c has a notifier of its own.
  void startThree() {
    home = dataPath + QStringLiteral("/programs/home");
    const QString shared = runtimes.path() + QStringLiteral("/ab"), own = runtimes.path() + QStringLiteral("/c");
    for (const QString& dir : {home, shared, own}) {
      QDir().mkpath(dir);
      QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    a = std::make_unique<PeerProcess>(environmentOf(shared));
    b = std::make_unique<PeerProcess>(environmentOf(shared));
    c = std::make_unique<PeerProcess>(environmentOf(own));
    for (PeerProcess* p : {a.get(), b.get(), c.get()}) {
      const QString first = p->line();
      ASSERT_EQ(first, QStringLiteral("ready")) << first.toStdString();
    }
  }
  // The titles of June as a program started afterwards finds them, sorted.
  QStringList june() const {
    auto fresh = std::make_shared<Calendar>();
    fresh->InitCalendarObject(home + QStringLiteral("/calyra/calendar"));
    QStringList titles;
    for (const AppointmentPtr& e : *fresh->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 6, 1), at(2026, 7, 1))))
      titles << e->Title();
    titles.sort();
    return titles;
  }
  QString home;
  const QTemporaryDir runtimes{QDir::tempPath() + QStringLiteral("/orbelin-XXXXXX")};
  std::unique_ptr<PeerProcess> a, b, c;
};

}  // namespace

TEST_F(HeardChangesKeptTest, AnAppointmentAnotherProgramHasNotWrittenYetKeepsItsNumber) {
  ASSERT_NO_FATAL_FAILURE(startThree());
  const auto add = [](PeerProcess& p, const QString& title, int day) {
    const Date start = at(2026, 6, day, 9);
    const QString answer = p.ask(QStringLiteral("add %1 %2 %3").arg(title, num(start), num(start + 1.0 / 24)));
    EXPECT_TRUE(answer.startsWith(u"ok")) << title.toStdString() << ": " << answer.toStdString();
    return answer;
  };
  const auto save = [](PeerProcess& p) { EXPECT_EQ(p.ask(QStringLiteral("save")), u"ok"); };

  add(*a, QStringLiteral("Praxis"), 3);
  save(*a);
  EXPECT_EQ(b->ask(QStringLiteral("query %1 %2").arg(num(at(2026, 6, 1)), num(at(2026, 7, 1)))), u"ok Praxis");
  // a adds an appointment and has not saved it yet; b hears of it.
  const QString x = add(*a, QStringLiteral("Zahnarzt"), 10);
  // A program that does not hear them writes June meanwhile.
  EXPECT_EQ(c->ask(QStringLiteral("notes Praxis Raum%202")), u"ok");
  save(*c);
  // b reads June again before it writes its own appointment over it, then adds another one.
  add(*b, QStringLiteral("Friseur"), 12);
  save(*b);
  const QString y = add(*b, QStringLiteral("Kino"), 14);
  EXPECT_NE(y.section(u' ', 1, 1), x.section(u' ', 1, 1)) << "the new appointment took the number of a's";
  save(*b);
  save(*a);
  // a's save was acknowledged: its appointment is there, each one once.
  EXPECT_EQ(june().join(u' ').toStdString(), "Friseur Kino Praxis Zahnarzt");
}

// Only this program and the files another one it hears wrote: no other notifier ever wrote
// its name into the data folder.
class HeardWriterTest : public CalendarTest {
 protected:
  // What a fresh load holds: appointments of May and open tasks, with their notes, sorted.
  std::string held() {
    const CalendarPtr fresh = open();
    QStringList lines;
    for (const AppointmentPtr& a : *fresh->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 6, 1))))
      lines << a->Title();
    for (const TaskPtr& t : fresh->IncompleteTasks()) lines << QStringLiteral("Aufgabe %1 (%2)").arg(t->Title(), t->Notes());
    lines.sort();
    return lines.join(u',').toStdString();
  }
};

TEST_F(HeardWriterTest, OwnNewEntriesWrittenAsFirstToldStayOneEach) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const CalendarPtr c = open();
  const AppointmentPtr a = make(c, QStringLiteral("Zahnarzt"), at(2026, 5, 12, 9), at(2026, 5, 12, 10));
  const TaskPtr t = c->Task(false);
  t->setTitle(QStringLiteral("Steuer"));
  t->DateTime()->setStartDateTime(at(2026, 5, 10, 12));
  t->DateTime()->setEndDateTime(at(2026, 5, 20, 12));
  t->NotifyChange();
  // The other program writes both as it heard of them, before it hears of what follows.
  File may;
  may.setFileLong(202605);
  may.setFilePath(monthPath(202605));
  auto told = std::make_shared<AppointmentReal>();
  told->CopyFrom(*a);
  may.Appointments()->AddKeyed(told);
  writeAll(monthPath(202605), may.toBytes());
  taskfile::Record r;
  r.id = qint32(t->ID());
  r.title = t->Title();
  r.start = at(2026, 5, 10, 12);
  r.plannedEnd = at(2026, 5, 20, 12);
  writeAll(c->TaskFilePath(), taskfile::encode({r}));
  a->setTitle(QStringLiteral("Zahnarzt neu"));
  a->NotifyChange();
  t->setNotes(QStringLiteral("mit Belegen"));
  t->NotifyChange();
  c->Save();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  EXPECT_EQ(held(), "Aufgabe Steuer (mit Belegen),Zahnarzt neu");
  c->Release();
}

class HeardTaskChange : public TwoOnOneCalendar {};

TEST_F(HeardTaskChange, ATaskKeepsTheReminderAnotherProgramGaveItAndDidNotWriteYet) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  ASSERT_EQ(peer->ask(QStringLiteral("taskat Steuer %1 %2 0").arg(num(at(2026, 5, 10, 12)), num(at(2026, 5, 20, 12)))),
            u"ok");
  ASSERT_EQ(peer->ask(QStringLiteral("save")), u"ok");
  ASSERT_EQ(calendar->IncompleteTasks().Count(), 1);
  // June is held here already: hearing of the reminder there makes no one write first.
  calendar->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 6, 1), at(2026, 7, 1)));
  // The other program gives it a reminder; this one hears of it. Then the task file changes
  // without this program hearing of it (here: written again as it is).
  ASSERT_EQ(peer->ask(QStringLiteral("taskremind Steuer %1").arg(num(at(2026, 6, 2, 9)))), u"ok");
  QFile file(calendar->TaskFilePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  file.close();
  QThread::msleep(20);
  writeAll(calendar->TaskFilePath(), bytes);
  // This program saves a task of its own; the other ends before it saved its change.
  const TaskPtr mine = calendar->Task(false);
  mine->setTitle(QStringLiteral("Meins"));
  mine->NotifyChange();
  calendar->Save();
  peer->signal(SIGKILL);
  ASSERT_TRUE(peer->ended(5000));
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(calendar->Path());
  QStringList tasks;
  for (const TaskPtr& t : fresh->IncompleteTasks())
    tasks << QStringLiteral("%1@%2").arg(t->Title()).arg(t->RemindAt() == 0 ? 0 : platform::Day(t->RemindAt()));
  tasks.sort();
  // Both, or the reminder's entry without the task that names it would remind of nothing.
  EXPECT_EQ(tasks.join(u',').toStdString(), "Meins@0,Steuer@2");
}

class HeardMove : public TwoOnOneCalendar {};

TEST_F(HeardMove, AnAppointmentAnotherProgramMovedToAnotherMonthIsNotTakenBackFromTheOldMonthsFile) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  const auto span = [](int month) { return QStringLiteral("%1 %2").arg(num(at(2026, month, 1)), num(at(2026, month + 1, 1))); };
  ASSERT_TRUE(peer->ask(QStringLiteral("add Zahnarzt %1 %2").arg(num(at(2026, 7, 8, 9)), num(at(2026, 7, 8, 10))))
                  .startsWith(u"ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("save")), u"ok");
  calendar->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 7, 1), at(2026, 9, 1)));
  // The other program moves it to August (this one hears of it), then July's file changes
  // without this program hearing of it (here: written again as it is).
  ASSERT_EQ(peer->ask(QStringLiteral("span %1").arg(span(7))), u"ok");
  ASSERT_EQ(peer->ask(QStringLiteral("move Zahnarzt %1 %2").arg(num(at(2026, 8, 5, 9)), num(at(2026, 8, 5, 10)))), u"ok");
  QFile file(monthPath(202607).replace(dataPath, calendar->Path()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  file.close();
  QThread::msleep(20);
  writeAll(file.fileName(), bytes);
  // This program saves an appointment of its own in July; the other ends before it saved.
  make(calendar, QStringLiteral("Kino"), at(2026, 7, 20, 20), at(2026, 7, 20, 22));
  calendar->Save();
  peer->signal(SIGKILL);
  ASSERT_TRUE(peer->ended(5000));
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(calendar->Path());
  QStringList titles;
  for (const AppointmentPtr& a : *fresh->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 7, 1), at(2026, 9, 1))))
    titles << QStringLiteral("%1 %2").arg(a->Title()).arg(platform::Month(a->DateTime()->StartDateTime()));
  titles.sort();
  // Moved or not, it is there once.
  EXPECT_EQ(titles.join(u',').toStdString(), "Kino 7,Zahnarzt 8");
}
