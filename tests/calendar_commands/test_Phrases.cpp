// The phrase table: typed German sentences and the entries they must create, run through
// the interpret tool with the delivered command files and a pinned clock. The share of
// sentences that come out right is printed; it must not fall below the mark.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "TestSupport.h"

namespace {

struct Phrase {
  QString input;
  QString expected;  // the "created" line without its first field, or "none"
};

QList<Phrase> readTable() {
  QFile f(testsupport::sourceDir() + QStringLiteral("/tests/calendar_commands/phrases/phrases.tsv"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QList<Phrase> phrases;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype tab = line.indexOf(u'\t');
    phrases.append({line.left(tab), line.mid(tab + 1)});
  }
  return phrases;
}

}  // namespace

TEST(Phrases, TypedSentencesCreateTheRightEntries) {
  const QList<Phrase> phrases = readTable();
  ASSERT_FALSE(phrases.isEmpty());
  QByteArray input;
  for (const Phrase& p : phrases) input += p.input.toUtf8() + '\n';
  QProcess tool;
  tool.start(QStringLiteral(INTERPRET_PATH), {QStringLiteral("--now"), QStringLiteral("2026-03-11 10:00"),
                                              QStringLiteral("--answer"), QStringLiteral("yes"),
                                              testsupport::sourceDir() + QStringLiteral("/data")});
  ASSERT_TRUE(tool.waitForStarted());
  tool.write(input);
  tool.closeWriteChannel();
  ASSERT_TRUE(tool.waitForFinished(240000));
  // The created lines of each input line.
  QList<QStringList> created;
  for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n')) {
    if (line.startsWith(QStringLiteral("input\t"))) created.append(QStringList());
    else if (line.startsWith(QStringLiteral("created\t")) && !created.isEmpty()) created.last() << line.mid(8);
  }
  ASSERT_EQ(created.size(), phrases.size());
  int passed = 0;
  QStringList failures;
  for (qsizetype i = 0; i < phrases.size(); ++i) {
    const QString got = created[i].isEmpty() ? QStringLiteral("none\t\t\t\t") : created[i].join(QStringLiteral(" | "));
    if (got == phrases[i].expected) ++passed;
    else failures << phrases[i].input + QStringLiteral("\n    expected ") + phrases[i].expected +
                         QStringLiteral("\n    got      ") + got;
  }
  const double rate = 100.0 * passed / double(phrases.size());
  std::printf("Phrase table: %d of %d sentences right (%.1f %%)\n", passed, int(phrases.size()), rate);
  for (const QString& f : failures) std::printf("  %s\n", f.toUtf8().constData());
  EXPECT_GE(rate, 95.0);
}
