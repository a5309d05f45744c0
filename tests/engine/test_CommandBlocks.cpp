// Command blocks: syntax weights, the order of the syntax index, capacities, block lookup.
#include "EngineTestSupport.h"

#include "engine/CommandFile.h"
#include "platform/Registry.h"

using namespace engine;
using enginetest::EngineTest;

// A marker is a percent sign followed by a digit from 1, and both its characters are left out of
// the count. "Termin %1 um %2" has 15 characters, less two markers of 2, which gives 11. In "%%1"
// the first sign counts and the rest is a marker, so 1. "%0 Grad" keeps its full 7, because %0 is
// not a marker, and the sign in "100%" counts as plain text.
TEST(SyntaxWeight, CountsCharactersThatAreNotPlaceholderMarkers) {
  const struct {
    const char* syntax;
    int weight;
  } cases[] = {
      {"Termin %1 um %2", 11}, {"Termin", 6}, {"100%", 4}, {"%0 Grad", 7},
      {"%1", 0},               {"%%1", 1},    {"", 0},     {"50% von %2", 8},
  };
  for (const auto& c : cases) EXPECT_EQ(GetSyntaxWeight(QString::fromUtf8(c.syntax)), c.weight) << c.syntax;
}

// Syntax lists hold 1 entry at first and then grow in fives, so 2 needs 5 and 6 needs 10. Command
// lists grow in tens, so 11 needs 20. Setting the count to 0 brings the capacity back to 0 in
// both.
TEST(SyntaxIndex, CapacitiesGrowInSteps) {
  CommandDef def;
  const int syntaxSteps[][2] = {{1, 1}, {2, 5}, {5, 5}, {6, 10}, {0, 0}};
  for (const auto& s : syntaxSteps) {
    SetSyntaxCount(def, s[0]);
    EXPECT_EQ(def.SyntaxCapacity, s[1]) << s[0];
    EXPECT_EQ(def.SyntaxCount, s[0]);
  }
  // This test has no fixture to reset the global block list, so it clears the list itself before
  // and after use.
  CommandBlocks.clear();
  CommandBlocks.push_back(CommandBlock());
  const int commandSteps[][2] = {{1, 10}, {10, 10}, {11, 20}, {0, 0}};
  for (const auto& s : commandSteps) {
    SetCommandCount(0, s[0]);
    EXPECT_EQ(CommandBlocks[0].CommandCapacity, s[1]) << s[0];
  }
  CommandBlocks.clear();
}

TEST_F(EngineTest, IndexOrdersByWeightThenFileOrderAndKeepsTheSentinelFirst) {
  loadStandard(QStringLiteral(
      "Syntax=Termin\nSyntax=abcdef\nCommand=ok\n#\n"  // command 1: weights 6, 6
      "Syntax=Termin %1 um %2\nSyntax=qwertz\nCommand=ok\n#\n"  // command 2: weights 11, 6
      "Syntax=x\nHighPriority\nCommand=ok\n"));                  // command 3: 2147480001
  const CommandBlock& b = CommandBlocks[0];
  ASSERT_EQ(b.SyntaxTotal, 5);
  // Entry 0 is a sentinel with the largest int as its weight and command 0, which is no real
  // command. Real entries therefore start at position 1, and the loop below reads i + 1.
  EXPECT_EQ(b.SyntaxIndex[0].Weight, 2147483647);
  EXPECT_EQ(b.SyntaxIndex[0].CommandIndex, 0);
  // Each row is command, syntax, weight. Heavier syntaxes come first, and the three of weight 6
  // keep their file order: by command, then by syntax within it. HighPriority adds 2147480000, so
  // the one-letter "x" becomes 2147480001 and beats the much longer syntax of command 2.
  const int expected[][3] = {{3, 1, 2147480001}, {2, 1, 11}, {1, 1, 6}, {1, 2, 6}, {2, 2, 6}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(b.SyntaxIndex[i + 1].CommandIndex, expected[i][0]) << i + 1;
    EXPECT_EQ(b.SyntaxIndex[i + 1].SyntaxIndex, expected[i][1]) << i + 1;
    EXPECT_EQ(b.SyntaxIndex[i + 1].Weight, expected[i][2]) << i + 1;
  }
  // Syntax lists are cut to their exact size by the index build.
  EXPECT_EQ(b.Commands[1].SyntaxCapacity, 2);
  EXPECT_EQ(b.Commands[3].SyntaxCapacity, 1);
}

// A section with a comment and a command line counts as a command even without a syntax, but adds
// nothing to the index, so no input can reach it.
TEST_F(EngineTest, BlockWithoutSyntaxesHasOnlyTheSentinel) {
  loadStandard(QStringLiteral("Comment=nichts\nCommand=ok\n"));
  EXPECT_EQ(CommandBlocks[0].CommandCount, 1);
  EXPECT_EQ(CommandBlocks[0].SyntaxTotal, 0);
  EXPECT_EQ(CommandBlocks[0].SyntaxIndex.size(), 1);
}

// The limit is the range of int: 2147480000 + 3648 is 2147483648, one too many, while 3647
// characters give exactly 2147483647.
TEST_F(EngineTest, HeavyHighPrioritySyntaxFailsTheRead) {
  loadStandard(QStringLiteral("Syntax=%1\nCommand=ok\n#\nHighPriority\nSyntax=") + QString(3648, u'a') +
               QStringLiteral("\n"));
  EXPECT_EQ(CommandBlocks[0].SyntaxTotal, 0);  // the index is not built
  EXPECT_EQ(CommandBlocks[0].CommandCount, 2);  // what was read stays
  ASSERT_EQ(host.messages.size(), 1);
  // 3647 characters still fit.
  CommandBlocks.clear();
  loadStandard(QStringLiteral("HighPriority\nSyntax=") + QString(3647, u'a') + QStringLiteral("\n"));
  EXPECT_EQ(CommandBlocks[0].SyntaxTotal, 1);
  EXPECT_EQ(CommandBlocks[0].SyntaxIndex[1].Weight, 2147483647);
  // This weight equals the sentinel's, so the position shows that the sentinel still stays in
  // front on a tie.
  EXPECT_EQ(CommandBlocks[0].SyntaxIndex[1].CommandIndex, 1);
}

// The lookup compares names without regard to case or outer blanks and takes the first hit:
// "termine" finds "Termine " at 1 rather than the block at 3, and "(standard)" finds 0 rather than
// 2. A name that fits no block is taken as a file and appended.
TEST_F(EngineTest, GetCommandBlockFindsByTrimmedNameAndAppendsFiles) {
  loadStandard(QStringLiteral("Syntax=a\nCommand=ok\n"));
  CommandBlock termine;
  termine.Name = QStringLiteral("Termine ");
  // No such file is written in this test, yet the lookup below returns 1, so finding a block by
  // name does not depend on reading its file.
  termine.FileName = folder() + QStringLiteral("termine.obc");
  CommandBlocks.push_back(termine);
  CommandBlock standardAgain;
  standardAgain.Name = QStringLiteral("(Standard)");
  CommandBlocks.push_back(standardAgain);
  CommandBlock twice;
  twice.Name = QStringLiteral("termine");
  CommandBlocks.push_back(twice);

  EXPECT_EQ(GetCommandBlock(QStringLiteral("termine")), 1);
  EXPECT_EQ(GetCommandBlock(QStringLiteral("(standard)")), 0);

  writeCommands(QStringLiteral("QAccess.obc"), QStringLiteral("Syntax=mfg\nCommand=return\tMit freundlichen Grüßen\n"));
  const int q = GetCommandBlock(QStringLiteral(" QAccess.obc "));
  // Four blocks are present, so the newly read file lands at index 4, under the requested name
  // without its outer blanks.
  ASSERT_EQ(q, 4);
  EXPECT_EQ(CommandBlocks[4].Name, QStringLiteral("QAccess.obc"));
  EXPECT_EQ(CommandBlocks[4].FileName, folder() + QStringLiteral("QAccess.obc"));
  EXPECT_EQ(CommandBlocks[4].CommandCount, 1);
  // A second request finds the appended block by name instead of reading the file into another
  // one.
  EXPECT_EQ(GetCommandBlock(QStringLiteral("qaccess.OBC")), 4);

  // A full path is used as it stands.
  writeCommands(QStringLiteral("sub.obc"), QStringLiteral("Syntax=b\n"));
  const int s = GetCommandBlock(folder() + QStringLiteral("sub.obc"));
  ASSERT_EQ(s, 5);
  EXPECT_EQ(CommandBlocks[5].FileName, folder() + QStringLiteral("sub.obc"));
}

TEST_F(EngineTest, GetCommandBlockForAMissingFileOnlyAnswers) {
  loadStandard(QStringLiteral("Syntax=a\n"));
  const size_t before = CommandBlocks.size();
  EXPECT_EQ(GetCommandBlock(QStringLiteral("fehlt.obc")), -1);
  // A failed load must leave no empty block behind, or later indexes would shift and the name
  // would be found next time.
  EXPECT_EQ(CommandBlocks.size(), before);
  EXPECT_TRUE(host.messages.isEmpty());
  EXPECT_EQ(AnswerText, QStringLiteral("die Datei\r\n") + folder() + QStringLiteral("fehlt.obc\r\nkonnte nicht geladen werden."));
  EXPECT_EQ(AnswerIcon, IconWarning);
  // It is tried again at the next request.
  writeCommands(QStringLiteral("fehlt.obc"), QStringLiteral("Syntax=a\n"));
  // The old size is the index of the next block appended, so this shows both that the file was
  // read now and that the failure left no entry.
  EXPECT_EQ(GetCommandBlock(QStringLiteral("fehlt.obc")), int(before));
}

TEST_F(EngineTest, MissingStandardFileShowsTheBubbleWithItsPath) {
  LoadCommandBlocks();
  ASSERT_EQ(host.messages.size(), 1);
  // The apology in front varies, so only its common start is compared, and the rest is searched
  // from the "aber" on.
  EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("Es tut mir")));
  EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("aber die Datei\r\n") + folder() +
                                             QStringLiteral("Commands.obc\r\nkonnte nicht geladen werden. Sie werden "
                                                            "daher keine Befehle aus diesem Befehlssatz verwenden können.")));
  EXPECT_EQ(host.messages[0].title, QStringLiteral("|"));
  EXPECT_EQ(host.messages[0].icon, IconWarning);
  // A block without commands is read again (and reported again) at its next use.
  run(QStringLiteral("x"));
  // The failed load left the block with a CommandCount of 0, which is what makes the interpreter
  // read the file again.
  EXPECT_EQ(host.messages.size(), 2);
}

TEST_F(EngineTest, RegisteredBlocksComeFromTheMachineKey) {
  writeFile(QStringLiteral("registry.reg"),
            QStringLiteral("[Software\\Calyra\\Orbelin\\CommandBlocks]\n\"Termine \"=\"%1termine.obc\"\n")
                .arg(folder())
                .toUtf8());
  // The registry must read the new file before the blocks are loaded, or the registered block
  // would not be seen.
  platform::Registry::instance().reload();
  writeCommands(QStringLiteral("termine.obc"), QStringLiteral("Syntax=t\nCommand=ok\n"));
  loadStandard(QStringLiteral("Syntax=a\n"));
  platform::Registry::instance().reload();
  ASSERT_EQ(CommandBlocks.size(), 2u);
  // The name is kept with its trailing blank as registered; it is the lookup that ignores it.
  EXPECT_EQ(CommandBlocks[1].Name, QStringLiteral("Termine "));
  EXPECT_EQ(CommandBlocks[1].FileName, folder() + QStringLiteral("termine.obc"));
  EXPECT_EQ(CommandBlocks[1].CommandCount, 0);  // registered blocks are read at first use
  EXPECT_EQ(GetCommandBlock(QStringLiteral("termine")), 1);
}
