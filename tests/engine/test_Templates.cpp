// Command templates: string functions, placeholders, action and block templates, the cache.
#include "EngineTestSupport.h"

#include <QElapsedTimer>

#include "engine/CommandTemplates.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
bool expand(const QString& text, QVector<QString> values, QString& out) {
  int depth = 1, failed = 0;
  return ExpandCommandText(text, values, out, false, false, depth, failed);
}
}  // namespace

TEST_F(EngineTest, TemplateFunctions) {
  const QVector<QString> values{QString(), QStringLiteral("abc"), QStringLiteral("x%3y"), QStringLiteral("drei")};
  const struct {
    const char* text;
    bool ok;
    const char* out;
  } cases[] = {
      {"zeige %1 und %2", true, "zeige abc und xdreiy"},
      {"zeige %<upcase|%1%>", true, "zeige ABC"},
      {"%<UpCaseTrim|  grün  %>!", true, "GRÜN!"},
      {"%<lowcase|ÄRGER%>%<lowcasetrim| X %>", true, "ärgerx"},
      {"%<trim|   a b   %>|", true, "a b|"},
      {"%<firstupcase|ähm ja%> %<firstup|x%>", true, "Ähm ja X"},
      {"%<firstupcase|%>", false, ""},
      {"%<char|65%>%<char|228%>", true, "Aä"},
      {"%<char|Wort%>", false, ""},
      {"%<char|256%>", false, ""},
      {"a%<newline|egal%>b", true, "a\r\nb"},
      {"offen %<upcase|x", false, ""},
      {"%<upcase|a %<b%>", true, "A %<B"},
      {"%<trim|%2%>", true, "xdreiy"},  // a value holding %3 is replaced again
      {"%<char|37%>2", true, "xdreiy"},  // a template value forming %2 is replaced at the end
      {"bleibt %7", true, "bleibt %7"},
      {"%<command|out\tvom Befehl%>", true, "vom Befehl"},
      {"[%<command|ok%>]", true, "[]"},
      {"%<gibtsnicht.obc|x%>", false, ""},
  };
  for (const auto& c : cases) {
    QString out;
    EXPECT_EQ(expand(QString::fromUtf8(c.text), values, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.text;
    }
  }
}

// Placeholders are put in one number after the other: a marker that a value brings, or
// that a "%" before a marker forms with a value, is replaced by the later numbers only.
TEST(Placeholders, ReplacedOneNumberAfterTheOther) {
  const QVector<QString> values{QString(), QStringLiteral("2a"), QStringLiteral("b"), QStringLiteral("%1!"),
                                QStringLiteral("d")};
  const struct {
    const char* text;
    const char* out;
  } cases[] = {
      {"%1-%2 %1", "2a-b 2a"}, {"%%1", "ba"},      {"%3", "%1!"},     {"%2%3", "b%1!"},
      {"%10%4", "2a0d"},       {"100% %", "100% %"}, {"%7 %0 %", "%7 %0 %"}, {"%4%", "d%"},
      {"", ""},
  };
  for (const auto& c : cases) {
    QString text = QString::fromUtf8(c.text);
    EXPECT_TRUE(ReplacePlaceholders(text, values)) << c.text;
    EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.text;
  }
}

TEST_F(EngineTest, LinesRunInTurnAndEmptyLinesFail) {
  QVector<QString> values{QString(), QStringLiteral("v")};
  int depth = 1, failed = 0;
  QString out;
  EXPECT_TRUE(ExecuteCommandList(QStringLiteral("out\teins") + LineSep + QStringLiteral("ok\t%1"), values, depth, out,
                                 failed));
  EXPECT_EQ(out, QStringLiteral("eins"));
  EXPECT_EQ(actions, (QStringList{"out|eins", "ok|v"}));
  actions.clear();
  EXPECT_FALSE(ExecuteCommandList(QStringLiteral("fail\tx") + LineSep + QStringLiteral("ok"), values, depth, out, failed));
  EXPECT_EQ(actions, QStringList{"fail|x"});
  EXPECT_FALSE(ExecuteCommandList(QStringLiteral("ok") + LineSep, values, depth, out, failed));
  // Arguments are passed as written, not trimmed.
  actions.clear();
  EXPECT_TRUE(ExecuteCommandList(QStringLiteral("  OK \t a \t"), values, depth, out, failed));
  EXPECT_EQ(actions, QStringList{"ok| a |"});
}

TEST_F(EngineTest, TemplateResultsAreCachedPerRequest) {
  writeCommands(QStringLiteral("zahl.obc"), QStringLiteral("Syntax=eins\nCommand=out\t1\n"));
  loadStandard(QStringLiteral(
      "Syntax=test %1\n"
      "Command=ok\t%<command|out\tA%>\t%<Command|out\tA%>\t%<^command|out\tA%>\n"
      "Command=ok\t%<zahl.obc|%1%>\t%<ZAHL.OBC| %1 %>\n"
      "#\n"
      "Syntax=fehler %1\n"
      "Command=ok\t%<^command|fail\tx%>\n"
      "Command=ok\t%<command|fail\tx%>\n"));
  EXPECT_TRUE(runInteractive(QStringLiteral("test eins")));
  // The action of the first template ran once, the "^" one anew; the block result once.
  EXPECT_EQ(actions.count(QStringLiteral("out|A")), 2);
  EXPECT_EQ(actions.count(QStringLiteral("out|1")), 1);
  EXPECT_TRUE(actions.contains(QStringLiteral("ok|A|A|A")));
  EXPECT_TRUE(actions.contains(QStringLiteral("ok|1|1")));
  // A new request evaluates again.
  actions.clear();
  EXPECT_TRUE(runInteractive(QStringLiteral("test eins")));
  EXPECT_EQ(actions.count(QStringLiteral("out|A")), 2);
  // A failure is cached as well: the second line fails without running the action again.
  actions.clear();
  EXPECT_FALSE(run(QStringLiteral("fehler a")));
  EXPECT_EQ(actions, QStringList{"fail|x"});
  // Without a top-level interpretation there is no cache.
  actions.clear();
  QVector<QString> values;
  QString out;
  expand(QStringLiteral("%<command|out\tA%>%<command|out\tA%>"), values, out);
  EXPECT_EQ(actions.count(QStringLiteral("out|A")), 2);
  EXPECT_EQ(ResultCache, nullptr);
}

TEST_F(EngineTest, CheckOnlyEvaluatesWithoutRunningBlockCommands) {
  writeCommands(QStringLiteral("zahl.obc"), QStringLiteral("Syntax=eins\nCommand=fail\tdarf nicht laufen\nAlternative=x\n"));
  loadStandard(QStringLiteral("Syntax=a\n"));
  QVector<QString> values{QString(), QStringLiteral("eins")};
  int depth = 1, failed = 0;
  QString out = QStringLiteral("unverändert");
  EXPECT_TRUE(ExpandCommandText(QStringLiteral("x %<zahl.obc|%1%> %<command|out\tB%>"), values, out, true, true, depth,
                                failed));
  EXPECT_EQ(out, QStringLiteral("unverändert"));
  EXPECT_EQ(actions, QStringList{"out|B"});  // the action of a "command" template still runs
  // The failing template names its placeholder.
  values[1] = QStringLiteral("zwei");
  EXPECT_FALSE(ExpandCommandText(QStringLiteral("%<zahl.obc|%1%>"), values, out, true, true, depth, failed));
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(GetLonePlaceholderNumber(QStringLiteral("am %2 um")), 2);
  EXPECT_EQ(GetLonePlaceholderNumber(QStringLiteral("%1 %2")), 0);
  EXPECT_EQ(GetLonePlaceholderNumber(QStringLiteral("100%")), 0);
  EXPECT_EQ(GetLonePlaceholderNumber(QStringLiteral("%0")), 0);
}

// Values that hold placeholders are replaced again, so a long input full of "%2", "%3" and
// "%4" would multiply into gigabytes. The expansion stops at its limit and fails like any
// other failing template, and the typed line is answered at once.
TEST_F(EngineTest, ExpansionThatWouldOutgrowItsLimitFails) {
  QString chunk;
  for (int i = 0; i < 40; ++i) chunk += QStringLiteral("%2 %3 %4 ");
  QVector<QString> values{QString(), chunk, chunk, chunk, chunk};
  QString out;
  EXPECT_FALSE(expand(QStringLiteral("[%1]"), values, out));
  EXPECT_FALSE(expand(QStringLiteral("%<trim|%1%>"), values, out));
  const QString fits = QString(MaxExpandedLength / 2, u'x');
  EXPECT_TRUE(expand(QStringLiteral("%1%1"), {QString(), fits}, out));
  EXPECT_EQ(out.size(), MaxExpandedLength);

  loadStandard(QStringLiteral("Syntax=%1 a %2 b %3 c %4\nCommand=return\t[%1]\n"));
  QString line;
  for (int part = 0; part < 4; ++part) {
    for (int i = 0; i < 130; ++i) line += QStringLiteral("%2%3%4");
    if (part < 3) line += QStringLiteral(" ") + QChar(u'a' + part) + u' ';
  }
  ASSERT_GT(line.size(), 3000);
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(runInteractive(line));
  EXPECT_LT(timer.elapsed(), 1000);
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].text.endsWith(QStringLiteral("leider nichts anfangen.")));
}

// A template naming a command file that does not exist is looked for once per request,
// not again for every way the input can be split; the next request looks again.
TEST_F(EngineTest, MissingBlockIsLookedForOncePerRequest) {
  loadStandard(QStringLiteral("SyntaxC=%1 und %2\nCommand=zaehle\nCommand=ok\t%<spaeter.obc|%2%>\n"));
  int counted = 0;
  setActionHook([&](const QString& word, const QStringList& args, int, QString&) -> std::optional<bool> {
    actions << (QStringList{word} + args.mid(1)).join(u'|');
    if (word == u"ok") return true;
    if (word != u"zaehle") return std::nullopt;
    // The file appears while the first request still tries its second split.
    if (++counted == 2) writeCommands(QStringLiteral("spaeter.obc"), QStringLiteral("Syntax=%1\nCommand=return\t[%1]\n"));
    return true;
  });
  EXPECT_FALSE(run(QStringLiteral("a und b und c")));
  EXPECT_EQ(actions, (QStringList{"zaehle", "zaehle"}));
  actions.clear();
  EXPECT_TRUE(run(QStringLiteral("a und b und c")));
  EXPECT_EQ(actions.last(), QStringLiteral("ok|[c]"));
}
