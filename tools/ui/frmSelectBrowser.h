#pragma once
// frmSelectBrowser ("Browserauswahl"): chooses the browser the web functions use from the
// browsers of this desktop, the system's default browser and "Keinen Browser verwenden",
// or a program typed by the user. OK stores the choice as BrowserPath; OK and Cancel only
// set Closed: the reader that opened the window closes its state.
#include <QLabel>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "engine/outside/WebChoices.h"

namespace tools {

class frmSelectBrowser : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmSelectBrowser(QWidget* parent = nullptr);
  ~frmSelectBrowser() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }
  // OK or Cancel was clicked since Init.
  bool Closed() const { return closed_; }

  // Fills the window for the current value of BrowserPath ("|" = not chosen yet).
  void Init(const QString& BrowserPath);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_webbrowser"); }

 private:
  void cmdOK_Click();
  void cmdCancel_Click();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  ctlOBCombo* cmbBrowser;
  QLabel* Label5;
  QLabel* Label4;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;
  int stateIndex_ = 0;
  bool closed_ = false;
  engine::WebChoiceList choices_;
};

}  // namespace tools
