// Typed sentences made from a table of shapes. Each shape puts the parts of an entry in one
// order: the day at the end, after "am", "bis", "vom", after "Erinnerung" or "Aufgabe", with
// commas and colons between the parts, time, day, length and title in each order, and with
// no title. Every shape is filled with titles, days, times and lengths and run through the
// interpret tool as typed and with ".", "?" and "!" after it. The entry each sentence must
// make is worked out here from the calendar (QDate: the next such day, the next weekday),
// never with the program's own date code, with the reminder that the delivered rules give
// it (15 minutes before, 8:00 on the day of an all-day appointment).
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <cstdio>

#include "InterpretTool.h"

namespace {

// A Monday in December: a day early in January has passed this year.
const QDate kToday(2026, 12, 14);
const QString kNow = QStringLiteral("2026-12-14 09:00");

// A day without its year: this year's while it is still ahead, else next year's (the
// figure asks, and the test answers yes).
QDate nextDayMonth(int day, int month) {
  const QDate date(kToday.year(), month, day);
  return date >= kToday ? date : date.addYears(1);
}

// A day of the month alone: the next month from today's on that has it.
QDate nextDayOfMonth(int day) {
  for (QDate first(kToday.year(), kToday.month(), 1);; first = first.addMonths(1)) {
    const QDate date(first.year(), first.month(), day);
    if (date.isValid() && date >= kToday) return date;
  }
}

// A weekday (1 = Monday): the next one after today.
QDate nextWeekday(int dayOfWeek) {
  const int ahead = (dayOfWeek - kToday.dayOfWeek() + 7) % 7;
  return kToday.addDays(ahead == 0 ? 7 : ahead);
}

enum class Use { Anywhere, AfterDayWord, NotInViews };

struct Day {
  const char* text;
  QDate date;
  Use use;
};

const Day kDays[] = {
    {"17.12.", nextDayMonth(17, 12), Use::Anywhere},
    {"5.1.", nextDayMonth(5, 1), Use::Anywhere},
    {"24.12.2027", QDate(2027, 12, 24), Use::Anywhere},
    {"8.", nextDayOfMonth(8), Use::AfterDayWord},
    {"Freitag", nextWeekday(5), Use::NotInViews},
    {"morgen", kToday.addDays(1), Use::NotInViews},
    {"Do 17.12.", QDate(2026, 12, 17), Use::NotInViews},
};

struct Time {
  const char* text;
  QTime time;
};
const Time kTimes[] = {{"9 Uhr", QTime(9, 0)}, {"um 14", QTime(14, 0)}, {"18:30", QTime(18, 30)},
                       {"um 16 Uhr", QTime(16, 0)}, {"um halb 3", QTime(14, 30)}};

struct Length {
  const char* text;
  int minutes;
};
const Length kLengths[] = {
    {"für 90 Minuten", 90}, {"2 Stunden lang", 120}, {"45 Minuten", 45}, {"für eine halbe Stunde", 30}};

struct Weekday {
  const char* text;
  int dayOfWeek;  // 1 = Monday
};
const Weekday kWeekdays[] = {{"Dienstag", 2}, {"Mittwoch", 3}, {"Freitag", 5}};

const char* const kTitles[] = {"Zahnarzt", "Kuchen backen für Oma", "Treffen mit Anna"};

enum class Kind { AllDay, Task, MorningReminder, Reminder, Appointment, WithLength, Series, SeriesWithLength, Week, Day };

struct Shape {
  const char* pattern;  // {t} title, {d} day, {h} time, {l} length, {w} weekday
  Kind kind;
  bool afterDayWord;  // a day word ("am", "bis", "vom", "den") stands before {d}
};

const Shape kShapes[] = {
    {"{t} {d}", Kind::AllDay, false},
    {"{t} am {d}", Kind::AllDay, true},
    {"{t}: {d}", Kind::AllDay, false},
    {"{t}, am {d}", Kind::AllDay, true},
    {"{t} bis {d}", Kind::Task, true},
    {"{t} bis zum {d}", Kind::Task, true},
    {"Aufgabe {t} bis {d}", Kind::Task, true},
    {"Aufgabe: {t} bis {d}", Kind::Task, true},
    {"Aufgabe bis {d}", Kind::Task, true},
    {"Erinnerung {t} {d}", Kind::MorningReminder, false},
    {"Erinnerung {t} am {d}", Kind::MorningReminder, true},
    {"Erinnerung: {t}, {d}", Kind::MorningReminder, false},
    {"Erinnerung {d} {h} {t}", Kind::Reminder, false},
    {"erinnere mich {d} {h} an {t}", Kind::Reminder, false},
    {"Erinnerung {d} {h}", Kind::Reminder, false},
    {"{d} {h} {t}", Kind::Appointment, false},
    {"{t} {d} {h}", Kind::Appointment, false},
    {"{h} {d} {t}", Kind::Appointment, false},
    {"{t} {h} {d}", Kind::Appointment, false},
    {"{d}, {h}: {t}", Kind::Appointment, false},
    {"am {d} {h} {t}", Kind::Appointment, true},
    {"{t} am {d} {h}", Kind::Appointment, true},
    {"{d} {h}", Kind::Appointment, false},
    {"{h} {d}", Kind::Appointment, false},
    {"am {d} {h}", Kind::Appointment, true},
    {"{d} {h} {l} {t}", Kind::WithLength, false},
    {"{t} {d} {h} {l}", Kind::WithLength, false},
    {"{l} {t} {d} {h}", Kind::WithLength, false},
    {"{h} {d} {l} {t}", Kind::WithLength, false},
    {"{t} {h} am {d} {l}", Kind::WithLength, true},
    {"{d} {h} {l}: {t}", Kind::WithLength, false},
    {"{t} {d} {h}, {l}", Kind::WithLength, false},
    {"{d} {h} {l}", Kind::WithLength, false},
    {"jeden {w}, {h}: {t}", Kind::Series, false},
    {"{t}: jeden {w}, {h}", Kind::Series, false},
    {"jeden {w} {h}", Kind::Series, false},
    {"{t} jeden {w} {h} {l}", Kind::SeriesWithLength, false},
    {"jeden {w} {h} {l} {t}", Kind::SeriesWithLength, false},
    {"woche vom {d}", Kind::Week, true},
    {"zeige den {d}", Kind::Day, true},
    {"tag vom {d}", Kind::Day, true},
};

struct Row {
  QString sentence;
  QStringList expected;  // the lines interpret prints for it
};

QString day(QDate d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString moment(const QDateTime& m) { return m.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

QString defaultTitle(Kind kind) {
  switch (kind) {
    case Kind::Task: return QStringLiteral("Neue Aufgabe");
    case Kind::MorningReminder:
    case Kind::Reminder: return QStringLiteral("Erinnerung");
    default: return QStringLiteral("Neuer Termin");
  }
}

QString created(const QString& kind, const QString& start, const QString& end, const QString& title,
                const QString& rule = QString()) {
  return QStringList{QStringLiteral("created"), kind, start, end, title, rule}.join(u'\t');
}

QString remind(int seconds, const QDateTime& at) {
  return QStringList{QStringLiteral("remind"), QString::number(seconds), moment(at)}.join(u'\t');
}

// What the sentence of a shape must make, with Date the day, Start the day and time (or the
// first occurrence of a series) and Minutes its length.
QStringList expectedLines(Kind kind, const QString& title, QDate date, const QDateTime& start, int minutes,
                          int weekday) {
  const QDateTime end = start.addSecs(60 * minutes);
  switch (kind) {
    case Kind::AllDay:
      return {created(QStringLiteral("allday"), day(date), day(date), title),
              remind(8 * 3600, QDateTime(date, QTime(8, 0)))};
    case Kind::Task: return {created(QStringLiteral("task"), day(kToday), day(date), title)};
    case Kind::MorningReminder:
    case Kind::Reminder:
      return {created(QStringLiteral("reminder"), moment(start), moment(start), title), remind(0, start)};
    case Kind::Appointment:
    case Kind::WithLength:
      return {created(QStringLiteral("appointment"), moment(start), moment(end), title), remind(-900, start.addSecs(-900))};
    case Kind::Series:
    case Kind::SeriesWithLength:
      return {created(QStringLiteral("series"), moment(start), moment(end), title,
                      QStringLiteral("2;1;0;0;%1").arg(1 << (weekday - 1))),
              remind(-900, start.addSecs(-900))};
    case Kind::Week: return {QStringLiteral("figure\tweek\t") + day(date)};
    case Kind::Day: return {QStringLiteral("figure\tday\t") + day(date)};
  }
  return {};
}

// Every shape with every title and every day it takes; the times, lengths and weekdays go
// round, so that each meets each shape.
QList<Row> generatedRows() {
  QList<Row> rows;
  int turn = 0;
  for (const Shape& shape : kShapes) {
    const QString pattern = QString::fromUtf8(shape.pattern);
    const QStringList titles = pattern.contains(QStringLiteral("{t}"))
                                   ? QStringList(std::begin(kTitles), std::end(kTitles))
                                   : QStringList{QString()};
    const bool views = shape.kind == Kind::Week || shape.kind == Kind::Day;
    const bool series = shape.kind == Kind::Series || shape.kind == Kind::SeriesWithLength;
    for (const QString& title : titles) {
      for (const Day& d : kDays) {
        if (series && &d != &kDays[0]) break;  // a series names no day
        if (d.use == Use::AfterDayWord && !shape.afterDayWord) continue;
        if (d.use == Use::NotInViews && views) continue;
        // "am morgen" is a time of day ("in the morning"), no day.
        if (QByteArray(d.text) == "morgen" && pattern.contains(QStringLiteral("am {d}"))) continue;
        const Time& time = kTimes[turn % std::size(kTimes)];
        const Length& length = kLengths[turn % std::size(kLengths)];
        const Weekday& weekday = kWeekdays[turn % std::size(kWeekdays)];
        ++turn;
        QString sentence = pattern;
        sentence.replace(QStringLiteral("{t}"), title)
            .replace(QStringLiteral("{d}"), QString::fromUtf8(d.text))
            .replace(QStringLiteral("{h}"), QString::fromUtf8(time.text))
            .replace(QStringLiteral("{l}"), QString::fromUtf8(length.text))
            .replace(QStringLiteral("{w}"), QString::fromUtf8(weekday.text));
        const bool timed = pattern.contains(QStringLiteral("{h}"));
        const QTime at = timed ? time.time : QTime(8, 0);
        const QDate date = series ? nextWeekday(weekday.dayOfWeek) : d.date;
        const int minutes =
            shape.kind == Kind::WithLength || shape.kind == Kind::SeriesWithLength ? length.minutes : 60;
        rows.append({sentence, expectedLines(shape.kind, title.isEmpty() ? defaultTitle(shape.kind) : title, date,
                                             QDateTime(date, at), minutes, weekday.dayOfWeek)});
      }
    }
  }
  return rows;
}

// The row with Mark typed after it: the same lines, except that a "!" typed right after a
// title that ends the sentence stays in that title.
Row withMark(const Row& row, const QString& mark) {
  Row marked{row.sentence + mark, row.expected};
  if (mark != u"!" || !marked.expected.first().startsWith(QStringLiteral("created\t"))) return marked;
  QStringList fields = marked.expected.first().split(u'\t');
  if (row.sentence.endsWith(fields[4]) && row.sentence.back().isLetter()) fields[4] += u'!';
  marked.expected.first() = fields.join(u'\t');
  return marked;
}

// Runs the rows and gives a text for each that did not print exactly its lines (apart from
// the actions the engine ran).
QStringList failures(const QList<Row>& rows, bool exact) {
  QStringList sentences;
  for (const Row& r : rows) sentences << r.sentence;
  const QList<QStringList> printed = interprettool::Run(kNow, sentences);
  EXPECT_EQ(printed.size(), rows.size());
  QStringList out;
  for (qsizetype i = 0; i < rows.size() && i < printed.size(); ++i) {
    QStringList got;
    for (const QString& line : printed[i])
      if (!line.startsWith(QStringLiteral("action\t")) && !line.startsWith(QStringLiteral("result\t")) &&
          !line.startsWith(QStringLiteral("bubble\t")) && !line.startsWith(QStringLiteral("return\t")))
        got << line;
    const bool right = exact ? got == rows[i].expected
                             : std::all_of(rows[i].expected.begin(), rows[i].expected.end(),
                                           [&got](const QString& l) { return got.contains(l); });
    if (!right)
      out << QStringLiteral("\"%1\"\n    expected %2\n    got      %3")
                 .arg(rows[i].sentence, rows[i].expected.join(QStringLiteral(" | ")), got.join(QStringLiteral(" | ")));
  }
  return out;
}

}  // namespace

TEST(SentenceShapes, EveryShapeMakesItsEntryAsTypedAndWithAnEndMark) {
  QList<Row> rows;
  for (const Row& row : generatedRows())
    for (const QString& mark : {QString(), QStringLiteral("."), QStringLiteral("?"), QStringLiteral("!")})
      rows.append(withMark(row, mark));
  const QStringList wrong = failures(rows, true);
  std::printf("Sentence shapes: %d of %d sentences right\n", int(rows.size() - wrong.size()), int(rows.size()));
  for (const QString& f : wrong) std::printf("  %s\n", f.toUtf8().constData());
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " sentences wrong";
}

// The sentences that went wrong before this table: each makes the entry, shows the view or
// gives the conversion it names (typed on Monday 14 December 2026, 09:00).
TEST(SentenceShapes, TheSentencesThatWentWrongBefore) {
  const QString n = QStringLiteral("Neuer Termin");
  const QList<Row> rows{
      {"Elternabend 17.12.", {created("allday", "2026-12-17", "2026-12-17", "Elternabend")}},
      {"Konzert 19.12.", {created("allday", "2026-12-19", "2026-12-19", "Konzert")}},
      {"Zahnarzt 24.12.", {created("allday", "2026-12-24", "2026-12-24", "Zahnarzt")}},
      {"Party 31.12.", {created("allday", "2026-12-31", "2026-12-31", "Party")}},
      {"Erinnerung Kuchen backen 5.1.", {created("reminder", "2027-01-05 08:00", "2027-01-05 08:00", "Kuchen backen")}},
      {"Abgabe Hausarbeit bis 15.", {created("task", "2026-12-14", "2026-12-15", "Abgabe Hausarbeit")}},
      {"Heizungswartung am 8.", {created("allday", "2027-01-08", "2027-01-08", "Heizungswartung")}},
      {"tag vom 4.1.", {QStringLiteral("figure\tday\t2027-01-04")}},
      {"morgen 14 Uhr", {created("appointment", "2026-12-15 14:00", "2026-12-15 15:00", n)}},
      {"freitag 9 Uhr", {created("appointment", "2026-12-18 09:00", "2026-12-18 10:00", n)}},
      {"am 24.12. um 10", {created("appointment", "2026-12-24 10:00", "2026-12-24 11:00", n)}},
      {"morgen um 14 Uhr.", {created("appointment", "2026-12-15 14:00", "2026-12-15 15:00", n)}},
      {"morgen früh", {created("appointment", "2026-12-15 08:00", "2026-12-15 09:00", n)}},
      {"Termin morgen 10 Uhr", {created("appointment", "2026-12-15 10:00", "2026-12-15 11:00", n)}},
      {"morgen gegen 10", {created("appointment", "2026-12-15 10:00", "2026-12-15 11:00", n)}},
      {"jeden Dienstag, 18 Uhr: Chorprobe",
       {created("series", "2026-12-15 18:00", "2026-12-15 19:00", "Chorprobe", "2;1;0;0;2")}},
      {"Lauftreff: jeden 2. Samstag im Monat, 9-11 Uhr",
       {created("series", "2027-01-09 09:00", "2027-01-09 11:00", "Lauftreff", "6;1;2;0;32")}},
      {"Gitarrenstunde jeden Mittwoch, 16-17 Uhr",
       {created("series", "2026-12-16 16:00", "2026-12-16 17:00", "Gitarrenstunde", "2;1;0;0;4")}},
      {"Übermorgen 11 Uhr für 90 Minuten: Teammeeting",
       {created("appointment", "2026-12-16 11:00", "2026-12-16 12:30", "Teammeeting")}},
      {"10 Uhr übermorgen für 2 Stunden Workshop",
       {created("appointment", "2026-12-16 10:00", "2026-12-16 12:00", "Workshop")}},
      {"Yoga Do 19 Uhr 60 Minuten", {created("appointment", "2026-12-17 19:00", "2026-12-17 20:00", "Yoga")}},
      {"90 Minuten Zahnreinigung morgen 8 Uhr",
       {created("appointment", "2026-12-15 08:00", "2026-12-15 09:30", "Zahnreinigung")}},
      {"Massage 17 Uhr am Samstag für 1 Stunde",
       {created("appointment", "2026-12-19 17:00", "2026-12-19 18:00", "Massage")}},
      {"Elterngespräch bei Frau Kurz Do 17.12. 15 Uhr",
       {created("appointment", "2026-12-17 15:00", "2026-12-17 16:00", "Elterngespräch bei Frau Kurz")}},
      {"woche vom 4.1.", {QStringLiteral("figure\tweek\t2027-01-04")}},
      {"zeige den 4.1.", {QStringLiteral("figure\tday\t2027-01-04")}},
      {"12 zoll in cm!", {QStringLiteral("solution\t12 in =\t30,48 cm")}},
      // The general rules of the delivered rules file remind of a typed appointment.
      {"morgen 10 Uhr Zahnarzt", {remind(-900, QDateTime(QDate(2026, 12, 15), QTime(9, 45)))}},
      {"Zahnarzt 24.12.", {remind(8 * 3600, QDateTime(QDate(2026, 12, 24), QTime(8, 0)))}},
  };
  const QStringList wrong = failures(rows, false);
  for (const QString& f : wrong) std::printf("  %s\n", f.toUtf8().constData());
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " sentences wrong";
}
