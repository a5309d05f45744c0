// Weekday and day part in one word, feast days, a weekly series between two days, working days
// with a length and a range typed backwards, through the interpret tool with a fresh calendar;
// the expected entries are worked out from the calendar (QDate). And every command that makes an
// entry from a typed title checks that title.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include "InterpretTool.h"
#include "TestSupport.h"

namespace {

QString day(QDate d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString at(QDate d, int h, int m = 0) { return day(d) + QStringLiteral(" %1:%2").arg(h, 2, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0')); }
QString entry(const char* kind, const QString& start, const QString& end, const char* title, const char* rule = "") {
  return QStringList{QStringLiteral("created"), QString::fromUtf8(kind), start, end, QString::fromUtf8(title),
                     QString::fromUtf8(rule)}
      .join(u'\t');
}

// The next such weekday after the day (that day's own weekday is next week's).
QDate nextAfter(QDate from, int dayOfWeek) {
  const int days = (dayOfWeek - from.dayOfWeek() + 7) % 7;
  return from.addDays(days == 0 ? 7 : days);
}

// The k-th Sunday in Advent: the Sunday on or after 27 November, k - 1 weeks on.
QDate advent(int year, int k) {
  QDate d(year, 11, 27);
  while (d.dayOfWeek() != 7) d = d.addDays(1);
  return d.addDays(7 * (k - 1));
}

struct Example {
  const char* sentence;
  QString expected;  // the "created" line, or the answer
};

void expectExamples(const QString& now, const QList<Example>& rows) {
  QStringList sentences;
  for (const Example& r : rows) sentences << QString::fromUtf8(r.sentence);
  const QList<QStringList> printed = interprettool::Run(now, sentences);
  ASSERT_EQ(printed.size(), rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QStringList got = printed[i].filter(QRegularExpression(QStringLiteral("^(created|answer)\\t")));
    EXPECT_EQ(got, QStringList{rows[i].expected}) << rows[i].sentence;
  }
}

}  // namespace

TEST(DayWordsFeastsAndShapes, TypedExamplesMakeTheirEntries) {
  const QDate today(2026, 12, 9);  // a Wednesday
  const QDate thu = nextAfter(today, 4), mon = nextAfter(today, 1), sat = nextAfter(today, 6);
  const QDate firstThursday = nextAfter(QDate(2027, 1, 6), 4);
  // Working days from today, a Wednesday, on.
  expectExamples(QStringLiteral("2026-12-09 10:00"), {
      {"Donnerstagabend 19 Uhr Chor", entry("appointment", at(thu, 19), at(thu, 20), "Chor")},
      {"Montagfrüh Zahnarzt", entry("appointment", at(mon, 8), at(mon, 9), "Zahnarzt")},
      {"Samstagnachmittag Flohmarkt", entry("appointment", at(sat, 15), at(sat, 16), "Flohmarkt")},
      {"Montagmorgen Zahnarzt", entry("appointment", at(mon, 8), at(mon, 9), "Zahnarzt")},
      {"an Heiligabend 18 Uhr Bescherung",
       entry("appointment", at(QDate(2026, 12, 24), 18), at(QDate(2026, 12, 24), 19), "Bescherung")},
      {"an Silvester 20 Uhr Party",
       entry("appointment", at(QDate(2026, 12, 31), 20), at(QDate(2026, 12, 31), 21), "Party")},
      // Neujahr lies ahead in its own year: no question about a past day.
      {"an Neujahr 11 Uhr Brunch", entry("appointment", at(QDate(2027, 1, 1), 11), at(QDate(2027, 1, 1), 12), "Brunch")},
      {"am 2. Weihnachtsfeiertag Oma besuchen",
       entry("allday", day(QDate(2026, 12, 26)), day(QDate(2026, 12, 26)), "Oma besuchen")},
      {"erinnere mich an Heiligabend um 12 an die Geschenke",
       entry("reminder", at(QDate(2026, 12, 24), 12), at(QDate(2026, 12, 24), 12), "Geschenke")},
      {"am 3. Advent Konzert", entry("allday", day(advent(2026, 3)), day(advent(2026, 3)), "Konzert")},
      {"am 3. Advent 17 Uhr Konzert", entry("appointment", at(advent(2026, 3), 17), at(advent(2026, 3), 18), "Konzert")},
      // The first Sunday in Advent has passed this year: next year's.
      {"am 1. Advent Kranz binden", entry("allday", day(advent(2027, 1)), day(advent(2027, 1)), "Kranz binden")},
      {"ab 7.1. bis 25.3. donnerstags 19 Uhr Kurs",
       entry("series", at(firstThursday, 19), at(firstThursday, 20), "Kurs", "2;1;0;0;8") +
           QStringLiteral("\t2027-03-25\t%1").arg(firstThursday.daysTo(QDate(2027, 3, 25)) / 7 + 1)},
      {"Frühsport Mo-Fr 6:30 20 Minuten", entry("series", at(today, 6, 30), at(today, 6, 50), "Frühsport", "2;1;0;0;31")},
      // "7 Uhr" alone is the evening; "30 Minuten" is the length, never the title.
      {"Mo-Fr 7 Uhr 30 Minuten Joggen", entry("series", at(today, 19), at(today, 19, 30), "Joggen", "2;1;0;0;31")},
      // The time before the weekday and its day part is not read yet: refused, never titled "abend Chor".
      {"19 Uhr Montagabend Chor",
       QStringLiteral("answer\t32515\tich kann mit \"19 Uhr Montagabend Chor\" leider nichts anfangen.")},
  });
  // Thursday 17 December 2026: the 20th lies ahead, the 10th before it; the end before the start is
  // answered at once, without asking about the past.
  expectExamples(QStringLiteral("2026-12-17 10:00"), {
      {"Urlaub vom 20.12. bis 10.12.",
       QStringLiteral("answer\t32515\tdas Ende am 10. Dezember 2026 liegt vor dem Anfang am 20. Dezember 2026.")},
  });
}

TEST(DayWordsFeastsAndShapes, TheQuestionAboutAPastSpanNamesItsEnd) {
  const QList<QStringList> printed =
      interprettool::Run(QStringLiteral("2026-12-17 10:00"), {QStringLiteral("Urlaub vom 1.12. bis 5.12.")});
  ASSERT_EQ(printed.size(), 1);
  const QStringList asked = printed[0].filter(QStringLiteral("bubble\t"));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("|\t05. Dezember 2026\\r\\n"))) << asked[0].toStdString();
}

// Every command of the command files that makes an appointment, reminder, series or task with a
// typed title takes it only after the title check, the commands read last and those after a
// length included; only a reminder's own text after "an" ... at the end may say anything.
TEST(DayWordsFeastsAndShapes, EveryReadingThatMakesAnEntryChecksItsTitle) {
  const QRegularExpression makes(QStringLiteral("(appointment2?|appointmentremind|appmntseries|maketask)\\t"));
  const QRegularExpression ownText(QStringLiteral(" (an|an den|an die|an das|ans|daran,?) %3$"));
  for (const char* name : {"Commands.obc", "Dauer.obc", "Zuletzt.obc"}) {
    QFile file(testsupport::sourceDir() + QStringLiteral("/data/") + QString::fromUtf8(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QStringList blocks = QString::fromUtf8(file.readAll()).remove(u'\r').split(QStringLiteral("\n#\n"));
    int checked = 0;
    for (const QString& block : blocks) {
      const QStringList lines = block.split(u'\n');
      const QStringList command = lines.filter(QRegularExpression(QStringLiteral("^Command=")));
      if (command.isEmpty() || !makes.match(command[0]).hasMatch() || !command[0].contains(QStringLiteral("%3")))
        continue;
      const QStringList syntaxes = lines.filter(QRegularExpression(QStringLiteral("^Syntax=")));
      const bool onlyOwnText = !syntaxes.isEmpty() && std::all_of(syntaxes.cbegin(), syntaxes.cend(), [&](const QString& s) {
        return ownText.match(s).hasMatch();
      });
      if (onlyOwnText) continue;
      ++checked;
      EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("^CheckCommand=.*cleantitle"))).isEmpty())
          << name << ": " << lines.first().toStdString() << " / " << syntaxes.value(0).toStdString();
    }
    EXPECT_GT(checked, 0) << name;
  }
}

// The sentences that made a wrong entry or none, typed on Wednesday 16 December 2026, 10:00. Easter
// 2027 is 28 March (church calendar); the other days are counted from it or taken from QDate.
TEST(DayWordsFeastsAndShapes, CountsLengthsFeastsAndDayWordsOfTheLastRound) {
  const QDate today(2026, 12, 16);
  const QDate easter(2027, 3, 28);
  const QDate tomorrow = today.addDays(1), wednesday = nextAfter(today, 3);
  QDate muttertag(2027, 5, 1);
  while (muttertag.dayOfWeek() != 7) muttertag = muttertag.addDays(1);
  muttertag = muttertag.addDays(7);
  // The working days from today to 29 January 2027.
  int workingDays = 0;
  for (QDate d = today; d <= QDate(2027, 1, 29); d = d.addDays(1)) workingDays += d.dayOfWeek() <= 5;
  expectExamples(QStringLiteral("2026-12-16 10:00"), {
      // A count or a length after the time belongs to the title.
      {"Dienstag 14 Uhr 2 Kisten Wasser kaufen",
       entry("appointment", at(nextAfter(today, 2), 14), at(nextAfter(today, 2), 15), "2 Kisten Wasser kaufen")},
      {"morgen 9 Uhr: 2 Pakete abholen", entry("appointment", at(tomorrow, 9), at(tomorrow, 10), "2 Pakete abholen")},
      {"morgen 14 Uhr 3 Säcke Rindenmulch holen",
       entry("appointment", at(tomorrow, 14), at(tomorrow, 15), "3 Säcke Rindenmulch holen")},
      {"morgen 10 Uhr 2 Stunden 15 Minuten Klausur", entry("appointment", at(tomorrow, 10), at(tomorrow, 12, 15), "Klausur")},
      {"Mo-Fr 8 Uhr 1 Stunde 30 Minuten Deutschkurs",
       entry("series", at(today, 8), at(today, 9, 30), "Deutschkurs", "2;1;0;0;31")},
      {"morgen 10 Uhr 2 Std. 15 Min. Klausur", entry("appointment", at(tomorrow, 10), at(tomorrow, 12, 15), "Klausur")},
      // Feast days, also those that move with Easter, as the next such day.
      {"am 2. Weihnachtstag Kirche", entry("allday", day(QDate(2026, 12, 26)), day(QDate(2026, 12, 26)), "Kirche")},
      {"am ersten Weihnachtstag Gans essen",
       entry("allday", day(QDate(2026, 12, 25)), day(QDate(2026, 12, 25)), "Gans essen")},
      {"Ostermontag Familienessen 12 Uhr",
       entry("appointment", at(easter.addDays(1), 12), at(easter.addDays(1), 13), "Familienessen")},
      {"Rosenmontag Umzug 11 Uhr", entry("appointment", at(easter.addDays(-48), 11), at(easter.addDays(-48), 12), "Umzug")},
      {"Neujahrstag Spaziergang 14 Uhr",
       entry("appointment", at(QDate(2027, 1, 1), 14), at(QDate(2027, 1, 1), 15), "Spaziergang")},
      {"Silvesterabend Feier 20 Uhr", entry("appointment", at(QDate(2026, 12, 31), 20), at(QDate(2026, 12, 31), 21), "Feier")},
      {"am Karfreitag Fisch essen", entry("allday", day(easter.addDays(-2)), day(easter.addDays(-2)), "Fisch essen")},
      {"Pfingstmontag Radtour", entry("allday", day(easter.addDays(50)), day(easter.addDays(50)), "Radtour")},
      {"Christi Himmelfahrt Wanderung", entry("allday", day(easter.addDays(39)), day(easter.addDays(39)), "Wanderung")},
      {"am Muttertag Blumen kaufen", entry("allday", day(muttertag), day(muttertag), "Blumen kaufen")},
      // A weekday with its part of the day beside a date is checked against it and leaves the title.
      {"Donnerstagmorgen, 7.1., 8 Uhr Zahnarzt",
       entry("appointment", at(QDate(2027, 1, 7), 8), at(QDate(2027, 1, 7), 9), "Zahnarzt")},
      {"Mittwochabend, 7.1., 20 Uhr Chor",
       QStringLiteral("answer\t32515\tder 7. Januar 2027 ist ein Donnerstag, kein Mittwoch.")},
      {"am Montag, dem 11.1., 10 Uhr Teamrunde",
       entry("appointment", at(QDate(2027, 1, 11), 10), at(QDate(2027, 1, 11), 11), "Teamrunde")},
      // A number with a dot after a noun, where the day stands elsewhere, is the title's.
      {"Sprint 4.2 Review Mi. 11 Uhr", entry("appointment", at(wednesday, 11), at(wednesday, 12), "Sprint 4.2 Review")},
      {"Kapitelentwurf 3.2 an Lektorin schicken Mi. 9 Uhr",
       entry("appointment", at(wednesday, 9), at(wednesday, 10), "Kapitelentwurf 3.2 an Lektorin schicken")},
      // Working days until a day and from a day on.
      {"Mo-Fr 8 Uhr Deutschkurs bis 29.1.",
       entry("series", at(today, 8), at(today, 9), "Deutschkurs", "2;1;0;0;31") +
           QStringLiteral("\t2027-01-29\t%1").arg(workingDays)},
      {"ab 11.1. Mo-Fr 8 Uhr Deutschkurs",
       entry("series", at(QDate(2027, 1, 11), 8), at(QDate(2027, 1, 11), 9), "Deutschkurs", "2;1;0;0;31")},
      // A daily reminder; "7 Uhr" alone is the evening, as everywhere.
      {"erinnere mich täglich um 7 Uhr an Tabletten",
       entry("reminderseries", at(today, 19), at(today, 19), "Tabletten", "1;1;0;0;0")},
      // Names that are day words, with a part of the day or "morgen".
      {"Mittwochabend Kino mit Herrn Freitag um 20:15",
       entry("appointment", at(wednesday, 20, 15), at(wednesday, 21, 15), "Kino mit Herrn Freitag")},
      {"Meeting mit Frau Morgen morgen 9 Uhr",
       entry("appointment", at(tomorrow, 9), at(tomorrow, 10), "Meeting mit Frau Morgen")},
  });
}
