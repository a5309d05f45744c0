/*
 * Routes a message to one of four ends: the held list while a HeldMessages lives, the log while
 * the program is ending, the installed handler, or the error output. Every way but the handler
 * answers with the set's first button. Held requests come back through messageBox() when
 * tellHeldMessages() runs, and their answers are then dropped, since the asker already got one.
 */
#include "platform/MessageBox.h"

#include <QDebug>
#include <QList>

#include "platform/EndSaves.h"
#include "platform/Trace.h"

namespace platform {
namespace {

// Made on first use, so it exists even when another file's static initialisation asks for it.
std::function<MsgResult(const MessageBoxRequest&)>& handler() {
  static std::function<MsgResult(const MessageBoxRequest&)> h;
  return h;
}

// depth counts the living HeldMessages, so they may be nested; telling is set while the list is
// being shown.
struct Held {
  int depth = 0;
  bool telling = false;
  QList<MessageBoxRequest> requests;
};

Held& held() {
  static Held h;
  return h;
}

}  // namespace

HeldMessages::HeldMessages() { ++held().depth; }
HeldMessages::~HeldMessages() { --held().depth; }

void tellHeldMessages() {
  Held& h = held();
  // A box may run an event loop that leads back here; telling stops that second call, and the
  // outer loop shows whatever remains.
  if (h.depth > 0 || h.telling) return;
  h.telling = true;
  while (!h.requests.isEmpty()) {
    const MessageBoxRequest r = h.requests.takeFirst();
    messageBox(r.text, r.title, r.buttons, r.icon);
  }
  h.telling = false;
}

bool tellingHeldMessages() { return held().telling; }

bool holdingMessages() { return held().depth > 0; }

void setMessageBoxHandler(std::function<MsgResult(const MessageBoxRequest&)> h) { handler() = std::move(h); }

MsgResult defaultMessageBoxResult(MsgButtons buttons) {
  switch (buttons) {
    case MbAbortRetryIgnore: return IdAbort;
    case MbYesNoCancel:
    case MbYesNo: return IdYes;
    case MbRetryCancel: return IdRetry;
    default: return IdOk;
  }
}

void logMessage(const QString& text) {
  trace(QStringLiteral("log"), text);
  QString line = text;
  line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
  qWarning().noquote() << "orbelin:" << line;
}

MsgResult messageBox(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) {
  if (held().depth > 0) {
    // Shown once the object being made is there (tellHeldMessages).
    trace(QStringLiteral("message held"), title);
    held().requests.append({text, title, buttons, icon});
    return defaultMessageBoxResult(buttons);
  }
  trace(QStringLiteral("message"), title + QLatin1String(": ") + text);
  if (endSavesRunning()) {
    // The program is ending: the display may be gone and no one waits for a window.
    logMessage(title + QLatin1String(": ") + text);
    return defaultMessageBoxResult(buttons);
  }
  if (handler()) return handler()({text, title, buttons, icon});
  // No window to show it in (a tool or a process without a display).
  qWarning().noquote() << title << text;
  return defaultMessageBoxResult(buttons);
}

}  // namespace platform
