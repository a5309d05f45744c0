/*
 * Routes the engine's requests to the figure through one replaceable host and answers them itself
 * as long as none is installed. engineHost picks the target at each call, so a host set or removed
 * with setEngineHost counts from the next request on. The fallback writes a trace entry instead of
 * opening a window, and ShowApologyWarning goes through whichever host is current.
 */
#include "engine/EngineHost.h"

#include "engine/Answer.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"

namespace engine {

EngineHost::~EngineHost() = default;

platform::MsgResult QuietEngineHost::ShowMessage(const MessageRequest& Request) {
  platform::trace("message", Request.Title + "\t" + QString::number(Request.Icon) + "\t" + Request.Text);
  return platform::IdOk;
}

void QuietEngineHost::ShowAlternatives(const QString& Text, platform::AnswerIcon, const AlternativesList& Items,
                                       const QString& OrText, bool, int, const QString&, bool) {
  // An empty Items is traced as 0 entries.
  platform::trace("alternatives", OrText + "\t" + Text + "\t" + QString::number(Items ? Items->Count() : 0));
}

void QuietEngineHost::ShowWelcome() { platform::trace("figure", "welcome"); }
void QuietEngineHost::Minimize() { platform::trace("figure", "minimize"); }
void QuietEngineHost::ClockOn() { platform::trace("figure", "clock"); }
void QuietEngineHost::ShowMenu() { platform::trace("figure", "menu"); }
void QuietEngineHost::Quit() { platform::trace("figure", "quit"); }
void QuietEngineHost::StopInput() { platform::trace("figure", "stopinput"); }
void QuietEngineHost::ShowStopWatch() { platform::trace("figure", "stopwatch"); }

namespace {
QuietEngineHost& quietHost() {
  static QuietEngineHost host;
  return host;
}
// Not owned here: the owner must call setEngineHost(nullptr) before destroying its host, or
// engineHost would return a dangling reference.
EngineHost* installedHost = nullptr;
}  // namespace

EngineHost& engineHost() { return installedHost ? *installedHost : quietHost(); }

void setEngineHost(EngineHost* host) { installedHost = host; }

void ShowApologyWarning(const QString& Text) {
  engineHost().ShowMessage({.Text = GetApology() + Text,
                            .Title = QStringLiteral("|"),
                            .Icon = platform::IconWarning,
                            .Buttons = platform::MbOk,
                            .Critical = true,
                            .DontClosePreviousBubble = true});
}

}  // namespace engine
