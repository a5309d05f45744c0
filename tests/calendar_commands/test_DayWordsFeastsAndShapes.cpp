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
