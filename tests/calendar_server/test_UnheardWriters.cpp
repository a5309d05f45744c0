// Two programs on one data folder that cannot hear each other: each has a runtime folder of
// its own, so each runs its own notifier (the same home on two machines, each with its own
// runtime folder). Each reads a file again before writing over it when the other changed
// it, so what both add, move and remove in turns is all on disk, and each tells its user
// once that another program uses the calendar without hearing of it.
#include "CalendarFixture.h"
#include "PeerProcess.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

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
  QString home;
};

}  // namespace

TEST_F(UnheardWritersTest, WhatTwoProgramsWithoutACommonNotifierChangeInTurnIsAllOnDisk) {
  const QString root = dataPath + QStringLiteral("/programs");
  home = root + QStringLiteral("/home");
  // Short paths: a socket's path has a small limit.
  const QTemporaryDir runtimes(QDir::tempPath() + QStringLiteral("/orbelin-XXXXXX"));
  const QString runA = runtimes.path() + QStringLiteral("/a"), runB = runtimes.path() + QStringLiteral("/b");
  for (const QString& dir : {home, runA, runB}) {
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  PeerProcess a(environmentOf(runA)), b(environmentOf(runB));
  for (PeerProcess* p : {&a, &b}) {
    const QString first = p->line();
    ASSERT_EQ(first, QStringLiteral("ready")) << first.toStdString();
  }
  const auto add = [](PeerProcess& p, const QString& title, Date start) {
    EXPECT_TRUE(p.ask(QStringLiteral("add %1 %2 %3").arg(title, num(start), num(start + 1.0 / 24))).startsWith(u"ok"))
        << title.toStdString();
  };
  const auto move = [](PeerProcess& p, const QString& title, Date start) {
    EXPECT_EQ(p.ask(QStringLiteral("move %1 %2 %3").arg(title, num(start), num(start + 1.0 / 24))), u"ok")
        << title.toStdString();
  };
  const auto save = [](PeerProcess& p) { EXPECT_EQ(p.ask(QStringLiteral("save")), u"ok"); };

  add(a, QStringLiteral("B%C3%A4cker"), at(2026, 12, 30, 8));
  add(a, QStringLiteral("Arzt"), at(2026, 12, 2, 9));
  save(a);
  add(b, QStringLiteral("Post"), at(2026, 12, 30, 10));
  add(b, QStringLiteral("Friseur"), at(2026, 12, 3, 9));
  save(b);
  // Each now holds a December the other has written over since.
  add(a, QStringLiteral("Kino"), at(2026, 12, 30, 20));
  move(a, QStringLiteral("Arzt"), at(2027, 1, 4, 9));
  EXPECT_EQ(a.ask(QStringLiteral("remove B%C3%A4cker")), u"ok");
  add(a, QStringLiteral("Brot"), at(2026, 12, 30, 7));
  save(a);
  move(b, QStringLiteral("Post"), at(2027, 1, 5, 10));
  add(b, QStringLiteral("Brunch"), at(2026, 12, 30, 11));
  EXPECT_EQ(b.ask(QStringLiteral("remove Friseur")), u"ok");
  save(b);
  add(a, QStringLiteral("Lauf"), at(2027, 1, 4, 7));
  save(a);
  // Each was told once that another program uses the calendar unheard (peer's error output).
  EXPECT_EQ(a.ask(QStringLiteral("boxes")), u"ok 1");
  EXPECT_EQ(b.ask(QStringLiteral("boxes")), u"ok 1");
  EXPECT_EQ(a.ask(QStringLiteral("quit")), u"ok");
  EXPECT_EQ(b.ask(QStringLiteral("quit")), u"ok");

  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(home + QStringLiteral("/calyra/calendar"));
  QStringList all = titles(fresh->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 12, 1), at(2027, 2, 1))));
  all.sort();
  EXPECT_EQ(all, (QStringList{QStringLiteral("Arzt"), QStringLiteral("Brot"), QStringLiteral("Brunch"),
                              QStringLiteral("Kino"), QStringLiteral("Lauf"), QStringLiteral("Post")}));
}
