// The action dispatcher: the words handled in place, missing arguments, nested
// interpretation and the stand-ins of parts of the program that come later.
#include "EngineTestSupport.h"

#include <QSet>

#include "platform/Clock.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
bool act(const QString& line, QString* out = nullptr, int depth = 1) {
  QStringList args = line.split(u'\t');
  QString word = args[0];
  args[0].clear();
  QString o;
  const bool r = ExecuteAction(word, args, depth, o);
  if (out) *out = o;
  return r;
}
}  // namespace

TEST_F(EngineTest, WordsHandledInPlace) {
  const struct {
    const char* line;
    bool result;
  } cases[] = {
      {"doesntendwith\tbericht.txt\t.txt", false}, {"doesntendwith\tbericht.txt\t.doc", true},
      {"doesntendwith\tx\t", false},               {"doesntendwith\tx", false},
      {"withoutspaces\tab", true},                 {"withoutspaces\ta b", false},
      {"withspaces\ta b", true},                   {"withspaces\tab", false},
      {"gibtsnicht\tx", false},                    {"", false},
      {"showweek\tnächste", false},                {"appointment\tx\ty", false},
  };
  for (const auto& c : cases) EXPECT_EQ(act(QString::fromUtf8(c.line)), c.result) << c.line;
  EXPECT_EQ(AnswerText, QString());  // none of these answers

  EXPECT_FALSE(act(QStringLiteral("select")));
  EXPECT_EQ(AnswerText, QStringLiteral("|"));
  EXPECT_EQ(AnswerIcon, IconWarning);
}

TEST_F(EngineTest, ReturnAnswersAtTheTopAndHandsItsTextOn) {
  QString out;
  EXPECT_TRUE(act(QStringLiteral(" RETURN \ta\tb"), &out, 1));
  EXPECT_EQ(out, QStringLiteral("a\tb"));
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_EQ(host.messages[0].text, QStringLiteral("a"));
  EXPECT_EQ(host.messages[0].icon, IconInformation);
  EXPECT_EQ(host.messages[0].title, QStringLiteral("Calyra Orbelin"));
  EXPECT_TRUE(act(QStringLiteral("return\tnur innen"), &out, 2));
  EXPECT_EQ(out, QStringLiteral("nur innen"));
  EXPECT_TRUE(act(QStringLiteral("return"), &out, 1));
  EXPECT_EQ(out, QString());
  EXPECT_EQ(host.messages.size(), 1);
}

TEST_F(EngineTest, NestedInterpretationWords) {
  writeCommands(QStringLiteral("extra.obc"), QStringLiteral("Syntax=hallo\nCommand=return\taus extra\n"));
  loadStandard(QStringLiteral("Syntax=hallo\nCommand=return\taus standard\nAlternative=Hallo sagen\n"));
  QString out;
  EXPECT_TRUE(act(QStringLiteral("cmdblock\thallo\textra.obc"), &out));
  EXPECT_EQ(out, QStringLiteral("aus extra"));
  EXPECT_TRUE(act(QStringLiteral("cmdblock\thallo"), &out));
  EXPECT_EQ(out, QStringLiteral("aus standard"));
  EXPECT_TRUE(act(QStringLiteral("execcmd\thallo"), &out));
  EXPECT_EQ(out, QStringLiteral("aus standard"));
  EXPECT_FALSE(act(QStringLiteral("cmdblock\thallo\tfehlt.obc")));
  EXPECT_EQ(AnswerText, QStringLiteral("der Befehlssatz \"fehlt.obc\" wurde nicht gefunden."));

  // chkcmd finds the command but never runs it, and sets no answer.
  actions.clear();
  ClearAnswer();
  EXPECT_TRUE(act(QStringLiteral("chkcmd\thallo")));
  EXPECT_FALSE(actions.contains(QStringLiteral("return|aus standard")));
  EXPECT_FALSE(act(QStringLiteral("chkcmd\tunbekannt")));
  EXPECT_EQ(AnswerText, QString());
  EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(EngineTest, FigureWordsReachTheHost) {
  const char* words[] = {"welcome", "minimize", "clock", "menu", "quit", "stopwatch"};
  for (const char* w : words) EXPECT_TRUE(act(QString::fromUtf8(w))) << w;
  EXPECT_EQ(host.figure, (QStringList{"welcome", "minimize", "clock", "menu", "quit", "stopinput", "stopwatch"}));
}

TEST_F(EngineTest, ActionsOfLaterPartsAnswerThatTheyAreNotAvailableYet) {
  // Every action word is known; those of parts still to come fail with a German answer.
  EXPECT_EQ(ActionWords().size(), 64);
  const char* lines[] = {
      "solve\t1+1", "checksolve\t1", "exec\tx\t", "loadfile\tx\t", "layer\t2", "websearch\tx",
      "webencyclopediasearch\tx", "testinteger\t1\t0\t2", "testnumber\t1\t0\t2", "testfilename\tx",
      "appointment\ttdy\t12:0:0\tEssen", "appointmentremind\ttdy\t\tx", "appointment2\ta\tb\tc\td\te",
      "appmntseries\ta\tb\tc\td\te\tf", "returndate\ttdy", "returndatetime\ta\tb", "returndatetime2\ta\tb",
      "returntime\tnow", "timebetween\ta\tb\tc\td\te", "showday\ttdy", "showweek\t1", "showweekof\ttdy",
      "dateofappointmentafter\ta\tb\tc", "dateofappointmentbefore\ta\tb\tc",
      "dateofappointmentstartbefore\ta\tb\tc", "dateofappointment\ta\tb\tc", "showappointment\tx",
      "showappointmentafter\tx", "showappointmentbefore\tx", "shownotes\t", "browse\thttp://x", "makenote\ta\tb",
      "makeemptynote", "makeemptylink", "makeemptyappointment", "createqacmd\ta\tb", "checkunit\tkm",
      "convert\t5\tkm\tmi", "checkcurr\tEUR", "convertcurr\t5\tEUR\tUSD", "checkapp\tx", "pathfromapp\tx",
      "resolvemailname\tx", "sendmailto\tx", "maketask\ta\tb\tc", "makeemptytask",
  };
  for (const char* line : lines) {
    ClearAnswer();
    EXPECT_FALSE(act(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(AnswerText.endsWith(QStringLiteral(" ist noch nicht verfügbar."))) << line;
    EXPECT_TRUE(AnswerText.at(0).isLower()) << line;
    EXPECT_EQ(AnswerIcon, IconWarning) << line;
  }
  // Words whose result is fixed stay True; the stand-in still leaves its answer.
  const char* fixed[] = {"showtasks", "stopwatchstart", "stopwatchstop", "stopwatchreset"};
  for (const char* w : fixed) {
    ClearAnswer();
    EXPECT_TRUE(act(QString::fromUtf8(w))) << w;
    EXPECT_TRUE(AnswerText.endsWith(QStringLiteral(" ist noch nicht verfügbar."))) << w;
  }
}

TEST(Apology, IsOneOfTheFourPrefixes) {
  const QStringList prefixes{"Es tut mir leid, aber ", "Es tut mir schrecklich leid, aber ",
                             "Es tut mir wirklich leid, aber ", "Es tut mir überaus leid, aber "};
  QSet<QString> seen;
  const QDateTime base(QDate(2026, 5, 4), QTime(10, 0));
  for (int i = 0; i < 200; ++i) {
    platform::Clock::setNow(base.addMSecs(i * 37));
    const QString a = GetApology();
    EXPECT_TRUE(prefixes.contains(a)) << a.toStdString();
    seen.insert(a);
  }
  platform::Clock::reset();
  EXPECT_GE(seen.size(), 2);
}
