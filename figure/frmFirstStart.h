#pragma once
// frmFirstStart: the greeting of the very first start, a modal state beside the figure,
// with two links: the quick introduction (help, then the welcome screen) or starting at
// once (the welcome screen).
#include <QFrame>
#include <QLabel>
#include <QWidget>

#include "controls/BubbleWindow.h"

#include "controls/ctlOBList.h"

namespace figure {

class frmFirstStart : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmFirstStart(QWidget* parent = nullptr);
  ~frmFirstStart() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("intro"); }

 protected:
  // Escape starts at once, as the second link does.
  void CloseByEscape() override;

 private:
  void List_ItemClick(int Index);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* picFlowers;  // the frame's icon: a small bunch of flowers
  QFrame* Line4;
  ctlOBList* List;
  int stateIndex_ = 0;
};

// A new first-start window (the figure opens it as the state "FirstStart").
QWidget* FirstStartWindow();

}  // namespace figure
