// The whole road of typed calculations and conversions: the delivered vocabulary, the
// actions and the result window, through the interpret tool. Each sentence gives the two
// lines the result window shows, or the answer when it cannot be done.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "TestSupport.h"

namespace {

// A program folder with the delivered command files and currency table; calendar blocks
// that are not delivered yet come from the engine tests' stand-ins.
QString programFolder() {
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/typed/");
  QDir().mkpath(folder);
  const QString data = testsupport::sourceDir() + QStringLiteral("/data/");
  for (const QString& name : QDir(data).entryList({QStringLiteral("*.obc"), QStringLiteral("Currency.ini")}))
    QFile::copy(data + name, folder + name);
  const QString stand = testsupport::sourceDir() + QStringLiteral("/tests/engine/fixtures/vocabulary/");
  for (const QString& name : QDir(stand).entryList({QStringLiteral("*.obc")}))
    if (!QFile::exists(folder + name)) QFile::copy(stand + name, folder + name);
  return folder;
}

}  // namespace

TEST(TypedTerms, SentencesShowTheirResult) {
  const struct {
    const char* sentence;
    const char* shown;  // "solution" line (term line, value) or "answer" line
  } rows[] = {
      {"3*(4+5)", "solution\t3*(4+5) =\t27"},
      {"2,5^2", "solution\t2,5^2 =\t6,25"},
      {"sin(30°)", "solution\tsin(30°) =\t0,5"},
      {"17 % von 250", "solution\t17%*(250) =\t42,5"},
      {"ans/2", "solution\tans/2 =\t21,25"},
      {"wie viel sind 19 % von 80", "solution\t19%*(80) =\t15,2"},
      {"1/0", "answer\t32515\tder Term konnte nicht gelöst werden.\\r\\nman kann leider nicht durch 0 dividieren."},
      {"5 km in Meilen", "solution\t5 km =\t3,10685596118667 mi"},
      {"5 Zoll in cm", "solution\t5 in =\t12,7 cm"},
      {"wie viel sind 30 Grad Celsius in Fahrenheit", "solution\t30 °C =\t86 °F"},
      {"2,5 Kilogramm in Pfund", "solution\t2,5 kg =\t5 Pd (metr.)"},
      {"ans kg in g", "solution\t2,5 kg =\t2500 g"},  // the amount converted last
      {"100 Dollar in Euro", "solution\t100 Dollar =\t93,870271285084 Euro"},
      {"was kostet 1 Pfund in Euro", "solution\t1 Pfund =\t1,16795141322121 Euro"},
      {"100 Euro in US-Dollar", "solution\t100 Euro =\t106,53 US-Dollar"},
      // Roots and powers in words, alone and after "was ist" or "berechne".
      {"wurzel aus 2", "solution\twurzel aus 2 =\t1,4142135623731"},
      {"Wurzel(2)", "solution\tWurzel(2) =\t1,4142135623731"},
      {"wurzel 16", "solution\twurzel 16 =\t4"},
      {"quadratwurzel aus 81", "solution\tquadratwurzel aus 81 =\t9"},
      {"2 hoch 10", "solution\t2 hoch 10 =\t1024"},
      {"was ist wurzel aus 2", "solution\twurzel aus 2 =\t1,4142135623731"},
      {"berechne 2 hoch 10", "solution\t2 hoch 10 =\t1024"},
      // The other operators in words, with the solver's precedence.
      {"7 mal 8", "solution\t7 mal 8 =\t56"},
      {"144 geteilt durch 12", "solution\t144 geteilt durch 12 =\t12"},
      {"144 durch 12", "solution\t144 durch 12 =\t12"},
      {"15 plus 27", "solution\t15 plus 27 =\t42"},
      {"100 minus 58", "solution\t100 minus 58 =\t42"},
      {"2 plus 3 mal 4", "solution\t2 plus 3 mal 4 =\t14"},
      {"wie viel ist 12 mal 12", "solution\t12 mal 12 =\t144"},
      {"wieviel ist 12 mal 12?", "solution\t12 mal 12 =\t144"},
      {"was ergibt 12 mal 12", "solution\t12 mal 12 =\t144"},
      {"rechne 2 plus 3 mal 4.", "solution\t2 plus 3 mal 4 =\t14"},
  };
  QByteArray input;
  for (const auto& row : rows) input += QByteArray(row.sentence) + '\n';
  QProcess p;
  p.start(QStringLiteral(INTERPRET_PATH), {programFolder()});
  ASSERT_TRUE(p.waitForStarted());
  p.write(input);
  p.closeWriteChannel();
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0);
  // The lines shown for each input line.
  QList<QStringList> shown;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(QStringLiteral("input\t"))) shown.append(QStringList());
    if (!shown.isEmpty() && (line.startsWith(QStringLiteral("solution\t")) || line.startsWith(QStringLiteral("answer\t"))))
      shown.last().append(line);
  }
  ASSERT_EQ(shown.size(), int(std::size(rows)));
  for (int i = 0; i < shown.size(); ++i)
    EXPECT_EQ(shown[i], QStringList{QString::fromUtf8(rows[i].shown)}) << rows[i].sentence;
}
