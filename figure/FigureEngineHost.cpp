/*
 * Routes the command engine's calls to the current frmFigure, which is looked up afresh on each
 * call because there may be none. Without one, questions and alternatives go to the quiet host,
 * while the figure commands do nothing. installFigureEngineHost registers this host and the bubble
 * keys by pointer; both are function-local statics, so the pointers stay valid after it returns.
 */
#include "figure/FigureEngineHost.h"

#include "figure/FigureActions.h"
#include "figure/FigureBubbleKeys.h"
#include "figure/frmFigure.h"
#include "figure/frmList.h"

namespace figure {

FigureEngineHost& FigureEngineHost::instance() {
  static FigureEngineHost host;
  return host;
}

void installFigureEngineHost() {
  engine::setEngineHost(&FigureEngineHost::instance());
  setBubbleKeyHost(&FigureBubbleKeys::instance());
  registerFigureActions();
}

platform::MsgResult FigureEngineHost::ShowMessage(const engine::MessageRequest& Request) {
  frmFigure* f = frmFigure::instance();
  return f ? f->ShowMessage(Request) : quiet_.ShowMessage(Request);
}

void FigureEngineHost::ShowAlternatives(const QString& Text, platform::AnswerIcon Icon, const engine::AlternativesList& Items,
                                        const QString& OrText, bool SkipFirst, int Block, const QString& CmdStr,
                                        bool AltBubbleHigh) {
  frmFigure* f = frmFigure::instance();
  if (!f) {
    quiet_.ShowAlternatives(Text, Icon, Items, OrText, SkipFirst, Block, CmdStr, AltBubbleHigh);
    return;
  }
  auto* list = new frmList();
  list->Init(Text, Icon, Items, OrText, SkipFirst, Block, CmdStr);
  // Not modal, and closed when a newer state opens above it. The tail anchor starts at (59, 40);
  // AltBubbleHigh moves it to (103, 31).
  NewStateArgs args = WindowArgs(list, false, true);
  args.AlsoIfAlreadyExists = true;
  if (AltBubbleHigh) {
    args.BubbleX = 103;
    args.BubbleY = 31;
  }
  f->NewState(QStringLiteral("AlternativeList"), nullptr, args);
}

void FigureEngineHost::ShowWelcome() {
  if (frmFigure* f = frmFigure::instance()) f->ShowWelcome();
}

void FigureEngineHost::Minimize() {
  if (frmFigure* f = frmFigure::instance()) f->Minimize();
}

void FigureEngineHost::ClockOn() {
  if (frmFigure* f = frmFigure::instance()) f->ClockOn();
}

void FigureEngineHost::ShowMenu() {
  if (frmFigure* f = frmFigure::instance()) f->ShowMenu();
}

void FigureEngineHost::Quit() {
  if (frmFigure* f = frmFigure::instance()) f->Quit();
}

void FigureEngineHost::StopInput() {
  if (frmFigure* f = frmFigure::instance()) f->StopInput();
}

void FigureEngineHost::ShowStopWatch() {
  if (frmFigure* f = frmFigure::instance()) f->ShowStopWatch();
}

}  // namespace figure
