/*
 * Fills the message bubble from a request, records which button was pressed and runs the follow-up
 * actions. The constructor creates all controls hidden or empty; Init then shows those the request
 * needs and sizes the body, and Form_Show draws them and sets the focus. A click stores the answer
 * and emits Answered, while "Mehr..." only runs its action. The action for the ticked check box
 * waits until closeEvent.
 */
#include "figure/frmMsg.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "controls/DialogParts.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/MessageBox.h"

namespace figure {

namespace {

// Init writes the result as a number into the button's Tag, and cmd_Click turns it back into a
// MsgResult.
struct ButtonDef {
  const char* caption;
  platform::MsgResult result;
};

// The buttons of a set from left to right, and the default and cancel button (indexes).
struct ButtonSet {
  std::vector<ButtonDef> buttons;
  int defaultButton;
  int cancelButton;
};

// With MbYesNo "Nein" is both the default and the cancel button, while MbYesNoCancel has "Ja" as
// default and "Abbrechen" for cancel. No set has more than three buttons, which is the size of
// cmd.
ButtonSet buttonSet(platform::MsgButtons code) {
  using namespace platform;
  switch (code) {
    case MbOk: return {{{"OK", IdOk}}, 0, 0};
    case MbOkCancel: return {{{"OK", IdOk}, {"Abbrechen", IdCancel}}, 0, 1};
    case MbAbortRetryIgnore: return {{{"Abbrechen", IdAbort}, {"Wiederholen", IdRetry}, {"Ignorieren", IdIgnore}}, 1, 0};
    case MbYesNoCancel: return {{{"Ja", IdYes}, {"Nein", IdNo}, {"Abbrechen", IdCancel}}, 0, 2};
    case MbYesNo: return {{{"Ja", IdYes}, {"Nein", IdNo}}, 1, 1};
    case MbRetryCancel: return {{{"Wiederholen", IdRetry}, {"Abbrechen", IdCancel}}, 0, 1};
    // MbCloseButton and MbNone end here: an empty set, and -1 matches no button index.
    default: return {{}, -1, -1};
  }
}

// The buttons of a message are equally wide, at least this wide.
constexpr int kButtonWidth = 81;
// Room between the message and the check box.
constexpr int kCheckBoxGap = 12;

// The message's width inside the bubble's frame.
int messageWidth() { return frmMsg::kWidth - BubbleWindow::FrameMargins().left() - BubbleWindow::FrameMargins().right(); }

}  // namespace

frmMsg::frmMsg(QWidget* parent) : BubbleWindow("frmMsg", parent) {
  lblTitle = SetTitle(QString(), "lblTitle");
  lblTitle->setTextFormat(Qt::PlainText);
  lblMsg = DialogLabel(Body(), "lblMsg", QString(), QRect(0, 0, messageWidth(), 13));
  lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  chkDontShowAgain = new ctlOBCheckBox(Body());
  chkDontShowAgain->setObjectName(QStringLiteral("chkDontShowAgain"));
  chkDontShowAgain->setCaption(QStringLiteral("Hinweis nicht erneut anzeigen"));
  chkDontShowAgain->setGeometry(0, 0, std::min(messageWidth(), 265), 17);
  chkDontShowAgain->hide();

  // Three buttons cover the largest set; they stay hidden until Init gives them a caption and a
  // tag. The index is captured by value, so each click reports its own button.
  for (int i = 0; i < 3; ++i) {
    ctlButton* b = AddButton(QStringLiteral("cmd%1").arg(i).toLatin1().constData(), QString());
    b->hide();
    cmd[size_t(i)] = b;
    connect(b, &ctlButton::Click, this, [this, i] { cmd_Click(i); });
  }
  FitBody();
}

frmMsg::~frmMsg() = default;

void frmMsg::Init(const engine::MessageRequest& Message) {
  ActionAtClose = Message.ActionAtClose;
  if (Message.Icon != platform::IconNone) SetIconPicture(SystemIcon(Message.Icon));
  // This comes before the text is laid out, because a message without a title is narrowed by the
  // close button's width. For other button sets cmdClose stays null, and the later code tests for
  // that.
  if (Message.Buttons == platform::MbCloseButton) {
    cmdClose = AddCloseButton();
    connect(cmdClose, &ctlButton::Click, this, &frmMsg::cmdClose_Click);
  }
  lblMsg->setText(Message.Text);
  if (!Message.Title.isEmpty()) {
    SetTitle(Message.Title, "lblTitle");
    FitLabelHeight(lblMsg);
  } else if (cmdClose) {
    // Without a title the message takes the title's place, beside the close button.
    lblMsg->resize(messageWidth() - 2 * RowGap - cmdClose->width(), lblMsg->height());
    FitLabelHeight(lblMsg);
    AddTitleWidget(lblMsg);
    lblMsg->show();  // a widget handed to another parent is hidden until shown again
  } else {
    FitLabelHeight(lblMsg);
  }

  const ButtonSet set = buttonSet(Message.Buttons);
  int n = int(set.buttons.size());
  for (int i = 0; i < n; ++i) {
    ctlButton* b = cmd[size_t(i)];
    b->setCaption(QString::fromUtf8(set.buttons[size_t(i)].caption));
    b->setTag(QString::number(set.buttons[size_t(i)].result));
    b->setDefault(i == set.defaultButton);
    b->setCancel(i == set.cancelButton);
  }
  // "Mehr..." takes the first slot behind the set: index 1 after MbOk, index 2 after MbYesNo. The
  // test n < 3 keeps the index inside cmd, so a set of three is shown without it. The tag IdNone
  // tells cmd_Click to run the action instead of reporting an answer.
  if (!Message.MoreAction.isEmpty() && n < 3) {
    MoreAction = Message.MoreAction;
    ctlButton* b = cmd[size_t(n)];
    b->setCaption(QStringLiteral("Mehr..."));
    b->setTag(QString::number(platform::IdNone));
    ++n;
  }
  // The widest caption plus 20 pixels decides for all shown buttons: one of 70 makes them 90 wide,
  // one of 50 leaves them at 81.
  int buttonWidth = kButtonWidth;
  for (int i = 0; i < n; ++i)
    buttonWidth = std::max(buttonWidth, cmd[size_t(i)]->fontMetrics().horizontalAdvance(cmd[size_t(i)]->Caption()) + 20);
  for (int i = 0; i < n; ++i) {
    cmd[size_t(i)]->resize(buttonWidth, cmd[size_t(i)]->height());
    cmd[size_t(i)]->show();
  }

  // The body: the message (unless it stands in the title row), the check box below it.
  const bool messageInBody = lblMsg->parentWidget() == Body();
  int bottom = messageInBody ? lblMsg->height() : 0;
  checkBoxShown_ = Message.ShowCheckBox;
  if (checkBoxShown_) {
    chkDontShowAgain->show();
    // The box starts ticked, so ActionAtClose runs at closing unless the user clears it.
    chkDontShowAgain->setChecked(true);
    chkDontShowAgain->move(0, messageInBody ? bottom + kCheckBoxGap : 0);
    bottom = chkDontShowAgain->y() + chkDontShowAgain->height();
  }
  SetBodySize(QSize(messageWidth(), bottom));
}

QPixmap frmMsg::SystemIcon(platform::AnswerIcon icon) {
  const char* name = nullptr;
  // Also the fallback for IconInformation, whose case therefore sets only the name.
  QStyle::StandardPixmap fallback = QStyle::SP_MessageBoxInformation;
  switch (icon) {
    case platform::IconError: name = "dialog-error"; fallback = QStyle::SP_MessageBoxCritical; break;
    case platform::IconQuestion: name = "dialog-question"; fallback = QStyle::SP_MessageBoxQuestion; break;
    case platform::IconWarning: name = "dialog-warning"; fallback = QStyle::SP_MessageBoxWarning; break;
    case platform::IconInformation: name = "dialog-information"; break;
    default: return QPixmap();
  }
  QIcon i = QIcon::fromTheme(QString::fromLatin1(name));
  // The icon is null when the theme lacks the name; the application's style then supplies the
  // picture.
  if (i.isNull()) i = QApplication::style()->standardIcon(fallback);
  return i.pixmap(32, 32);
}

void frmMsg::Form_Show() {
  if (checkBoxShown_) chkDontShowAgain->Draw();
  // isHidden() tells only whether a button itself was hidden, so the test also works while the
  // window is not on screen yet; isVisible() would then be false for each button.
  for (ctlButton* b : cmd)
    if (!b->isHidden()) b->Draw();
  if (cmdClose) cmdClose->Draw();
  // Enter goes to the default button.
  for (ctlButton* b : cmd)
    if (!b->isHidden() && b->Default()) b->setFocus();
}

void frmMsg::cmd_Click(int index) {
  result_ = platform::MsgResult(cmd[size_t(index)]->Tag().toInt());
  if (result_ != platform::IdNone) {
    // The opener closes the state at once, which hides the window and hands the focus on.
    closed_ = true;
    // The result and closed_ are set before the signal, because a directly connected slot runs
    // inside emit and may read both.
    emit Answered();
  } else if (frmFigure* f = frmFigure::instance()) {
    f->DoAction(MoreAction);
  }
}

void frmMsg::cmdClose_Click() {
  closed_ = true;
  result_ = platform::IdCancel;
  // Emitted before the state is closed, so that a directly connected listener still finds the
  // window and its answer.
  emit Answered();
  CloseOwnState(this, true);
}

void frmMsg::keyPressEvent(QKeyEvent* e) {
  // The modifiers must be Control alone; Ctrl+Shift+C goes on to the base class like other keys.
  if (e->key() == Qt::Key_C && e->modifiers() == Qt::ControlModifier) {
    const QString text = lblTitle->text() + QStringLiteral("\n\n") + lblMsg->text();
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(text);
    return;
  }
  BubbleWindow::keyPressEvent(e);
}

void frmMsg::closeEvent(QCloseEvent* e) {
  // A window can receive more than one close event, and the action must run once. The flag is set
  // before DoAction, so a close caused by the action itself does not start it again.
  if (!unloaded_) {
    unloaded_ = true;
    if (checkBoxShown_ && chkDontShowAgain->Checked() && !ActionAtClose.isEmpty())
      if (frmFigure* f = frmFigure::instance()) f->DoAction(ActionAtClose);
  }
  e->accept();
}

}  // namespace figure
