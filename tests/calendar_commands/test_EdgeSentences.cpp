// Sentences at the edges of the calendar, run through the interpret tool with the delivered
// command files: each makes the right entry or is answered in German, quickly, and the
// program never ends on one. The expected entries are worked out by hand from the calendar's
// range (1.1.100 to 31.12.9999) and a clock at Wednesday 11 March 2026, 10:00.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "TestSupport.h"

namespace {

const QString kOutside =
    QStringLiteral("answer\t32515\tdas Datum liegt außerhalb des Kalenders: Er reicht vom 1.1.100 bis zum 31.12.9999.");

// One interpret process, fed one line at a time so that each line's time can be taken.
class Tool {
 public:
  Tool() {
    process.start(QStringLiteral(INTERPRET_PATH),
                  {QStringLiteral("--now"), QStringLiteral("2026-03-11 10:00"), QStringLiteral("--answer"),
                   QStringLiteral("yes"), QStringLiteral("--data"), data.path(),
                   testsupport::sourceDir() + QStringLiteral("/data")});
    started = process.waitForStarted();
  }
  ~Tool() {
    process.closeWriteChannel();
    process.waitForFinished(10000);
  }
  // The lines the input printed, up to and with its "result" line; empty when the tool ended.
  QStringList run(const QString& line, qint64& elapsed) {
    QElapsedTimer clock;
    clock.start();
    process.write(line.toUtf8() + '\n');
    QStringList out;
    for (;;) {
      while (!process.canReadLine()) {
        if (!process.waitForReadyRead(30000)) {
          elapsed = clock.elapsed();
          return {};
        }
      }
      QString l = QString::fromUtf8(process.readLine());
      l.chop(1);
      if (l.startsWith(QStringLiteral("input\t"))) continue;
      out << l;
      if (l.startsWith(QStringLiteral("result\t"))) break;
    }
    elapsed = clock.elapsed();
    return out;
  }
  QTemporaryDir data;
  QProcess process;
  bool started = false;
};

// What a line came to: its created entry, else its answer, else its result.
QString outcome(const QStringList& lines) {
  for (const QString& l : lines)
    if (l.startsWith(QStringLiteral("created\t"))) return l;
  for (const QString& l : lines)
    if (l.startsWith(QStringLiteral("answer\t"))) return l;
  for (const QString& l : lines)
    if (l.startsWith(QStringLiteral("figure\t"))) return l;
  return lines.isEmpty() ? QStringLiteral("(the tool ended)") : lines.last();
}

}  // namespace

TEST(EdgeSentences, DatesAtAndPastTheCalendarsEdgesAreMadeOrAnswered) {
  const struct {
    const char* input;
    QString expected;
  } cases[] = {
      // The default hour would end past 31.12.9999.
      {"31.12.9999 23:30 x", kOutside},
      {"31.12.9999 23:00 x", kOutside},
      {"31.12.9999 22:59 x", "created\tappointment\t9999-12-31 22:59\t9999-12-31 23:59\tx\t"},
      {"31.12.9999 Silvester", "created\tallday\t9999-12-31\t9999-12-31\tSilvester\t"},
      // Before 30.12.1899 the time of day counts like on any other day.
      {"1.1.100 12:00 x", "created\tappointment\t100-01-01 12:00\t100-01-01 13:00\tx\t"},
      {"1.1.100 0:00 x", "created\tappointment\t100-01-01 00:00\t100-01-01 01:00\tx\t"},
      {"29.12.1899 23:30 x", "created\tappointment\t1899-12-29 23:30\t1899-12-30 00:30\tx\t"},
      {"29.2.2028 10:00 Schalttag", "created\tappointment\t2028-02-29 10:00\t2028-02-29 11:00\tSchalttag\t"},
      // Counted on past the last day: nothing is made.
      {"in 3000000 Tagen Essen", kOutside},
      {"in 3000000 Wochen Essen", kOutside},
      {"in 99999 Jahren Essen", kOutside},
      {"in 99999999 Stunden Essen", kOutside},
      {"erinnere mich in 3000000 Tagen an den Tee", kOutside},
      {"aufgabe bis in 3000000 tagen Steuer", kOutside},
      // Numbers no date field can hold are not taken for a date.
      {"in 99999999999999999999 Tagen Essen",
       "answer\t32515\tich kann mit \"in 99999999999999999999 Tagen Essen\" leider nichts anfangen."},
      {"99999.1.2026 10:00 x", "answer\t32515\tich kann mit \"99999.1.2026 10:00 x\" leider nichts anfangen."},
      {"1.99999.2026 x", "answer\t32515\tich kann mit \"1.99999.2026 x\" leider nichts anfangen."},
      // Far years, then the searches that used to walk month by month through them.
      {"1.1.9999 12:00 Essen", "created\tappointment\t9999-01-01 12:00\t9999-01-01 13:00\tEssen\t"},
      {"1.1.1900 12:00 Essen", "created\tappointment\t1900-01-01 12:00\t1900-01-01 13:00\tEssen\t"},
      {"wann ist das nächste Essen", "figure\tappointment\tEssen"},
      {"wann war das letzte Essen", "figure\tappointment\tEssen"},
      {"wann ist das nächste Frühstück",
       "answer\t32515\tich kann mit \"wann ist das nächste Frühstück\" leider nichts anfangen."},
  };
  Tool tool;
  ASSERT_TRUE(tool.started);
  for (const auto& c : cases) {
    qint64 elapsed = 0;
    const QStringList lines = tool.run(QString::fromUtf8(c.input), elapsed);
    EXPECT_EQ(outcome(lines), c.expected) << c.input;
    EXPECT_LT(elapsed, 2000) << c.input;
  }
}

// Random numbers in every field of the date and time forms: the tool answers each line
// and goes on.
TEST(EdgeSentences, RandomNumbersInDateAndTimeFieldsNeverEndTheProgram) {
  QRandomGenerator random(20261214);
  const auto number = [&random] {
    static const char* const sizes[] = {"0", "1", "29", "31", "59", "99", "100", "9999", "10000", "32767", "32768",
                                        "2147483648", "99999999999999999999"};
    return random.bounded(3) == 0 ? QString::number(random.bounded(1, 40))
                                  : QString::fromLatin1(sizes[random.bounded(int(std::size(sizes)))]);
  };
  const QStringList forms = {QStringLiteral("%1.%2.%3 %4:%5 x"), QStringLiteral("in %1 Tagen x"),
                             QStringLiteral("in %1 Minuten x"), QStringLiteral("vom %1.%2. bis %3.%4. x"),
                             QStringLiteral("am %1. um %4 Uhr x"), QStringLiteral("jeden %1. im Monat %4 Uhr x"),
                             QStringLiteral("erinnere mich in %1 Stunden an x"),
                             QStringLiteral("aufgabe bis %1.%2.%3 x")};
  Tool tool;
  ASSERT_TRUE(tool.started);
  for (int i = 0; i < 120; ++i) {
    const QString line =
        forms[random.bounded(int(forms.size()))].arg(number(), number(), number(), number(), number());
    qint64 elapsed = 0;
    const QStringList lines = tool.run(line, elapsed);
    ASSERT_FALSE(lines.isEmpty()) << line.toStdString();
    EXPECT_LT(elapsed, 2000) << line.toStdString();
  }
}
