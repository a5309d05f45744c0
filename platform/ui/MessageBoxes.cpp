#include "platform/ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <utility>

#include "platform/MessageBox.h"

namespace platform {
namespace {

MessageBoxKeyboard& keyboard() {
  static MessageBoxKeyboard k;
  return k;
}

QWidget* keyboardHolder() {
  if (keyboard().holder) return keyboard().holder();
  QWidget* window = QApplication::activeWindow();
  if (!window) return nullptr;
  QWidget* focus = window->focusWidget();
  return focus && window->isAncestorOf(focus) ? focus : window;
}

void keyboardBack(QWidget* to, const QWidget* box) {
  if (keyboard().back) {
    keyboard().back(to, box);
    return;
  }
  if (!to) return;
  QWidget* window = to->window();
  if (!window->isVisible()) return;
  window->activateWindow();
  if (to->isEnabled()) to->setFocus(Qt::OtherFocusReason);
}

// A box that hands the keyboard back as it closes, before it leaves the screen. Handed back
// only after the box had gone, the keyboard raced the window manager: it gives the keyboard of
// a window that goes away to a window of its own choice (on some none at all) once it learns
// of it, which on a busy machine came after the hand-back and undid it.
class KeyboardReturningBox : public QMessageBox {
 public:
  KeyboardReturningBox(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* returnTo)
      : QMessageBox(icon, title, text), returnTo_(returnTo), handedBack_(!returnTo) {
    // (a button, Enter and Escape report the button before the box hides; the window's close
    // button goes through done)
    connect(this, &QMessageBox::buttonClicked, this, [this] { handBack(); });
  }
  void done(int result) override {
    handBack();
    QMessageBox::done(result);
  }

 private:
  // (to null when the control that had the keyboard went while the box was open)
  void handBack() {
    if (handedBack_) return;
    handedBack_ = true;
    keyboardBack(returnTo_, this);
  }
  QPointer<QWidget> returnTo_;
  bool handedBack_;  // or nothing to hand back
};

struct ButtonCode {
  QMessageBox::StandardButton button;
  MsgResult code;
};

MsgResult showBox(const MessageBoxRequest& r) {
  QList<ButtonCode> set;
  switch (r.buttons) {
    case MbOkCancel: set = {{QMessageBox::Ok, IdOk}, {QMessageBox::Cancel, IdCancel}}; break;
    case MbAbortRetryIgnore: set = {{QMessageBox::Abort, IdAbort}, {QMessageBox::Retry, IdRetry}, {QMessageBox::Ignore, IdIgnore}}; break;
    case MbYesNoCancel: set = {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}, {QMessageBox::Cancel, IdCancel}}; break;
    case MbYesNo: set = {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}}; break;
    case MbRetryCancel: set = {{QMessageBox::Retry, IdRetry}, {QMessageBox::Cancel, IdCancel}}; break;
    default: set = {{QMessageBox::Ok, IdOk}}; break;
  }
  QMessageBox::Icon qicon = QMessageBox::NoIcon;
  switch (r.icon) {
    case MbCritical: qicon = QMessageBox::Critical; break;
    case MbQuestion: qicon = QMessageBox::Question; break;
    case MbExclamation: qicon = QMessageBox::Warning; break;
    case MbInformation: qicon = QMessageBox::Information; break;
    default: break;
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return set.first().code;
  // The box takes the keyboard; closing, it hands it back to where it was.
  KeyboardReturningBox box(qicon, r.title, r.text, keyboardHolder());
  QMessageBox::StandardButtons std;
  for (const ButtonCode& b : set) std |= b.button;
  box.setStandardButtons(std);
  const int result = box.exec();
  for (const ButtonCode& b : set)
    if (b.button == result) return b.code;
  return r.buttons == MbOk ? IdOk : IdCancel;  // closed with the window's close button
}

}  // namespace

void installMessageBoxes() { setMessageBoxHandler(showBox); }

void setMessageBoxKeyboard(MessageBoxKeyboard k) { keyboard() = std::move(k); }

}  // namespace platform
