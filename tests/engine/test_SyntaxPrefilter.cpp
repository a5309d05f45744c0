// The prefilter and the quick checks that pick the syntaxes an input may match: for the
// delivered command files and many inputs they leave out only syntaxes whose literals do not
// fit, and they keep the order of the index, so the same syntax wins as without them.
#include <QFile>
#include <QRegularExpression>

#include "EngineTestSupport.h"
#include "engine/PlainLine.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Whether the literals of the syntax at position p fit the input: what trying it tests first.
bool literalsFit(const CommandBlock& b, int p, const QString& match) {
  QVector<QString> values;
  qsizetype e = 0;
  return MatchPreparedSyntax(b.Prepared[p], match, match, values, e) != 0;
}

// The positions whose literals fit, found by trying every syntax of the block.
QVector<int> scanned(const CommandBlock& b, const QString& match) {
  QVector<int> out;
  for (int p = 1; p <= b.SyntaxTotal; ++p)
    if (literalsFit(b, p, match)) out << p;
  return out;
}

// The same, found through the prefilter and the quick checks.
QVector<int> filtered(const CommandBlock& b, const QString& match) {
  QVector<int> out;
  const InputSignature signature = SignatureOf(match);
  int last = 0;
  b.Prefilter.forEachCandidate(match, signature, [&](int p) {
    EXPECT_GT(p, last) << "out of order";
    last = p;
    if (MayMatch(b.QuickChecks[p], match, signature) && literalsFit(b, p, match)) out << p;
    return true;
  });
  return out;
}

// Inputs: every run of words of the phrase table's sentences, and every syntax of the
// blocks with its placeholders filled in.
QStringList inputs() {
  QFile table(testsupport::sourceDir() + QStringLiteral("/tests/calendar_commands/phrases/phrases.tsv"));
  EXPECT_TRUE(table.open(QIODevice::ReadOnly));
  QStringList out;
  for (const QString& line : QString::fromUtf8(table.readAll()).split(u'\n')) {
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList w = line.section(u'\t', 0, 0).split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < w.size(); ++i)
      for (qsizetype n = 1; i + n <= w.size(); ++n) out << LowerSameLength(w.mid(i, n).join(u' '));
  }
  return out;
}

}  // namespace

TEST_F(EngineTest, PrefilterLeavesOutOnlySyntaxesThatCannotMatch) {
  platform::setProgramFolder(testsupport::sourceDir() + QStringLiteral("/data/"));
  LoadCommandBlocks();
  for (const char* name : {"date.obc", "time.obc", "timelen.obc", "Serial.obc", "TimeParts.obc", "Units.obc"})
    ASSERT_GE(GetCommandBlock(QString::fromLatin1(name)), 0) << name;
  QStringList all = inputs();
  static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
  for (const CommandBlock& b : CommandBlocks)
    for (int p = 1; p <= b.SyntaxTotal; ++p) {
      const QString text = b.Prepared[p].Text;
      for (const char* fill : {"3", "montag", "12:30", "x y"})
        all << QString(text).replace(placeholder, QString::fromLatin1(fill));
    }
  all << QStringLiteral("%") << QStringLiteral("ä") << QStringLiteral("50%");
  int compared = 0;
  for (const CommandBlock& b : CommandBlocks) {
    ASSERT_TRUE(b.Prefilter.isBuilt()) << b.Name.toStdString();
    for (const QString& input : all) {
      const QString match = LowerSameLength(input.trimmed());
      if (match.isEmpty()) continue;
      ASSERT_EQ(filtered(b, match), scanned(b, match)) << b.Name.toStdString() << ": " << match.toStdString();
      ++compared;
    }
  }
  EXPECT_GT(compared, 10000);
}

TEST_F(EngineTest, PrefilteredBlockRunsTheSameCommandAsItsOrderSays) {
  // Placeholders at both ends, a fixed beginning, a fixed end and an exact text, all able to
  // take "morgen um 9": the heaviest wins, at equal weight the earlier one.
  loadStandard(QStringLiteral("Syntax=%1 um %2\nCommand=out\ta\n#\n"
                              "Syntax=morgen %1\nCommand=out\tb\n#\n"
                              "Syntax=%1 9\nCommand=out\tc\n#\n"
                              "Syntax=morgen um 9\nCommand=out\td\n#\n"
                              "Syntax=abend %1\nCommand=out\te\n"));
  const struct {
    const char* input;
    const char* out;
  } cases[] = {{"morgen um 9", "d"}, {"Morgen um 10", "b"}, {"heute um 9", "a"}, {"heute 9", "c"}, {"abend", ""}};
  for (const auto& c : cases) {
    QString out;
    run(QString::fromUtf8(c.input), &out);
    EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.input;
  }
}

// The quick check tells every letter and digit apart (a "p" in a literal is not found in
// "10:00"), and the signs syntaxes are made of.
TEST(QuickCheck, LettersDigitsAndSignsHaveBitsOfTheirOwn) {
  const auto fits = [](const char* syntax, const char* input) {
    const PreparedSyntax p = PrepareSyntax(QString::fromUtf8(syntax));
    const QString match = PlainMatchText(QString::fromUtf8(input));
    return MayMatch(p.Quick, match, SignatureOf(match));
  };
  EXPECT_FALSE(fits("%1 pm", "10 00"));
  EXPECT_FALSE(fits("%1-%2 x", "19 12 x"));
  EXPECT_FALSE(fits("%1 q", "1 a"));
  EXPECT_TRUE(fits("%1 pm", "10 pm"));
  EXPECT_TRUE(fits("%1-%2 x", "19-12 x"));
  EXPECT_TRUE(fits("%1 ä", "1 ä"));
  EXPECT_TRUE(fits("%1 ä", "1 ae"));
}
