#include "figure/WindowKeyboard.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace figure {

void HandKeyboardNow(QWidget* Window) {
  if (!Window || !Window->isVisible()) return;
  Window->activateWindow();
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(Window->winId()), XCB_CURRENT_TIME);
  xcb_flush(x11->connection());
}

}  // namespace figure
