// The action dispatcher: the words handled in place, missing arguments, nested
// interpretation and the stand-ins of parts of the program that come later.
#include "EngineTestSupport.h"

#include <QSet>
#include <stdexcept>

#include "calendar_commands/CalendarActions.h"
#include "engine/ActionRegistry.h"
#include "engine/outside/OutsideActions.h"
#include "notes/NotesActions.h"
#include "platform/Clock.h"
#include "tools/ToolsActions.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// Turns a tab-separated line into the call the dispatcher expects: the word by itself, and a list
// whose element 0 is blanked so that arguments count from 1. "cmdblock\thallo" becomes the word
// "cmdblock" with {"", "hallo"}. The out text goes through a local string, so a caller may pass no
// pointer, and a caller's old text is replaced at each call, by an empty string if the action
// wrote nothing.
bool act(const QString& line, QString* out = nullptr, int depth = 1) {
  QStringList args = line.split(u'\t');
  QString word = args[0];
  // Must come after the word has been copied out, or the dispatcher would be handed an empty word.
  args[0].clear();
  QString o;
  const bool r = ExecuteAction(word, args, depth, o);
  if (out) *out = o;
  return r;
}
}  // namespace

// An empty or missing ending makes "doesntendwith" fail, since a text ends with the empty string
// in any case. "bericht.txt" gives false against ".txt" and true against ".doc", while "x" without
// a second argument gives false.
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
  };
  for (const auto& c : cases) EXPECT_EQ(act(QString::fromUtf8(c.line)), c.result) << c.line;
  // SetUp cleared the answer, so an empty text here covers the whole table. The check has to stand
  // before "select", which does set an answer.
  EXPECT_EQ(AnswerText, QString());  // none of these answers

  EXPECT_FALSE(act(QStringLiteral("select")));
  EXPECT_EQ(AnswerText, QStringLiteral("|"));
  EXPECT_EQ(AnswerIcon, IconWarning);
}

// Takes one word through three states of the registry: an empty handler, a working one and a
// replacement. The order matters, because each registration overwrites the one before.
TEST_F(EngineTest, FeatureWordsReachTheHandlerTheFeatureRegistered) {
  // Nobody registered the word (what an earlier test of this process registered is taken
  // back): it fails and says so.
  registerAction(QStringLiteral("makeemptytask"), ActionHandler());
  EXPECT_FALSE(act(QStringLiteral("makeemptytask")));
  EXPECT_EQ(AnswerText, QStringLiteral("die Aktion \"makeemptytask\" ist hier nicht verfügbar."));

  QStringList seen;
  // Registered in mixed case and called below in lower case with blanks around it, so the lookup
  // has to ignore both. The handler keeps a reference to the local list; the next registration of
  // the word drops it before the list goes out of scope.
  registerAction(QStringLiteral("MakeEmptyTask"), [&seen](ActionCall& c) {
    seen << c.args.join(u'|');
    c.out = QStringLiteral("erledigt");
    return true;
  });
  QString out;
  EXPECT_TRUE(act(QStringLiteral(" makeemptytask \ta\tb"), &out));
  // The handler gets the list with its blanked element 0, so {"", "a", "b"} joins to "|a|b".
  EXPECT_EQ(seen, QStringList{QStringLiteral("|a|b")});
  EXPECT_EQ(out, QStringLiteral("erledigt"));
  // A later registration replaces the stand-in; a word the engine does not know stays unknown.
  registerAction(QStringLiteral("makeemptytask"), [](ActionCall&) { return false; });
  EXPECT_FALSE(act(QStringLiteral("makeemptytask")));
  registerAction(QStringLiteral("gibtsnicht"), [](ActionCall&) { return true; });
  EXPECT_FALSE(act(QStringLiteral("gibtsnicht")));
}

// An exception must not leave the dispatcher: it becomes a failed action whose answer names the
// word and, for a std::exception, appends its text.
TEST_F(EngineTest, AnErrorInsideAnActionFailsItWithAnAnswer) {
  registerAction(QStringLiteral("appointment"), [](ActionCall&) -> bool {
    throw std::runtime_error("Ein Datum liegt außerhalb des Kalenders.");
  });
  EXPECT_FALSE(act(QStringLiteral("appointment\t12/31/9999\t23:30:0\tx")));
  EXPECT_EQ(AnswerText,
            QStringLiteral("bei der Aktion \"appointment\" ist ein Fehler aufgetreten: Ein Datum liegt außerhalb des "
                           "Kalenders."));
  // The error icon tells a thrown error from an ordinary refusal, which carries the warning icon.
  EXPECT_EQ(AnswerIcon, IconError);
  // An int carries no text, so the answer ends after its fixed part. This handler stays registered
  // after the test, as TearDown does not touch the registry; a test that needs "appointment" has
  // to register its own.
  registerAction(QStringLiteral("appointment"), [](ActionCall&) -> bool { throw 42; });
  EXPECT_FALSE(act(QStringLiteral("appointment")));
  EXPECT_EQ(AnswerText, QStringLiteral("bei der Aktion \"appointment\" ist ein Fehler aufgetreten."));
}

// The depth decides what "return" does. At depth 1 it shows a bubble and fills the out text; at
// depth 2 it only fills the out text, for the caller to use.
TEST_F(EngineTest, ReturnAnswersAtTheTopAndHandsItsTextOn) {
  QString out;
  EXPECT_TRUE(act(QStringLiteral(" RETURN \ta\tb"), &out, 1));
  // The out text holds the arguments joined by tabs, while the bubble shows just the first one.
  EXPECT_EQ(out, QStringLiteral("a\tb"));
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_EQ(host.messages[0].text, QStringLiteral("a"));
  EXPECT_EQ(host.messages[0].icon, IconInformation);
  EXPECT_EQ(host.messages[0].title, QStringLiteral("Calyra Orbelin"));
  EXPECT_TRUE(act(QStringLiteral("return\tnur innen"), &out, 2));
  EXPECT_EQ(out, QStringLiteral("nur innen"));
  // Without arguments "return" still succeeds and empties the out text, but opens no bubble even
  // at depth 1, so the count below stays at 1.
  EXPECT_TRUE(act(QStringLiteral("return"), &out, 1));
  EXPECT_EQ(out, QString());
  EXPECT_EQ(host.messages.size(), 1);
}

// Both files answer the same syntax with different texts, so the out text shows which block was
// searched. Without a file argument that is the standard block.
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
  // The failed "cmdblock" above left its answer behind; without this the check for an empty answer
  // would fail.
  ClearAnswer();
  EXPECT_TRUE(act(QStringLiteral("chkcmd\thallo")));
  EXPECT_FALSE(actions.contains(QStringLiteral("return|aus standard")));
  EXPECT_FALSE(act(QStringLiteral("chkcmd\tunbekannt")));
  EXPECT_EQ(AnswerText, QString());
  // Nothing was cleared from the list since the start, so this also shows that the nested "return"
  // runs above opened no bubble.
  EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(EngineTest, FigureWordsReachTheHost) {
  const char* words[] = {"welcome", "minimize", "clock", "menu", "quit", "stopwatch"};
  for (const char* w : words) EXPECT_TRUE(act(QString::fromUtf8(w))) << w;
  // Six words leave seven entries: "stopinput" is a host call that is not among the words, and its
  // place between "quit" and "stopwatch" is part of the check.
  EXPECT_EQ(host.figure, (QStringList{"welcome", "minimize", "clock", "menu", "quit", "stopinput", "stopwatch"}));
}

TEST_F(EngineTest, EveryFeatureWordHasItsHandlerOnceTheFeaturesAreRegistered) {
  // Every action word is known; the words of the features get their handlers when the
  // features register them at start.
  // With the figure's "showhelp" and "showsettings", the menus' "menucommand" and the calendar's
  // "cleantitle", "timebeforetitle" and "appmntseriesremind".
  EXPECT_EQ(ActionWords().size(), 70);
  const char* featureWords[] = {"shownotes", "makenote", "makeemptynote", "makeemptylink", "showtasks", "cleantitle",
                                "timebeforetitle", "appmntseriesremind", "layer", "stopwatchstart", "stopwatchstop",
                                "stopwatchreset"};
  registerOutsideActions();
  notes::registerActions();
  tools::registerActions();
  calendar_commands::registerActions();
  // Checks only that a handler is stored under each word; none of them is run.
  for (const char* word : featureWords)
    EXPECT_TRUE(static_cast<bool>(registeredAction(QString::fromUtf8(word)))) << word << " has no handler";
}

TEST(Apology, IsOneOfTheFourPrefixes) {
  const QStringList prefixes{"Es tut mir leid, aber ", "Es tut mir schrecklich leid, aber ",
                             "Es tut mir wirklich leid, aber ", "Es tut mir überaus leid, aber "};
  QSet<QString> seen;
  const QDateTime base(QDate(2026, 5, 4), QTime(10, 0));
  for (int i = 0; i < 200; ++i) {
    // Moves the clock by 37 ms a step, from 0 to 7363 ms, so that a choice taken from the time
    // sees varied values.
    platform::Clock::setNow(base.addMSecs(i * 37));
    const QString a = GetApology();
    EXPECT_TRUE(prefixes.contains(a)) << a.toStdString();
    seen.insert(a);
  }
  // The set time would otherwise stay in force for later tests in the same process.
  platform::Clock::reset();
  // Two different prefixes are enough to show that the choice is not stuck; asking for all four
  // would demand more than the test means to fix.
  EXPECT_GE(seen.size(), 2);
}
