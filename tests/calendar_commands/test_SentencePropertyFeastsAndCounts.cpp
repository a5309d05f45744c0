// Typed sentences generated from their parts, for the readings that came last: a count or a length
// right after the time ("Dienstag 14 Uhr 2 Kisten Wasser kaufen", "morgen 10 Uhr 2 Stunden 15
// Minuten Klausur"), feast days in each of the next three years, a weekday with its part of the day
// beside a date that fits it or not ("Donnerstagmorgen, 7.1., 8 Uhr"), each in the date and time
// forms around it and with titles that keep their own numbers and names. Every entry is worked out
// here from the calendar (QDate) and, for Easter, from a table of its known dates, never with the
// program's own date code.
//
// The property: each sentence makes exactly its entry; a weekday that does not fit its date makes
// nothing and the answer names both. A wrong entry fails, and so does a sentence that makes nothing
// where it has an entry.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <cstdio>
#include <functional>

#include "InterpretTool.h"

namespace {

QString day(QDate d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString moment(const QDateTime& m) { return m.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }
QString text(const char* s) { return QString::fromUtf8(s); }

QString created(const char* kind, const QString& start, const QString& end, const QString& title,
                const QString& rule = QString()) {
  return QStringList{QStringLiteral("created"), text(kind), start, end, title, rule}.join(u'\t');
}
QString remind(int seconds, const QDateTime& at) {
  return QStringList{QStringLiteral("remind"), QString::number(seconds), moment(at)}.join(u'\t');
}

// The entries a sentence may make, with the reminder the calendar's rules give them.
QStringList allDay(QDate d, const QString& title) {
  return {created("allday", day(d), day(d), title), remind(8 * 3600, QDateTime(d, QTime(8, 0)))};
}
QStringList appointment(QDate d, QTime from, int minutes, const QString& title) {
  const QDateTime start(d, from);
  return {created("appointment", moment(start), moment(start.addSecs(60 * minutes)), title),
          remind(-900, start.addSecs(-900))};
}
QStringList reminder(QDate d, QTime at, const QString& title) {
  const QDateTime m(d, at);
  return {created("reminder", moment(m), moment(m), title), remind(0, m)};
}
QStringList task(QDate today, QDate due, const QString& title) { return {created("task", day(today), day(due), title)}; }
QStringList series(QDate first, QTime from, int minutes, const QString& title, const QString& rule) {
  const QDateTime start(first, from);
  return {created("series", moment(start), moment(start.addSecs(60 * minutes)), title, rule),
          remind(-900, start.addSecs(-900))};
}

struct Row {
  QDateTime now;
  QString sentence;
  QStringList expected;  // empty: nothing may be made
  QString answer;        // then the answer that says why (empty: any answer)
};

QStringList entryLines(const QStringList& printed) {
  QStringList out;
  for (const QString& line : printed)
    if (line.startsWith(QStringLiteral("created\t")) || line.startsWith(QStringLiteral("remind\t"))) out << line;
  return out;
}

// Runs the rows (each clock at once), prints the figures and the rows that are not right: a
// wrong entry, a sentence that made nothing where it has an entry, or a refusal without its reason.
void expectEachRow(const QList<Row>& rows, const char* what) {
  QMap<QDateTime, QList<qsizetype>> byNow;
  for (qsizetype i = 0; i < rows.size(); ++i) byNow[rows[i].now].append(i);
  QStringList wrong, refused;
  int right = 0, rightlyRefused = 0;
  for (auto it = byNow.cbegin(); it != byNow.cend(); ++it) {
    QStringList sentences;
    for (const qsizetype i : it.value()) sentences << rows[i].sentence;
    const QList<QStringList> printed =
        interprettool::Run(it.key().toString(QStringLiteral("yyyy-MM-dd HH:mm")), sentences);
    ASSERT_EQ(printed.size(), sentences.size());
    for (qsizetype k = 0; k < printed.size(); ++k) {
      const Row& row = rows[it.value()[k]];
      const QStringList got = entryLines(printed[k]);
      const QStringList answers = printed[k].filter(QStringLiteral("answer\t"));
      const QString line = QStringLiteral("\"%1\" (%2)\n    expected %3\n    got      %4")
                               .arg(row.sentence, it.key().toString(QStringLiteral("yyyy-MM-dd")),
                                    row.expected.isEmpty() ? QStringLiteral("nothing: ") + row.answer
                                                           : row.expected.join(u" | "),
                                    got.isEmpty() ? answers.join(u" | ") : got.join(u" | "));
      if (got == row.expected && (!got.isEmpty() || row.answer.isEmpty() || answers.join(u'\n').endsWith(row.answer))) {
        (got.isEmpty() ? rightlyRefused : right)++;
      } else {
        (got.isEmpty() ? refused : wrong) << line;
      }
    }
  }
  std::printf("%s: %d sentences, %d right, %d rightly refused, %d refused, %d wrong\n", what, int(rows.size()), right,
              rightlyRefused, int(refused.size()), int(wrong.size()));
  for (const QString& r : refused) std::printf("  REFUSED %s\n", r.toUtf8().constData());
  for (const QString& w : wrong) std::printf("  WRONG %s\n", w.toUtf8().constData());
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " sentences made a wrong entry";
  EXPECT_TRUE(refused.isEmpty()) << refused.size() << " sentences made nothing or were refused without their reason";
}

QString fill(QString pattern, const QMap<QString, QString>& parts) {
  for (auto it = parts.cbegin(); it != parts.cend(); ++it) pattern.replace(it.key(), it.value());
  return pattern;
}

// Titles that keep their own numbers and names: a count, a version after a noun, a person called
// Morgen or Freitag, a family, a chapter.
const char* const kOwnTitles[] = {"Familienessen",          "2 Kisten Wasser kaufen", "Sprint 4.2 Review",
                                  "Kaffee mit Frau Morgen", "Kino mit Herrn Freitag", "Familie Sonntag besuchen",
                                  "Kapitel 2-5 lesen"};

struct Time {
  const char* text;
  QTime time;
};
// Times that may stand right after a title as well as before it.
const Time kTimes[] = {{"19 Uhr", QTime(19, 0)}, {"um 9", QTime(9, 0)}, {"18:30", QTime(18, 30)},
                       {"um 16 Uhr", QTime(16, 0)}, {"um 11:15", QTime(11, 15)}};

const QString kRefusedAnyway;  // a refusal whose words are not looked at

}  // namespace

// ---- A count or a length right after the time --------------------------------------------------

namespace {

const QDateTime kWednesday(QDate(2026, 12, 16), QTime(10, 0));

struct Day {
  const char* text;
  QDate date;
  bool leads;  // begins with its own "am"
};
const Day kDays[] = {{"morgen", QDate(2026, 12, 17), false},          {"Freitag", QDate(2026, 12, 18), false},
                     {"am 21.12.", QDate(2026, 12, 21), true},         {"Do 17.12.", QDate(2026, 12, 17), false},
                     {"21. Dezember", QDate(2026, 12, 21), false},     {"Ostermontag", QDate(2027, 3, 29), false},
                     {"am einundzwanzigsten", QDate(2026, 12, 21), true}};

// Times before a count: the hour alone, with "Uhr" and a colon after it, with minutes.
const Time kCountTimes[] = {{"14 Uhr", QTime(14, 0)},   {"um 14 Uhr", QTime(14, 0)}, {"9 Uhr:", QTime(9, 0)},
                            {"um halb 3", QTime(14, 30)}, {"18:30", QTime(18, 30)},   {"14 Uhr 30", QTime(14, 30)},
                            {"um 9", QTime(9, 0)}};
const char* const kCounts[] = {"2 Kisten Wasser kaufen", "3 Säcke Rindenmulch holen", "2 Pakete abholen",
                               "5 Brötchen holen", "1 Kiste Äpfel holen"};

struct Length {
  const char* text;
  int minutes;
};
const Length kLengths[] = {{"1 Stunde 30 Minuten", 90}, {"2 Stunden 15 Minuten", 135}, {"2 Std. 15 Min.", 135},
                           {"1 Std. 30 Min.", 90},       {"1 Stunde", 60},              {"45 Minuten", 45},
                           {"2 Std.", 120}};

QDate nextOn(QDate from, int dayOfWeek) { return from.addDays((dayOfWeek - from.dayOfWeek() + 7) % 7); }

}  // namespace

TEST(SentenceProperty, ACountOrALengthAfterTheTimeIsNoMinute) {
  QList<Row> rows;
  int turn = 0;
  const QDate today = kWednesday.date();
  // {d} day, {h} time, {c} a title that begins with a count.
  const char* const countShapes[] = {"{d} {h} {c}", "{d}, {h} {c}", "{h} {d} {c}", "Erinnerung {d} {h} {c}",
                                     "erinnere mich {d} {h} an {c}", "{h} {c}", "jeden {w} {h} {c}",
                                     "Mo-Fr {h} {c}"};
  for (const char* shape : countShapes) {
    const QString pattern = text(shape);
    for (const Day& d : kDays) {
      if (!pattern.contains(QStringLiteral("{d}")) && &d != kDays) continue;
      for (const char* count : kCounts) {
        const Time& t = kCountTimes[turn % std::size(kCountTimes)];
        const int weekday = turn++ % 7 + 1;
        const QString title = text(count);
        const QString sentence = fill(pattern, {{QStringLiteral("{d}"), text(d.text)},
                                                {QStringLiteral("{h}"), text(t.text)},
                                                {QStringLiteral("{c}"), title},
                                                {QStringLiteral("{w}"), QLocale(QLocale::German).dayName(weekday)}});
        QStringList expected;
        if (pattern.startsWith(QStringLiteral("Erinnerung")) || pattern.startsWith(QStringLiteral("erinnere")))
          expected = reminder(d.date, t.time, title);
        else if (pattern.startsWith(QStringLiteral("jeden")))
          expected = series(nextOn(today, weekday), t.time, 60, title,
                            QStringLiteral("2;1;0;0;%1").arg(weekday == 7 ? 64 : 1 << (weekday - 1)));
        else if (pattern.startsWith(QStringLiteral("Mo-Fr")))
          expected = series(today, t.time, 60, title, QStringLiteral("2;1;0;0;31"));
        else if (!pattern.contains(QStringLiteral("{d}")))
          // A time alone that has passed today is tomorrow's (the figure asks, the tool says yes).
          expected = appointment(t.time < kWednesday.time() ? today.addDays(1) : today, t.time, 60, title);
        else
          expected = appointment(d.date, t.time, 60, title);
        rows.append({kWednesday, sentence, expected, QString()});
      }
    }
  }
  // {l} a length in one or two units; {t} a title of its own.
  const char* const lengthShapes[] = {"{d} {h} {l} {t}", "{d} {h} {t} {l}", "{t} {d} {h} {l}",
                                      "{d}, {h}, {l}: {t}", "{h} {l} {t}", "jeden {w} {h} {l} {t}",
                                      "Mo-Fr {h} {l} {t}"};
  const Time lengthTimes[] = {{"10 Uhr", QTime(10, 0)}, {"um 8 Uhr", QTime(8, 0)}, {"14:15", QTime(14, 15)},
                              {"um 16 Uhr", QTime(16, 0)}};
  for (const char* shape : lengthShapes) {
    const QString pattern = text(shape);
    for (const Day& d : kDays) {
      if (!pattern.contains(QStringLiteral("{d}")) && &d != kDays) continue;
      for (const Length& l : kLengths) {
        const Time& t = lengthTimes[turn % std::size(lengthTimes)];
        const char* own = kOwnTitles[turn % std::size(kOwnTitles)];
        // A title with a count would read its number as the length's ("2 Std. 2 Kisten"); "4.2" is
        // the title's own only where the sentence names its day elsewhere (else it is 4 February).
        const bool noDay = pattern.startsWith(QStringLiteral("{h}"));
        const QString title = text(own == kOwnTitles[1] || (noDay && own == kOwnTitles[2]) ? "Klausur" : own);
        const int weekday = turn++ % 7 + 1;
        // The length at the end of the sentence keeps its last full stop ("2 Std.").
        const QString sentence = fill(pattern, {{QStringLiteral("{d}"), text(d.text)},
                                                {QStringLiteral("{h}"), text(t.text)},
                                                {QStringLiteral("{l}"), text(l.text)},
                                                {QStringLiteral("{t}"), title},
                                                {QStringLiteral("{w}"), QLocale(QLocale::German).dayName(weekday)}});
        QStringList expected;
        if (pattern.startsWith(QStringLiteral("jeden")))
          expected = series(nextOn(today, weekday), t.time, l.minutes, title,
                            QStringLiteral("2;1;0;0;%1").arg(weekday == 7 ? 64 : 1 << (weekday - 1)));
        else if (pattern.startsWith(QStringLiteral("Mo-Fr")))
          expected = series(today, t.time, l.minutes, title, QStringLiteral("2;1;0;0;31"));
        else if (!pattern.contains(QStringLiteral("{d}")))
          expected = appointment(t.time < kWednesday.time() ? today.addDays(1) : today, t.time, l.minutes, title);
        else
          expected = appointment(d.date, t.time, l.minutes, title);
        rows.append({kWednesday, sentence, expected, QString()});
      }
    }
  }
  expectEachRow(rows, "A count or a length after the time");
}

// ---- Feast days, each of the next three years ----------------------------------------------------

namespace {

// Easter Sundays from the church calendars.
const QMap<int, QDate> kEaster = {{2026, QDate(2026, 4, 5)},  {2027, QDate(2027, 3, 28)}, {2028, QDate(2028, 4, 16)},
                                  {2029, QDate(2029, 4, 1)},  {2030, QDate(2030, 4, 21)}};

QDate sundayOnOrAfter(QDate d) { return d.addDays((7 - d.dayOfWeek()) % 7); }

struct Feast {
  const char* name;
  const char* lead;  // "am" or "an" before it
  std::function<QDate(int)> inYear;
};

std::function<QDate(int)> fixed(int month, int dayOfMonth) {
  return [=](int y) { return QDate(y, month, dayOfMonth); };
}
std::function<QDate(int)> fromEaster(int days) {
  return [=](int y) { return kEaster.value(y).addDays(days); };
}

QList<Feast> feasts() {
  const auto muttertag = [](int y) { return sundayOnOrAfter(QDate(y, 5, 1)).addDays(7); };
  const auto erntedank = [](int y) { return sundayOnOrAfter(QDate(y, 10, 1)); };
  // The Wednesday before 23 November; the Sunday before the first Sunday in Advent.
  const auto bettag = [](int y) {
    QDate d(y, 11, 22);
    while (d.dayOfWeek() != 3) d = d.addDays(-1);
    return d;
  };
  const auto totensonntag = [](int y) { return sundayOnOrAfter(QDate(y, 11, 27)).addDays(-7); };
  return {{"Heiligabend", "an", fixed(12, 24)},        {"1. Weihnachtstag", "am", fixed(12, 25)},
          {"zweiten Weihnachtstag", "am", fixed(12, 26)}, {"Silvesterabend", "an", fixed(12, 31)},
          {"Neujahrstag", "am", fixed(1, 1)},          {"Dreikönigstag", "am", fixed(1, 6)},
          {"Valentinstag", "am", fixed(2, 14)},        {"Weiberfastnacht", "an", fromEaster(-52)},
          {"Rosenmontag", "am", fromEaster(-48)},      {"Aschermittwoch", "am", fromEaster(-46)},
          {"Gründonnerstag", "an", fromEaster(-3)},    {"Karfreitag", "an", fromEaster(-2)},
          {"Karsamstag", "am", fromEaster(-1)},        {"Ostern", "an", fromEaster(0)},
          {"Ostersonntag", "am", fromEaster(0)},       {"Ostermontag", "am", fromEaster(1)},
          {"Tag der Arbeit", "am", fixed(5, 1)},       {"Muttertag", "am", muttertag},
          {"Christi Himmelfahrt", "an", fromEaster(39)}, {"Pfingsten", "an", fromEaster(49)},
          {"Pfingstmontag", "am", fromEaster(50)},     {"Fronleichnam", "an", fromEaster(60)},
          {"Erntedank", "an", erntedank},
          {"Reformationstag", "am", fixed(10, 31)},    {"Allerheiligen", "an", fixed(11, 1)},
          {"Buß- und Bettag", "am", bettag},           {"Totensonntag", "am", totensonntag},
          {"Nikolaustag", "am", fixed(12, 6)}};
}

// The feast of this year, or of the next when it has passed (today counts).
QDate ahead(const Feast& f, QDate today) {
  const QDate d = f.inYear(today.year());
  return d < today ? f.inYear(today.year() + 1) : d;
}

}  // namespace

TEST(SentenceProperty, FeastDaysOfTheNextThreeYearsMakeTheirEntry) {
  // {F} the feast alone, {L} after its "am" or "an", {h} a time, {t} a title.
  const struct {
    const char* pattern;
    const char* kind;
  } shapes[] = {{"{F} {t}", "allday"},          {"{L} {t}", "allday"},          {"{t} {L}", "allday"},
                {"{F}: {t}", "allday"},         {"{F} {t} {h}", "appointment"}, {"{L}, {h}: {t}", "appointment"},
                {"{t} {L} {h}", "appointment"}, {"{h} {L} {t}", "appointment"}, {"{L} {h} {t}", "appointment"},
                {"erinnere mich {L} {h} an {t}", "reminder"}, {"Aufgabe {t} bis {F}", "task"}};
  QList<Row> rows;
  int turn = 0;
  // Three Decembers, so that every feast comes in each of the three years after them.
  for (const int year : {2026, 2027, 2028}) {
    const QDateTime now(QDate(year, 12, 16), QTime(10, 0));
    for (const Feast& f : feasts()) {
      const QDate date = ahead(f, now.date());
      for (const auto& shape : shapes) {
        const Time& t = kTimes[turn % std::size(kTimes)];
        const QString title = text(kOwnTitles[turn++ % std::size(kOwnTitles)]);
        const QString sentence =
            fill(text(shape.pattern), {{QStringLiteral("{F}"), text(f.name)},
                                       {QStringLiteral("{L}"), text(f.lead) + u' ' + text(f.name)},
                                       {QStringLiteral("{h}"), text(t.text)},
                                       {QStringLiteral("{t}"), title}});
        const QString kind = text(shape.kind);
        QStringList expected;
        if (kind == u"allday") expected = allDay(date, title);
        else if (kind == u"appointment") expected = appointment(date, t.time, 60, title);
        else if (kind == u"reminder") expected = reminder(date, t.time, title);
        else expected = task(now.date(), date, title);
        rows.append({now, sentence, expected, QString()});
      }
    }
  }
  expectEachRow(rows, "Feast days of the next three years");
}

// ---- A weekday with its part of the day beside a date ---------------------------------------------

namespace {

struct DayPart {
  const char* joined;  // as written after the weekday in one word
  const char* apart;   // as a word of its own
  QTime alone;         // the time it gives without an hour
  const char* hour;    // an hour typed with it
  QTime at;
};
const DayPart kParts[] = {
    {"morgen", "morgens", QTime(8, 0), "6:45", QTime(6, 45)},    {"früh", "früh", QTime(8, 0), "um 6", QTime(6, 0)},
    {"vormittag", "vormittags", QTime(10, 0), "um 11", QTime(11, 0)}, {"mittag", "mittags", QTime(12, 0), "12:30", QTime(12, 30)},
    {"nachmittag", "nachmittags", QTime(15, 0), "um 4", QTime(16, 0)}, {"abend", "abend", QTime(19, 0), "20 Uhr", QTime(20, 0)},
    {"nacht", "nachts", QTime(22, 0), "22:30", QTime(22, 30)},
};

struct DateForm {
  const char* text;
  QDate date;
};
const DateForm kDates[] = {{"17.12.", QDate(2026, 12, 17)},       {"7.1.", QDate(2027, 1, 7)},
                           {"21.12.2026", QDate(2026, 12, 21)},   {"26. Dezember", QDate(2026, 12, 26)},
                           {"7. Januar 2027", QDate(2027, 1, 7)}, {"2027-01-12", QDate(2027, 1, 12)},
                           {"18/12", QDate(2026, 12, 18)}};

QString longDay(int dayOfWeek) { return QLocale(QLocale::German).dayName(dayOfWeek); }

}  // namespace

TEST(SentenceProperty, AWeekdayWithItsPartOfTheDayBesideADateIsChecked) {
  // {W} the weekday and its part of the day, {D} the date, {h} an hour, {t} a title.
  const struct {
    const char* pattern;
    bool hour, reminder;
  } shapes[] = {{"{W}, {D}, {h} {t}", true, false},  {"{W} {D} {h} {t}", true, false},
                {"{W}, {D}: {t}", false, false},     {"{W} {D} {t}", false, false},
                {"{t} {W}, {D}, {h}", true, false},  {"{t} {W} {D}", false, false},
                {"{W}, {D}, {h}: {t}", true, false}, {"erinnere mich {W}, {D}, {h} an {t}", true, true}};
  QList<Row> rows;
  int turn = 0;
  for (const DateForm& d : kDates) {
    for (const DayPart& part : kParts) {
      for (const auto& shape : shapes) {
        const QString title = text(kOwnTitles[turn % std::size(kOwnTitles)]);
        // The date's own weekday, or the one after it; joined to its part or apart from it.
        const bool fits = turn % 3 != 2;
        const bool joined = turn++ % 2 == 0;
        const int weekday = fits ? d.date.dayOfWeek() : d.date.dayOfWeek() % 7 + 1;
        const QString words = joined ? longDay(weekday) + text(part.joined) : longDay(weekday) + u' ' + text(part.apart);
        const QString sentence = fill(text(shape.pattern), {{QStringLiteral("{W}"), words},
                                                            {QStringLiteral("{D}"), text(d.text)},
                                                            {QStringLiteral("{h}"), text(part.hour)},
                                                            {QStringLiteral("{t}"), title}});
        const QTime at = shape.hour ? part.at : part.alone;
        if (!fits) {
          rows.append({kWednesday, sentence, {},
                       QStringLiteral("der %1 ist ein %2, kein %3.")
                           .arg(QLocale(QLocale::German).toString(d.date, QStringLiteral("d. MMMM yyyy")),
                                longDay(d.date.dayOfWeek()), longDay(weekday))});
          continue;
        }
        rows.append({kWednesday, sentence, shape.reminder ? reminder(d.date, at, title) : appointment(d.date, at, 60, title),
                     QString()});
      }
    }
  }
  expectEachRow(rows, "A weekday with its part of the day beside a date");
}
