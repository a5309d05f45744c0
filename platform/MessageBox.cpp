#include "platform/MessageBox.h"

#include <QDebug>

#include "platform/Trace.h"

namespace platform {
namespace {

std::function<int(const MessageBoxRequest&)>& handler() {
  static std::function<int(const MessageBoxRequest&)> h;
  return h;
}

}  // namespace

void setMessageBoxHandler(std::function<int(const MessageBoxRequest&)> h) { handler() = std::move(h); }

int defaultMessageBoxResult(int buttons) {
  switch (buttons) {
    case MbAbortRetryIgnore: return 3;
    case MbYesNoCancel:
    case MbYesNo: return 6;
    case MbRetryCancel: return 4;
    default: return 1;
  }
}

int messageBox(const QString& text, const QString& title, int buttons, int icon) {
  trace(QStringLiteral("message"), title + QLatin1String(": ") + text);
  if (handler()) return handler()({text, title, buttons, icon});
  // No window to show it in (a tool or a process without a display).
  qWarning().noquote() << title << text;
  return defaultMessageBoxResult(buttons);
}

}  // namespace platform
