#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/Trace.h"

namespace platform {
namespace {

std::function<int(const MessageBoxRequest&)>& handler() {
  static std::function<int(const MessageBoxRequest&)> h;
  return h;
}

struct ButtonCode {
  QMessageBox::StandardButton button;
  int code;
};

}  // namespace

void setMessageBoxHandler(std::function<int(const MessageBoxRequest&)> h) { handler() = std::move(h); }

int messageBox(const QString& text, const QString& title, int buttons, int icon) {
  trace(QStringLiteral("message"), title + QLatin1String(": ") + text);
  if (handler()) return handler()({text, title, buttons, icon});

  QList<ButtonCode> set;
  switch (buttons) {
    case MbOkCancel: set = {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}}; break;
    case MbAbortRetryIgnore: set = {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}}; break;
    case MbYesNoCancel: set = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}}; break;
    case MbYesNo: set = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}}; break;
    case MbRetryCancel: set = {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}}; break;
    default: set = {{QMessageBox::Ok, 1}}; break;
  }
  QMessageBox::Icon qicon = QMessageBox::NoIcon;
  switch (icon) {
    case MbCritical: qicon = QMessageBox::Critical; break;
    case MbQuestion: qicon = QMessageBox::Question; break;
    case MbExclamation: qicon = QMessageBox::Warning; break;
    case MbInformation: qicon = QMessageBox::Information; break;
    default: break;
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return set.first().code;
  QMessageBox box(qicon, title, text);
  QMessageBox::StandardButtons std;
  for (const ButtonCode& b : set) std |= b.button;
  box.setStandardButtons(std);
  const int result = box.exec();
  for (const ButtonCode& b : set)
    if (b.button == result) return b.code;
  return buttons == MbOk ? 1 : 2;  // closed with the window's close button
}

}  // namespace platform
