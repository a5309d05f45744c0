// interpret: reads lines from stdin and runs the command engine on each, against the
// command files of a program folder. Prints, one line each (fields separated by Tab):
//   input   <line>
//   action  <word> <arguments...>       every action the dispatcher ran, nested ones too
//   figure  <command>                   what the figure was asked to do
//   bubble  <icon> <title> <text>       a message bubble (OK; a question as --answer says)
//   list    <title> <icon> <message> <entries...>   the alternatives window
//   answer  <icon> <text>               the engine's answer when the line failed
//   return  <text>                      the out text of the command that ran
//   solution <term line> <value>        a result window (term or conversion) as it shows
//   result  true|false
//   created <kind> <start> <end> <title> <rule>  an entry the line created (CreatedEntries.h)
//   remind  <offset> <moment>           after "created": the entry reminds (CreatedEntries.h)
// Options: --interactive runs as the input line does (bubbles, alternatives);
//          --dry-run only prints the actions of other parts of the program and takes
//          them as successful (the engine's own words still run); their tests
//          ("checkunit", "checkapp" ...) then hold only for the lines of
//          --facts FILE, each a word and its arguments separated by Tab;
//          --now "YYYY-MM-DD HH:MM" fixes the clock;
//          --data DIR keeps the calendar in DIR and the notes in DIR/Notes (a fresh
//          temporary folder by default; the user's own calendar, notes and settings are
//          never touched);
//   note    <category> <text> <link>    a typed note, filed as its follow-up window would
//   notes   <category>                  the notes browser asked for
//          --answer yes|no|cancel answers every question bubble (default yes).
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>
#include <string>

#include "CreatedEntries.h"
#include "calendar_commands/AppmntRules.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarActions.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/CalendarMain.h"
#include "engine/ActionDispatcher.h"
#include "engine/ActionRegistry.h"
#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "engine/Interpreter.h"
#include "engine/outside/OutsideActions.h"
#include "notes/NotesActions.h"
#include "notes/NotesStore.h"
#include "notes/NotesWindows.h"
#include "platform/Clock.h"
#include "platform/DateTexts.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "tools/ResultHost.h"
#include "tools/ToolsActions.h"

namespace {

QString escaped(QString text) {
  if (text.contains(u'\r')) text.replace(u'\r', QLatin1String("\\r"));
  if (text.contains(u'\n')) text.replace(u'\n', QLatin1String("\\n"));
  return text;
}

void printLine(const QStringList& fields) {
  const QByteArray line = escaped(fields.join(u'\t')).toUtf8();
  std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

class PrintingHost : public engine::EngineHost {
 public:
  // The button a question bubble returns: yes, no or cancel.
  platform::MsgResult questionAnswer = platform::IdYes;
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    printLine({QStringLiteral("bubble"), QString::number(Request.Icon), Request.Title, Request.Text});
    if (Request.Buttons == platform::MbYesNoCancel) return questionAnswer;
    if (Request.Buttons == platform::MbYesNo)
      return questionAnswer == platform::IdCancel ? platform::IdNo : questionAnswer;
    return platform::IdOk;
  }
  void ShowAlternatives(const QString& Text, platform::AnswerIcon Icon, const engine::AlternativesList& Items, const QString& OrText,
                        bool SkipFirst, int, const QString&, bool) override {
    QStringList fields{QStringLiteral("list"), OrText, QString::number(Icon), Text};
    for (int i = SkipFirst ? 2 : 1; Items && i <= Items->Count(); ++i) fields << Items->ItemText(i);
    printLine(fields);
  }
  void ShowWelcome() override { figure(QStringLiteral("welcome")); }
  void Minimize() override { figure(QStringLiteral("minimize")); }
  void ClockOn() override { figure(QStringLiteral("clock")); }
  void ShowMenu() override { figure(QStringLiteral("menu")); }
  void Quit() override { figure(QStringLiteral("quit")); }
  void StopInput() override { figure(QStringLiteral("stopinput")); }
  void ShowStopWatch() override { figure(QStringLiteral("stopwatch")); }

 private:
  static void figure(const QString& what) { printLine({QStringLiteral("figure"), what}); }
};

// The notes windows: a typed note is filed at once in the category its follow-up window
// preselects (as when that window closes without a choice) and saved.
class PrintingNotesWindows : public notes::NotesWindows {
 public:
  bool ShowNewNoteInput(const notes::CNotePtr& Note, const std::function<void()>& OnCreated) override {
    const QString id = Note->Link.isEmpty() ? QStringLiteral("_Default") : QStringLiteral("_Links");
    printLine({QStringLiteral("note"), id, Note->Text, Note->Link});
    const notes::CNotesCategoryPtr category = notes::GetNoteCategory(id);
    if (!category) return false;
    category->Notes.append(Note);
    category->Changed = true;
    if (!notes::SaveChangedNoteCategories()) return false;
    if (OnCreated) OnCreated();
    return true;
  }
  bool ShowNotes(const QString& CategoryID, const notes::CNotePtr&) override {
    printLine({QStringLiteral("notes"), CategoryID});
    return true;
  }
  bool EditNote(const notes::CNotePtr& Note, bool, bool) override {
    printLine({QStringLiteral("note"), QStringLiteral("edit"), Note->Text, Note->Link});
    return notes::SaveChangedNoteCategories();
  }
};

// A result window prints its term line and its solution line.
class PrintingResultHost : public tools::ResultHost {
 public:
  void ShowResult(const QString&, const QString& TermLine, const QString& Solution) override {
    printLine({QStringLiteral("solution"), TermLine, Solution});
  }
};

// What the command line asks for.
struct Options {
  bool interactive = false;
  bool dryRun = false;
  QString folder, dataFolder;
  platform::MsgResult questionAnswer = platform::IdYes;
  QSet<QString> facts;
};

// Reads the command line; a wrong one gives its German message and false.
bool parseArguments(const QStringList& arguments, Options& o) {
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (arg == u"--interactive") {
      o.interactive = true;
    } else if (arg == u"--dry-run") {
      o.dryRun = true;
    } else if (arg == u"--now" && i + 1 < arguments.size()) {
      const QDateTime now = platform::FromIsoDateTime(arguments[++i]);
      if (!now.isValid()) {
        std::fprintf(stderr, "--now erwartet \"JJJJ-MM-TT HH:MM\".\n");
        return false;
      }
      platform::Clock::setNow(now);
    } else if (arg == u"--data" && i + 1 < arguments.size()) {
      o.dataFolder = arguments[++i];
    } else if (arg == u"--answer" && i + 1 < arguments.size()) {
      const QString a = arguments[++i];
      if (a == u"yes") o.questionAnswer = platform::IdYes;
      else if (a == u"no") o.questionAnswer = platform::IdNo;
      else if (a == u"cancel") o.questionAnswer = platform::IdCancel;
      else {
        std::fprintf(stderr, "--answer erwartet yes, no oder cancel.\n");
        return false;
      }
    } else if (arg == u"--facts" && i + 1 < arguments.size()) {
      QFile file(arguments[++i]);
      if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Die Datei mit den Fakten kann nicht gelesen werden.\n");
        return false;
      }
      for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (!line.isEmpty()) o.facts.insert(line);
      }
    } else {
      o.folder = arg;
    }
  }
  if (o.folder.isEmpty()) {
    std::fprintf(stderr,
                 "Aufruf: interpret [--interactive] [--dry-run] [--facts DATEI] [--now \"JJJJ-MM-TT HH:MM\"] "
                 "[--data ORDNER] [--answer yes|no|cancel] <Programmordner>\n");
    return false;
  }
  return true;
}

// The action words of every library, the figure's own printed, and the hook that prints each
// action (and in a dry run answers the test words from the facts instead of running them).
void registerPrintingActions(const Options& o) {
  engine::registerOutsideActions();
  calendar_commands::registerActions();
  notes::registerActions();
  tools::registerActions();
  // The figure's own windows and the menus' entries that typed words open: printed like
  // the figure's commands.
  for (const char* word : {"showhelp", "showsettings", "menucommand"})
    engine::registerAction(QString::fromLatin1(word), [w = QString::fromLatin1(word)](engine::ActionCall& c) {
      printLine(QStringList{QStringLiteral("figure"), w} + c.args.mid(1));
      return true;
    });
  // The engine's own words run in any case; in a dry run the others are only printed.
  static const QSet<QString> engineWords{
      QStringLiteral("return"),        QStringLiteral("cmdblock"),      QStringLiteral("execcmd"),
      QStringLiteral("chkcmd"),        QStringLiteral("select"),        QStringLiteral("doesntendwith"),
      QStringLiteral("withoutspaces"), QStringLiteral("withspaces")};
  static const QSet<QString> testWords{
      QStringLiteral("checksolve"),  QStringLiteral("checkunit"),   QStringLiteral("checkcurr"),
      QStringLiteral("checkapp"),    QStringLiteral("pathfromapp"), QStringLiteral("resolvemailname"),
      QStringLiteral("testinteger"), QStringLiteral("testnumber"),  QStringLiteral("testfilename")};
  engine::setActionHook(
      [dryRun = o.dryRun, &facts = o.facts](const QString& word, const QStringList& args, int,
                                            QString&) -> std::optional<bool> {
        const QStringList line = QStringList{word} + args.mid(1);
        printLine(QStringList{QStringLiteral("action")} + line);
        // The calendar's date and time answers only compute a text: the date and time blocks
        // check their numbers with them, so they run in a dry run as well, and so does the
        // check of a typed entry's title.
        if (!dryRun || engineWords.contains(word) || word == u"returndate" || word == u"returntime" ||
            word == u"cleantitle" || !engine::ActionWords().contains(word))
          return std::nullopt;
        if (testWords.contains(word)) return facts.contains(line.join(u'\t'));
        return true;
      });
}

// Interprets each line of the standard input and prints what it did.
void interpretLines(bool interactive) {
  std::string raw;
  while (std::getline(std::cin, raw)) {
    QString line = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    if (line.endsWith(u'\r')) line.chop(1);
    printLine({QStringLiteral("input"), line});
    engine::ClearAnswer();
    bool result = false;
    QString returnText;
    if (interactive) {
      result = engine::InterpretTyped(line);
    } else {
      engine::AlternativesList none;
      QString title = QStringLiteral("|");
      result = engine::InterpretInput(line, 0, 1, false, none, returnText, false, false, false, title, 0, QString(),
                                      false, false);
    }
    if (!result && !engine::AnswerText.isEmpty())
      printLine({QStringLiteral("answer"), QString::number(engine::AnswerIcon), engine::AnswerText});
    if (!returnText.isEmpty()) printLine({QStringLiteral("return"), returnText});
    printLine({QStringLiteral("result"), result ? QStringLiteral("true") : QStringLiteral("false")});
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A test tool keeps away from the user's calendar and settings: its data folder is new.
  QTemporaryDir home;
  if (!home.isValid()) {
    std::fprintf(stderr, "Es kann kein temporärer Ordner angelegt werden.\n");
    return 2;
  }
  qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
  QCoreApplication app(argc, argv);
  Options o;
  if (!parseArguments(app.arguments().mid(1), o)) return 2;
  QString path = QDir(o.folder).absolutePath();
  if (!path.endsWith(u'/')) path += u'/';
  platform::setProgramFolder(path);

  PrintingHost host;
  host.questionAnswer = o.questionAnswer;
  engine::setEngineHost(&host);
  // The calendar of this run, and the windows that print what the commands created.
  static cycalendar::CalendarMain calendarMain;  // starts the calendar library
  QString dataFolder = o.dataFolder.isEmpty() ? home.path() + QStringLiteral("/kalender") : o.dataFolder;
  QDir().mkpath(dataFolder);
  auto calendar = std::make_shared<cycalendar::Calendar>();
  calendar->InitCalendarObject(QDir(dataFolder).absolutePath());
  calendar_commands::setCommandsCalendar(calendar);
  interpret::PrintingCalendarWindows windows;
  calendar_commands::setCalendarWindows(&windows);
  notes::InitNotesIn(dataFolder + QStringLiteral("/Notes"));
  PrintingNotesWindows notesWindows;
  notes::setNotesWindows(&notesWindows);
  if (QFile::exists(platform::programFileForRead(QStringLiteral("ApmRules.ini")))) calendar_commands::LoadAppmntRules();
  registerPrintingActions(o);
  PrintingResultHost resultHost;
  tools::setResultHost(&resultHost);

  engine::LoadCommandBlocks();
  interpretLines(o.interactive);
  calendar->Release();
  calendar_commands::setCalendarWindows(nullptr);
  calendar_commands::setCommandsCalendar(nullptr);
  notes::setNotesWindows(nullptr);
  engine::setEngineHost(nullptr);
  tools::setResultHost(nullptr);
  return 0;
}
