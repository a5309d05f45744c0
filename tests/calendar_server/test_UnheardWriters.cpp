// Two programs on one data folder that cannot hear each other: each has a runtime folder of
// its own, so each runs its own notifier (the same home on two machines, each with its own
// runtime folder). Each reads a file again before writing over it when the other changed
// it, so what both add, move and remove in turns is all on disk, and each tells its user
// once that another program uses the calendar without hearing of it.
#include "CalendarFixture.h"
#include "PeerProcess.h"
#include "calendar_server/TaskReminder.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>

using namespace caltest;

namespace {

QString num(Date d) { return QString::number(d, 'g', 17); }

class UnheardWritersTest : public CalendarTest {
 protected:
  // A program with the data home shared and a runtime folder of its own.
  QProcessEnvironment environmentOf(const QString& runtime) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
  }
  // Two programs on the shared home, each with a notifier of its own; both are ready.
  void startTwo() {
    home = dataPath + QStringLiteral("/programs/home");
    for (const QString& dir : {home, runtimes.path() + QStringLiteral("/a"), runtimes.path() + QStringLiteral("/b")}) {
      QDir().mkpath(dir);
      QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    a = std::make_unique<PeerProcess>(environmentOf(runtimes.path() + QStringLiteral("/a")));
    b = std::make_unique<PeerProcess>(environmentOf(runtimes.path() + QStringLiteral("/b")));
    for (PeerProcess* p : {a.get(), b.get()}) {
      const QString first = p->line();
      ASSERT_EQ(first, QStringLiteral("ready")) << first.toStdString();
    }
  }
  // The calendar as a program started after both finds it.
  CalendarPtr afterwards() const {
    auto fresh = std::make_shared<Calendar>();
    fresh->InitCalendarObject(home + QStringLiteral("/calyra/calendar"));
    return fresh;
  }
  QString home;
  // Short paths: a socket's path has a small limit.
  const QTemporaryDir runtimes{QDir::tempPath() + QStringLiteral("/orbelin-XXXXXX")};
  std::unique_ptr<PeerProcess> a, b;
};

}  // namespace

TEST_F(UnheardWritersTest, WhatTwoProgramsWithoutACommonNotifierChangeInTurnIsAllOnDisk) {
  ASSERT_NO_FATAL_FAILURE(startTwo());
  const auto add = [](PeerProcess& p, const QString& title, Date start) {
    EXPECT_TRUE(p.ask(QStringLiteral("add %1 %2 %3").arg(title, num(start), num(start + 1.0 / 24))).startsWith(u"ok"))
        << title.toStdString();
  };
  const auto move = [](PeerProcess& p, const QString& title, Date start) {
    EXPECT_EQ(p.ask(QStringLiteral("move %1 %2 %3").arg(title, num(start), num(start + 1.0 / 24))), u"ok")
        << title.toStdString();
  };
  const auto save = [](PeerProcess& p) { EXPECT_EQ(p.ask(QStringLiteral("save")), u"ok"); };

  add(*a, QStringLiteral("B%C3%A4cker"), at(2026, 12, 30, 8));
  add(*a, QStringLiteral("Arzt"), at(2026, 12, 2, 9));
  save(*a);
  add(*b, QStringLiteral("Post"), at(2026, 12, 30, 10));
  add(*b, QStringLiteral("Friseur"), at(2026, 12, 3, 9));
  save(*b);
  // Each now holds a December the other has written over since.
  add(*a, QStringLiteral("Kino"), at(2026, 12, 30, 20));
  move(*a, QStringLiteral("Arzt"), at(2027, 1, 4, 9));
  EXPECT_EQ(a->ask(QStringLiteral("remove B%C3%A4cker")), u"ok");
  add(*a, QStringLiteral("Brot"), at(2026, 12, 30, 7));
  save(*a);
  move(*b, QStringLiteral("Post"), at(2027, 1, 5, 10));
  add(*b, QStringLiteral("Brunch"), at(2026, 12, 30, 11));
  EXPECT_EQ(b->ask(QStringLiteral("remove Friseur")), u"ok");
  save(*b);
  add(*a, QStringLiteral("Lauf"), at(2027, 1, 4, 7));
  save(*a);
  // Each was told once that another program uses the calendar unheard (peer's error output).
  EXPECT_EQ(a->ask(QStringLiteral("boxes")), u"ok 1");
  EXPECT_EQ(b->ask(QStringLiteral("boxes")), u"ok 1");
  EXPECT_EQ(a->ask(QStringLiteral("quit")), u"ok");
  EXPECT_EQ(b->ask(QStringLiteral("quit")), u"ok");

  const CalendarPtr fresh = afterwards();
  QStringList all = titles(fresh->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 12, 1), at(2027, 2, 1))));
  all.sort();
  EXPECT_EQ(all, (QStringList{QStringLiteral("Arzt"), QStringLiteral("Brot"), QStringLiteral("Brunch"),
                              QStringLiteral("Kino"), QStringLiteral("Lauf"), QStringLiteral("Post")}));
}

// A task one program adds with a reminder keeps it when the other, which still holds the
// reminder's month as it was before, writes the task list (for a task of its own).
TEST_F(UnheardWritersTest, ATaskOfTheOtherProgramKeepsItsReminder) {
  ASSERT_NO_FATAL_FAILURE(startTwo());
  const Date remindAt = at(2026, 12, 10, 9);
  // b holds December before a's reminder is in it.
  EXPECT_TRUE(b->ask(QStringLiteral("query %1 %2").arg(num(at(2026, 12, 1)), num(at(2027, 1, 1)))).startsWith(u"ok"));
  EXPECT_EQ(a->ask(QStringLiteral("remindtask Steuer %1").arg(num(remindAt))), u"ok");
  EXPECT_EQ(a->ask(QStringLiteral("save")), u"ok");
  EXPECT_EQ(b->ask(QStringLiteral("task Garten")), u"ok");
  EXPECT_EQ(b->ask(QStringLiteral("save")), u"ok");
  EXPECT_EQ(b->ask(QStringLiteral("tasks")), u"ok Garten|Steuer");
  EXPECT_EQ(a->ask(QStringLiteral("quit")), u"ok");
  EXPECT_EQ(b->ask(QStringLiteral("quit")), u"ok");

  const CalendarPtr fresh = afterwards();
  TaskPtr steuer;
  for (const TaskPtr& t : fresh->IncompleteTasks())
    if (t->Title() == QLatin1String("Steuer")) steuer = t;
  ASSERT_TRUE(steuer);
  EXPECT_EQ(steuer->RemindAt(), remindAt);
  ASSERT_TRUE(steuer->RemindAppointment());
  EXPECT_TRUE(isReminderOf(*steuer->RemindAppointment(), steuer->ID()));
}
