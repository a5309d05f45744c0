#include "engine/ActionDispatcher.h"

#include <QHash>

#include "calendar_commands/CalendarCommandsStub.h"
#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "engine/Interpreter.h"
#include "engine/MailActionsStub.h"
#include "engine/ProgramActionsStub.h"
#include "engine/TermLayerActionsStub.h"
#include "engine/UserCommandsStub.h"
#include "engine/WebActionsStub.h"
#include "notes/NotesStub.h"
#include "platform/Trace.h"
#include "tools/ToolsStub.h"

namespace engine {

namespace {

ActionHook& hook() {
  static ActionHook h;
  return h;
}

// What one action gets: the arguments (A(1) = Args(1)), the depth and the out text.
struct Call {
  QStringList& args;
  int& depth;
  QString& out;
  // True when the arguments 1..n are all there; a handler missing one is not called.
  bool has(int n) const { return args.size() > n; }
  const QString& A(int n) const { return args[n]; }
};

using Handler = bool (*)(Call&);

bool interpretNested(Call& c, int block, bool forceChoice, bool quiet) {
  AlternativesList none;
  QString title = QStringLiteral("|");
  return InterpretInput(c.A(1), block, c.depth + 1, false, none, c.out, forceChoice, false, quiet, title, 0,
                        QString(), false, false);
}

bool wholeNumber(const QString& text, int& value) {
  bool ok = false;
  value = text.trimmed().toInt(&ok);
  return ok;
}

struct Entry {
  const char* word;
  Handler handler;
};

// The action words in the order in which they are tested.
const Entry kActions[] = {
    {"welcome", [](Call&) { engineHost().ShowWelcome(); return true; }},
    {"solve", [](Call& c) { return c.has(1) && ShowTermSolution(c.A(1)); }},
    {"checksolve", [](Call& c) { return c.has(1) && CheckSolve(c.A(1)); }},
    {"exec", [](Call& c) { return c.has(2) && RunProgram(c.A(1), c.A(2)); }},
    {"loadfile", [](Call& c) { return c.has(2) && OpenDocument(c.A(1), c.A(2), true, true); }},
    {"minimize", [](Call&) { engineHost().Minimize(); return true; }},
    {"clock", [](Call&) { engineHost().ClockOn(); return true; }},
    {"menu", [](Call&) { engineHost().ShowMenu(); return true; }},
    {"quit", [](Call&) { engineHost().Quit(); return true; }},
    {"layer", [](Call& c) { return c.has(1) && SwitchLayer(c.A(1)); }},
    {"websearch", [](Call& c) { return c.has(1) && WebSearch(c.A(1)); }},
    {"webencyclopediasearch", [](Call& c) { return c.has(1) && WebEncyclopediaSearch(c.A(1)); }},
    {"testinteger", [](Call& c) { return c.has(3) && TestNumberRange(c.A(1), c.A(2), c.A(3)); }},
    {"testnumber", [](Call& c) { return c.has(3) && TestNumberRange(c.A(1), c.A(2), c.A(3)); }},
    {"testfilename", [](Call& c) { return c.has(1) && IsValidFileName(c.A(1)); }},
    {"doesntendwith", [](Call& c) { return c.has(2) && !c.A(1).endsWith(c.A(2)); }},
    {"withoutspaces", [](Call& c) { return c.has(1) && !c.A(1).contains(u' '); }},
    {"withspaces", [](Call& c) { return c.has(1) && c.A(1).contains(u' '); }},
    {"appointment",
     [](Call& c) {
       return c.has(3) && calendar_commands::MakeAppointment(c.A(1), c.A(2), QString(), QString(), c.A(3), false);
     }},
    {"appointmentremind",
     [](Call& c) {
       return c.has(3) && calendar_commands::MakeAppointment(c.A(1), c.A(2), QString(), QString(), c.A(3), true);
     }},
    {"appointment2",
     [](Call& c) {
       return c.has(5) && calendar_commands::MakeAppointment(c.A(1), c.A(2), c.A(3), c.A(4), c.A(5), false);
     }},
    {"appmntseries",
     [](Call& c) {
       return c.has(6) &&
              calendar_commands::MakeAppointmentSeries(c.A(1), c.A(2), c.A(3), c.A(4), c.A(5), c.A(6));
     }},
    {"returndate", [](Call& c) { return c.has(1) && calendar_commands::ReturnDateText(c.A(1), false, c.out); }},
    {"returndatetime",
     [](Call& c) { return c.has(2) && calendar_commands::ReturnDateTimeText(c.A(1), c.A(2), c.out, false); }},
    {"returndatetime2",
     [](Call& c) { return c.has(2) && calendar_commands::ReturnDateTimeText(c.A(1), c.A(2), c.out, true); }},
    {"returntime", [](Call& c) { return c.has(1) && calendar_commands::ReturnDateText(c.A(1), true, c.out); }},
    {"timebetween",
     [](Call& c) {
       return c.has(5) && calendar_commands::TimeBetweenText(c.A(1), c.A(2), c.A(3), c.A(4), c.A(5));
     }},
    {"showday", [](Call& c) { return c.has(1) && calendar_commands::ShowDayOf(c.A(1)); }},
    {"showweek",
     [](Call& c) {
       int offset = 0;
       return c.has(1) && wholeNumber(c.A(1), offset) && calendar_commands::ShowWeekNow(offset);
     }},
    {"showweekof", [](Call& c) { return c.has(1) && calendar_commands::ShowWeekOf(c.A(1)); }},
    {"dateofappointmentafter",
     [](Call& c) {
       return c.has(3) && calendar_commands::GetDateOfAppointment(c.A(1), c.A(2), c.A(3), 1, c.out, false);
     }},
    {"dateofappointmentbefore",
     [](Call& c) {
       return c.has(3) && calendar_commands::GetDateOfAppointment(c.A(1), c.A(2), c.A(3), -1, c.out, false);
     }},
    {"dateofappointmentstartbefore",
     [](Call& c) {
       return c.has(3) && calendar_commands::GetDateOfAppointment(c.A(1), c.A(2), c.A(3), -1, c.out, true);
     }},
    {"dateofappointment",
     [](Call& c) {
       return c.has(3) && calendar_commands::GetDateOfAppointment(c.A(1), c.A(2), c.A(3), 0, c.out, false);
     }},
    {"showappointment", [](Call& c) { return c.has(1) && calendar_commands::ShowAppointmentByName(c.A(1), 0); }},
    {"showappointmentafter",
     [](Call& c) { return c.has(1) && calendar_commands::ShowAppointmentByName(c.A(1), 1); }},
    {"showappointmentbefore",
     [](Call& c) { return c.has(1) && calendar_commands::ShowAppointmentByName(c.A(1), -1); }},
    {"shownotes", [](Call& c) { return c.has(1) && notes::ShowNotes(c.A(1), nullptr); }},
    {"browse", [](Call& c) { return c.has(1) && OpenWebPage(c.A(1), true, false); }},
    {"makenote", [](Call& c) { return c.has(2) && notes::ShowNewNoteInput(c.A(1), c.A(2)); }},
    {"makeemptynote", [](Call&) { return notes::NewNoteOrLink(false, false); }},
    {"makeemptylink", [](Call&) { return notes::NewNoteOrLink(false, true); }},
    {"makeemptyappointment",
     [](Call&) {
       double start = 0;
       return calendar_commands::MakeEmptyAppointment(start, false);
     }},
    {"select",
     [](Call&) {
       SetAnswer(QStringLiteral("|"), IconWarning);
       return false;
     }},
    {"createqacmd", [](Call& c) { return c.has(2) && CreateUserCommand(c.A(1), c.A(2), true); }},
    {"stopwatch",
     [](Call&) {
       engineHost().StopInput();
       engineHost().ShowStopWatch();
       return true;
     }},
    {"stopwatchstart",
     [](Call&) {
       engineHost().StopInput();
       tools::StopWatchStart();
       return true;
     }},
    {"stopwatchstop",
     [](Call&) {
       engineHost().StopInput();
       tools::StopWatchStop();
       engineHost().ShowStopWatch();
       return true;
     }},
    {"stopwatchreset",
     [](Call&) {
       engineHost().StopInput();
       tools::StopWatchReset();
       engineHost().ShowStopWatch();
       return true;
     }},
    {"checkunit", [](Call& c) { return c.has(1) && tools::CheckUnit(c.A(1), nullptr); }},
    {"convert", [](Call& c) { return c.has(3) && tools::ConvertCommand(c.A(1), c.A(2), c.A(3), nullptr); }},
    {"checkcurr", [](Call& c) { return c.has(1) && tools::CheckUnit(c.A(1), tools::Currencies); }},
    {"convertcurr",
     [](Call& c) { return c.has(3) && tools::ConvertCommand(c.A(1), c.A(2), c.A(3), tools::Currencies); }},
    {"checkapp", [](Call& c) { return c.has(1) && CheckApp(c.A(1), c.out); }},
    {"pathfromapp", [](Call& c) { return c.has(1) && PathFromApp(c.A(1), c.out); }},
    {"resolvemailname", [](Call& c) { return c.has(1) && ResolveMailName(c.A(1), c.out); }},
    {"sendmailto", [](Call& c) { return c.has(1) && SendMailTo(c.A(1)); }},
    {"showtasks",
     [](Call&) {
       calendar_commands::ShowTasks();
       return true;
     }},
    {"maketask", [](Call& c) { return c.has(3) && calendar_commands::MakeTask(c.A(1), c.A(2), c.A(3)); }},
    {"makeemptytask", [](Call&) { return calendar_commands::MakeEmptyTask(); }},
    {"return",
     [](Call& c) {
       // At the top level the text is also shown to the user.
       if (c.depth == 1 && c.has(1))
         engineHost().ShowMessage(c.A(1), QString::fromUtf8(ProductName), IconInformation, 0, false, false);
       c.out = c.args.join(u'\t');
       if (c.out.startsWith(u'\t')) c.out.remove(0, 1);
       return true;
     }},
    {"cmdblock",
     [](Call& c) {
       if (!c.has(1)) return false;
       int block = 0;
       if (c.has(2)) block = GetCommandBlock(c.A(2));
       if (block == -1) {
         SetAnswer(QStringLiteral("der Befehlssatz \"") + c.A(2) + QStringLiteral("\" wurde nicht gefunden."),
                   IconWarning);
         return false;
       }
       return interpretNested(c, block, false, false);
     }},
    {"execcmd", [](Call& c) { return c.has(1) && interpretNested(c, 0, false, false); }},
    {"chkcmd", [](Call& c) { return c.has(1) && interpretNested(c, 0, true, true); }},
};

const QHash<QString, Handler>& actionTable() {
  static const QHash<QString, Handler> table = [] {
    QHash<QString, Handler> t;
    for (const Entry& e : kActions) t.insert(QString::fromLatin1(e.word), e.handler);
    return t;
  }();
  return table;
}

}  // namespace

const QStringList& ActionWords() {
  static const QStringList words = [] {
    QStringList w;
    for (const Entry& e : kActions) w << QString::fromLatin1(e.word);
    return w;
  }();
  return words;
}

void setActionHook(ActionHook h) { hook() = std::move(h); }

bool ExecuteAction(QString& Word, QStringList& Args, int& Depth, QString& OutText) {
  Word = TrimSpaces(Word).toLower();
  if (Args.isEmpty()) Args.append(QString());
  if (platform::traceEnabled()) platform::trace(QStringLiteral("action"), (QStringList{Word} + Args.mid(1)).join(u'\t'));
  if (hook()) {
    if (const auto result = hook()(Word, Args, Depth, OutText)) return *result;
  }
  const auto it = actionTable().constFind(Word);
  if (it == actionTable().constEnd()) return false;
  Call call{Args, Depth, OutText};
  return (*it)(call);
}

}  // namespace engine
