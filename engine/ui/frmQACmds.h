#pragma once
// frmQACmds ("Benutzerbefehle bearbeiten"): adds, changes and deletes the user's
// abbreviations. It works on a copy in its list; only OK replaces the commands of
// "QAccess.obc" and writes the file.
//
// Opened as the modal figure state "QACommands".
#include <QLabel>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"

namespace engine {

class frmQACmds : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmQACmds(QWidget* parent = nullptr);
  ~frmQACmds() override;

  int StateIndex = 0;

  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_qacmds"); }

  // Creates the window and opens it as the figure state "QACommands".
  static frmQACmds* Open();

  // Adds an item with this abbreviation and meaning and selects it.
  void AddCommand(const QString& Abbrev, const QString& cmd);

  QLabel* Label1;
  QLabel* lblTitle;
  QLabel* lblDesc;
  ctlOBList* List;
  ctlButton* cmdNew;
  ctlButton* cmdDelete;
  QLabel* lblCmd;
  ctlOBCombo* txtName;
  QLabel* lblAction;
  ctlOBCombo* txtAction;
  ctlButton* cmdSelect;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;

  // Selects an item as a mouse press on it does.
  void SelectItem(int Index);
  void cmdNew_Click();
  void cmdDelete_Click();
  void cmdSelect_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateControls();
  void ShowSelectedCommand();
  void CommitName();
  void CommitAction();
  void CloseWindow();
};

}  // namespace engine
