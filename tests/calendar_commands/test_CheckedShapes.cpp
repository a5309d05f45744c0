// Shapes of typed entries that made wrong entries or none, through the interpret tool with the
// delivered command files: an end before its start, a span over midnight, a day that does not
// exist in a series, lengths in words, a title split by its day and time, a weekday beside a
// date with its month name or in brackets, series from and until a day and on working days, a
// yearly series after its date. The clock stands at Wednesday 9 December 2026, 10:00; every
// expected day, weekday and number of occurrences is worked out here from QDate.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <functional>

#include "InterpretTool.h"

namespace {

const QDate kToday(2026, 12, 9);
const QString kNow = QStringLiteral("2026-12-09 10:00");

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString at(const QDate& d, int h, int m = 0) {
  return day(d) + QStringLiteral(" %1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}
// The next day on a weekday (1 = Monday), after today.
QDate next(int weekday) {
  QDate d = kToday.addDays(1);
  while (d.dayOfWeek() != weekday) d = d.addDays(1);
  return d;
}
// The first day from From on that is on a weekday (today counts).
QDate onOrAfter(QDate from, int weekday) {
  while (from.dayOfWeek() != weekday) from = from.addDays(1);
  return from;
}
// How many days from First to Last (both counted) pass Wanted.
int count(QDate first, const QDate& last, const std::function<bool(const QDate&)>& wanted) {
  int n = 0;
  for (; first <= last; first = first.addDays(1)) n += wanted(first) ? 1 : 0;
  return n;
}

QString created(const QString& kind, const QString& start, const QString& end, const QString& title,
                const QString& rule = QString()) {
  return QStringList{QStringLiteral("created"), kind, start, end, title, rule}.join(u'\t');
}
QString bounded(const QString& line, const QDate& last, int occurrences) {
  return line + u'\t' + day(last) + u'\t' + QString::number(occurrences);
}
QString answer(const QString& text) { return QStringLiteral("answer\t32515\t") + text; }
QString nothing(const QString& sentence) {
  return answer(QStringLiteral("ich kann mit \"%1\" leider nichts anfangen.").arg(sentence));
}

struct Row {
  QString sentence;
  QString expected;  // the created line, or the answer
};

// The created and answer lines of every sentence.
QList<QStringList> outcomes(const QList<Row>& rows) {
  QStringList sentences;
  for (const Row& r : rows) sentences << r.sentence;
  QList<QStringList> out;
  for (const QStringList& printed : interprettool::Run(kNow, sentences))
    out << printed.filter(QRegularExpression(QStringLiteral("^(created|answer)\\t")));
  return out;
}

void expectRows(const QList<Row>& rows) {
  const QList<QStringList> got = outcomes(rows);
  ASSERT_EQ(got.size(), rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) EXPECT_EQ(got[i], QStringList{rows[i].expected}) << rows[i].sentence.toStdString();
}

const QString kWorkdays = QStringLiteral("2;1;0;0;31");

}  // namespace

// An end before its start is answered with both, as a day that does not exist is; an end hour
// that reads as the next morning ends there; a series on a day no month or year has is refused.
TEST(CheckedShapes, EveryReadingChecksWhatItMade) {
  const QDate sat = next(6), fri = next(5), thu = next(4);
  expectRows({
      {"Betriebsferien vom 30.12. bis 24.12.",
       answer("das Ende am 24. Dezember 2026 liegt vor dem Anfang am 30. Dezember 2026.")},
      {"Urlaub 20.12.-15.12.", answer("das Ende am 15. Dezember 2026 liegt vor dem Anfang am 20. Dezember 2026.")},
      {"Urlaub vom 30.12.2026 bis 24.12.2026",
       answer("das Ende am 24. Dezember 2026 liegt vor dem Anfang am 30. Dezember 2026.")},
      // Over the turn of the year the end is next year's.
      {"Urlaub vom 28.12. bis 3.1.", created("allday", day(QDate(2026, 12, 28)), day(QDate(2027, 1, 3)), "Urlaub")},
      {"Meeting morgen 15-13 Uhr", answer("das Ende um 13:00 Uhr liegt vor dem Anfang um 15:00 Uhr.")},
      {"jeden Montag 15-13 Uhr Kurs", answer("das Ende um 13:00 Uhr liegt vor dem Anfang um 15:00 Uhr.")},
      {"Bereitschaft Samstag von 23 bis 7 Uhr", created("appointment", at(sat, 23), at(sat.addDays(1), 7), "Bereitschaft")},
      {"Party Samstag 20-2 Uhr", created("appointment", at(sat, 20), at(sat.addDays(1), 2), "Party")},
      {"Nachtschicht Freitag 22:00-06:00", created("appointment", at(fri, 22), at(fri.addDays(1), 6), "Nachtschicht")},
      {"jeden Montag 22-6 Uhr Nachtdienst",
       created("series", at(next(1), 22), at(next(1).addDays(1), 6), "Nachtdienst", "2;1;0;0;1")},
      {"Spätdienst Freitag 14-22 Uhr", created("appointment", at(fri, 14), at(fri, 22), "Spätdienst")},
      {"jährlich am 31.6. Sommerfest", answer("den 31. Juni gibt es nicht.")},
      {"jedes Jahr am 31. April Feier", answer("den 31. April gibt es nicht.")},
      {"Sommerfest jährlich am 30.6.", created("series", day(QDate(2027, 6, 30)), day(QDate(2027, 6, 30)),
                                               "Sommerfest", "4;1;30;6;0")},
      // A length in words, wherever "eine halbe Stunde" is read.
      {"Freitag 11 Uhr eine Viertelstunde Feedbackgespräch",
       created("appointment", at(fri, 11), at(fri, 11, 15), "Feedbackgespräch")},
      {"Freitag 11 Uhr eine Dreiviertelstunde Feedbackgespräch",
       created("appointment", at(fri, 11), at(fri, 11, 45), "Feedbackgespräch")},
      {"Freitag 11 Uhr anderthalb Stunden Feedbackgespräch",
       created("appointment", at(fri, 11), at(fri, 12, 30), "Feedbackgespräch")},
      {"Feedbackgespräch Freitag 11 Uhr für eine Viertelstunde",
       created("appointment", at(fri, 11), at(fri, 11, 15), "Feedbackgespräch")},
      {"monatlich am letzten Tag Miete prüfen",
       created("series", day(QDate(2026, 12, 31)), day(QDate(2026, 12, 31)), "Miete prüfen", "3;1;-1;0;0")},
      // A series' last day after its hour, with the number of its occurrences.
      {"Chorprobe jeden Donnerstag 19 Uhr bis 18.2.",
       bounded(created("series", at(thu, 19), at(thu, 20), "Chorprobe", "2;1;0;0;8"), QDate(2027, 2, 18),
               count(thu, QDate(2027, 2, 18), [](const QDate& d) { return d.dayOfWeek() == 4; }))},
      {"Chorprobe jeden Donnerstag 19 Uhr bis 25.3.",
       bounded(created("series", at(thu, 19), at(thu, 20), "Chorprobe", "2;1;0;0;8"), QDate(2027, 3, 25),
               count(thu, QDate(2027, 3, 25), [](const QDate& d) { return d.dayOfWeek() == 4; }))},
      {"Chorprobe jeden Donnerstag 19 Uhr bis 9.12.2026", answer("bis zum 9. Dezember 2026 fällt kein Tag der Serie.")},
  });
}

// Shapes users type every day: each makes exactly its entry, a weekday that does not fit its
// date is answered as for a date in digits.
TEST(CheckedShapes, TheShapesUsersTypeAreRead) {
  const QDate tomorrow = kToday.addDays(1), sat = next(6), fri = next(5), mon = next(1);
  const QDate jan11 = onOrAfter(QDate(2027, 1, 11), 1);
  // A series on working days starts today when today is one.
  const QDate workday = kToday.dayOfWeek() <= 5 ? kToday : next(1);
  expectRows({
      // A title on both sides of the day and time.
      {"Zug morgen 8:15 nach Hamburg", created("appointment", at(tomorrow, 8, 15), at(tomorrow, 9, 15), "Zug nach Hamburg")},
      {"Zug 8:15 morgen nach Hamburg", created("appointment", at(tomorrow, 8, 15), at(tomorrow, 9, 15), "Zug nach Hamburg")},
      {"Essen Samstag 19 Uhr bei Familie Berg",
       created("appointment", at(sat, 19), at(sat, 20), "Essen bei Familie Berg")},
      {"Kino Freitag 20:15 Uhr, Film: Der Hobbit",
       created("appointment", at(fri, 20, 15), at(fri, 21, 15), "Kino Film: Der Hobbit")},
      {"Meeting am 17.12. um 10 Uhr, Raum 3",
       created("appointment", at(QDate(2026, 12, 17), 10), at(QDate(2026, 12, 17), 11), "Meeting Raum 3")},
      // What goes on the time stays the time's, not the title's.
      {"Mittagessen am 17.12. um 12 Uhr",
       created("appointment", at(QDate(2026, 12, 17), 12), at(QDate(2026, 12, 17), 13), "Mittagessen")},
      {"Meeting morgen 10 Uhr 30", created("appointment", at(tomorrow, 10, 30), at(tomorrow, 11, 30), "Meeting")},
      {"Zahnarzt morgen um 9 Uhr abends", created("appointment", at(tomorrow, 21), at(tomorrow, 22), "Zahnarzt")},
      {"Zahnarzt morgen um 16 Uhr 3 Tage", nothing("Zahnarzt morgen um 16 Uhr 3 Tage")},
      // A weekday beside a date with its month name, or in brackets.
      {"Dienstag, 12. Januar 2027, 14 Uhr: Bewerbungsgespräch",
       created("appointment", at(QDate(2027, 1, 12), 14), at(QDate(2027, 1, 12), 15), "Bewerbungsgespräch")},
      {"Do., 7. Januar, 10.15 Uhr Arzttermin",
       created("appointment", at(QDate(2027, 1, 7), 10, 15), at(QDate(2027, 1, 7), 11, 15), "Arzttermin")},
      {"Montag, 12. Januar 2027, 14 Uhr: Bewerbung", answer("der 12. Januar 2027 ist ein Dienstag, kein Montag.")},
      {"Mittagessen am 17.12. (Do.) um 12 Uhr",
       created("appointment", at(QDate(2026, 12, 17), 12), at(QDate(2026, 12, 17), 13), "Mittagessen")},
      {"Mittagessen am 17.12. (Fr.) um 12 Uhr", answer("der 17. Dezember 2026 ist ein Donnerstag, kein Freitag.")},
      // A series from a day on.
      {"ab 11.1. jeden Montag 18 Uhr Rückenkurs",
       created("series", at(jan11, 18), at(jan11, 19), "Rückenkurs", "2;1;0;0;1")},
      {"jeden Montag ab 11.1. Rückenkurs", created("series", day(jan11), day(jan11), "Rückenkurs", "2;1;0;0;1")},
      // Short lengths and times.
      {"Friseur morgen 14 Uhr 1h", created("appointment", at(tomorrow, 14), at(tomorrow, 15), "Friseur")},
      {"Friseur morgen 14 Uhr 2 Std.", created("appointment", at(tomorrow, 14), at(tomorrow, 16), "Friseur")},
      {"Zahnarzt Freitag 10.00h", created("appointment", at(fri, 10), at(fri, 11), "Zahnarzt")},
      // Working days with a time are a series; without one, a span of days as before.
      {"Frühsport Mo-Fr 6:30", created("series", at(workday, 6, 30), at(workday, 7, 30), "Frühsport", kWorkdays)},
      {"Kurs Mo-Fr 19 Uhr bis 18.2.",
       bounded(created("series", at(workday, 19), at(workday, 20), "Kurs", kWorkdays), QDate(2027, 2, 18),
               count(workday, QDate(2027, 2, 18), [](const QDate& d) { return d.dayOfWeek() <= 5; }))},
      {"Urlaub Mo-Fr", created("allday", day(mon), day(mon.addDays(4)), "Urlaub")},
      // "jährlich" after a date.
      {"Geburtstag Lisa 3.3. jährlich",
       created("series", day(QDate(2027, 3, 3)), day(QDate(2027, 3, 3)), "Geburtstag Lisa", "4;1;3;3;0")},
      {"Probe am 31.13.", answer("den 31.13. gibt es nicht: Ein Jahr hat nur 12 Monate.")},
  });
}

// A decimal that is no date is no date: "Raum 2.17" is never answered as a day that does not
// exist. Whether the title may keep it is the title check's to say: the sentence makes its
// entry or nothing, never another.
TEST(CheckedShapes, ADecimalThatIsNoDateStaysOutOfTheDate) {
  const QDate mon = next(1);
  const QString sentence = QStringLiteral("Besprechung Raum 2.17 Montag 11 Uhr");
  const QList<QStringList> got = outcomes({{sentence, QString()}});
  ASSERT_EQ(got.size(), 1);
  const QStringList right{created("appointment", at(mon, 11), at(mon, 12), "Besprechung Raum 2.17")};
  EXPECT_TRUE(got[0] == right || got[0] == QStringList{nothing(sentence)}) << got[0].join(u'|').toStdString();
}

// The sentence's full stop after a reminder's text is its end mark, also where the text ends on
// a number or a name ("Version 4.2.", "Kapitel 2-5.", "mit Mo."); a date keeps its own dot.
TEST(CheckedShapes, AReminderTextDoesNotKeepTheSentencesFullStop) {
  const QString at9 = QDateTime(QDate(2026, 12, 17), QTime(9, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  const auto reminder = [&](const char* text) { return created("reminder", at9, at9, QString::fromUtf8(text)); };
  expectRows({
      {"erinnere mich 17.12. um 9 an Update auf Version 4.2.", reminder("Update auf Version 4.2")},
      {"erinnere mich 17.12. um 9 an Besprechung Raum 2.17.", reminder("Besprechung Raum 2.17")},
      {"erinnere mich 17.12. um 9 an Lesen Kapitel 2-5.", reminder("Lesen Kapitel 2-5")},
      {"erinnere mich 17.12. um 9 an Kaffee mit Mo.", reminder("Kaffee mit Mo")},
      {"erinnere mich 17.12. um 9 an Treffen mit Tim und Mo.", reminder("Treffen mit Tim und Mo")},
      {"erinnere mich 17.12. um 9 an Zahnarzt 18.12.", reminder("Zahnarzt 18.12.")},
  });
}
