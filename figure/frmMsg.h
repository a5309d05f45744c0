#pragma once
// frmMsg: the message bubble. One instance per message: created, filled by Init, opened
// as a figure state, closed by its state (which unloads it). A result button sets Result
// and Closed (the waiting opener closes the state); the close button closes the state
// itself with Result 2; "Mehr..." runs its action and the window stays.
#include <QLabel>
#include <QWidget>
#include <array>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"

namespace figure {

class frmMsg : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  // The message's width; with an icon the window is as much wider as the icon needs.
  static constexpr int kWidth = 320;

  explicit frmMsg(QWidget* parent = nullptr);
  ~frmMsg() override;

  int StateIndex = 0;
  bool Closed = false;
  int Result = 0;
  QString ActionAtClose;  // run at unload while the check box is shown and ticked

  // ButtonCode: -2 close button, -1 none, else a button set (platform::MsgButtons: MbOk
  // "OK", MbOkCancel, MbAbortRetryIgnore "Abbrechen"/"Wiederholen"/"Ignorieren",
  // MbYesNoCancel, MbYesNo, MbRetryCancel). Icon: an icon kind (platform::AnswerIcon), 0
  // none. A button's press leaves its result (platform::MsgResult) in Result.
  void Init(const QString& Text, const QString& Title, int Icon, int ButtonCode, const QString& MoreAction,
            bool ShowCheckBox);
  Q_INVOKABLE void Form_Show();

  QLabel* lblTitle;
  QLabel* lblMsg;
  ctlOBCheckBox* chkDontShowAgain;
  ctlButton* cmdClose = nullptr;  // only with the close button (ButtonCode -2)
  std::array<ctlButton*, 3> cmd;

  // The icon of an icon kind as the desktop's theme draws it (32 × 32); null for 0.
  static QPixmap SystemIcon(int icon);

 signals:
  // A result button or the close button was pressed.
  void Answered();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void cmd_Click(int index);
  void cmdClose_Click();

  QString MoreAction;
  bool checkBoxShown_ = false;
  bool unloaded_ = false;
};

}  // namespace figure
