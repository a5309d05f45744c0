#pragma once
// frmMsg: the message bubble. One instance per message: created, filled by Init, opened
// as a figure state, closed by its state (which unloads it). A result button (its answer in
// its Tag) sets Result and Closed (the waiting opener closes the state); the close button
// closes the state itself with IdCancel; "Mehr..." runs its action and the window stays.
#include <QLabel>
#include <QWidget>
#include <array>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "engine/EngineHost.h"
#include "platform/MessageBox.h"

namespace figure {

class frmMsg : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  // The message's width; with an icon the window is as much wider as the icon needs.
  static constexpr int kWidth = 320;

  explicit frmMsg(QWidget* parent = nullptr);
  ~frmMsg() override;

  // Fills the bubble: its title (already the shown one: "|" is replaced by the opener), the
  // icon and text, the button set (MbCloseButton: the close button at the top right; MbNone:
  // no button), "Mehr..." and the check box with the action run at unload while it is ticked.
  void Init(const engine::MessageRequest& Message);
  Q_INVOKABLE void Form_Show();

  // A result button or the close button was pressed, and which one.
  bool Closed() const { return closed_; }
  platform::MsgResult Result() const { return result_; }

  // The icon of an icon kind as the desktop's theme draws it (32 × 32); null for none.
  static QPixmap SystemIcon(platform::AnswerIcon icon);

 signals:
  // A result button or the close button was pressed.
  void Answered();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void cmd_Click(int index);
  void cmdClose_Click();

  int StateIndex = 0;
  QLabel* lblTitle;
  QLabel* lblMsg;
  ctlOBCheckBox* chkDontShowAgain;
  ctlButton* cmdClose = nullptr;  // only with the close button
  std::array<ctlButton*, 3> cmd;

  bool closed_ = false;
  platform::MsgResult result_ = platform::IdNone;
  QString ActionAtClose;  // run at unload while the check box is shown and ticked
  QString MoreAction;
  bool checkBoxShown_ = false;
  bool unloaded_ = false;
};

}  // namespace figure
