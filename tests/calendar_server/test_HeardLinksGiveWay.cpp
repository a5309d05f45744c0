// A link to an appointment of another month is numbered by each program itself, from the
// numbers it holds free, and these differ for a while: a program that removed an entry keeps
// its number for its own next entry there, the others hold it free until the month is
// written. A record another program stores comes with the number that program chose under
// the write order. Where this process had given that number to a link, the record stayed
// out of the month, and an appointment moved there by a program that died before it saved
// was gone: the others wrote the month it left without it.
#include "TwoOnOneCalendar.h"

using namespace caltest;

namespace {

QString num(Date d) { return QString::number(d, 'g', 17); }

}  // namespace

class HeardLinksGiveWay : public TwoOnOneCalendar {};

TEST_F(HeardLinksGiveWay, AnAppointmentMovedInByAProgramThatDiedIsKept) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  make(calendar, QStringLiteral("Zahnarzt"), at(2026, 4, 22, 9), at(2026, 4, 22, 10));
  make(calendar, QStringLiteral("Ferien"), at(2026, 8, 3, 9), at(2026, 8, 3, 10));
  make(calendar, QStringLiteral("Kino"), at(2026, 8, 5, 20), at(2026, 8, 5, 22));
  make(calendar, QStringLiteral("Markt"), at(2026, 8, 8, 8), at(2026, 8, 8, 9));
  calendar->Save();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  const QString months = num(at(2026, 4, 1)) + u' ' + num(at(2026, 10, 1));
  ASSERT_EQ(peer->ask(QStringLiteral("span ") + months), QStringLiteral("ok"));
  ASSERT_TRUE(peer->ask(QStringLiteral("query ") + months).startsWith(u"ok"));

  // The other program removes an entry of August: it keeps the number for its own next
  // entry there, this process holds it free until the month is written.
  ASSERT_EQ(peer->ask(QStringLiteral("remove Kino")), QStringLiteral("ok"));
  // This process adds an appointment from August into September: each program links it
  // into August under a number of its own.
  make(calendar, QStringLiteral("Reise"), at(2026, 8, 30, 9), at(2026, 9, 2, 18));
  // The other moves the April appointment into August, and dies before it saves.
  ASSERT_EQ(peer->ask(QStringLiteral("move Zahnarzt %1 %2").arg(num(at(2026, 8, 19, 11)), num(at(2026, 8, 19, 12)))),
            QStringLiteral("ok"));
  // Both halves of the move come in one piece: once the removal is heard, the store is too.
  const DateTimeNormal april(at(2026, 4, 1), at(2026, 5, 1)), august(at(2026, 8, 1), at(2026, 9, 1));
  ASSERT_TRUE(waitUntil([&] { return !titles(calendar->AllAppointmentsInPeriod(april)).contains(QStringLiteral("Zahnarzt")); }));
  QCoreApplication::processEvents();
  peer->signal(SIGKILL);
  ASSERT_TRUE(peer->ended(5000));
  peer.reset();

  calendar->Save();
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(calendar->Path());
  const QStringList inApril = titles(fresh->AllAppointmentsInPeriod(april));
  const QStringList inAugust = titles(fresh->AllAppointmentsInPeriod(august));
  EXPECT_EQ(inApril.count(QStringLiteral("Zahnarzt")) + inAugust.count(QStringLiteral("Zahnarzt")), 1)
      << "April: " << inApril.join(u',').toStdString() << " August: " << inAugust.join(u',').toStdString();
  EXPECT_EQ(inAugust.count(QStringLiteral("Reise")), 1);
  EXPECT_EQ(inAugust.count(QStringLiteral("Kino")), 0);
  EXPECT_EQ(inAugust.count(QStringLiteral("Markt")), 1);
}
