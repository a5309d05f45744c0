// After the notifier hub went away, a program catches up with the month files. Another
// program that heard of a new appointment of this one may have written it as it was first
// told, before a later change of it (its notes) reached the file: the file's entry under
// that number is this program's own, not another program's new one, and stays one.
#include "TwoOnOneCalendar.h"

#include "notifier/HubProtocol.h"

#include <QFile>

#include <signal.h>

using namespace caltest;

namespace {

QString num(Date d) { return QString::number(d, 'g', 17); }

// The appointments of May by title, each with its notes.
std::string may(const CalendarPtr& c) {
  QStringList lines;
  for (const auto& a : *c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 6, 1))))
    lines << QStringLiteral("%1 (%2)").arg(a->Title(), a->Notes());
  lines.sort();
  return lines.join(u',').toStdString();
}

class CatchUpKeepsOwnNewEntries : public TwoOnOneCalendar {};

TEST_F(CatchUpKeepsOwnNewEntries, AnOwnNewAppointmentWrittenAsFirstToldStaysOne) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  // The other program holds May; this one adds an appointment there, and the other writes
  // it as it heard of it.
  ASSERT_TRUE(peer->ask(QStringLiteral("list %1 %2").arg(num(at(2026, 5, 1)), num(at(2026, 6, 1)))).startsWith(u"ok"));
  const AppointmentPtr a = calendar->Appointment(at(2026, 5, 12, 9), at(2026, 5, 12, 10), false, false);
  a->setTitle(QStringLiteral("Zahnarzt"));
  a->AfterDateTimeChange();
  ASSERT_EQ(peer->ask(QStringLiteral("save")), u"ok");
  // This one gives it notes; the other does not write them before the hub goes away.
  a->setNotes(QStringLiteral("Befund mitbringen"));
  a->NotifyChange();
  ASSERT_NO_FATAL_FAILURE(killHub());
  calendar->Save();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  EXPECT_EQ(may(calendar), "Zahnarzt (Befund mitbringen)") << "im Speicher";
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(calendar->Path());
  EXPECT_EQ(may(fresh), "Zahnarzt (Befund mitbringen)") << "frisch geladen";
}

}  // namespace
