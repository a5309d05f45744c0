#include "platform/ui/MessageBoxes.h"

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

void keyboardBack(QWidget* to) {
  if (keyboard().back) {
    keyboard().back(to);
    return;
  }
  QWidget* window = to->window();
  if (!window->isVisible()) return;
  window->activateWindow();
  if (to->isEnabled()) to->setFocus(Qt::OtherFocusReason);
}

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
  QMessageBox box(qicon, r.title, r.text);
  QMessageBox::StandardButtons std;
  for (const ButtonCode& b : set) std |= b.button;
  box.setStandardButtons(std);
  // The box takes the keyboard; closed, it hands it back to where it was.
  const QPointer<QWidget> had = keyboardHolder();
  const int result = box.exec();
  if (had) keyboardBack(had);
  for (const ButtonCode& b : set)
    if (b.button == result) return b.code;
  return r.buttons == MbOk ? IdOk : IdCancel;  // closed with the window's close button
}

}  // namespace

void installMessageBoxes() { setMessageBoxHandler(showBox); }

void setMessageBoxKeyboard(MessageBoxKeyboard k) { keyboard() = std::move(k); }

}  // namespace platform
