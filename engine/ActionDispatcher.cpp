#include "engine/ActionDispatcher.h"

#include <QHash>
#include <exception>

#include "engine/ActionRegistry.h"
#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "engine/Interpreter.h"
#include "engine/NotAvailableAnswer.h"
#include "engine/PreparedSyntax.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"

namespace engine {

namespace {

ActionHook& hook() {
  static ActionHook h;
  return h;
}

using Call = ActionCall;
using Handler = bool (*)(Call&);

bool interpretNested(Call& c, int block, bool forceChoice, bool quiet) {
  AlternativesList none;
  QString title = QStringLiteral("|");
  return InterpretInput(c.A(1), block, c.depth + 1, false, none, c.out, forceChoice, false, quiet, title, 0,
                        QString(), false, false);
}

struct Entry {
  const char* word;
  Handler handler;
};

// The action words in the order in which they are tested. Words without a handler here
// belong to a feature, which registers their handler (engine/ActionRegistry.h).
const Entry kActions[] = {
    {"welcome", [](Call&) { engineHost().ShowWelcome(); return true; }},
    {"solve", nullptr},
    {"checksolve", nullptr},
    {"exec", nullptr},
    {"loadfile", nullptr},
    {"minimize", [](Call&) { engineHost().Minimize(); return true; }},
    {"clock", [](Call&) { engineHost().ClockOn(); return true; }},
    {"menu", [](Call&) { engineHost().ShowMenu(); return true; }},
    {"quit", [](Call&) { engineHost().Quit(); return true; }},
    {"layer", nullptr},
    {"websearch", nullptr},
    {"webencyclopediasearch", nullptr},
    {"testinteger", nullptr},
    {"testnumber", nullptr},
    {"testfilename", nullptr},
    {"doesntendwith", [](Call& c) { return c.has(2) && !c.A(1).endsWith(c.A(2)); }},
    {"withoutspaces", [](Call& c) { return c.has(1) && !c.A(1).contains(u' '); }},
    {"withspaces", [](Call& c) { return c.has(1) && c.A(1).contains(u' '); }},
    {"appointment", nullptr},
    {"appointmentremind", nullptr},
    {"appointment2", nullptr},
    {"appmntseries", nullptr},
    // A series of reminders ("erinnere mich täglich um 7 Uhr an Tabletten"), with the arguments
    // of "appmntseries" (registered by the calendar commands).
    {"appmntseriesremind", nullptr},
    {"returndate", nullptr},
    {"returndatetime", nullptr},
    {"returndatetime2", nullptr},
    {"returntime", nullptr},
    {"timebetween", nullptr},
    {"showday", nullptr},
    {"showweek", nullptr},
    {"showweekof", nullptr},
    {"dateofappointmentafter", nullptr},
    {"dateofappointmentbefore", nullptr},
    {"dateofappointmentstartbefore", nullptr},
    {"dateofappointment", nullptr},
    {"showappointment", nullptr},
    {"showappointmentafter", nullptr},
    {"showappointmentbefore", nullptr},
    {"shownotes", nullptr},
    {"browse", nullptr},
    {"makenote", nullptr},
    {"makeemptynote", nullptr},
    {"makeemptylink", nullptr},
    {"makeemptyappointment", nullptr},
    {"select",
     [](Call&) {
       SetAnswer(QStringLiteral("|"), IconWarning);
       return false;
     }},
    {"createqacmd", nullptr},
    {"stopwatch",
     [](Call&) {
       engineHost().StopInput();
       engineHost().ShowStopWatch();
       return true;
     }},
    {"stopwatchstart", nullptr},
    {"stopwatchstop", nullptr},
    {"stopwatchreset", nullptr},
    {"checkunit", nullptr},
    {"convert", nullptr},
    {"checkcurr", nullptr},
    {"convertcurr", nullptr},
    {"checkapp", nullptr},
    {"pathfromapp", nullptr},
    {"resolvemailname", nullptr},
    {"sendmailto", nullptr},
    {"showtasks", nullptr},
    {"maketask", nullptr},
    // The check of a typed entry's title: no day, time or length left in it (registered by
    // the calendar commands).
    {"cleantitle", nullptr},
    // The check that a time right before a typed title keeps its minutes (registered by the
    // calendar commands).
    {"timebeforetitle", nullptr},
    {"makeemptytask", nullptr},
    // The figure's help window and program settings (registered by the figure).
    {"showhelp", nullptr},
    {"showsettings", nullptr},
    // What a click on an entry of a fixed menu runs, by its command (engine/FixedMenus.h;
    // registered by the menus' windows).
    {"menucommand", nullptr},
    {"return",
     [](Call& c) {
       // At the top level the text is also shown to the user.
       if (c.depth == 1 && c.has(1))
         engineHost().ShowMessage({.Text = c.A(1),
                                   .Title = QString::fromUtf8(ProductName),
                                   .Icon = IconInformation,
                                   .Buttons = platform::MbOk});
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

bool actionFailed(const QString& word, const QString& reason) {
  if (platform::traceEnabled()) platform::trace(QStringLiteral("action failed"), word + u'\t' + reason);
  QString text = QStringLiteral("bei der Aktion \"") + word + QStringLiteral("\" ist ein Fehler aufgetreten");
  text += reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason;
  if (!text.endsWith(u'.')) text += u'.';
  SetAnswer(text, IconError);
  return false;
}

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
  Word = LowerCase(platform::Trim(Word));
  if (Args.isEmpty()) Args.append(QString());
  if (ResultCache ? TraceActions : platform::traceEnabled())
    platform::trace(QStringLiteral("action"), (QStringList{Word} + Args.mid(1)).join(u'\t'));
  if (hook()) {
    if (const auto result = hook()(Word, Args, Depth, OutText)) return *result;
  }
  const auto it = actionTable().constFind(Word);
  if (it == actionTable().constEnd()) return false;
  Call call{Args, Depth, OutText};
  const ActionHandler feature = *it ? ActionHandler() : registeredAction(Word);
  if (!*it && !feature) return AnswerNotAvailable(QStringLiteral("die Aktion \"") + Word + QLatin1Char('"'));
  // An error inside an action ends that action, never the program: it fails with an answer.
  try {
    return *it ? (*it)(call) : feature(call);
  } catch (const std::exception& e) {
    return actionFailed(Word, QString::fromUtf8(e.what()));
  } catch (...) {
    return actionFailed(Word, QString());
  }
}

}  // namespace engine
