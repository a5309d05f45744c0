// Command files as found on disk: cut short, damaged, not UTF-8, with huge lines or
// hostile templates. The reader and the interpreter stay within their data and finish.
#include "EngineTestSupport.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include "engine/CommandFile.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// A well-formed file that the tests cut and damage. It mixes a header, umlauts of two bytes,
// nested templates, a call into Zweit.obc and a syntax equal to the template opener, so that a cut
// or a changed byte can land inside each of these.
const QByteArray kRich =
    "Orbelin - Befehle des Tests\r\n"
    "\r\n\r\n"
    "Comment=Grüßen\r\n"
    "Syntax=hallo %1\r\n"
    "SyntaxC=hi %1 und %2\r\n"
    "MaxRepeat1=Infinite\r\n"
    "MaxRepeat2=3\r\n"
    "NoRepeatInList\r\n"
    "HighPriority\r\n"
    "NeededWords=hallo\thi\r\n"
    "Alternative=Grüßen %1\r\n"
    "CheckCommand=ok\r\n"
    "Command=out\tHallo %<upcase|%1%>!\r\n"
    "ListCommand=out\t%1\r\n"
    "\r\n#\r\n"
    "Syntax=rechne %1\r\n"
    "Command=out\t%<trim| %1 %>%<char|65%>%<newline%>%<firstup|%1%>\r\n"
    "\r\n#\r\n"
    "Syntax=%1 %2 %3\r\n"
    "Syntax=%1%2\r\n"
    "Command=out\t%<Zweit.obc|%2%>\r\n"
    "\r\n#\r\n"
    "Syntax=%<\r\n"
    "Command=%<command|ok%>\r\n";

// A block that calls itself until the depth limit ends it.
const QByteArray kSelf =
    "Syntax=%1\r\n"
    "CheckCommand=ok\t%<Zweit.obc|%1%>\r\n"
    "Command=out\t%<Zweit.obc|%1%>\r\n";

// The first five inputs are shaped after syntaxes in kRich. The last has 300 characters and no
// blank, which suits "%1%2" and gives the matcher many places to split.
const QStringList kInputs = {QStringLiteral("hallo welt"), QStringLiteral("hi a und b und c"),
                             QStringLiteral("rechne 1 + 2"), QStringLiteral("eins zwei drei"),
                             QStringLiteral("%<"), QString(300, u'x')};

}  // namespace

// Adds a second block file to the fixture and a helper that loads bytes as the standard block,
// checks its counts and then runs the inputs.
class CommandFileFuzz : public EngineTest {
 protected:
  void SetUp() override {
    // Has to come first: it creates the folder that the file below is written to.
    EngineTest::SetUp();
    writeFile(QStringLiteral("Zweit.obc"), kSelf);
  }
  // Loads the bytes as the standard block and runs the inputs against it; the block's
  // bookkeeping must stay consistent whatever the file held.
  void loadAndRun(const QByteArray& bytes, const std::string& what) {
    writeFile(QStringLiteral("Commands.obc"), bytes);
    LoadCommandBlocks();
    // The reference is used only up to the runs below. They can append Zweit.obc to CommandBlocks,
    // and growing the list may move its elements.
    const CommandBlock& block = CommandBlocks[0];
    ASSERT_GE(block.CommandCount, 0) << what;
    // Commands are numbered from 1, so the list needs one element more than the count; the same
    // holds for the syntaxes of each command.
    ASSERT_LT(block.CommandCount, block.Commands.size()) << what;
    for (int c = 1; c <= block.CommandCount; ++c)
      ASSERT_LT(block.Commands[c].SyntaxCount, block.Commands[c].Syntaxes.size()) << what;
    for (const QString& input : kInputs) {
      run(input);
      runInteractive(input);
    }
    // SetUp runs once per test, but this helper runs many times in one, so blocks and recorded
    // calls are dropped here.
    CommandBlocks.clear();
    host.messages.clear();
    host.alternatives.clear();
  }
};

TEST_F(CommandFileFuzz, EveryTruncationReadsAndRuns) {
  // Runs from the empty file up to and including the whole one.
  for (int cut = 0; cut <= kRich.size(); ++cut) {
    loadAndRun(kRich.left(cut), "cut at " + std::to_string(cut));
    // A failed ASSERT leaves only loadAndRun, so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
}

TEST_F(CommandFileFuzz, DamagedBytesReadAndRun) {
  // The fixed seed gives the same damage at each run, so a failing round can be repeated by its
  // number.
  QRandomGenerator random(1402);
  // Bytes that mean something to the reader or the templates, and two that are not valid UTF-8 by
  // themselves.
  const char interesting[] = {'\0', '\n', '\r', '\t', '%', '<', '>', '|', '^', '=', '#', '1', '9', char(0xff), char(0xc3)};
  for (int round = 0; round < 120; ++round) {
    QByteArray bytes = kRich;
    // The bound is drawn anew at each pass. It is at least 1 and at most 5, so the first write is
    // certain and a sixth cannot happen. Reordering the draws would change the files of all later
    // rounds.
    for (int f = 0; f < 1 + int(random.bounded(5)); ++f)
      bytes[int(random.bounded(bytes.size()))] =
          random.bounded(2) ? interesting[random.bounded(int(sizeof interesting))] : char(random.bounded(256));
    loadAndRun(bytes, "round " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
}

TEST_F(CommandFileFuzz, OddFilesReadOrFailCleanly) {
  struct Case {
    QByteArray bytes;
    bool loads;
  };
  const QByteArray manyCommands = QByteArray("Syntax=befehl %1\nCommand=ok\n#\n").repeated(20000);
  // The flag says whether the read ends without a bubble. Lengths are given for texts with zero
  // bytes, which would otherwise end the literal. "MaxRepeat0=3" loads, whereas a missing number
  // fails, and 4000 characters with HighPriority overflow the weight.
  const Case cases[] = {
      {QByteArray(), true},
      {QByteArray("\xef\xbb\xbf", 3), true},
      {QByteArray("#\n#\n#"), true},
      {QByteArray("Nur eine Kopfzeile"), true},
      {QByteArray("\xff\xfe\x00S\x00y\x00n\x00t\x00\x61\x00x\x00=\x00\x61", 18), true},  // UTF-16
      {QByteArray(4 << 20, 'a'), true},
      {"Syntax=" + QByteArray(2 << 20, 'b') + " %1\nCommand=ok", true},
      {"Syntax=" + QByteArray("%1").repeated(50000), true},
      {QByteArray("Syntax=x\nNeededWords=") + QByteArray("\t").repeated(100000), true},
      {manyCommands, true},
      {QByteArray("Syntax=x\nmaxrepeat"), false},
      {QByteArray("Syntax=x\nMaxRepeat\xd9\xa3=1"), false},  // a digit, but not 0 to 9
      {QByteArray("Syntax=x\nMaxRepeat0=3"), true},
      {QByteArray("Syntax=x\nMaxRepeat1=1e300"), false},
      {QByteArray("Syntax=x\nMaxRepeat1=nan"), false},
      {QByteArray("Syntax=x\nMaxRepeat1=255,5"), false},
      {QByteArray("Syntax=x\nMaxRepeat1="), false},
      {QByteArray("HighPriority\n") + QByteArray("Syntax=") + QByteArray(4000, 'h'), false},
  };
  for (const Case& c : cases) {
    // Shortened because some cases are megabytes long.
    const std::string what = c.bytes.left(40).toStdString();
    writeFile(QStringLiteral("Commands.obc"), c.bytes);
    QElapsedTimer timer;
    timer.start();
    LoadCommandBlocks();
    // Taken before the inputs run, since they may read an empty block again and add bubbles that
    // do not belong to this load.
    const bool failed = !host.messages.isEmpty();
    EXPECT_EQ(!failed, c.loads) << what;
    for (const QString& input : {QStringLiteral("befehl eins"), QStringLiteral("x"), QString(5000, u'a')}) run(input);
    // A generous ceiling, meant to catch a run that does not end rather than to measure speed.
    EXPECT_LT(timer.elapsed(), 60000) << what;
    CommandBlocks.clear();
    // A bubble left over would make the next case count as failed.
    host.messages.clear();
  }
}

TEST_F(CommandFileFuzz, HostileTemplatesEnd) {
  // Covers unclosed and empty templates, character codes out of range, nesting, calls into the
  // block that calls itself, and block names with no file behind them.
  const char* templates[] = {
      "out\t%<",          "out\t%<%>",          "out\t%<|%>",         "out\t%<command|%>",
      "out\t%<command%>", "%<command|out\tx%>", "out\t%<char|-1%>",   "out\t%<char|99999999999%>",
      "out\t%<^%>",       "out\t%<^|x%>",       "out\t%<trim|%<trim|x%>%>", "out\t%<Zweit.obc|%1%>",
      "out\t%<^Zweit.obc|%1%>", "out\t%<nichtda.obc|%1%>", "out\t%<../../etc/passwd|x%>", "\t\t\t",
      "out\t%1%2%3%4%5%6%7%8%9%0%", "out\t%<firstup|%>",
  };
  for (const char* t : templates) {
    QElapsedTimer timer;
    timer.start();
    // The syntax is a lone placeholder, so the inputs reach the template instead of failing to
    // match.
    loadAndRun(QByteArray("Syntax=%1\nCommand=") + t, t);
    EXPECT_LT(timer.elapsed(), 30000) << t;
    if (HasFatalFailure()) return;
  }
}

TEST_F(CommandFileFuzz, OneAnsiLineOrACutCharacterLeavesTheOtherLinesAlone) {
  struct Case {
    QByteArray bytes;
    QStringList syntaxes;
  };
  // The encoding is decided line by line: "ma\xdf" is read as ANSI between two UTF-8 lines, and
  // the byte order mark does not become part of the first key. In the last case doubled line ends
  // only make empty lines, which do not split the command.
  const Case cases[] = {
      {"\xef\xbb\xbfSyntax=grüße\r\nSyntax=ma\xdf\r\nSyntax=öl", {"grüße", "maß", "öl"}},
      {"Syntax=grüße\nSyntax=wei\xc3", {"grüße", "weiÃ"}},  // cut inside "ß": that line alone is ANSI
      {"Syntax=a\r\rSyntax=b\n\r\nSyntax=c\r", {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    writeFile(QStringLiteral("Commands.obc"), c.bytes);
    LoadCommandBlocks();
    ASSERT_EQ(CommandBlocks[0].CommandCount, 1) << c.bytes.toStdString();
    const CommandDef& d = CommandBlocks[0].Commands[1];
    QStringList read;
    for (int s = 1; s <= d.SyntaxCount; ++s) read << d.Syntaxes[s];
    EXPECT_EQ(read, c.syntaxes) << c.bytes.toStdString();
    CommandBlocks.clear();
  }
}
