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
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmFirstStart(QWidget* parent = nullptr);
  ~frmFirstStart() override;

  int StateIndex = 0;
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("intro"); }

  void List_ItemClick(int Index);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* picFlowers;  // the frame's icon: a small bunch of flowers
  QFrame* Line4;
  ctlOBList* List;

 protected:
  // Escape starts at once, as the second link does.
  void CloseByEscape() override;
};

// A new first-start window (the figure opens it as the state "FirstStart").
QWidget* FirstStartWindow();

}  // namespace figure
