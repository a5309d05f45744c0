#pragma once
// The figure as the command engine's host: the engine's questions become message
// bubbles, its alternatives the alternatives window, its figure commands the figure's
// own. Without a figure window it answers as the quiet host does.
#include "engine/EngineHost.h"

namespace figure {

class FigureEngineHost : public engine::EngineHost {
 public:
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override;
  void ShowAlternatives(const QString& Text, platform::AnswerIcon Icon, const engine::AlternativesList& Items, const QString& OrText,
                        bool SkipFirst, int Block, const QString& CmdStr, bool AltBubbleHigh) override;
  void ShowWelcome() override;
  void Minimize() override;
  void ClockOn() override;
  void ShowMenu() override;
  void Quit() override;
  void StopInput() override;
  void ShowStopWatch() override;

  // The program's one instance.
  static FigureEngineHost& instance();

 private:
  engine::QuietEngineHost quiet_;
};

// Installs the figure as the engine's host for the rest of the process, with the action
// words of its own windows and the keys of the bubble frame.
void installFigureEngineHost();

}  // namespace figure
