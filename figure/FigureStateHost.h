#pragma once
// The figure window's side of its state stack: animations, end actions, placing the
// state windows in their bubbles, the held-back mark and the focus hand-over.
#include "figure/StateStack.h"

namespace figure {

class frmFigure;

class FigureStateHost : public StateStackHost {
 public:
  explicit FigureStateHost(frmFigure& figure);

  void CloseCompletionList() override;
  bool AppHasFocus(bool includeTopWindow) override;
  bool ProgramInFront() override;
  void PlayAnimation(const AnimationPtr& animation) override;
  void DoAction(const QString& action) override;
  void ShowStateWindow(const FigureState& state) override;
  void DeferStateWindow() override;
  void ClearHiddenStateMark() override;
  void ReownFigure(bool takeFocus) override;
  void ChooseCursor() override;
  void StartCloseInputTimer() override;
  void StopCloseInputTimer() override;
  void SaveChangedNoteCategories() override;
  void RememberForeground() override;
  void RestoreForeground() override;
  void AfterFocusLost() override;
  void AfterFocusBack() override;
  QWidget* KeyboardHolder() override;
  bool KeyboardBack(QWidget* From) override;

 private:
  frmFigure& figure_;
  QPointer<QWidget> foreground_;
};

}  // namespace figure
