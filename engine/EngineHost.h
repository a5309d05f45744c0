#pragma once
// What the command engine needs of the figure: its blocking message bubble, the
// alternatives window opened as a figure state, and the figure's own commands.
// The figure window implements this interface and installs itself with setEngineHost;
// until then (and in tools and tests) a quiet host answers every bubble with OK.
#include <QString>
#include <memory>

#include "engine/AlternativesList.h"
#include "platform/MessageBox.h"

namespace engine {

// One message of the figure's blocking message bubble, field by field:
//   ShowMessage({.Text = ..., .Title = QStringLiteral("|"), .Icon = platform::IconWarning,
//                .Buttons = platform::MbYesNo, .Critical = true, .DontClosePreviousBubble = true})
struct MessageRequest {
  QString Text = {};
  // "|" stands for the program's own title; empty: no title row.
  QString Title = {};
  // An icon kind beside the message, sounded as the bubble opens.
  platform::AnswerIcon Icon = platform::IconNone;
  platform::MsgButtons Buttons = platform::MbOk;
  // The figure plays its critical-message animation instead of the normal one.
  bool Critical = false;
  // When the message closes, the window of the state below is not shown again at once.
  bool NoShowOtherAtEnd = false;
  bool DontClosePreviousBubble = false;
  // The check box "Hinweis nicht erneut anzeigen", ticked at first; ActionAtClose runs
  // through the dispatcher when the bubble goes while it is still ticked.
  bool ShowCheckBox = false;
  QString ActionAtClose = {};
  // The action word of a "Mehr..." button after the set's buttons; empty: no such button.
  QString MoreAction = {};
};

class EngineHost {
 public:
  virtual ~EngineHost();

  // The figure's blocking message bubble; returns the pressed button (IdCancel when the
  // bubble was closed without one).
  virtual platform::MsgResult ShowMessage(const MessageRequest& Request) = 0;

  // Prepares the alternatives window and opens it as the figure state "AlternativeList"
  // at the bubble position (59, 40), or (103, 31) with AltBubbleHigh. A click on an entry
  // interprets CmdStr again in Block with the entry's syntax position and values.
  virtual void ShowAlternatives(const QString& Text, platform::AnswerIcon Icon, const AlternativesList& Items,
                                const QString& OrText, bool SkipFirst, int Block,
                                const QString& CmdStr, bool AltBubbleHigh) = 0;

  // The figure's commands reached by action words.
  virtual void ShowWelcome() = 0;
  virtual void Minimize() = 0;
  virtual void ClockOn() = 0;
  virtual void ShowMenu() = 0;
  virtual void Quit() = 0;
  virtual void StopInput() = 0;
  virtual void ShowStopWatch() = 0;
};

// A host without a display: bubbles are answered with OK at once, figure commands do
// nothing. Every call is written to the trace.
class QuietEngineHost : public EngineHost {
 public:
  platform::MsgResult ShowMessage(const MessageRequest& Request) override;
  void ShowAlternatives(const QString& Text, platform::AnswerIcon Icon, const AlternativesList& Items,
                        const QString& OrText, bool SkipFirst, int Block, const QString& CmdStr,
                        bool AltBubbleHigh) override;
  void ShowWelcome() override;
  void Minimize() override;
  void ClockOn() override;
  void ShowMenu() override;
  void Quit() override;
  void StopInput() override;
  void ShowStopWatch() override;
};

// The installed host (a QuietEngineHost when none was installed).
EngineHost& engineHost();
// Installs a host; nullptr goes back to the quiet one. The caller keeps ownership.
void setEngineHost(EngineHost* host);

// The usual warning: the apology prefix (GetApology) and Text in the message bubble, titled
// with the program's name, OK alone, critical, the bubble below left open.
void ShowApologyWarning(const QString& Text);

// The program's title used for bubbles titled "|" and for the engine's own bubbles.
inline const char* const ProductName = "Calyra Orbelin";

}  // namespace engine
