// The delivered vocabulary and the interpret tool: a table of German sentences and the
// action each must produce, and hostile input that must never crash the engine.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "TestSupport.h"

namespace {

// Runs the interpret tool as a separate process, feeds it typed lines on standard input and checks
// the tab-separated lines it prints. Most tests first get a folder of command files from
// vocabularyFolder, pass it to interpret and look through the returned ToolRun. Where one run
// covers a list of sentences, perInput cuts the output into one group per echoed input line, and
// the groups are matched to the sentences by position alone. The order in which the input is built
// must therefore be the order in which the results are read.
QString fixtures() { return testsupport::sourceDir() + QStringLiteral("/tests/engine/fixtures/"); }

// A program folder with the delivered command files and small stand-ins for the calendar
// blocks, which come with the calendar commands.
QString vocabularyFolder() {
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/vocabulary/");
  // Commands.obc doubles as the mark that the folder was filled before, so the tests of one
  // sandbox share a single copy. Files added to the sources later do not reach a sandbox that
  // already has this file.
  if (QFileInfo::exists(folder + QStringLiteral("Commands.obc"))) return folder;
  QDir().mkpath(folder);
  const QString data = testsupport::sourceDir() + QStringLiteral("/data/");
  for (const QString& name : QDir(data).entryList({QStringLiteral("*.obc")}))
    QFile::copy(data + name, folder + name);
  const QString stand = fixtures() + QStringLiteral("vocabulary/");
  for (const QString& name : QDir(stand).entryList({QStringLiteral("*.obc")}))
    QFile::copy(stand + name, folder + name);
  return folder;
}

// A ToolRun that was never filled in reads as a failed run: -1 and CrashExit match none of the
// values the tests ask for.
struct ToolRun {
  int exitCode = -1;
  QProcess::ExitStatus status = QProcess::CrashExit;
  QStringList lines;
};

// Blocks until the tool has ended. The checks in here are EXPECT and not ASSERT, because ASSERT
// returns without a value and cannot stand in a function that returns one; after a failed start
// the function goes on and the caller's own checks fail too.
ToolRun interpret(const QStringList& options, const QByteArray& input) {
  QProcess p;
  p.start(QStringLiteral(INTERPRET_PATH), options);
  EXPECT_TRUE(p.waitForStarted());
  p.write(input);
  // Closing the channel gives the tool its end of input once the written bytes are sent. Without
  // it, a tool that reads to the end would wait for more until the time limit.
  p.closeWriteChannel();
  // The limit is two minutes, given in milliseconds, where Qt's default is 30 seconds; the very
  // long lines of the hostile input pass through here too.
  EXPECT_TRUE(p.waitForFinished(120000));
  ToolRun r;
  r.exitCode = p.exitCode();
  r.status = p.exitStatus();
  // Empty parts are dropped, so the newline after the last line adds no entry. Only standard
  // output is read; what the tool writes to standard error does not appear in the lines.
  r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  return r;
}

// Output lines grouped per input line.
QList<QStringList> perInput(const QStringList& lines) {
  QList<QStringList> groups;
  for (const QString& l : lines) {
    // An echoed input line opens a group and is also its first entry. Lines printed before the
    // first echo belong to no input and are dropped.
    if (l.startsWith(QStringLiteral("input\t"))) groups.append(QStringList());
    if (!groups.isEmpty()) groups.last().append(l);
  }
  return groups;
}

}  // namespace

TEST(InterpretTool, PrintsActionsAnswersAndResults) {
  const ToolRun r = interpret({fixtures() + QStringLiteral("tiny")}, QByteArray("hallo Welt\nrechne 1+\nxyz\n"));
  ASSERT_EQ(r.exitCode, 0);
  // The whole output is compared, so an extra line or another order fails as well. A line break
  // inside an answer is expected as the written characters \r\n, which keeps one answer on one
  // output line.
  EXPECT_EQ(r.lines, (QStringList{
                         "input\thallo Welt",
                         "action\treturn\tHallo Welt!",
                         "bubble\t32516\tCalyra Orbelin\tHallo Welt!",
                         "return\tHallo Welt!",
                         "result\ttrue",
                         "input\trechne 1+",
                         "action\tsolve\t1+",
                         "answer\t32515\tder Term konnte nicht gelöst werden.\\r\\nder eingegebene Term hat eine inkorrekte Syntax.",
                         "result\tfalse",
                         "input\txyz",
                         "answer\t32515\tich kann mit \"xyz\" leider nichts anfangen.",
                         "result\tfalse",
                     }));
  // Without a program folder it explains its use.
  const ToolRun usage = interpret({}, QByteArray());
  EXPECT_EQ(usage.exitCode, 2);
}

TEST(Vocabulary, SentencesProduceTheirActions) {
  // Sentence, then the action line it must produce (word and arguments, Tab-separated);
  // an empty action means that nothing may run.
  const struct {
    const char* sentence;
    // Written without the leading "action" and its tab, but with the tabs of empty arguments:
    // "shownotes\t" has one empty argument and differs from "shownotes".
    const char* action;
  } table[] = {
      // Appointments and reminders (date and time parts go through the calendar blocks).
      {"Morgen 12:00 Mittagessen", "appointment\ttdy;+1d\t12:00:0\tMittagessen"},
      {"morgen 12:00 Mittagessen mit Anna", "appointment\ttdy;+1d\t12:00:0\tMittagessen mit Anna"},
      {"heute 15 Uhr Besprechung", "appointment\ttdy\t15:0:0\tBesprechung"},
      {"Termin am Freitag um 10 Uhr Friseur", "appointment\ttdy;+1d;wd6\t10:0:0\tFriseur"},
      {"am 24.12. um 18 Uhr Bescherung", "appointment\t12/24/fy\t18:0:0\tBescherung"},
      {"14:30 Telefonkonferenz", "appointment\t\t14:30:0\tTelefonkonferenz"},
      {"Übermorgen Zahnarzt", "appointment\ttdy;+2d\t\tZahnarzt"},
      {"morgen von 10 bis 12 Uhr Workshop", "appointment2\ttdy;+1d\t10:0:0\t\t12:0:0\tWorkshop"},
      {"vom 3.8. bis 14.8. Urlaub", "appointment2\t8/3/fy\t\t8/14/fy\t\tUrlaub"},
      {"jeden Montag um 9 Uhr Teamrunde", "appmntseries\ttdy\t\t2;1;;;wd2\t9:0:0\t\tTeamrunde"},
      {"erinnere mich morgen um 9 an den Zahnarzt", "appointmentremind\ttdy;+1d\t9:0:0\tZahnarzt"},
      {"erinnere mich in 10 Minuten an den Tee", "appointmentremind\t\tnow;+10m\tTee"},
      {"Erinnere mich morgen an die Blumen", "appointmentremind\ttdy;+1d\t8:0:0\tBlumen"},
      {"neuer Termin", "makeemptyappointment"},
      // Calendar views and questions.
      {"Kalender", "showday\ttdy"},
      {"zeige Termine von morgen", "showday\ttdy;+1d"},
      {"nächste Woche", "showweek\t1"},
      {"zeige mir den Kalender von nächster Woche", "showweek\t1"},
      {"Woche vom 3.5.", "showweekof\t5/3/fy"},
      {"wann ist der nächste Zahnarzt", "showappointmentafter\tZahnarzt"},
      {"wann war der letzte Friseur", "showappointmentbefore\tFriseur"},
      {"welches Datum ist Freitag", "returndate\ttdy;+1d;wd6"},
      {"wie viele Tage bis Weihnachten", "timebetween\td\ttdy\t\t12/24/ty;ahead\t"},
      // Tasks and notes.
      {"Aufgaben", "showtasks"},
      {"neue Aufgabe", "makeemptytask"},
      {"Aufgabe bis Freitag Steuererklärung abgeben", "maketask\t\ttdy;+1d;wd6\tSteuererklärung abgeben"},
      {"Aufgabe Keller aufräumen", "maketask\t\t\tKeller aufräumen"},
      {"Notizen", "shownotes\t"},
      {"neue Notiz", "makeemptynote"},
      {"notiere Milch kaufen", "makenote\tMilch kaufen\t"},
      // The figure and its tools.
      {"Menü", "menu"},
      {"Uhr", "clock"},
      {"Stoppuhr", "stopwatch"},
      {"Stoppuhr starten", "stopwatchstart"},
      {"minimieren", "minimize"},
      {"beenden", "quit"},
      {"Tschüss", "quit"},
      {"Ebene 2", "layer\t2"},
      // Calculating and converting.
      {"was ist 17% von 250", "solve\t17%*(250)"},
      {"3*(4+5)", "solve\t3*(4+5)"},
      {"5 km in Meilen", "convert\tkm\tmi\t5"},
      {"2,5 Kilogramm in Pfund", "convert\tkg\tPd (metr.)\t2,5"},
      {"100 Euro in Dollar", "convertcurr\tEuro\tDollar\t100"},
      // The web, programs and mail.
      {"suche nach günstigen Flügen nach Rom", "websearch\tgünstigen Flügen nach Rom"},
      {"was ist ein Quasar", "webencyclopediasearch\tQuasar"},
      {"wer war Goethe", "webencyclopediasearch\tGoethe"},
      {"www.example.org", "browse\twww.example.org"},
      {"heise.de", "browse\theise.de"},
      {"öffne Taschenrechner", "exec\tTaschenrechner\t"},
      {"öffne die Datei /home/anna/brief.odt", "loadfile\t/home/anna/brief.odt\t"},
      {"Mail an Peter", "sendmailto\tPeter"},
      {"mfg soll Mit freundlichen Grüßen bedeuten", "createqacmd\tmfg\tMit freundlichen Grüßen"},
      // Nothing to do.
      {"Dies ist ein Satz, den niemand versteht", ""},
  };
  // The sentences go through one process, one per line, so group i below belongs to row i of the
  // table.
  QByteArray input;
  for (const auto& row : table) input += QByteArray(row.sentence) + '\n';
  const ToolRun r = interpret({QStringLiteral("--dry-run"), QStringLiteral("--facts"),
                           fixtures() + QStringLiteral("vocabulary/facts.txt"), vocabularyFolder()},
                          input);
  // The status comes first because Qt gives the exit code a meaning only after a normal exit.
  ASSERT_EQ(r.status, QProcess::NormalExit);
  ASSERT_EQ(r.exitCode, 0);
  const QList<QStringList> groups = perInput(r.lines);
  // The loop indexes groups and table with the same i; a missing or additional echo would shift
  // the rows against each other or read past the end.
  ASSERT_EQ(groups.size(), int(std::size(table)));
  // Actions of the engine itself and the tests that guard a command are not the result.
  const QStringList helpers{"return", "cmdblock", "execcmd", "chkcmd", "select", "withoutspaces", "withspaces",
                            "doesntendwith", "checksolve", "checkunit", "checkcurr", "checkapp", "testinteger",
                            "returntime", "cleantitle", "timebeforetitle"};
  for (int i = 0; i < groups.size(); ++i) {
    const QString sentence = QString::fromUtf8(table[i].sentence);
    QStringList ran;
    // Field 1 of the line is the action word, and mid(7) cuts off "action" and its tab.
    // "action\tshowday\ttdy" has the word "showday", which is no helper, and is kept as
    // "showday\ttdy".
    for (const QString& l : groups[i])
      if (l.startsWith(QStringLiteral("action\t")) && !helpers.contains(l.section(u'\t', 1, 1)))
        ran << l.mid(7);
    const QString expected = QString::fromUtf8(table[i].action);
    // Helper actions may still have run for such a sentence, since they were left out of ran
    // above; what counts is that no other action ran and that the group ends with a false result.
    if (expected.isEmpty()) {
      EXPECT_TRUE(ran.isEmpty()) << sentence.toStdString() << " ran " << ran.join(u" | ").toStdString();
      EXPECT_EQ(groups[i].last(), QStringLiteral("result\tfalse")) << sentence.toStdString();
    } else {
      // Comparing with a list of one entry also fails when the right action runs twice or another
      // one runs beside it.
      EXPECT_EQ(ran, QStringList{expected}) << sentence.toStdString();
      EXPECT_EQ(groups[i].last(), QStringLiteral("result\ttrue")) << sentence.toStdString();
    }
  }
}

TEST(Vocabulary, OpenOffersAChoiceWhenTheProgramIsUnknown) {
  const ToolRun r = interpret({QStringLiteral("--interactive"), QStringLiteral("--dry-run"), vocabularyFolder()},
                          QByteArray("öffne Zauberkasten\n"));
  ASSERT_EQ(r.exitCode, 0);
  // Only this entry of the offered list is required; other lines in the output do not matter.
  EXPECT_TRUE(r.lines.contains(QStringLiteral("list\tWollen Sie...\t0\t\tIm Internet nach \"Zauberkasten\" suchen?")))
      << r.lines.join(u'\n').toStdString();
}

TEST(Vocabulary, UnknownInputIsAnsweredWithAnApology) {
  const ToolRun r = interpret({QStringLiteral("--interactive"), vocabularyFolder()}, QByteArray("Blubberdiblubb\n"));
  ASSERT_EQ(r.exitCode, 0);
  bool found = false;
  // The bubble is recognised by its beginning and its end, and the wording between them is left
  // open. The end carries the typed word, so the answer must quote the input unchanged.
  for (const QString& l : r.lines)
    found |= l.startsWith(QStringLiteral("bubble\t32515\tCalyra Orbelin\tEs tut mir")) &&
             l.endsWith(QStringLiteral("aber ich kann mit \"Blubberdiblubb\" leider nichts anfangen."));
  EXPECT_TRUE(found) << r.lines.join(u'\n').toStdString();
}

TEST(Vocabulary, NotesOpenTheNotesBrowser) {
  const ToolRun r = interpret({vocabularyFolder()}, QByteArray("Notizen\n"));
  ASSERT_EQ(r.exitCode, 0);
  // This looks for the line printed for the opened notes, not for the action line that the table
  // of sentences checks.
  EXPECT_TRUE(r.lines.contains(QStringLiteral("notes\t_Default"))) << r.lines.join(u'\n').toStdString();
}

TEST(Vocabulary, HostileInputNeverCrashesTheEngine) {
  // No entry may contain a newline: each must stay one input line, or the count of results at the
  // end no longer fits. Entries that name quit must not end the tool either, since the lines after
  // them still need their result.
  QStringList lines{
      "%", "%<", "%>", "%<%>", "%<command|quit%>", "suche nach %<command|quit%>", "%1", "%9%9%9", "%<^", "^",
      "\t", "\t\t\t", "suche\tnach\tx", "a\tb %1 %<upcase|x%>", "morgen %<date.obc|%1%> 12:00 x", "|", "||%>|%<|",
      "#", "=", "Syntax=x", "HighPriority", QString(QChar(8)) + "quit", "erinnere mich an an an an an an an an an",
      "von von bis bis von bis", "öffne öffne öffne", "5 in in in in in in", "%1% von %2%", "100%", "........",
  };
  // Long input of several kinds: one word of 100000 characters, 20000 blanks before a real
  // command, and repeated words, split words and unclosed template openings that give the engine
  // very many places to try.
  lines << QString(100000, u'x') << QString(20000, u' ') + "Menü" << QStringLiteral("morgen ").repeated(2000)
        << QStringLiteral("a an ").repeated(3000) + "b" << QStringLiteral("%<").repeated(5000)
        << QStringLiteral("von 1 bis 2 ").repeated(500);
  // The fixed seed produces the same 300 lines on each run, so a failure can be repeated.
  QRandomGenerator random(20261214);
  const QString alphabet = QStringLiteral("abcäöüß %<>|^\t:.;,!?0123456789\\/\"'#=");
  for (int i = 0; i < 300; ++i) {
    QString l;
    // The upper bound is exclusive, which gives lengths from 1 to 79.
    const int n = int(random.bounded(1, 80));
    for (int j = 0; j < n; ++j) l += alphabet[int(random.bounded(alphabet.size()))];
    lines << l;
  }
  QByteArray input;
  for (const QString& l : lines) input += l.toUtf8() + '\n';
  // The length of 11 is three invalid bytes, a blank, the six letters and the newline. It must be
  // adjusted when the text changes.
  input += QByteArray("\xff\xfe\x80 kaputt\n", 11);  // not UTF-8
  for (const bool interactive : {false, true}) {
    QStringList options{vocabularyFolder()};
    if (interactive) options.prepend(QStringLiteral("--interactive"));
    const ToolRun r = interpret(options, input);
    ASSERT_EQ(r.status, QProcess::NormalExit) << "interactive " << interactive;
    ASSERT_EQ(r.exitCode, 0);
    // Whether a line succeeded is not asked, only that each one got a result; the added 1 is the
    // line of invalid bytes, which is not in the list.
    EXPECT_EQ(r.lines.filter(QRegularExpression(QStringLiteral("^result\\t"))).size(), lines.size() + 1);
  }
}

// Commands and questions do the same with an end mark, more spaces or "ae", "oe", "ue",
// "ss" for the umlauts and "ß": each variant gives what its plain sentence gives.
TEST(Vocabulary, EndMarksSpacesAndUmlautSpellingsChangeNoCommand) {
  const struct {
    const char* plain;
    QList<const char*> variants;
  } rows[] = {
      {"Hilfe", {"Hilfe.", "Hilfe!", "Hilfe ?", "  Hilfe…"}},
      {"Woche", {"Woche!", "Woche."}},
      {"notizen", {"notizen!", "notizen:"}},
      {"wie spät ist es", {"wie spät ist es?", "wie  spät ist\tes ?", "wie spaet ist es?"}},
      {"wie viele Tage bis Weihnachten", {"wie viele Tage bis Weihnachten?", "wie viele  Tage bis Weihnachten ?!"}},
      {"5 km in Meilen", {"5 km in Meilen.", "5  km in  Meilen"}},
      {"3*4", {"3*4=", "3*4 =", "3*4?"}},
      {"Wurzel aus 81", {"Wurzel aus 81.", "Wurzel aus 81?"}},
      {"Menü", {"Menue", "MENUE!"}},
      {"Internetlexikon auswählen", {"Internetlexikon auswaehlen", "Internetlexikon  auswaehlen."}},
      // A "!" right after a number is the factorial, not an end mark.
      {"3!", {}},
  };
  // Each plain sentence is followed directly by its variants. The first row takes groups 0 to 4,
  // so "Woche" is group 5; the reading loop below has to walk in the same order.
  QByteArray input;
  for (const auto& row : rows) {
    input += QByteArray(row.plain) + '\n';
    for (const char* v : row.variants) input += QByteArray(v) + '\n';
  }
  // The clock is fixed because answers about the time or the days until a date are compared as
  // text, and a minute passing between two sentences would make them differ.
  const ToolRun r = interpret({QStringLiteral("--now"), QStringLiteral("2026-12-14 09:00"),
                               testsupport::sourceDir() + QStringLiteral("/data")},
                              input);
  ASSERT_EQ(r.exitCode, 0);
  const QList<QStringList> groups = perInput(r.lines);
  qsizetype at = 0;
  for (const auto& row : rows) {
    ASSERT_LT(at, groups.size());
    // The first entry is the echo of the input, which differs between spellings by design, so it
    // is cut off before comparing.
    const QStringList plain = groups[at++].mid(1);
    // Without this check a row would pass when its plain sentence and its variants all failed in
    // the same way.
    EXPECT_TRUE(plain.contains(QStringLiteral("result\ttrue"))) << row.plain << "\n" << plain.join(u'\n').toStdString();
    for (const char* v : row.variants) {
      ASSERT_LT(at, groups.size());
      // The complete output is compared, answers included, and not just the action.
      EXPECT_EQ(groups[at++].mid(1), plain) << v;
    }
  }
  // This reads the last group, so the row with "3!" has to stay the last one in the table. The
  // value 6 shows that the sign was calculated as part of the term.
  EXPECT_TRUE(groups[at - 1].contains(QStringLiteral("solution\t3! =\t6"))) << groups[at - 1].join(u'\n').toStdString();
}
