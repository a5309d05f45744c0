// Programs found the way launchers find them (desktop entries, PATH), started and opened
// without a shell, and the checks of typed file names and numbers.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QThread>

#include "OutsideFixtures.h"
#include "engine/Answer.h"
#include "engine/outside/DesktopApps.h"
#include "engine/outside/ProgramActions.h"

using namespace engine;
using namespace outsidetest;

namespace {

struct Desktop {
  QString record = sandbox() + QStringLiteral("/record");
  QString recorder;
  Desktop() {
    isolateDesktop();
    recorder = makeRecorder(QStringLiteral("rechenprogramm"), record);
    const QByteArray exec = recorder.toUtf8();
    writeEntry(QStringLiteral("org.example.Rechner.desktop"),
               "Name=Calculator\nName[de]=Rechner\nGenericName=Calculator\nGenericName[de]=Taschenrechner\n"
               "Keywords=calculation;\nKeywords[de]=Rechnen;Arithmetik;\nExec=" + exec + " %F\n");
    writeEntry(QStringLiteral("fuchs.desktop"), "Name=Fuchs Browser\nExec=" + exec + " %u\n");
    writeEntry(QStringLiteral("versteckt.desktop"), "Name=Versteckt\nNoDisplay=true\nExec=" + exec + "\n");
    writeEntry(QStringLiteral("entfernt.desktop"), "Name=Entfernt\nHidden=true\nExec=" + exec + "\n");
    writeEntry(QStringLiteral("fehlt.desktop"), "Name=Fehlt\nTryExec=/gibt/es/nicht\nExec=" + exec + "\n");
    qputenv("PATH", (sandbox() + QStringLiteral("/bin:/usr/bin:/bin")).toLocal8Bit());
  }
  static QString entry(const char* id) {
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/") + QLatin1String(id);
  }
};

}  // namespace

// A typed name against the fixture's entries: what a launcher would find, or nothing.
TEST(ProgramLookup, NamesOfDesktopEntries) {
  Desktop d;
  const QString calc = Desktop::entry("org.example.Rechner.desktop");
  const struct {
    const char* typed;
    QString found;
  } cases[] = {
      {"Rechner", calc},                // German name
      {"calculator", calc},             // plain name
      {"TASCHENRECHNER", calc},         // German generic name
      {"arithmetik", calc},             // German keyword
      {"org.example.Rechner", calc},    // file name of the entry
      {"Fuchs", Desktop::entry("fuchs.desktop")},  // one word of the name
      {"Versteckt", QString()},         // NoDisplay
      {"Entfernt", QString()},          // Hidden
      {"Fehlt", QString()},             // TryExec program missing
      {"", QString()},
      {"Rechner; rm -rf ~", QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(FindDesktopEntry(QString::fromUtf8(c.typed)), c.found) << c.typed;
}

// The names offered when a program name is completed: the program files of the entries
// shown in menus, without folder and extension, each once.
TEST(ProgramLookup, ProgramNamesOfShownEntries) {
  Desktop d;
  writeEntry(QStringLiteral("schreiben.desktop"),
             "Name=Schreiben\nExec=" + makeRecorder(QStringLiteral("schreibprogramm.sh"), d.record).toUtf8() + " %f\n");
  EXPECT_EQ(DesktopProgramNames(), (QStringList{QStringLiteral("rechenprogramm"), QStringLiteral("schreibprogramm")}));
}

TEST(ProgramLookup, CheckAppAsksWithTheProgramsName) {
  Desktop d;
  QString out = QStringLiteral("unberührt");
  EXPECT_TRUE(CheckApp(QStringLiteral("Taschenrechner"), out));
  EXPECT_EQ(out, QStringLiteral("Das Programm Rechner starten?"));
  EXPECT_TRUE(PathFromApp(QStringLiteral("Taschenrechner"), out));
  EXPECT_EQ(out, Desktop::entry("org.example.Rechner.desktop"));
  // A program on PATH without an entry is named as typed; its path is the program file.
  const QString onPath = makeRecorder(QStringLiteral("nurimpfad"), d.record);
  EXPECT_TRUE(CheckApp(QStringLiteral("nurimpfad"), out));
  EXPECT_EQ(out, QStringLiteral("Das Programm nurimpfad starten?"));
  EXPECT_TRUE(PathFromApp(QStringLiteral("nurimpfad"), out));
  EXPECT_EQ(out, onPath);
  out = QStringLiteral("unberührt");
  EXPECT_FALSE(CheckApp(QStringLiteral("Versteckt"), out));
  EXPECT_FALSE(PathFromApp(QStringLiteral("gibtesnicht"), out));
  EXPECT_EQ(out, QStringLiteral("unberührt"));
}

// An entry starts with its field codes expanded by the desktop's rules: the typed
// arguments arrive as arguments, never as a command line.
TEST(RunProgram, DesktopEntryGetsTheArgumentsAsTheyAre) {
  Desktop d;
  const QString file = sandbox() + QStringLiteral("/Brief an Anna; $(echo x).txt");
  QFile(file).open(QIODevice::WriteOnly);
  EXPECT_TRUE(RunProgram(QStringLiteral("Taschenrechner"), u'"' + file + u'"'));
  EXPECT_EQ(recorded(d.record), QStringList{file});
}

TEST(RunProgram, ProgramFileWithQuotedPathAndArguments) {
  Desktop d;
  EXPECT_TRUE(RunProgram(u'"' + d.recorder + u'"', QStringLiteral("-x \"zwei Wörter\" 'a;b'")));
  EXPECT_EQ(recorded(d.record), (QStringList{QStringLiteral("-x"), QStringLiteral("zwei Wörter"), QStringLiteral("'a;b'")}));
}

TEST(RunProgram, FailureAnswersWithProgramAndArguments) {
  Desktop d;
  ClearAnswer();
  EXPECT_FALSE(RunProgram(QStringLiteral("gibtesnicht"), QStringLiteral("--hilfe")));
  EXPECT_EQ(AnswerText, QStringLiteral("\"gibtesnicht --hilfe\" konnte nicht geladen werden."));
  EXPECT_EQ(AnswerIcon, IconWarning);
}

// No typed text reaches a shell: a program name or arguments full of shell syntax
// start nothing, or reach the program as plain text.
TEST(RunProgram, ShellSyntaxRunsNothing) {
  Desktop d;
  const QString opened = sandbox() + QStringLiteral("/opened");
  qputenv("ORBELIN_OPEN_PROGRAM", makeRecorder(QStringLiteral("opener"), opened).toLocal8Bit());
  const QString marker = sandbox() + QStringLiteral("/pwned");
  const QString touch = QStringLiteral("touch ") + marker;
  const QStringList hostile = {
      QStringLiteral("x; ") + touch, QStringLiteral("$(") + touch + u')', u'`' + touch + u'`',
      QStringLiteral("x\n") + touch, QStringLiteral("x' && ") + touch + QStringLiteral(" && '"),
      QStringLiteral("x\" | ") + touch + QStringLiteral(" #"),
  };
  for (const QString& h : hostile) {
    EXPECT_FALSE(RunProgram(h, QString())) << h.toStdString();  // no such program or document
    EXPECT_FALSE(RunProgram(h, QStringLiteral("arg"))) << h.toStdString();
    EXPECT_FALSE(OpenDocument(h, QString(), true, false)) << h.toStdString();
  }
  EXPECT_TRUE(RunProgram(d.recorder, QStringLiteral("\"; ") + touch + u'"'));
  EXPECT_EQ(recorded(d.record), QStringList{QStringLiteral("; ") + touch});
  QThread::msleep(200);
  EXPECT_FALSE(QFileInfo::exists(marker));
  EXPECT_FALSE(QFileInfo::exists(opened));
}

TEST(OpenDocument, OpensPrintsAndSearchesThroughTheDesktop) {
  const QString opened = sandbox() + QStringLiteral("/opened");
  const QString printed = sandbox() + QStringLiteral("/printed");
  qputenv("ORBELIN_OPEN_PROGRAM", makeRecorder(QStringLiteral("opener"), opened).toLocal8Bit());
  qputenv("ORBELIN_PRINT_PROGRAM", makeRecorder(QStringLiteral("printer"), printed).toLocal8Bit());
  const QString folder = sandbox() + QStringLiteral("/Ordner mit Leerzeichen");
  QDir().mkpath(folder);
  const QString doc = folder + QStringLiteral("/-brief.txt");
  QFile(doc).open(QIODevice::WriteOnly);

  // A folder path ending in "/" opens the folder; quotation marks are dropped.
  EXPECT_TRUE(OpenDocument(u'"' + folder + QStringLiteral("/\""), QString(), true, true));
  EXPECT_EQ(recorded(opened), QStringList{folder});
  // " Print " is compared in lower case and trimmed; the file is never taken for an option.
  EXPECT_TRUE(OpenDocument(doc, QStringLiteral(" Print "), true, true));
  EXPECT_EQ(recorded(printed), (QStringList{QStringLiteral("--"), doc}));

  ClearAnswer();
  const QString missing = sandbox() + QStringLiteral("/fehlt.pdf");
  const struct {
    const char* verb;
    const char* text;
  } failures[] = {
      {"", " konnte nicht geöffnet werden oder wurde nicht gefunden."},
      {"PRINT", " kann nicht gedruckt werden oder wurde nicht gefunden."},
      {"find", " kann nicht durchsucht werden oder wurde nicht gefunden."},
      {"unbekannt", " konnte nicht geöffnet werden oder wurde nicht gefunden."},
  };
  for (const auto& f : failures) {
    EXPECT_FALSE(OpenDocument(missing, QString::fromUtf8(f.verb), true, true));
    EXPECT_EQ(AnswerText, u'"' + missing + u'"' + QString::fromUtf8(f.text)) << f.verb;
  }
  // Other schemes than web and file addresses are not handed on.
  EXPECT_FALSE(OpenDocument(QStringLiteral("javascript:alert(1)"), QString(), true, true));
}

TEST(RunProgram, FolderWithoutArgumentsOpensAsDocument) {
  const QString opened = sandbox() + QStringLiteral("/opened");
  qputenv("ORBELIN_OPEN_PROGRAM", makeRecorder(QStringLiteral("opener"), opened).toLocal8Bit());
  EXPECT_TRUE(RunProgram(sandbox(), QString()));
  EXPECT_EQ(recorded(opened), QStringList{sandbox()});
}

TEST(Checks, FileNames) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"C:\\Eigene Dateien\\Brief 1.doc", true}, {"/home/anna/Brief 1.odt", true}, {"", true},
      {"C:\\a:b", true},  // only the first colon is looked at
      {"ab:c", false},    {":a", false},         {"was?.txt", false}, {"a*b", false},
      {"a\"b", false},    {"a<b", false},        {"a>b", false},      {"a|b", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidFileName(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(Checks, NumberRanges) {
  const struct {
    const char *value, *lower, *upper;
    bool ok;
  } cases[] = {
      {"12", "1", "", true},      {"12,6", "13", "13", true},  // rounds to 13
      {"12,5", "12", "12", true},  // halves to the even neighbour
      {" 4 ", "1", "4", true},     {"1", "1", "4", true},       {"5", "1", "4", false},
      {"0", "1", "4", false},      {"", "", "", false},         {"zwölf", "", "", false},
      {"3", "eins", "", false},    {"3", "", "vier", false},    {"3000000000", "", "", false},
      {"-7", "-10", "", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TestNumberRange(QString::fromUtf8(c.value), QString::fromUtf8(c.lower), QString::fromUtf8(c.upper)), c.ok)
        << c.value << " " << c.lower << " " << c.upper;
}
