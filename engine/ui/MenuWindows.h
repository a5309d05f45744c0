#pragma once
// The figure's windows that the menus bring: the menu bubbles, the input assistant and the
// completion drop-down of the input line. The program installs one at start (as the menu
// part of the figure's windows); it also links the quick-access menu to its editor and
// gives the completion its program and currency names.
#include <QPointer>

#include "engine/QAMenu.h"
#include "engine/ui/frmICList.h"
#include "figure/FigureWindows.h"

namespace engine {

class MenuWindows : public figure::FigureWindows, public QAMenuEditorLink {
 public:
  MenuWindows();
  ~MenuWindows() override;

  QWidget* InputAssistantWindow() override;
  QWidget* MenuWindow(int MenuType) override;
  CICWordList BuildCompletionList(const QString& Text) override;
  void ShowCompletion(QWidget* figure, const CICWordList& words, int MaxCount,
                      const QString& RealText) override;
  void CloseCompletion() override;

  bool EditorOpen() override;
  void AddItem(const QString& Command, const QString& Text, const QString& Icon) override;

 private:
  QPointer<frmICList> icList_;
};

}  // namespace engine
