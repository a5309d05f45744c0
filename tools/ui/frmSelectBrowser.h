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
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmSelectBrowser(QWidget* parent = nullptr);
  ~frmSelectBrowser() override;

  int StateIndex = 0;
  bool Closed = false;

  // Fills the window for the current value of BrowserPath ("|" = not chosen yet).
  void Init(const QString& BrowserPath);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_webbrowser"); }

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  ctlOBCombo* cmbBrowser;
  QLabel* Label5;
  QLabel* Label4;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;

  void cmdOK_Click();
  void cmdCancel_Click();

 private:
  engine::WebChoiceList choices_;
};

}  // namespace tools
