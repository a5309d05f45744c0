#pragma once
// frmSDWindow: the prompt that appears when a window of a hidden desktop layer comes to
// the front: switch to that window's layer, fetch the window into the visible layer, or
// cancel. An ordinary topmost window with its title bar (not a figure state), laid out in
// the frame of the program's dialogs; its buttons also act when something is dragged over
// them. The layer watch runs again when it closes.
#include <QFrame>
#include <QImage>
#include <QLabel>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "tools/LayerDesktop.h"

namespace tools {

class frmSDWindow : public BubbleWindow {
  Q_OBJECT

 public:
  explicit frmSDWindow(QWidget* parent = nullptr);
  ~frmSDWindow() override;

  // The window of the hidden layer the prompt is about, and that layer.
  void SetTarget(LayerWindowId Window, int OnLayer) {
    Handle = Window;
    Layer = OnLayer;
  }

  Q_INVOKABLE void Form_Show() {}
  // No icon: the title moves to the icon's place.
  void NoIcon();
  void SetIcon(const QImage& icon);
  // The window's title, wrapped when it is long.
  void SetName(const QString& Title);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Relayout();
  void ctlButton1_Click();
  void ctlButton2_Click();
  void ctlButton3_Click();

  LayerWindowId Handle = 0;
  int Layer = 0;
  QLabel* Label8;
  QLabel* picIcon;
  QLabel* lblName;
  QFrame* Line4;
  QLabel* Label5;  // the arrows before the three explanations
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  ctlButton* ctlButton1;  // "Ebene wechseln"
  ctlButton* ctlButton2;  // "Fenster holen"
  ctlButton* ctlButton3;  // "Abbrechen"
};

}  // namespace tools
