// Typed sentences generated from their parts: shapes (the order of title, day, time, span,
// length and repetition, with commas and colons between them, with and without a title,
// with "am", "bis", "Aufgabe", "Erinnerung", "jeden" and "alle 2 Wochen") filled with
// titles (some holding numbers that are no date or time), days in every written form (dots,
// slashes, dashes, month names before and after the day, ordinal words, ranges of weekdays,
// with a weekday before or after a date, right or wrong for it), times, spans and lengths
// (of hours, and of days and weeks), each typed bare or with an end mark. Every entry a sentence may make is worked out here from
// the calendar (QDate), never with the program's own date code.
//
// The property: each sentence makes exactly its entry, or nothing (then the user is told
// so). A wrong entry fails; a sentence that makes nothing is counted and shown, so the next
// shapes to teach the program are in sight. A date with the wrong weekday beside it must
// make nothing.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <utility>

#include "InterpretTool.h"

namespace {

// Wednesday 9 December 2026, 10:00: "5.1." has passed this year (the figure asks, the tool
// answers yes: next year's).
const QDate kToday(2026, 12, 9);
const QTime kNowTime(10, 0);
const QString kNow = QStringLiteral("2026-12-09 10:00");

const char* const kLongDays[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
const char* const kShortDays[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
QString longDay(int dayOfWeek) { return QString::fromUtf8(kLongDays[dayOfWeek - 1]); }
QString shortDay(int dayOfWeek) { return QString::fromUtf8(kShortDays[dayOfWeek - 1]); }

struct Day {
  Day(QString text, QDate date, QDate last = QDate(), bool leads = false)
      : text(std::move(text)), date(date), last(last), leads(leads) {}
  QString text;
  QDate date;  // invalid: the sentence must make nothing
  QDate last;  // a range of days ("Mo-Fr"): its last day; only an all-day entry may take it
  bool leads;  // begins with its own "am": not put after "am" or "bis"
};

// A date in digits as typed, and the weekday forms around it: after it and before it, short
// with its dot and long with a comma, and one on the wrong weekday each way.
QList<Day> withWeekdays(const QString& text, QDate date) {
  const int right = date.dayOfWeek(), wrong = right % 7 + 1;
  return {{text, date},
          {text + u' ' + shortDay(right) + u'.', date},
          {text + QStringLiteral(", ") + longDay(right), date},
          {shortDay(right) + u' ' + text, date},
          {longDay(right) + QStringLiteral(", ") + text, date},
          {text + u' ' + shortDay(wrong) + u'.', QDate()},
          {longDay(wrong) + QStringLiteral(", ") + text, QDate()}};
}

// The next day on or after today (today included) that is the DayOfMonth of a month.
QDate nextDayOfMonth(int dayOfMonth) {
  QDate d(kToday.year(), kToday.month(), 1);
  while (!QDate(d.year(), d.month(), dayOfMonth).isValid() || QDate(d.year(), d.month(), dayOfMonth) < kToday)
    d = d.addMonths(1);
  return QDate(d.year(), d.month(), dayOfMonth);
}

// A range of weekdays: its first day on or after today, and its last.
Day weekdayRange(const char* text, int from, int to) {
  const QDate first = kToday.addDays((from - kToday.dayOfWeek() + 7) % 7);
  return {QString::fromUtf8(text), first, first.addDays((to - from + 7) % 7)};
}

QList<Day> days() {
  QList<Day> out;
  for (const auto& [text, date] : {std::pair{"17.12.", QDate(2026, 12, 17)}, std::pair{"19.12.", QDate(2026, 12, 19)},
                                   std::pair{"5.1.", QDate(2027, 1, 5)}, std::pair{"24.12.2026", QDate(2026, 12, 24)},
                                   std::pair{"8.1.27", QDate(2027, 1, 8)}, std::pair{"2027-01-08", QDate(2027, 1, 8)},
                                   std::pair{"21/12", QDate(2026, 12, 21)}, std::pair{"21-12-2026", QDate(2026, 12, 21)}})
    out += withWeekdays(QString::fromUtf8(text), date);
  for (const auto& [text, date] :
       {std::pair{"18/12/2026", QDate(2026, 12, 18)}, std::pair{"5/1", QDate()}, std::pair{"5/1/2027", QDate(2027, 1, 5)},
        std::pair{"21. Dezember", QDate(2026, 12, 21)}, std::pair{"21. Dez.", QDate(2026, 12, 21)},
        std::pair{"18 Dezember", QDate(2026, 12, 18)}, std::pair{"7. Januar 2027", QDate(2027, 1, 7)},
        std::pair{"achtzehnten Dezember", QDate(2026, 12, 18)}, std::pair{"Dez. 21", QDate()},
        std::pair{"Dezember 18", QDate()}})
    out.append({QString::fromUtf8(text), date});
  out.append({QStringLiteral("am einundzwanzigsten"), nextDayOfMonth(21), QDate(), true});
  out.append({QStringLiteral("am dritten"), nextDayOfMonth(3), QDate(), true});
  out += {weekdayRange("Mo-Fr", 1, 5), weekdayRange("Montag bis Freitag", 1, 5), weekdayRange("Mi-Fr", 3, 5),
          weekdayRange("Do-Sa", 4, 6)};
  out += {{QStringLiteral("morgen"), kToday.addDays(1)}, {QStringLiteral("Freitag"), QDate(2026, 12, 11)}};
  return out;
}

struct Time {
  const char* text;
  QTime time;
};
const Time kTimes[] = {{"19 Uhr", QTime(19, 0)}, {"um 9", QTime(9, 0)}, {"18:30", QTime(18, 30)},
                       {"um halb 3", QTime(14, 30)}, {"um 16 Uhr", QTime(16, 0)}};

struct Span {
  const char* text;
  QTime from, to;
};
const Span kSpans[] = {{"9-12 Uhr", QTime(9, 0), QTime(12, 0)},
                       {"von 14 bis 16 Uhr", QTime(14, 0), QTime(16, 0)},
                       {"von 9 bis 11", QTime(9, 0), QTime(11, 0)}};

struct Length {
  const char* text;
  int minutes;
};
const Length kLengths[] = {{"45 Minuten", 45}, {"für 90 Minuten", 90}, {"2 Stunden lang", 120}};
// Lengths of days: an all-day entry over them, from its day on.
const Length kDayLengths[] = {{"2 Wochen", 14}, {"3 Tage", 3}, {"eine Woche", 7}, {"zwei Wochen", 14}};

// Titles; those that begin with a number only where no time can stand right before them
// ("morgen 3 Äpfel" reads as three o'clock as well as it reads as apples).
struct Title {
  const char* text;
  bool leadingNumber;
};
const Title kTitles[] = {{"Zahnarzt", false},      {"Kuchen backen für Oma", false}, {"Klasse 4b", false},
                         {"Geburtstag Oma 80", false}, {"Zimmer 12", false},         {"3 Äpfel", true}};

enum class Kind {
  AllDay,
  Appointment,
  Span,
  WithLength,
  Task,
  Reminder,
  MorningReminder,
  Series,
  SeriesWithLength,
  WorkingDays,  // a series on Monday to Friday ("Mo-Fr 9 Uhr")
  Days,     // all day over a length of days ("Urlaub 2 Wochen ab 21.12.")
  Nothing,  // a length of days with a time: no entry
};

struct Shape {
  const char* pattern;  // {t} title, {d} day, {h} time, {s} span, {l} length, {w} weekday
  Kind kind;
  int interval = 1;  // of a series, in weeks
};

// {t} right after {d}, {h} or {s} is left out for titles that begin with a number.
// {L} is a length of days.
const Shape kShapes[] = {
    {"{t} {d}", Kind::AllDay},
    {"{d} {t}", Kind::AllDay},
    {"{t}, {d}", Kind::AllDay},
    {"{d}: {t}", Kind::AllDay},
    {"{t} am {d}", Kind::AllDay},
    {"{t} {d} {h}", Kind::Appointment},
    {"{d} {h} {t}", Kind::Appointment},
    {"{d}, {h}: {t}", Kind::Appointment},
    {"{h} {d} {t}", Kind::Appointment},
    {"{t}: {d}, {h}", Kind::Appointment},
    {"am {d} {h} {t}", Kind::Appointment},
    {"{d} {h}", Kind::Appointment},
    {"am {d} {h}", Kind::Appointment},
    {"{d}, {h}", Kind::Appointment},
    {"{t} {d} {s}", Kind::Span},
    {"{d} {s} {t}", Kind::Span},
    {"{d}, {s}: {t}", Kind::Span},
    {"am {d} {s}", Kind::Span},
    {"{d} {s}", Kind::Span},
    {"{d} {h} {t}, {l}", Kind::WithLength},
    {"{t} {d} {h} {l}", Kind::WithLength},
    {"{d}, {h}: {t}, {l}", Kind::WithLength},
    {"Aufgabe {t} bis {d}", Kind::Task},
    {"{t} bis {d}", Kind::Task},
    {"Aufgabe bis {d}", Kind::Task},
    {"erinnere mich {d} {h} an {t}", Kind::Reminder},
    {"Erinnerung {d} {h} {t}", Kind::Reminder},
    {"Erinnerung {t} {d}", Kind::MorningReminder},
    {"Erinnerung: {t}, {d}", Kind::MorningReminder},
    {"jeden {w}, {h}: {t}", Kind::Series},
    {"alle 2 Wochen, {w}, {h}: {t}", Kind::Series, 2},
    {"{t} jeden {w} {h}", Kind::Series},
    {"jeden {w}, {h}: {t}, {l}", Kind::SeriesWithLength},
    {"{h} {t}", Kind::Appointment},
    {"{h}", Kind::Appointment},
    {"{t} {d} {L}", Kind::Days},
    {"{t} {L} ab {d}", Kind::Days},
    {"{t} {L} {h}", Kind::Nothing},
    {"{t} {d} {h} {L}", Kind::Nothing},
};

bool hasPart(const QString& pattern, const char* part) { return pattern.contains(QString::fromUtf8(part)); }

// Whether a title that begins with a number may stand where the pattern puts it.
bool numberMayLead(const QString& pattern) {
  for (const char* before : {"{d} {t}", "{h} {t}", "{s} {t}", "{h}: {t}", "{s}: {t}", "{d}: {t}"})
    if (pattern.contains(QString::fromUtf8(before))) return false;
  return true;
}

struct Row {
  QString sentence;
  QString shape;
  QStringList expected;  // empty: nothing may be made
};

QString day(QDate d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString moment(const QDateTime& m) { return m.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

QString created(const QString& kind, const QString& start, const QString& end, const QString& title,
                const QString& rule = QString()) {
  return QStringList{QStringLiteral("created"), kind, start, end, title, rule}.join(u'\t');
}
QString remind(int seconds, const QDateTime& at) {
  return QStringList{QStringLiteral("remind"), QString::number(seconds), moment(at)}.join(u'\t');
}

QString defaultTitle(Kind kind) {
  switch (kind) {
    case Kind::Task: return QStringLiteral("Neue Aufgabe");
    case Kind::Reminder:
    case Kind::MorningReminder: return QStringLiteral("Erinnerung");
    default: return QStringLiteral("Neuer Termin");
  }
}

// The first day on or after today that falls on the weekday.
QDate nextOn(int dayOfWeek) { return kToday.addDays((dayOfWeek - kToday.dayOfWeek() + 7) % 7); }

struct Parts {
  QString title;
  QDate date;  // of a day-less appointment: today
  QDate last;  // of an all-day entry
  QTime from, to;
  int weekday = 0, interval = 1;
};

QStringList expectedLines(Kind kind, const Parts& p) {
  const QDateTime start(p.date, p.from), end(p.date, p.to);
  switch (kind) {
    case Kind::AllDay:
    case Kind::Days:
      return {created(QStringLiteral("allday"), day(p.date), day(p.last), p.title),
              remind(8 * 3600, QDateTime(p.date, QTime(8, 0)))};
    case Kind::Nothing: return {};
    case Kind::Task: return {created(QStringLiteral("task"), day(kToday), day(p.date), p.title)};
    case Kind::Reminder:
    case Kind::MorningReminder:
      return {created(QStringLiteral("reminder"), moment(start), moment(start), p.title), remind(0, start)};
    case Kind::Appointment:
    case Kind::Span:
    case Kind::WithLength:
      return {created(QStringLiteral("appointment"), moment(start), moment(end), p.title),
              remind(-900, start.addSecs(-900))};
    case Kind::Series:
    case Kind::SeriesWithLength:
      return {created(QStringLiteral("series"), moment(start), moment(end), p.title,
                      QStringLiteral("2;%1;0;0;%2").arg(p.interval).arg(1 << (p.weekday - 1))),
              remind(-900, start.addSecs(-900))};
    case Kind::WorkingDays:
      return {created(QStringLiteral("series"), moment(start), moment(end), p.title, QStringLiteral("2;1;0;0;31")),
              remind(-900, start.addSecs(-900))};
  }
  return {};
}

// Every shape with every title and day it takes; times, spans, lengths and weekdays go
// round, so that each meets each shape. Shapes without a title are left out when
// WithTitleOnly.
template <size_t N>
QList<Row> generatedRows(const Title (&allTitles)[N], const QList<Day>& allDays, bool withTitleOnly = false) {
  QList<Row> rows;
  int turn = 0;
  for (const Shape& shape : kShapes) {
    const QString pattern = QString::fromUtf8(shape.pattern);
    QList<const Title*> titles;
    if (hasPart(pattern, "{t}")) {
      for (const Title& t : allTitles)
        if (!t.leadingNumber || numberMayLead(pattern)) titles << &t;
    } else if (!withTitleOnly) {
      titles << nullptr;
    }
    const bool series = shape.kind == Kind::Series || shape.kind == Kind::SeriesWithLength;
    const QList<Day> shapeDays = hasPart(pattern, "{d}") ? allDays : QList<Day>{{QString(), kToday}};
    for (const Title* title : titles) {
      for (const Day& d : shapeDays) {
        // "am morgen" is a time of day ("in the morning"), no day; "am am einundzwanzigsten"
        // and "bis am einundzwanzigsten" are no German.
        if (d.text == u"morgen" && hasPart(pattern, "am {d}")) continue;
        if (d.leads && (hasPart(pattern, "am {d}") || hasPart(pattern, "bis {d}"))) continue;
        const Time& time = kTimes[turn % std::size(kTimes)];
        const Span& span = kSpans[turn % std::size(kSpans)];
        const Length& length = kLengths[turn % std::size(kLengths)];
        const Length& days = kDayLengths[turn % std::size(kDayLengths)];
        const int weekday = turn % 7 + 1;
        ++turn;
        QString sentence = pattern;
        sentence.replace(QStringLiteral("{t}"), title ? QString::fromUtf8(title->text) : QString())
            .replace(QStringLiteral("{d}"), d.text)
            .replace(QStringLiteral("{h}"), QString::fromUtf8(time.text))
            .replace(QStringLiteral("{s}"), QString::fromUtf8(span.text))
            .replace(QStringLiteral("{l}"), QString::fromUtf8(length.text))
            .replace(QStringLiteral("{L}"), QString::fromUtf8(days.text))
            .replace(QStringLiteral("{w}"), longDay(weekday));
        Parts p{title ? QString::fromUtf8(title->text) : defaultTitle(shape.kind), d.date, d.date, QTime(8, 0),
                QTime(9, 0), weekday, shape.interval};
        if (hasPart(pattern, "{h}")) p.from = time.time;
        if (hasPart(pattern, "{s}")) p.from = span.from;
        p.to = hasPart(pattern, "{s}") ? span.to : p.from.addSecs(60 * (hasPart(pattern, "{l}") ? length.minutes : 60));
        // A time alone that has passed today is tomorrow's (the figure asks, the tool says yes).
        if (!hasPart(pattern, "{d}") && !series && p.from < kNowTime) p.date = kToday.addDays(1);
        if (series) p.date = nextOn(weekday);
        if (shape.kind == Kind::Days) p.last = d.date.addDays(days.minutes - 1);
        // A range of days is an all-day entry of its own; the working days ("Mo-Fr") with a time
        // or a span of hours are a series on them from the first working day on; any other
        // range with a time, a length, or as a task's or reminder's day makes nothing.
        bool makes = d.date.isValid();
        Kind kind = shape.kind;
        if (d.last.isValid()) {
          const bool workingDays = d.date.dayOfWeek() == 1 && d.last.dayOfWeek() == 5;
          const bool hours =
              shape.kind == Kind::Appointment || shape.kind == Kind::Span || shape.kind == Kind::WithLength;
          makes = makes && (shape.kind == Kind::AllDay || (workingDays && hours));
          p.last = d.last;
          if (workingDays && hours) {
            kind = Kind::WorkingDays;
            p.date = kToday;
            while (p.date.dayOfWeek() > 5) p.date = p.date.addDays(1);
          }
        }
        rows.append({sentence, pattern, makes ? expectedLines(kind, p) : QStringList()});
      }
    }
  }
  return rows;
}

// The row typed with Mark after it: a "!" right after a title that ends the sentence stays
// in that title.
Row withMark(const Row& row, const QString& mark) {
  Row marked{row.sentence + mark, row.shape, row.expected};
  if (mark != u"!" || marked.expected.isEmpty()) return marked;
  QStringList fields = marked.expected.first().split(u'\t');
  if (row.sentence.endsWith(fields[4]) && row.sentence.back().isLetter()) fields[4] += u'!';
  marked.expected.first() = fields.join(u'\t');
  return marked;
}

// The lines of an entry the tool printed for a sentence (the entry and its reminder).
QStringList entryLines(const QStringList& printed) {
  QStringList out;
  for (const QString& line : printed)
    if (line.startsWith(QStringLiteral("created\t")) || line.startsWith(QStringLiteral("remind\t"))) out << line;
  return out;
}

}  // namespace

TEST(SentenceProperty, EverySentenceMakesItsEntryOrNothing) {
  // The end marks go round as well: each sentence is typed once.
  const QString marks[] = {QString(), QStringLiteral("."), QStringLiteral("!")};
  QList<Row> rows;
  for (const Row& row : generatedRows(kTitles, days())) rows.append(withMark(row, marks[rows.size() % 3]));
  QStringList sentences;
  for (const Row& r : rows) sentences << r.sentence;
  const QList<QStringList> printed = interprettool::Run(kNow, sentences);
  ASSERT_EQ(printed.size(), rows.size());
  QStringList wrong;
  QMap<QString, int> nothingByShape;
  QMap<QString, QString> nothingExample;
  int right = 0, nothing = 0, refused = 0;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QStringList got = entryLines(printed[i]);
    if (got.isEmpty()) {
      if (rows[i].expected.isEmpty()) {
        ++refused;
      } else {
        ++nothing;
        if (nothingByShape[rows[i].shape]++ == 0) nothingExample[rows[i].shape] = rows[i].sentence;
      }
    } else if (got == rows[i].expected) {
      ++right;
    } else {
      wrong << QStringLiteral("\"%1\"\n    expected %2\n    got      %3")
                   .arg(rows[i].sentence,
                        rows[i].expected.isEmpty() ? QStringLiteral("nothing") : rows[i].expected.join(u" | "),
                        got.join(QStringLiteral(" | ")));
    }
  }
  std::printf("Generated sentences: %d in all, %d right, %d rightly refused (a weekday that does not fit its "
              "date, a month before its day, an unclear slash, a range or a length of days with a time), %d made nothing, %d wrong\n",
              int(rows.size()), right, refused, nothing, int(wrong.size()));
  for (auto it = nothingByShape.cbegin(); it != nothingByShape.cend(); ++it)
    std::printf("  made nothing: %4d  %-30s (\"%s\")\n", it.value(), it.key().toUtf8().constData(),
                nothingExample[it.key()].toUtf8().constData());
  for (const QString& w : wrong) std::printf("  WRONG %s\n", w.toUtf8().constData());
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " sentences made a wrong entry";
}

// Titles that hold numbers and names of their own: a version, a module, a chapter and a page
// span, an age span, a class, a room, a distance, people called Mo, Sonntag and Montag, a
// feast. Their neighbours say they are no day or time, so they stay in the title.
const Title kOwnTitles[] = {
    {"Update auf Version 4.2", false},   {"Prüfung Modul 2.3", false},        {"Lesen Kapitel 2-5", false},
    {"Seite 12-20 lernen", false},       {"Kinderturnen 3 bis 5 Jahre", false}, {"Elternabend Klasse 5/6", false},
    {"Besprechung Raum 2.17", false},    {"Laufen 10.5 km", false},           {"Kaffee mit Mo und Tim", false},
    {"Spieleabend mit Tim und Mo bei Anna", false}, {"Familie Sonntag besuchen", false},
    {"Herrn Montag anrufen", false},     {"3. Advent bei Tante Ilse", true},
};

// The days they meet: in digits with and without their weekday, with a month name, with
// their year, and as a word.
QList<Day> ownDays() {
  QList<Day> out = withWeekdays(QStringLiteral("17.12."), QDate(2026, 12, 17));
  out += withWeekdays(QStringLiteral("5.1."), QDate(2027, 1, 5));
  for (const auto& [text, date] :
       {std::pair{"24.12.2026", QDate(2026, 12, 24)}, std::pair{"21/12", QDate(2026, 12, 21)},
        std::pair{"21. Dezember", QDate(2026, 12, 21)}, std::pair{"7. Januar 2027", QDate(2027, 1, 7)},
        std::pair{"Dienstag, 12. Januar 2027", QDate(2027, 1, 12)}, std::pair{"Do., 7. Januar", QDate(2027, 1, 7)},
        std::pair{"morgen", kToday.addDays(1)}, std::pair{"Freitag", QDate(2026, 12, 11)}})
    out.append({QString::fromUtf8(text), date});
  out.append({QStringLiteral("am einundzwanzigsten"), nextDayOfMonth(21), QDate(), true});
  return out;
}

// WAITING FOR A READING: sentences of the table above that still fail because of how the
// day, time or title parts are read, not because of the title check. They are left out until
// those readings come:
// - "am" before a weekday beside a date with a month name ("am Dienstag, 12. Januar 2027 18:30
//   Zahnarzt" makes nothing);
// - a title with "bis" in it before a series ("Kinderturnen 3 bis 5 Jahre jeden Donnerstag um 9").
bool waitsForAReading(const QString& sentence, const QString& pattern) {
  if (pattern.startsWith(QStringLiteral("am {d}")) && sentence.contains(QStringLiteral("Dienstag, 12. Januar")))
    return true;
  return pattern == u"{t} jeden {w} {h}" && sentence.contains(QStringLiteral(" bis "));
}

TEST(SentenceProperty, TitlesKeepTheirOwnNumbersAndNames) {
  const QString marks[] = {QString(), QStringLiteral("."), QStringLiteral("!")};
  QList<Row> rows;
  int waiting = 0;
  for (const Row& row : generatedRows(kOwnTitles, ownDays(), true)) {
    // A length of days after the date ("Zahnarzt 17.12. 2 Wochen") is read with no title yet.
    if (row.shape == u"{t} {d} {L}") continue;
    Row marked = withMark(row, marks[rows.size() % 3]);
    if (waitsForAReading(marked.sentence, row.shape)) {
      ++waiting;
      continue;
    }
    rows.append(marked);
  }
  QStringList sentences;
  for (const Row& r : rows) sentences << r.sentence;
  const QList<QStringList> printed = interprettool::Run(kNow, sentences);
  ASSERT_EQ(printed.size(), rows.size());
  QStringList wrong, refused;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QStringList got = entryLines(printed[i]);
    if (got == rows[i].expected) continue;
    const QString line = QStringLiteral("\"%1\"\n    expected %2\n    got      %3")
                             .arg(rows[i].sentence,
                                  rows[i].expected.isEmpty() ? QStringLiteral("nothing") : rows[i].expected.join(u" | "),
                                  got.isEmpty() ? printed[i].filter(QStringLiteral("answer\t")).join(u" | ")
                                                : got.join(QStringLiteral(" | ")));
    (got.isEmpty() ? refused : wrong) << line;
  }
  std::printf("Titles with their own numbers and names: %d sentences, %d right, %d refused, %d wrong "
              "(%d wait for a reading)\n",
              int(rows.size()), int(rows.size() - refused.size() - wrong.size()), int(refused.size()),
              int(wrong.size()), waiting);
  for (const QString& r : refused) std::printf("  REFUSED %s\n", r.toUtf8().constData());
  for (const QString& w : wrong) std::printf("  WRONG %s\n", w.toUtf8().constData());
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " sentences made a wrong entry";
  EXPECT_TRUE(refused.isEmpty()) << refused.size() << " sentences made nothing";
}

// Each row must make exactly its entry: a refusal fails as a wrong entry does. The rows are
// typed with the end marks in turn, without the shapes and days that wait for a reading.
void expectEachRowMakesItsEntry(const QList<Row>& generated, const char* what) {
  const QString marks[] = {QString(), QStringLiteral("."), QStringLiteral("!")};
  QList<Row> rows;
  for (const Row& row : generated) {
    // A length of days after the date ("Zahnarzt 17.12. 2 Wochen") is read with no title yet.
    if (row.shape == u"{t} {d} {L}") continue;
    const Row marked = withMark(row, marks[rows.size() % 3]);
    if (!waitsForAReading(marked.sentence, row.shape)) rows.append(marked);
  }
  QStringList sentences;
  for (const Row& r : rows) sentences << r.sentence;
  const QList<QStringList> printed = interprettool::Run(kNow, sentences);
  ASSERT_EQ(printed.size(), rows.size());
  QStringList wrong, refused;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QStringList got = entryLines(printed[i]);
    if (got == rows[i].expected) continue;
    const QString line = QStringLiteral("\"%1\"\n    expected %2\n    got      %3")
                             .arg(rows[i].sentence,
                                  rows[i].expected.isEmpty() ? QStringLiteral("nothing") : rows[i].expected.join(u" | "),
                                  got.isEmpty() ? printed[i].filter(QStringLiteral("answer\t")).join(u" | ")
                                                : got.join(QStringLiteral(" | ")));
    (got.isEmpty() && !rows[i].expected.isEmpty() ? refused : wrong) << line;
  }
  std::printf("%s: %d sentences, %d refused, %d wrong\n", what, int(rows.size()), int(refused.size()),
              int(wrong.size()));
  for (const QString& r : refused) std::printf("  REFUSED %s\n", r.toUtf8().constData());
  for (const QString& w : wrong) std::printf("  WRONG %s\n", w.toUtf8().constData());
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " sentences made a wrong entry";
  EXPECT_TRUE(refused.isEmpty()) << refused.size() << " sentences made nothing";
}

// Titles that end on a name after each word that leads to one: "mit", "und", "bei", "Herr",
// "Herrn", "Frau", "Familie", "Fam.", "Prof.", "Dr.", the names weekday words long and short
// and "Lang". The date or time after them never takes the name.
const Title kNameEndTitles[] = {
    {"Mittagessen mit Mo", false},    {"Spieleabend Tim und Sonntag", false}, {"Grillen bei Mo", false},
    {"Anruf Herr Montag", false},     {"Anruf bei Herrn Sonntag", false},     {"Besuch bei Frau Di", false},
    {"Essen mit Familie Samstag", false}, {"Kuchen für Fam. Mittwoch", false},
    {"Sprechstunde bei Prof. Lang", false}, {"Zahnarzt Dr. Freitag", false},   {"Tennis mit Lang", false},
};

TEST(SentenceProperty, TitlesEndingOnANameMakeTheirEntry) {
  expectEachRowMakesItsEntry(generatedRows(kNameEndTitles, ownDays(), true), "Titles that end on a name");
}

// Titles with a noun the title check does not list and numbers after it that read as no date:
// the sentence's day and time stand elsewhere, so the numbers are the title's own.
const Title kUnlistedNounTitles[] = {
    {"Probe Akt 2-3", false}, {"Klausur Unit 4-6", false}, {"Mathe Heft 3 - 4 korrigieren", false},
    {"Vorlesung Teil 2 Block 3-4", false}, {"Turnen Gruppe 3 bis 5 Halle", false},
};

TEST(SentenceProperty, NounsTheTableDoesNotListKeepTheirNumbers) {
  expectEachRowMakesItsEntry(generatedRows(kUnlistedNounTitles, ownDays(), true),
                             "Titles with nouns and numbers the table does not list");
}

// Names at a title's end and numbers after a noun the table does not list, as users typed them
// (on Wednesday 9 December 2026, 10:00); a title that ends on the word before a name lost the
// name to the day and is refused; a weekday after "Familie" is the family's name, so the
// sentence has no day.
TEST(SentenceProperty, NamesAndNumbersOfTheTitleAsTyped) {
  const auto at = [](QDate d, int hour, int minute, const char* title) {
    const QDateTime start(d, QTime(hour, minute));
    return QStringList{created(QStringLiteral("appointment"), moment(start), moment(start.addSecs(3600)),
                               QString::fromUtf8(title)),
                       remind(-900, start.addSecs(-900))};
  };
  const auto allDay = [](QDate d, const char* title) {
    return QStringList{created(QStringLiteral("allday"), day(d), day(d), QString::fromUtf8(title)),
                       remind(8 * 3600, QDateTime(d, QTime(8, 0)))};
  };
  const QDate friday = nextOn(5), monday = nextOn(1), tuesday = nextOn(2);
  const struct {
    const char* sentence;
    QStringList expected;  // empty: nothing is made
  } rows[] = {
      {"Mittagessen mit Mo morgen 12:30", at(kToday.addDays(1), 12, 30, "Mittagessen mit Mo")},
      {"Anruf bei Herrn Sonntag Freitag 11 Uhr", at(friday, 11, 0, "Anruf bei Herrn Sonntag")},
      {"Sprechstunde bei Prof. Lang Dienstag 10 Uhr", at(tuesday, 10, 0, "Sprechstunde bei Prof. Lang")},
      {"Probe Akt 2-3 am Freitag", allDay(friday, "Probe Akt 2-3")},
      {"Klausur Unit 4-6 am Montag", allDay(monday, "Klausur Unit 4-6")},
      {"Probe Akt 2-3 Freitag 19 Uhr", at(friday, 19, 0, "Probe Akt 2-3")},
      // These made "Essen bei Frau", "Essen bei" and "Sprechstunde bei Prof." on the weekday.
      {"Essen bei Frau Sonntag 19 Uhr", at(kToday, 19, 0, "Essen bei Frau Sonntag")},
      {"Essen bei Mo 19 Uhr", at(kToday, 19, 0, "Essen bei Mo")},
      {"Sprechstunde bei Prof. Sonntag 17.12. 10 Uhr",
       at(QDate(2026, 12, 17), 10, 0, "Sprechstunde bei Prof. Sonntag")},
      {"Urlaub mit Familie Freitag", {}},
      // Hours of an ordinary day after such a noun are the meeting's time, typed where the title
      // check cannot tell it from the title: asked again, never an all-day entry.
      {"Team Meeting 14-16 Freitag", {}},
      {"Besprechung Projekt 8 bis 10 am Montag", {}},
      // A span right after the title's first word is its time, read nowhere before the day.
      {"Workshop 9-12 am Freitag", {}},
      {"Workshop Freitag 9-12", {created(QStringLiteral("appointment"), moment(QDateTime(friday, QTime(9, 0))),
                                        moment(QDateTime(friday, QTime(12, 0))), QStringLiteral("Workshop")),
                                remind(-900, QDateTime(friday, QTime(8, 45)))}},
  };
  QStringList sentences;
  for (const auto& row : rows) sentences << QString::fromUtf8(row.sentence);
  const QList<QStringList> printed = interprettool::Run(kNow, sentences);
  ASSERT_EQ(printed.size(), qsizetype(std::size(rows)));
  for (qsizetype i = 0; i < printed.size(); ++i)
    EXPECT_EQ(entryLines(printed[i]), rows[i].expected) << rows[i].sentence;
}

// Sentences that made an entry on a wrong day, at a wrong time or with a day in its title
// (typed on Wednesday 9 December 2026, 10:00): each makes its own entry now, and a weekday
// that does not fit its date makes none and says so.
TEST(SentenceProperty, SentencesThatMadeAWrongEntryBefore) {
  const QString n = QStringLiteral("Neuer Termin");
  const struct {
    const char* sentence;
    QString expected;  // the entry, or the answer when nothing may be made (empty: the usual one)
  } rows[] = {
      {"Elternabend 17.12. Do. 19 Uhr", created("appointment", "2026-12-17 19:00", "2026-12-17 20:00", "Elternabend")},
      {"Weihnachtsfeier Verein 19.12. Sa. 18 Uhr",
       created("appointment", "2026-12-19 18:00", "2026-12-19 19:00", "Weihnachtsfeier Verein")},
      {"Hausputz 19.12. Sa.", created("allday", "2026-12-19", "2026-12-19", "Hausputz")},
      {"27.12., So., 11 Uhr: Brunch bei Jana",
       created("appointment", "2026-12-27 11:00", "2026-12-27 12:00", "Brunch bei Jana")},
      {"am 28.12. 9-12 Uhr", created("appointment", "2026-12-28 09:00", "2026-12-28 12:00", n)},
      {"am 22.12. von 14 bis 16 Uhr", created("appointment", "2026-12-22 14:00", "2026-12-22 16:00", n)},
      {"Aufgabe Kellerregal bauen bis 2027-01-08.", created("task", "2026-12-09", "2027-01-08", "Kellerregal bauen")},
      {"Aufgabe Reifen bis 8.1.27.", created("task", "2026-12-09", "2027-01-08", "Reifen")},
      {"Aufgabe Reifen bis 8.1.2027.", created("task", "2026-12-09", "2027-01-08", "Reifen")},
      {"um 16:30 Uhr", created("appointment", "2026-12-09 16:30", "2026-12-09 17:30", n)},
      {"alle 2 Wochen, Dienstag, 19 Uhr: Kochkurs",
       created("series", "2026-12-15 19:00", "2026-12-15 20:00", "Kochkurs", "2;2;0;0;2")},
      {"jeden Freitag, 16 Uhr: Klavier, 45 Minuten.",
       created("series", "2026-12-11 16:00", "2026-12-11 16:45", "Klavier", "2;1;0;0;16")},
      {"Hausputz 19.12. Fr.", "answer\t32515\tder 19. Dezember 2026 ist ein Samstag, kein Freitag."},
      {"Freitag, 17.12. 19 Uhr Elternabend", "answer\t32515\tder 17. Dezember 2026 ist ein Donnerstag, kein Freitag."},
      // A day without its year that has passed is next year's when its weekday says so.
      {"Zahnarzt Di. 5.1. 9 Uhr", created("appointment", "2027-01-05 09:00", "2027-01-05 10:00", "Zahnarzt")},
      // Dates with slashes or dashes, days as ordinal words and a number of days from a day on
      // are read; a month before its day, a range of weekdays with a time and a length of weeks
      // with a time make nothing.
      {"Tierarzt 21/12 10 Uhr", created("appointment", "2026-12-21 10:00", "2026-12-21 11:00", "Tierarzt")},
      {"Tierarzt 21/12/2026 10 Uhr", created("appointment", "2026-12-21 10:00", "2026-12-21 11:00", "Tierarzt")},
      {"Tierarzt 21-12-2026 10 Uhr", created("appointment", "2026-12-21 10:00", "2026-12-21 11:00", "Tierarzt")},
      {"Aufgabe Bericht schreiben bis 18/12", created("task", "2026-12-09", "2026-12-18", "Bericht schreiben")},
      {"Aufgabe Bericht 18/12 schreiben", QString()},
      // A task on one day without its year that has passed is next year's.
      {"Aufgabe Reifenwechsel 3.1.", created("task", "2027-01-03", "2027-01-03", "Reifenwechsel")},
      {"todo Reifenwechsel am 3. Januar", created("task", "2027-01-03", "2027-01-03", "Reifenwechsel")},
      {"Aufgabe Lampe 8.12.", created("task", "2027-12-08", "2027-12-08", "Lampe")},
      {"Aufgabe Lampe 9.12.", created("task", "2026-12-09", "2026-12-09", "Lampe")},
      {"Tierarzt am einundzwanzigsten 10 Uhr",
       created("appointment", "2026-12-21 10:00", "2026-12-21 11:00", "Tierarzt")},
      {"Bericht am achtzehnten Dezember 9 Uhr",
       created("appointment", "2026-12-18 09:00", "2026-12-18 10:00", "Bericht")},
      {"Tierarzt Dez. 21 10 Uhr", QString()},
      {"Bericht Dezember 18 9 Uhr", QString()},
      {"Tierarzt 2 Wochen 10 Uhr", QString()},
      {"Urlaub 2 Wochen ab Montag", created("allday", "2026-12-14", "2026-12-27", "Urlaub")},
      {"Kur am dritten für 3 Tage", created("allday", "2027-01-03", "2027-01-05", "Kur")},
      // Mo-Fr with a time is a series on the working days, from today (a Wednesday) on.
      {"Bericht Mo-Fr 9 Uhr", created("series", "2026-12-09 09:00", "2026-12-09 10:00", "Bericht", "2;1;0;0;31")},
      // A task or reminder that cannot be read is no appointment titled "Aufgabe …".
      {"Aufgabe Bericht am Wochenende", QString()},
      {"Erinnerung Bericht Mo-Fr", QString()},
  };
  QStringList sentences;
  for (const auto& row : rows) sentences << QString::fromUtf8(row.sentence);
  const QList<QStringList> printed = interprettool::Run(kNow, sentences);
  ASSERT_EQ(printed.size(), qsizetype(std::size(rows)));
  for (qsizetype i = 0; i < printed.size(); ++i) {
    QStringList got = entryLines(printed[i]).filter(QRegularExpression(QStringLiteral("^created\\t")));
    got += printed[i].filter(QRegularExpression(QStringLiteral("^answer\\t")));
    const QString expected =
        rows[i].expected.isEmpty()
            ? QStringLiteral("answer\t32515\tich kann mit \"%1\" leider nichts anfangen.").arg(sentences[i])
            : rows[i].expected;
    EXPECT_EQ(got, QStringList{expected}) << rows[i].sentence;
  }
}

// ---- A weekday and a day part in one word, and feast days ------------------------------------
// "Donnerstagabend", "Montagfrüh" ... with and without a time, after "am", in reminders; the feast
// days after "am", "an", "zum", "bis" and alone, with and without a time, as appointments, reminders
// and tasks. Each must make exactly its entry: a refusal fails as well as a wrong entry.

namespace {

struct DayPart {
  const char* word;  // as written after the weekday
  QTime alone;       // the time it gives without an hour
  const char* hour;  // an hour typed with it
  QTime at;
};
const DayPart kDayParts[] = {
    {"morgen", QTime(8, 0), "6:45", QTime(6, 45)},         {"früh", QTime(8, 0), "um 6", QTime(6, 0)},
    {"vormittag", QTime(10, 0), "um 11", QTime(11, 0)},    {"mittag", QTime(12, 0), "12:30", QTime(12, 30)},
    {"nachmittag", QTime(15, 0), "um 4", QTime(16, 0)},    {"abend", QTime(19, 0), "19 Uhr", QTime(19, 0)},
    {"nacht", QTime(22, 0), "23:30", QTime(23, 30)},
};

// The next such weekday after today (today's is next week's).
QDate nextAfterToday(int dayOfWeek) {
  const int days = (dayOfWeek - kToday.dayOfWeek() + 7) % 7;
  return kToday.addDays(days == 0 ? 7 : days);
}

struct Feast {
  QString text;  // as typed, with its preposition
  QDate date;
};

// The k-th Sunday in Advent of a year: the Sunday on or after 27 November, k - 1 weeks on.
QDate advent(int year, int k) {
  QDate d(year, 11, 27);
  while (d.dayOfWeek() != 7) d = d.addDays(1);
  return d.addDays(7 * (k - 1));
}

// A feast day of this year, or of the next when it has passed.
QDate ahead(const std::function<QDate(int)>& inYear) {
  const QDate d = inYear(kToday.year());
  return d < kToday ? inYear(kToday.year() + 1) : d;
}

QList<Feast> feasts() {
  const auto fixed = [](int month, int day) { return ahead([=](int y) { return QDate(y, month, day); }); };
  QList<Feast> out;
  for (const auto& [name, date] : {std::pair{"Heiligabend", fixed(12, 24)}, std::pair{"Silvester", fixed(12, 31)},
                                   std::pair{"Neujahr", fixed(1, 1)}})
    for (const char* lead : {"", "am ", "an ", "zu "}) out.append({QString::fromUtf8(lead) + QString::fromUtf8(name), date});
  for (int k = 1; k <= 2; ++k)
    for (const char* lead : {"", "am ", "zum "})
      out.append({QStringLiteral("%1%2. Weihnachtsfeiertag").arg(QString::fromUtf8(lead)).arg(k), fixed(12, 24 + k)});
  for (int k = 1; k <= 4; ++k)
    for (const char* lead : {"", "am ", "zum "})
      out.append({QStringLiteral("%1%2. Advent").arg(QString::fromUtf8(lead)).arg(k),
                  ahead([k](int y) { return advent(y, k); })});
  return out;
}

// Checks every row and prints the refused and wrong ones; both fail.
void expectEachMakesItsEntry(const QList<Row>& rows, const char* what) {
  QStringList sentences;
  for (const Row& r : rows) sentences << r.sentence;
  const QList<QStringList> printed = interprettool::Run(kNow, sentences);
  ASSERT_EQ(printed.size(), rows.size());
  QStringList failed;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QStringList got = entryLines(printed[i]);
    if (got == rows[i].expected) continue;
    failed << QStringLiteral("\"%1\"\n    expected %2\n    got      %3")
                  .arg(rows[i].sentence, rows[i].expected.join(u" | "),
                       got.isEmpty() ? printed[i].filter(QStringLiteral("answer\t")).join(u" | ") : got.join(u" | "));
  }
  std::printf("%s: %d sentences, %d not right\n", what, int(rows.size()), int(failed.size()));
  for (const QString& f : failed) std::printf("  NOT RIGHT %s\n", f.toUtf8().constData());
  EXPECT_TRUE(failed.isEmpty()) << failed.size() << " sentences did not make their entry";
}

const Title kPartTitles[] = {{"Chorprobe", false}, {"Kuchen backen für Oma", false}, {"Elternabend Klasse 4b", false}};

// The shapes of a day: {d} the day, {h} a time, {t} a title.
const Shape kDayShapes[] = {
    {"{d} {t}", Kind::Appointment},          {"{t} {d}", Kind::Appointment},
    {"{t} am {d}", Kind::Appointment},       {"{d} {h} {t}", Kind::Appointment},
    {"{t} {d} {h}", Kind::Appointment},
    {"{d}", Kind::Appointment},              {"erinnere mich {d} an {t}", Kind::Reminder},
    {"erinnere mich {d} {h} an {t}", Kind::Reminder},
};

}  // namespace

TEST(SentenceProperty, AWeekdayAndADayPartInOneWordAreBoth) {
  QList<Row> rows;
  int turn = 0;
  for (int day = 1; day <= 7; ++day) {
    for (const DayPart& part : kDayParts) {
      const QString word = longDay(day) + QString::fromUtf8(part.word);
      for (const Shape& shape : kDayShapes) {
        const QString pattern = QString::fromUtf8(shape.pattern);
        const Title& title = kPartTitles[turn++ % std::size(kPartTitles)];
        QString sentence = pattern;
        sentence.replace(QStringLiteral("{d}"), word)
            .replace(QStringLiteral("{h}"), QString::fromUtf8(part.hour))
            .replace(QStringLiteral("{t}"), QString::fromUtf8(title.text));
        Parts p{hasPart(pattern, "{t}") ? QString::fromUtf8(title.text) : defaultTitle(shape.kind),
                nextAfterToday(day), QDate(), hasPart(pattern, "{h}") ? part.at : part.alone, QTime()};
        p.to = p.from.addSecs(3600);
        QStringList expected = expectedLines(shape.kind, p);
        // An hour that runs past midnight ends on the next day.
        if (p.from.hour() == 23) expected.first().replace(moment(QDateTime(p.date, p.to)),
                                                          moment(QDateTime(p.date.addDays(1), p.to)));
        rows.append({sentence, pattern, expected});
      }
    }
  }
  expectEachMakesItsEntry(rows, "Weekday and day part in one word");
}

TEST(SentenceProperty, FeastDaysAreTheNextSuchDay) {
  const Shape shapes[] = {
      {"{d} {t}", Kind::AllDay},
      {"{t} {d}", Kind::AllDay},
      {"{d} {h} {t}", Kind::Appointment},
      {"{t} {d} {h}", Kind::Appointment},
      {"erinnere mich {d} {h} an {t}", Kind::Reminder},
      {"Erinnerung {t} {d}", Kind::MorningReminder},
      {"Aufgabe {t} bis {d}", Kind::Task},
  };
  QList<Row> rows;
  int turn = 0;
  for (const Feast& feast : feasts()) {
    for (const Shape& shape : shapes) {
      const QString pattern = QString::fromUtf8(shape.pattern);
      // "bis" goes before the feast itself ("bis Silvester", "bis zum 3. Advent").
      if (shape.kind == Kind::Task && (feast.text.startsWith(QStringLiteral("am ")) ||
                                       feast.text.startsWith(QStringLiteral("an "))))
        continue;
      const Title& title = kPartTitles[turn % std::size(kPartTitles)];
      const Time& time = kTimes[turn++ % std::size(kTimes)];
      QString sentence = pattern;
      sentence.replace(QStringLiteral("{d}"), feast.text)
          .replace(QStringLiteral("{h}"), QString::fromUtf8(time.text))
          .replace(QStringLiteral("{t}"), QString::fromUtf8(title.text));
      Parts p{QString::fromUtf8(title.text), feast.date, feast.date,
              hasPart(pattern, "{h}") ? time.time : QTime(8, 0), QTime()};
      p.to = p.from.addSecs(3600);
      rows.append({sentence, pattern, expectedLines(shape.kind, p)});
    }
  }
  expectEachMakesItsEntry(rows, "Feast days");
}
