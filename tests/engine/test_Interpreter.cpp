// The interpreter: matching, placeholder assignment with backtracking and repeat limits,
// failures, alternatives, the depth limit and the top-level state.
#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

TEST_F(EngineTest, SyntaxWithoutPlaceholdersMatchesOnlyItsOwnText) {
  loadStandard(QStringLiteral("Syntax=Hallo Welt\nCommand=ok\n"));
  const struct {
    const char* input;
    bool result;
  } cases[] = {{"Hallo Welt", true}, {"  hALLO weLT  ", true}, {"Hallo Welten", false},
               {"Hallo", false}, {"", false},
               // An end mark or more spaces do not change the sentence.
               {"Hallo Welt!", true}, {"Hallo  Welt.", true}, {"Hallo\tWelt ?", true}};
  for (const auto& c : cases) EXPECT_EQ(run(QString::fromUtf8(c.input)), c.result) << c.input;
}

TEST_F(EngineTest, LonePlaceholderTakesTheWholeTrimmedInput) {
  loadStandard(QStringLiteral("Syntax=%1\nCommand=out\t[%1]\n"));
  QString out;
  EXPECT_TRUE(run(QStringLiteral("  Groß und Klein "), &out));
  EXPECT_EQ(out, QStringLiteral("[Groß und Klein]"));
  EXPECT_FALSE(run(QStringLiteral("   ")));
  EXPECT_EQ(AnswerText, QStringLiteral("ich kann mit \"   \" leider nichts anfangen."));
}

TEST_F(EngineTest, AssignmentsComeLongestFirstAndRespectRepeatLimits) {
  // SyntaxC and a failing command: every assignment is tried in turn and recorded.
  const struct {
    const char* file;
    const char* input;
    QStringList assignments;
  } cases[] = {
      {"SyntaxC=erinnere mich um %1 an %2\nCommand=fail\t%1\t%2\n", "Erinnere mich um 12 an Ute und an Tom",
       {"fail|12 an Ute und|Tom", "fail|12|Ute und an Tom"}},
      {"SyntaxC=%1 an %2\nCommand=fail\t%1\t%2\n", "a an b an c", {"fail|a an b|c", "fail|a|b an c"}},
      {"SyntaxC=%1 an %2\nMaxRepeat1=1\nCommand=fail\t%1\t%2\n", "a an b an c", {"fail|a|b an c"}},
      {"SyntaxC=%1 an %2\nNoRepeat\nCommand=fail\t%1\t%2\n", "a an b an c", {"fail|a|b an c"}},
      {"SyntaxC=%1 an %2\nMaxRepeat1=2\nCommand=fail\t%1\t%2\n", "a an b an c an d",
       {"fail|a an b|c an d", "fail|a|b an c an d"}},
      {"SyntaxC=%2 und %1\nCommand=fail\t%1\t%2\n", "x und y", {"fail|y|x"}},
      {"SyntaxC=%1% von %2\nCommand=fail\t%1\t%2\n", "17% von 250", {"fail|17|250"}},
      {"SyntaxC=a%1b\nCommand=fail\t[%1]\n", "a b", {"fail|[]"}},
      {"SyntaxC=um %1\nCommand=fail\t%1\n", "x um 5", {}},
      {"SyntaxC=%1%2\nCommand=fail\t%1\t%2\n", "abc", {"fail|ab|c", "fail|a|bc"}},
      // Two spaces are one: there is one place to split.
      {"SyntaxC=%1 %2\nCommand=fail\t%1\t%2\n", "a  b", {"fail|a|b"}},
  };
  for (const auto& c : cases) {
    CommandBlocks.clear();
    loadStandard(QString::fromUtf8(c.file));
    actions.clear();
    EXPECT_FALSE(run(QString::fromUtf8(c.input))) << c.file;
    EXPECT_EQ(actions, c.assignments) << c.file;
  }
}

TEST_F(EngineTest, PercentWithoutDigitIsLiteralText) {
  loadStandard(QStringLiteral("Syntax=50% Rabatt\nCommand=out\tja\n#\nSyntax=100%\nCommand=out\thundert\n"));
  QString out;
  EXPECT_TRUE(run(QStringLiteral("50% rabatt"), &out));
  EXPECT_EQ(out, QStringLiteral("ja"));
  EXPECT_TRUE(run(QStringLiteral("100%"), &out));
  EXPECT_EQ(out, QStringLiteral("hundert"));
}

TEST_F(EngineTest, NeededWordsGuardOnlySyntaxesWithPlaceholders) {
  loadStandard(QStringLiteral("Syntax=wie wird %1\nSyntax=Wetter\nNeededWords=wetter\tregen\nCommand=out\t%1\n"));
  QString out;
  EXPECT_FALSE(run(QStringLiteral("wie wird das Essen")));
  EXPECT_TRUE(run(QStringLiteral("Wie wird das Wetter"), &out));
  EXPECT_EQ(out, QStringLiteral("das Wetter"));
  EXPECT_TRUE(run(QStringLiteral("wetter")));
}

TEST_F(EngineTest, FailedPlaceholderShortensItsOwnValueNext) {
  // The template fails on %1's value: deeper splits cannot help, so %1 is shortened at once.
  loadStandard(QStringLiteral("SyntaxC=%1 - %2 - %3\nCommand=ok\t%<^command|fail\t%1%>\n"));
  EXPECT_FALSE(run(QStringLiteral("a - b - c - d - e")));
  EXPECT_EQ(actions, (QStringList{"fail|a - b - c", "fail|a - b", "fail|a"}));
}

TEST_F(EngineTest, DepthLimit) {
  loadStandard(QStringLiteral("Syntax=tief\nCommand=ok\n#\nSyntax=endlos\nCommand=execcmd\tendlos\n"));
  EXPECT_TRUE(run(QStringLiteral("tief"), nullptr, 20));
  EXPECT_FALSE(run(QStringLiteral("tief"), nullptr, 21));
  EXPECT_EQ(AnswerText, QStringLiteral("der verfügbare Stapelspeicher ist überschritten."));
  EXPECT_EQ(AnswerIcon, IconError);

  // A command that calls itself ends at the limit; the user sees the reason.
  EXPECT_FALSE(runInteractive(QStringLiteral("endlos")));
  EXPECT_EQ(actions.count(QStringLiteral("execcmd|endlos")), 20);
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].text.endsWith(QStringLiteral("aber der verfügbare Stapelspeicher ist überschritten.")));
  EXPECT_EQ(host.messages[0].icon, IconError);
}

TEST_F(EngineTest, FailureAnswersWhenNothingRuns) {
  loadStandard(QStringLiteral("Syntax=bekannt %1\nCheckCommand=fail\tgeht nicht\nCommand=ok\n"));
  // Interactive, nothing matched: bubble titled with the input.
  EXPECT_FALSE(runInteractive(QStringLiteral("Blabla")));
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_EQ(host.messages[0].title, QStringLiteral("Blabla"));
  EXPECT_TRUE(host.messages[0].text.endsWith(QStringLiteral("aber ich kann mit Ihrer Eingabe leider nichts anfangen.")));
  EXPECT_EQ(host.messages[0].icon, IconWarning);
  // Not interactive: only the answer; matched but the check failed: the same default answer.
  EXPECT_FALSE(run(QStringLiteral("bekannt x")));
  EXPECT_EQ(AnswerText, QStringLiteral("ich kann mit \"bekannt x\" leider nichts anfangen."));
  // Quiet sets nothing.
  ClearAnswer();
  AlternativesList none;
  QString out, title = QStringLiteral("|");
  EXPECT_FALSE(InterpretInput(QStringLiteral("Blabla"), 0, 2, false, none, out, false, false, true, title, 0,
                              QString(), false, false));
  EXPECT_EQ(AnswerText, QString());
}

TEST_F(EngineTest, FailingSyntaxCIsSilentAndTheNextSyntaxIsTried) {
  loadStandard(QStringLiteral("SyntaxC=zeige %1\nCommand=fail\tnicht da\n#\nSyntax=%1\nCommand=out\tRest\n"));
  QString out;
  EXPECT_TRUE(runInteractive(QStringLiteral("zeige x")));
  EXPECT_TRUE(run(QStringLiteral("zeige x"), &out));
  EXPECT_EQ(out, QStringLiteral("Rest"));
  EXPECT_TRUE(host.messages.isEmpty());
  EXPECT_TRUE(host.alternatives.isEmpty());
}

TEST_F(EngineTest, NonInteractiveFailureKeepsTheCommandsAnswer) {
  loadStandard(QStringLiteral("Syntax=rechne %1\nCommand=fail\tder Term ist falsch.\n#\nSyntax=%1\nCommand=ok\n"));
  EXPECT_FALSE(run(QStringLiteral("rechne 1+")));
  EXPECT_EQ(AnswerText, QStringLiteral("der Term ist falsch."));
  EXPECT_EQ(AnswerIcon, IconWarning);
}

TEST_F(EngineTest, FailedCommandOffersTheOtherMatchesBelowItsReason) {
  loadStandard(QStringLiteral(
      "Syntax=suche nach %1\nCommand=fail\tdie Suche ist gestört.\nAlternative=Im Internet nach %1 suchen\n#\n"
      "Syntax=suche %1\nAlternative=Den Text \"%1\" suchen?\"\nCommand=ok\n#\n"
      "Syntax=%1\nListCommand=out\tNotiz anlegen\nCommand=ok\n#\n"
      "Syntax=%1\nListCommand=out\tNotiz %<trim|anlegen%>  \nCommand=ok\n"));
  EXPECT_FALSE(runInteractive(QStringLiteral("suche nach Hunden")));
  ASSERT_EQ(host.alternatives.size(), 1);
  const auto& a = host.alternatives[0];
  EXPECT_EQ(a.title, QStringLiteral("Oder wollen Sie..."));
  EXPECT_TRUE(a.text.startsWith(QStringLiteral("Es tut mir")));
  EXPECT_TRUE(a.text.endsWith(QStringLiteral("aber die Suche ist gestört.")));
  EXPECT_EQ(a.icon, IconWarning);
  // The failed command's own entry is hidden (it has an Alternative); duplicates are dropped.
  EXPECT_EQ(a.entries, (QStringList{QStringLiteral("Den Text \"nach Hunden\" suchen?\""),
                                    QStringLiteral("Notiz anlegen?")}));
  EXPECT_EQ(a.items->ItemText(1), QStringLiteral("Im Internet nach Hunden suchen?"));
  EXPECT_EQ(a.cmdStr, QStringLiteral("suche nach Hunden"));
  EXPECT_TRUE(host.messages.isEmpty());
  EXPECT_FALSE(actions.contains(QStringLiteral("ok")));
}

TEST_F(EngineTest, SkipFirstWithNothingElseShowsTheAnswerInABubble) {
  loadStandard(QStringLiteral("Syntax=suche %1\nCommand=fail\tdie Suche ist gestört.\nAlternative=Suchen?\n"));
  EXPECT_FALSE(runInteractive(QStringLiteral("suche x")));
  EXPECT_TRUE(host.alternatives.isEmpty());
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_EQ(host.messages[0].title, QStringLiteral("Calyra Orbelin"));
  EXPECT_TRUE(host.messages[0].text.endsWith(QStringLiteral("aber die Suche ist gestört.")));
}

TEST_F(EngineTest, SelectAsksForAPlainChoice) {
  loadStandard(QStringLiteral(
      "Syntax=öffne %1\nCommand=select\n#\n"
      "Syntax=öffne %1\nAlternative=Programm %1 starten\nCommand=ok\n#\n"
      "Syntax=öffne %1\nAlternative=Webseite %1 öffnen\nCommand=ok\n"));
  EXPECT_FALSE(runInteractive(QStringLiteral("öffne Post")));
  ASSERT_EQ(host.alternatives.size(), 1);
  EXPECT_EQ(host.alternatives[0].title, QStringLiteral("Wollen Sie..."));
  EXPECT_EQ(host.alternatives[0].text, QString());
  EXPECT_EQ(host.alternatives[0].icon, IconNone);
  EXPECT_EQ(host.alternatives[0].entries,
            (QStringList{QStringLiteral("Programm Post starten?"), QStringLiteral("Webseite Post öffnen?")}));
  // Nothing to choose from: a plain "nothing fits" answer, never the bare "|".
  CommandBlocks.clear();
  host.alternatives.clear();
  loadStandard(QStringLiteral("Syntax=öffne %1\nCommand=select\n"));
  EXPECT_FALSE(runInteractive(QStringLiteral("öffne Post")));
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].text.endsWith(QStringLiteral("aber ich kann mit Ihrer Eingabe leider nichts anfangen.")));
}

TEST_F(EngineTest, ForceChoiceRunsNothingAndListsEachTextOnce) {
  loadStandard(QStringLiteral(
      "Syntax=%1 in %2\nAlternative=%1 in %2 umrechnen\nCommand=fail\tdarf nicht laufen\n#\n"
      "Syntax=%1\nAlternative=Nach %1 suchen\nCheckCommand=ok\nCommand=fail\tdarf nicht laufen\n#\n"
      "Syntax=%1\nAlternative=Nach %1 suchen\nCommand=fail\tdarf nicht laufen\n#\n"
      "Syntax=%1\nCheckCommand=fail\tnein\nAlternative=nie\nCommand=ok\n"));
  EXPECT_TRUE(runInteractive(QStringLiteral("5 km in m"), true));
  EXPECT_FALSE(actions.contains(QStringLiteral("fail|darf nicht laufen")));
  ASSERT_EQ(host.alternatives.size(), 1);
  EXPECT_EQ(host.alternatives[0].title, QStringLiteral("Wollen Sie..."));
  EXPECT_EQ(host.alternatives[0].entries,
            (QStringList{QStringLiteral("5 km in m umrechnen?"), QStringLiteral("Nach 5 km in m suchen?")}));

  // Choosing the first entry runs exactly that syntax with the stored values.
  CommandBlocks.clear();
  loadStandard(QStringLiteral(
      "Syntax=%1 in %2\nAlternative=%1 in %2 umrechnen\nCommand=out\t%1->%2\n#\n"
      "Syntax=%1\nAlternative=Nach %1 suchen\nCommand=out\tsuche %1\n"));
  AlternativesList list;
  QString out, title = QStringLiteral("|");
  ASSERT_TRUE(InterpretInput(QStringLiteral("5 km in m"), 0, 1, false, list, out, true, false, false, title, 0,
                             QString(), false, false));
  ASSERT_EQ(list->Count(), 2);
  const int chosenIndex = int(list->ItemIndex(1));
  const QString chosenValues = list->ItemData(1);
  AlternativesList none;
  // The input now splits differently, the stored values still hold.
  ASSERT_TRUE(InterpretInput(QStringLiteral("5 km in m in cm"), 0, 1, true, none, out, false, false, false, title,
                             chosenIndex, chosenValues, false, false));
  EXPECT_EQ(out, QStringLiteral("5 km->m"));
}

// After an undo the line's readings are offered again, but not the one the line ran (the first
// that runs, with the full stop its last word owns read first); with no other reading nothing is
// shown.
TEST_F(EngineTest, TheOtherReadingsLeaveOutTheOneTheLineRan) {
  // Read with its full stop, "Chor am 17.12." is a day; without it a time, or all of it a title.
  loadStandard(QStringLiteral(
      "Syntax=%1 am %2.\nAlternative=Ganztägig: %1\nCommand=ok\tTag\n#\n"
      "Syntax=%1 am %2\nCheckCommand=doesntendwith\t%2\t.\nAlternative=Um eine Uhrzeit: %1\nCommand=ok\tZeit\n#\n"
      "Syntax=%1\nAlternative=Heute: %1\nCommand=ok\tHeute\n"));
  EXPECT_TRUE(engine::InterpretTyped(QStringLiteral("Chor am 17.12."), false));
  EXPECT_EQ(actions, QStringList{QStringLiteral("ok|Tag")});
  actions.clear();
  engine::InterpretTyped(QStringLiteral("Chor am 17.12."), true, QStringLiteral("Wollten Sie vielleicht..."), true);
  EXPECT_TRUE(actions.filter(QStringLiteral("ok|")).isEmpty());
  ASSERT_EQ(host.alternatives.size(), 1);
  EXPECT_EQ(host.alternatives[0].title, QStringLiteral("Wollten Sie vielleicht..."));
  EXPECT_EQ(host.alternatives[0].entries, (QStringList{QStringLiteral("Heute: Chor am 17.12.?"),
                                                       QStringLiteral("Um eine Uhrzeit: Chor?"),
                                                       QStringLiteral("Heute: Chor am 17.12?")}));
  // Asked without leaving it out, the reading the line ran comes first, as before.
  host.alternatives.clear();
  engine::InterpretTyped(QStringLiteral("Chor am 17.12."), true, QStringLiteral("Wollten Sie..."));
  ASSERT_EQ(host.alternatives.size(), 1);
  EXPECT_EQ(host.alternatives[0].entries.value(0), QStringLiteral("Ganztägig: Chor?"));

  // A line with one reading only: nothing is offered and nothing is said.
  host.alternatives.clear();
  CommandBlocks.clear();
  loadStandard(QStringLiteral("Syntax=zahnarzt %1\nAlternative=Zahnarzt %1\nCommand=ok\n"));
  engine::InterpretTyped(QStringLiteral("Zahnarzt morgen"), true, QStringLiteral("Wollten Sie vielleicht..."), true);
  EXPECT_TRUE(host.alternatives.isEmpty());
  EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(EngineTest, StopAtFirstEndsWithTheFirstAlternative) {
  loadStandard(QStringLiteral("Syntax=%1 x\nAlternative=eins\nCommand=ok\n#\nSyntax=%1\nAlternative=zwei\nCommand=ok\n"));
  AlternativesList list;
  QString out, title = QStringLiteral("|");
  EXPECT_TRUE(InterpretInput(QStringLiteral("a x"), 0, 2, false, list, out, true, true, true, title, 0, QString(),
                             false, false));
  EXPECT_EQ(list->Count(), 1);
  EXPECT_TRUE(actions.isEmpty());
}

TEST_F(EngineTest, NestedBlockFailureShowsTheQuotedPart) {
  writeCommands(QStringLiteral("date.obc"), QStringLiteral("Syntax=morgen\nCommand=return\ttdy;+1d\n"));
  loadStandard(QStringLiteral("Syntax=termin %1 um %2\nCommand=ok\t%<date.obc|%1%>\t%2\n"));
  EXPECT_FALSE(runInteractive(QStringLiteral("Termin Blumenkohl um 12")));
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].text.endsWith(QStringLiteral("aber ich kann mit \"Blumenkohl\" leider nichts anfangen.")));
  EXPECT_TRUE(runInteractive(QStringLiteral("Termin morgen um 12")));
  EXPECT_EQ(actions.last(), QStringLiteral("ok|tdy;+1d|12"));
}

TEST_F(EngineTest, SecondTopLevelInterpretationKeepsTheFirstOnesStateAlive) {
  loadStandard(QStringLiteral(
      "Syntax=eins\nCommand=ok\t%<command|out\tA%>\nCommand=return\tFrage\nCommand=ok\t%<command|out\tA%>\n#\n"
      "Syntax=zwei\nCommand=ok\t%<command|out\tA%>\n"));
  bool busyDuringBubble = false, busyAfterSecond = false;
  host.onMessage = [&] {
    busyDuringBubble = EngineBusy;
    EXPECT_TRUE(runInteractive(QStringLiteral("zwei")));  // e.g. a click in another window
    busyAfterSecond = EngineBusy;
  };
  EXPECT_FALSE(EngineBusy);
  EXPECT_TRUE(runInteractive(QStringLiteral("eins")));
  EXPECT_TRUE(busyDuringBubble);
  EXPECT_TRUE(busyAfterSecond);
  EXPECT_FALSE(EngineBusy);
  EXPECT_EQ(ResultCache, nullptr);
  // The second request has its own cache; the first one's cached value is still used.
  EXPECT_EQ(actions, (QStringList{"out|A", "ok|A", "return|Frage", "out|A", "ok|A", "ok|A"}));
}

TEST_F(EngineTest, ATypedLineIsReadWithTheFullStopItsDateOwnsFirst) {
  // "am %1." wants the day's full stop, "am %1" a time; a number at the end of a term has none.
  loadStandard(QStringLiteral("Syntax=am %1.\nCommand=out\tTag %1\n#\nSyntax=am %1\nCommand=out\tZeit %1\n"
                              "#\nSyntax=summe %1\nCommand=out\tSumme %1\n"));
  const struct {
    const char* input;
    const char* out;
  } cases[] = {{"am 8.", "Tag 8"}, {"am 8", "Zeit 8"}, {"am 8!", "Zeit 8"}, {"am 8 .", "Zeit 8"},
               {"am 8.!", "Tag 8"}, {"Summe 81.", "Summe 81"}};
  for (const auto& c : cases) {
    QString out;
    EXPECT_TRUE(run(QString::fromUtf8(c.input), &out)) << c.input;
    EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.input;
  }
  // Read with its full stop nothing runs: the full stop is the end mark, and nothing of the
  // first reading is left in the answer.
  CommandBlocks.clear();
  loadStandard(QStringLiteral("Syntax=bis %1\nCheckCommand=doesntendwith\t%1\t.\nCommand=out\tBis %1\n"));
  QString out;
  EXPECT_TRUE(run(QStringLiteral("bis 15."), &out));
  EXPECT_EQ(out, QStringLiteral("Bis 15"));
  EXPECT_TRUE(AnswerText.isEmpty());
}

// A comma or colon between two words reads as absent, in the typed line and in the texts
// handed on, except for a syntax that writes one itself: a user's "%1,%2,%3" gets the value
// of spaces only between two commas back as an empty value, and a nested block's "%1, %2"
// sees the comma it wants.
TEST_F(EngineTest, ASyntaxThatWritesACommaIsMatchedWithTheCommas) {
  writeCommands(QStringLiteral("Liste.obc"),
                QStringLiteral("Syntax=%1, %2\nCommand=return\t(%1)(%2)\n#\nSyntax=%1 und %2\nCommand=return\t<%1><%2>\n"));
  loadStandard(QStringLiteral("Syntax=%1,%2,%3\nCommand=out\t[%1][%2][%3]\n#\n"
                              "Syntax=treffen %1 um %2\nCommand=out\t{%1}{%2}\n#\n"
                              "Syntax=liste %1\nCommand=out\t%<Liste.obc|%1%>\n"));
  const struct {
    const char* input;
    const char* out;
  } cases[] = {
      {"a, ,c", "[a][][c]"},
      {"a, b, c", "[a][b][c]"},
      {"x,y,z", "[x][y][z]"},
      {"a,  ,c.", "[a][][c]"},
      // Syntaxes without a comma read the line as if the commas were not there.
      {"Treffen Anna, um 9", "{Anna}{9}"},
      {"Treffen Anna: um 9", "{Anna}{9}"},
      // The text handed on keeps its commas for the syntax that writes one, and reads
      // without them for the others.
      {"liste Brot, Milch", "(Brot)(Milch)"},
      {"liste Brot, Milch und Eier", "<Brot, Milch><Eier>"},
  };
  for (const auto& c : cases) {
    QString out;
    EXPECT_TRUE(run(QString::fromUtf8(c.input), &out)) << c.input;
    EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.input;
  }
}
