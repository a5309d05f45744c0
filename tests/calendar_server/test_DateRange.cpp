// Dates outside the calendar's range (1.1.100 to the end of 31.12.9999) are refused where
// they are read: in a month file (the month counts as damaged: it is reported and never
// written over), in the task file (the file counts as damaged), in "SpRmdTim.ini" (the
// reading ends at the line) and in a message from another calendar (dropped). Queries and
// searches given such dates answer without leaving the range. The sanitizer build runs
// these values through every step.
#include "CalendarFixture.h"

#include "calendar_server/RemindTimeFile.h"
#include "calendar_server/TaskFile.h"
#include "cycalendar/SpecialRemindTime.h"

#include <QElapsedTimer>

#include <limits>

using namespace caltest;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct DateCase {
  double value;
  bool kept;  // inside the calendar's range
};

// What a damaged or hostile file may hold, and the range's edges.
const DateCase kDates[] = {
    {1e308, false},     {-1e308, false},     {1e15, false},      {-1e15, false},    {kInf, false},
    {-kInf, false},     {kNaN, false},       {-657435.0, false}, {2958466.01, false},
    {-657434.0, true},  {-657434.75, true},  {2958465.5, true},  {2958466.0, true},
};

QString shown(double d) { return QString::number(d, 'g', 17); }

}  // namespace

class DateRangeTest : public CalendarTest {};

TEST_F(DateRangeTest, AMonthFileWithADateOutsideTheCalendarIsDamaged) {
  enum Field { Start, End, SeriesTime, SeriesStart, SeriesEnd };
  for (const DateCase& k : kDates) {
    for (const Field field : {Start, End, SeriesTime, SeriesStart, SeriesEnd}) {
      SCOPED_TRACE(testing::Message() << shown(k.value).toStdString() << " in field " << field);
      QDir(dataPath).removeRecursively();
      QDir().mkpath(dataPath);
      messages.clear();
      const auto value = [&](Field f, double otherwise) { return f == field ? k.value : otherwise; };
      Bytes b;
      b.l(10003);
      b.by(1).l(1).s("Gut").s("").s("").by(0).by(0).l(0).l(0).l(0).s("");
      b.by(1).d(at(2026, 5, 4, 9)).d(at(2026, 5, 4, 10));
      b.by(1).l(2).s("Fraglich").s("").s("").by(0).by(0).l(0).l(0).l(0).s("");
      if (field == Start || field == End) {
        b.by(1).d(value(Start, at(2026, 5, 5, 9))).d(value(End, at(2026, 5, 5, 10)));
      } else {
        b.by(2).d(value(SeriesTime, 0.375)).d(0.4375).d(value(SeriesStart, at(2026, 5, 4)));
        b.d(value(SeriesEnd, at(2026, 5, 25))).by(0).l(calDaily).l(1).l(0).l(0).l(0);
      }
      b.by(0);
      writeAll(monthPath(202605), b.b);
      const CalendarPtr c = open();
      const FilePtr may = c->GetFileByNumber(202605, false);
      if (k.kept) {
        EXPECT_FALSE(may->LoadFailed());
        EXPECT_EQ(may->Appointments()->Count(), 2);
        EXPECT_TRUE(messages.isEmpty());
      } else {
        EXPECT_TRUE(may->LoadFailed());
        ASSERT_EQ(may->Appointments()->Count(), 1);
        EXPECT_EQ(may->Appointments()->Item(1)->Title(), QStringLiteral("Gut"));
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages[0].endsWith(QStringLiteral("konnte nicht geladen werden.")));
        make(c, QStringLiteral("Neu"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
        c->Save();
        EXPECT_EQ(readAll(monthPath(202605)), b.b) << "the damaged month stays as it is on disk";
      }
      (void)c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 6, 1)));
      c->Release();
    }
  }
}

TEST_F(DateRangeTest, ATaskWithADateOutsideTheCalendarIsDamage) {
  for (const DateCase& k : kDates) {
    for (const bool start : {true, false}) {
      SCOPED_TRACE(testing::Message() << shown(k.value).toStdString() << (start ? " start" : " planned end"));
      Bytes b;
      b.l(10001).l(7).s("Erste").s("").s("").d(at(2026, 5, 3)).d(at(2026, 5, 4)).l(0).l(0);
      b.l(8).s("Zweite").s("").s("").d(start ? k.value : at(2026, 5, 3)).d(start ? at(2026, 5, 4) : k.value).l(0).l(0);
      b.l(0);
      std::vector<taskfile::Record> records;
      EXPECT_EQ(taskfile::decode(b.b, records), k.kept);
      ASSERT_EQ(records.size(), k.kept ? 2u : 1u);
      EXPECT_EQ(records[0].title, QStringLiteral("Erste"));
    }
  }
  // Read by the calendar: the damage is reported, and the file is kept aside at the save.
  writeAll(dataPath + QStringLiteral("/tasks.ktf"),
           Bytes().l(10001).l(7).s("Erste").s("").s("").d(at(2026, 5, 3)).d(1e308).l(0).l(0).l(0).b);
  const CalendarPtr c = open();
  EXPECT_EQ(c->IncompleteTasks().Count(), 0);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].endsWith(QStringLiteral("konnte nicht geladen werden.")));
}

TEST_F(DateRangeTest, APostponedReminderLineWithADateOutsideTheCalendarIsPassedOver) {
  for (const DateCase& k : kDates) {
    SCOPED_TRACE(shown(k.value).toStdString());
    const QByteArray number = shown(k.value).toLatin1();
    remindtimefile::Content first;
    bool hasLastCheck = false;
    EXPECT_EQ(remindtimefile::decode(" " + number + " \r\n46157.5=202605/1\r\n", first, &hasLastCheck), k.kept);
    EXPECT_EQ(hasLastCheck, k.kept);
    EXPECT_EQ(first.entries.size(), 1u) << "the reminders after a damaged first line stay";
    for (const QByteArray& line : {number + "=202605/2", "46157.5=0/3/" + number}) {
      remindtimefile::Content later;
      std::vector<qsizetype> damaged;
      EXPECT_EQ(remindtimefile::decode(" 46157.25 \r\n46157.5=202605/1\r\n" + line + "\r\n46157.75=202605/4\r\n",
                                       later, nullptr, &damaged),
                k.kept);
      EXPECT_EQ(later.entries.size(), k.kept ? 3u : 2u) << "the lines before and after the damage stay";
      EXPECT_EQ(damaged, k.kept ? std::vector<qsizetype>{} : std::vector<qsizetype>{3});
    }
  }
  // Read by the calendar: a damaged first line leaves the last check at now, so the first
  // check neither wades through the centuries nor leaves the calendar.
  writeAll(dataPath + QStringLiteral("/SpRmdTim.ini"), " -1e308 \r\n");
  const CalendarPtr c = open();
  AppointmentCollection due;
  EXPECT_FALSE(c->GetRemindAppointments(due));
}

TEST_F(DateRangeTest, AMessageFromAnotherCalendarWithADateOutsideTheCalendarIsDropped) {
  for (const DateCase& k : kDates) {
    SCOPED_TRACE(shown(k.value).toStdString());
    hub::Body b;
    b.op = hub::Op::Write;
    b.path = QStringLiteral("/daten");
    b.appointment.title = QStringLiteral("Termin");
    b.appointment.start = at(2026, 5, 4, 9);
    b.appointment.end = k.value;
    EXPECT_EQ(hub::decodeBody(b.op, hub::encodeBody(b)).has_value(), k.kept);
    hub::Body t;
    t.op = hub::Op::AddTask;
    t.path = QStringLiteral("/daten");
    t.task.start = k.value;
    EXPECT_EQ(hub::decodeBody(t.op, hub::encodeBody(t)).has_value(), k.kept);
  }
}

TEST_F(DateRangeTest, QueriesAndSearchesGivenAnyDateStayInTheCalendar) {
  const CalendarPtr c = open();
  make(c, QStringLiteral("Zahnarzt"), at(2026, 5, 4, 9), at(2026, 5, 4, 10));
  c->Save();
  QElapsedTimer clock;
  clock.start();
  for (const DateCase& k : kDates) {
    SCOPED_TRACE(shown(k.value).toStdString());
    (void)c->AllAppointmentsInPeriod(DateTimeNormal(k.value, at(2026, 6, 1)));
    (void)c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), k.value), true, true, false, true, 0, 0);
    (void)c->FindAppointment(QStringLiteral("zahnarzt"), 0, k.value);
    (void)c->IncompleteTasksBefore(k.value);
  }
  const AppointmentsPtr all = c->AllAppointmentsInPeriod(DateTimeNormal(-1e308, 1e308));
  EXPECT_EQ(titles(all), QStringList{QStringLiteral("Zahnarzt")});
  EXPECT_EQ(c->FindAppointment(QStringLiteral("zahnarzt"), 1, -1e308)->Title(), QStringLiteral("Zahnarzt"));
  EXPECT_LT(clock.elapsed(), 60000);
}
