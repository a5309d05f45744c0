// Command files: the reader's line rules, failures, the writer and the round trip.
#include "EngineTestSupport.h"

#include "engine/CommandFile.h"
#include "platform/Win1252.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// Returns one of the three command lists with "/" in place of the line separator, so expected
// values fit on one line. "c" picks Command and "k" CheckCommand; whatever else is passed picks
// ListCommand. The replacement works on a copy, so the loaded block is left as it was.
QString commandLines(const CommandDef& d, const QString& field) {
  const QString& text = field == u"c" ? d.Command : field == u"k" ? d.CheckCommand : d.ListCommand;
  return QString(text).replace(LineSep, u'/');
}
}  // namespace

TEST_F(EngineTest, ReaderAppliesTheLineRules) {
  loadStandard(QStringLiteral(
      "\n#\n#\n"
      "  SYNTAXC =  Hallo %1  \n"
      "Syntax\n"
      "Command=a\n"
      "command = b=c \n"
      "CheckCommand=k\n"
      "ListCommand=l1\nListCommand=l2\n"
      "Comment=erst\nComment=zweit\n"
      "Alternative=Hallo %1?\n"
      "NeededWords=Wetter\tRegen\n"
      "MaxRepeat2=infinite\nMaxRepeat12=3\nmaxrepeat9=7\n"
      "NoRepetition\nDontRepeatInList\nhighpriority\n"
      "HighPriority=1\n"
      "\tSyntax=eingerückt\n"
      "unbekannt=wert\n"
      "\n\n#\n\n"
      "Syntax=zwei\n"
      "NeededWords=\n"));
  // The separators at the start and the repeated empty lines open no commands of their own, which
  // leaves the two real sections.
  ASSERT_EQ(CommandBlocks[0].CommandCount, 2);
  const CommandDef& d = CommandBlocks[0].Commands[1];
  // "Syntax" without a value counts as an empty syntax, which makes two. The line indented by a
  // tab is not taken as a syntax, although leading blanks before a key are accepted.
  ASSERT_EQ(d.SyntaxCount, 2);
  // Syntaxes are numbered from 1. Key and value lose their outer blanks, so "  SYNTAXC =  Hallo %1
  // " gives "Hallo %1".
  EXPECT_EQ(d.Syntaxes[1], QStringLiteral("Hallo %1"));
  EXPECT_TRUE(d.SyntaxIsC[1]);
  EXPECT_EQ(d.Syntaxes[2], QString());
  EXPECT_FALSE(d.SyntaxIsC[2]);
  // Repeated command lines are appended, and a line is split at its first equals sign, so "command
  // = b=c " adds "b=c".
  EXPECT_EQ(commandLines(d, QStringLiteral("c")), QStringLiteral("a/b=c"));
  EXPECT_EQ(commandLines(d, QStringLiteral("k")), QStringLiteral("k"));
  EXPECT_EQ(commandLines(d, QStringLiteral("l")), QStringLiteral("l1/l2"));
  // Unlike the command lists, a repeated comment replaces the earlier one.
  EXPECT_EQ(d.Comment, QStringLiteral("zweit"));
  EXPECT_EQ(d.Alternative, QStringLiteral("Hallo %1?"));
  // Needed words are split at tabs and stored in lower case.
  EXPECT_EQ(d.NeededWords, (QStringList{QStringLiteral("wetter"), QStringLiteral("regen")}));
  EXPECT_EQ(d.NeededWordCount, 2);
  // No line names placeholder 1, so this is the default of 5.
  EXPECT_EQ(d.MaxRepeat[1], 5);
  EXPECT_EQ(d.MaxRepeat[2], 3);  // "MaxRepeat12" names placeholder 2 and comes after "MaxRepeat2"
  EXPECT_EQ(d.MaxRepeat[9], 7);
  EXPECT_TRUE(d.NoRepeat);
  EXPECT_TRUE(d.NoRepeatInList);
  EXPECT_TRUE(d.HighPriority);
  const CommandDef& e = CommandBlocks[0].Commands[2];
  // An empty value still counts as one needed word, the empty one, rather than none.
  EXPECT_EQ(e.NeededWordCount, 1);
  EXPECT_EQ(e.NeededWords, QStringList{QString()});
  // Flags belong to one command and start unset after a separator.
  EXPECT_FALSE(e.HighPriority);
  // Two syntaxes of the first command, the empty one included, and one of the second.
  EXPECT_EQ(CommandBlocks[0].SyntaxTotal, 3);
  EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(EngineTest, EmptyLinesAroundSeparatorsChangeNothing) {
  loadStandard(QStringLiteral("Syntax=a\n\n#\n\nSyntax=b\n\n\n#\nSyntax=c\n"));
  const int spaced = CommandBlocks[0].CommandCount;
  CommandBlocks.clear();
  // This text also lacks the last line end, so the final line has to be read without one.
  loadStandard(QStringLiteral("Syntax=a\n#\nSyntax=b\n#\nSyntax=c"));
  EXPECT_EQ(spaced, 3);
  EXPECT_EQ(CommandBlocks[0].CommandCount, 3);
}

TEST_F(EngineTest, BadMaxRepeatFailsTheReadAndKeepsWhatWasRead) {
  // One line for each way to fail: no placeholder number, a value too large, a negative value, and
  // a word that is neither a number nor "infinite".
  const char* bad[] = {"MaxRepeat=3", "MaxRepeat1=300", "MaxRepeat1=-1", "MaxRepeat1=viele"};
  for (const char* line : bad) {
    CommandBlocks.clear();
    host.messages.clear();
    loadStandard(QStringLiteral("Syntax=vorher\nCommand=ok\n#\nSyntax=x\n") + QString::fromUtf8(line) +
                 QStringLiteral("\nSyntax=danach\n"));
    EXPECT_EQ(CommandBlocks[0].CommandCount, 2) << line;
    // Reading stops at the bad line, so "danach" is not added and the second command keeps its
    // single syntax.
    EXPECT_EQ(CommandBlocks[0].Commands[2].SyntaxCount, 1) << line;
    // The index is built only after a complete read. Without it even the sound first command
    // cannot be matched.
    EXPECT_EQ(CommandBlocks[0].SyntaxTotal, 0) << line;
    EXPECT_EQ(host.messages.size(), 1) << line;
  }
  // A partly read block is not read again: nothing matches and no second message.
  EXPECT_FALSE(run(QStringLiteral("vorher")));
  // The block already holds two commands, so it does not look unread. A block with a count of 0
  // would be read, and reported, again.
  EXPECT_EQ(host.messages.size(), 1);
}

TEST_F(EngineTest, ReaderFallsBackToWindows1252AndSplitsAnyLineEnd) {
  // In Windows-1252 the "ü" and "ß" are single bytes that are not valid UTF-8, which is what
  // triggers the fallback. The text uses CR LF, a lone CR and a lone LF, each ending exactly one
  // line.
  QByteArray bytes = platform::toWin1252(QStringLiteral("Syntax=Grüße\r\nCommand=ok\rSyntax=Maß\nCommand=out\tä"));
  writeFile(QStringLiteral("Commands.obc"), bytes);
  LoadCommandBlocks();
  const CommandDef& d = CommandBlocks[0].Commands[1];
  ASSERT_EQ(d.SyntaxCount, 2);
  EXPECT_EQ(d.Syntaxes[1], QStringLiteral("Grüße"));
  EXPECT_EQ(d.Syntaxes[2], QStringLiteral("Maß"));
  EXPECT_EQ(commandLines(d, QStringLiteral("c")), QStringLiteral("ok/out\tä"));
}

TEST_F(EngineTest, WriterAndReaderRoundTrip) {
  loadStandard(QStringLiteral(
      "Syntax=  Termin %1 um %2\nSyntaxC=Treffen %1\n"
      "MaxRepeat2=infinite\nMaxRepeat3=5\nMaxRepeat4=1\n"
      "NoRepeat\nNoRepeatInList\nHighPriority\n"
      "Comment=Ein Kommentar\nAlternative=Termin %1?\n"
      "Command=appointment\t%1\t%2\nCommand=ok\nCheckCommand=ok\nListCommand=out\tx\n"
      "NeededWords=termin\n"
      "#\n"
      "Syntax=zweiter\nCommand=ok\n"));
  const QString header = QStringLiteral("Kopfzeile 1\r\nKopfzeile 2");
  const QString elsewhere = testsupport::sandboxDir() + QStringLiteral("/anderswo/Befehle.obc");
  // A path outside the program folder is written to as it stands. The folder is not created here,
  // so saving has to create it.
  CommandBlocks[0].FileName = elsewhere;
  ASSERT_TRUE(SaveCommandFile(0, header));

  QFile f(elsewhere);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString written = QString::fromUtf8(f.readAll());
  // The writer uses its own fixed order and spelling: CheckCommand goes before Command, and
  // "infinite" becomes "Infinite". MaxRepeat3=5 is left out because 5 is the default, so reading
  // the file back restores it anyway.
  EXPECT_EQ(written, QStringLiteral(
      "Kopfzeile 1\r\nKopfzeile 2\r\n\r\n\r\n"
      "Syntax=Termin %1 um %2\r\nSyntaxC=Treffen %1\r\n"
      "MaxRepeat2=Infinite\r\nMaxRepeat4=1\r\n"
      "NoRepeat\r\nNoRepeatInList\r\nHighPriority\r\n"
      "Comment=Ein Kommentar\r\nAlternative=Termin %1?\r\n"
      "CheckCommand=ok\r\nCommand=appointment\t%1\t%2\r\nCommand=ok\r\nListCommand=out\tx\r\n"
      "\r\n#\r\n"
      "Syntax=zweiter\r\nCommand=ok\r\n"));

  // Copied by value, because the reload below replaces the block's commands.
  const CommandDef before = CommandBlocks[0].Commands[1];
  ASSERT_TRUE(LoadCommandFile(0, true));
  // The header lines do not add a command: no separator follows them, so they fall into the first
  // section and are ignored there.
  ASSERT_EQ(CommandBlocks[0].CommandCount, 2);
  const CommandDef& after = CommandBlocks[0].Commands[1];
  EXPECT_EQ(after.Syntaxes, before.Syntaxes);
  EXPECT_EQ(after.SyntaxIsC, before.SyntaxIsC);
  EXPECT_EQ(after.MaxRepeat, before.MaxRepeat);
  EXPECT_EQ(after.NoRepeat, before.NoRepeat);
  EXPECT_EQ(after.NoRepeatInList, before.NoRepeatInList);
  EXPECT_EQ(after.HighPriority, before.HighPriority);
  EXPECT_EQ(after.Comment, before.Comment);
  EXPECT_EQ(after.Alternative, before.Alternative);
  EXPECT_EQ(after.Command, before.Command);
  EXPECT_EQ(after.CheckCommand, before.CheckCommand);
  EXPECT_EQ(after.ListCommand, before.ListCommand);
  EXPECT_EQ(after.NeededWordCount, 0);  // needed words are not written
}

TEST_F(EngineTest, ProgramFolderFilesAreWrittenToTheUsersDataFolder) {
  loadStandard(QStringLiteral("Syntax=a\n"));
  writeCommands(QStringLiteral("QAccess.obc"), QStringLiteral("Syntax=mfg\nCommand=return\tGruß\n"));
  const int b = GetCommandBlock(QStringLiteral("QAccess.obc"));
  ASSERT_GT(b, 0);
  // Dropping the commands leaves only the header to be written.
  SetCommandCount(b, 0);
  ASSERT_TRUE(SaveCommandFile(b, QStringLiteral("HINWEIS:\r\nnur ein Kopf")));
  const QString written = platform::programFileForWrite(QStringLiteral("QAccess.obc"));
  // Saving also redirects the block to the user's copy, so later saves and reads of it use the
  // same file.
  EXPECT_EQ(CommandBlocks[size_t(b)].FileName, written);
  EXPECT_NE(written, folder() + QStringLiteral("QAccess.obc"));
  // The program folder's file is untouched; the user's copy is read from now on.
  QFile original(folder() + QStringLiteral("QAccess.obc"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_TRUE(original.readAll().startsWith("Syntax=mfg"));
  // Forgets the loaded block, so the next request has to choose between the two files on disk; the
  // user's copy wins.
  CommandBlocks.clear();
  loadStandard(QStringLiteral("Syntax=a\n"));
  const int again = GetCommandBlock(QStringLiteral("QAccess.obc"));
  ASSERT_GT(again, 0);
  // A file that holds only a header reads as one command without syntaxes.
  EXPECT_EQ(CommandBlocks[size_t(again)].FileName, written);
  EXPECT_EQ(CommandBlocks[size_t(again)].CommandCount, 1);
  EXPECT_EQ(CommandBlocks[size_t(again)].Commands[1].SyntaxCount, 0);
  // The user's data folder is not renewed for each test. A copy left there would be preferred over
  // the file of the same name that another test writes to its program folder.
  QFile::remove(written);
}

TEST_F(EngineTest, WriteFailureShowsTheBubble) {
  loadStandard(QStringLiteral("Syntax=x\n"));
  // Folders cannot be created under /proc, even by root, so the save fails whatever rights the
  // test runs with.
  CommandBlocks[0].FileName = QStringLiteral("/proc/orbelin-darf-hier-nicht-schreiben/Commands.obc");
  EXPECT_FALSE(SaveCommandFile(0, QStringLiteral("Kopf")));
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].text.endsWith(QStringLiteral("Commands.obc\r\nkonnte nicht gespeichert werden.")));
  EXPECT_EQ(host.messages[0].icon, IconWarning);
}
