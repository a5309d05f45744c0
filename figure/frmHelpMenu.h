#pragma once
// frmHelpMenu: the help menu bubble beside the figure with the chapters of the help and
// the about box. HelpMenu opens it; BubbleHelp is F1: the help of the window in front,
// else the help menu.
#include <QFrame>
#include <QLabel>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBList.h"

namespace figure {

class frmHelpMenu : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmHelpMenu(QWidget* parent = nullptr);
  ~frmHelpMenu() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("usinghelp"); }

  static constexpr int kListBottom = 0;  // room kept below the list, inside the bubble's margin

 private:
  void List_ItemClick(int Index);

  QLabel* lblTitle;
  QLabel* Label1;
  QLabel* Label2;
  ctlOBList* List;
  QFrame* Line4;
  ctlButton* cmdClose;
  int stateIndex_ = 0;
};

// Opens the help menu as the state "HelpMenu".
void HelpMenu();
// F1: the top state's help topic in the help window; without one the help menu.
void BubbleHelp();
// The help topic F1 shows for the figure's top state; empty for the help menu.
QString TopStateHelpTopic();

}  // namespace figure
