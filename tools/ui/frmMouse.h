#pragma once
// frmMouse ("Mauseinstellungen"): chooses what the figure does on a click with the left,
// the right and the middle mouse button, and offers a test area (the mouse picture) that
// shows which button the program receives. The lists are filled from the figure's
// ButtonActions when the window loads; OK writes them back there (the figure stores them
// with its settings).
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <map>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "shell/ui/SingleWindow.h"
#include "controls/ctlOBCombo.h"

namespace tools {

// Opens the program's one mouse-settings window beside the figure as the modal state
// "MouseSettings". The menus call this.
void ShowMouseSettings();

class frmMouse : public BubbleWindow, public shell::SingleWindow<frmMouse> {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmMouse(QWidget* parent = nullptr);
  ~frmMouse() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }

  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_mouse"); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void cmdOK_Click();
  void cmdCancel_Click();
  // A button pressed and released on the test area (1 left, 2 right, 4 middle; others
  // are ignored).
  void shpMousePos_MouseDown(int Button);
  void shpMousePos_MouseUp();
  void tmrMouseKey_Timer();

  // The steps of building the window; each returns the bottom of what it placed.
  int BuildLists(int Top);
  int BuildTestArea(int Left, int Top);
  // The list of actions for a button, with the stored one selected.
  ctlOBCombo* ActionList(int Button, int Top);
  void setLabelColour(int Button, const QColor& colour);

  QLabel* Label1;
  QLabel* Label6;
  QLabel* Label7;
  std::map<int, QLabel*> lblAction;       // by button number 1, 2, 4
  std::map<int, ctlOBCombo*> cmbAction;  // by button number 1, 2, 4
  QImage picMouseSrc;                     // the mouse (73 × 106) and its mask beside it
  // The test area: the mouse drawn through its mask (the bubble shows around it).
  QLabel* shpMousePos;
  // The highlight over the pressed button, placed on the mouse picture.
  QWidget* shpMouseKey;
  QLabel* lblKey;
  QTimer tmrMouseKey;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;
  int stateIndex_ = 0;
};

}  // namespace tools
