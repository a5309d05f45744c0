#include "figure/WindowKeyboard.h"

#include <QApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace figure {

void HandKeyboardNow(QWidget* Window) {
  if (!Window || !Window->isVisible()) return;
  Window->activateWindow();
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(Window->winId()), XCB_CURRENT_TIME);
  xcb_flush(x11->connection());
}

bool KeyboardInProgram() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return false;
  xcb_connection_t* c = x11->connection();
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  if (!reply) return false;
  const xcb_window_t focus = reply->focus;
  std::free(reply);
  if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT) return false;
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.cbegin(), windows.cend(),
                     [focus](const QWidget* w) { return w->internalWinId() && xcb_window_t(w->internalWinId()) == focus; });
}

}  // namespace figure
