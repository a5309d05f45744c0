#pragma once
// What the command engine needs of the figure: its blocking message bubble, the
// alternatives window opened as a figure state, and the figure's own commands.
// The figure window implements this interface and installs itself with setEngineHost;
// until then (and in tools and tests) a quiet host answers every bubble with OK.
#include <QString>
#include <memory>

#include "engine/AlternativesList.h"

namespace engine {

class EngineHost {
 public:
  virtual ~EngineHost();

  // The figure's blocking message bubble. Title "|" stands for the program's own title;
  // Icon is an icon kind (platform::AnswerIcon, 0 = none); ButtonCode a button set
  // (platform::MsgButtons: MbOk, MbYesNo, ...). Returns the pressed button
  // (platform::MsgResult: IdOk ... IdYes, IdNo).
  virtual int ShowMessage(const QString& Text, const QString& Title, int Icon, int ButtonCode,
                          bool Critical, bool DontClosePreviousBubble) = 0;

  // Prepares the alternatives window and opens it as the figure state "AlternativeList"
  // at the bubble position (59, 40), or (103, 31) with AltBubbleHigh. A click on an entry
  // interprets CmdStr again in Block with the entry's syntax position and values.
  virtual void ShowAlternatives(const QString& Text, int Icon, const AlternativesList& Items,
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
  int ShowMessage(const QString& Text, const QString& Title, int Icon, int ButtonCode, bool Critical,
                  bool DontClosePreviousBubble) override;
  void ShowAlternatives(const QString& Text, int Icon, const AlternativesList& Items,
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

// The program's title used for bubbles titled "|" and for the engine's own bubbles.
inline const char* const ProductName = "Calyra Orbelin";

}  // namespace engine
