/*
 * Sets and reads the X input focus directly on the toolkit's own connection, so the answers come
 * from the X server and not from the toolkit's record of the active window. Both queries ask the
 * server afresh through one helper and wait for its reply; nothing is kept between calls. Without
 * X or a reply both return false, so false from one does not mean true from the other.
 */
#include "figure/WindowKeyboard.h"

#include <QApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace figure {

namespace {

// The X connection and the window that has the keyboard now (none without X or an answer).
std::optional<std::pair<xcb_connection_t*, xcb_window_t>> keyboardFocus() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return std::nullopt;
  xcb_connection_t* c = x11->connection();
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  if (!reply) return std::nullopt;
  const xcb_window_t focus = reply->focus;
  // The caller owns an xcb reply, so the window id is copied out before the memory goes.
  std::free(reply);
  return std::make_pair(c, focus);
}

}  // namespace

void HandKeyboardNow(QWidget* Window) {
  if (!Window || !Window->isVisible()) return;
  Window->activateWindow();
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(Window->winId()), XCB_CURRENT_TIME);
  // xcb only queues the request; without the flush it could stay in the buffer.
  xcb_flush(x11->connection());
}

bool KeyboardInProgram() {
  const auto now = keyboardFocus();
  if (!now) return false;
  const xcb_window_t focus = now->second;
  if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT) return false;
  const QWidgetList windows = QApplication::topLevelWidgets();
  // internalWinId() is 0 for a widget without a native window, whereas winId() would create one
  // just for this comparison.
  return std::any_of(windows.cbegin(), windows.cend(),
                     [focus](const QWidget* w) { return w->internalWinId() && xcb_window_t(w->internalWinId()) == focus; });
}

bool KeyboardAtNoWindow() {
  const auto now = keyboardFocus();
  if (!now) return false;
  const auto [c, focus] = *now;
  if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT) return true;
  const xcb_setup_t* setup = xcb_get_setup(c);
  for (xcb_screen_iterator_t s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
    const xcb_window_t root = s.data->root;
    if (focus == root) return true;
    // The window manager names its own window on the root (_NET_SUPPORTING_WM_CHECK).
    static constexpr char kCheck[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof(kCheck) - 1, kCheck), nullptr);
    if (!atom) continue;
    const xcb_atom_t check = atom->atom;
    std::free(atom);
    if (check == XCB_NONE) continue;
    xcb_get_property_reply_t* prop =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (!prop) continue;
    // A missing property gives a reply of length 0, so the length is checked before the value is
    // read.
    const bool wm = xcb_get_property_value_length(prop) >= int(sizeof(xcb_window_t)) &&
                    *static_cast<const xcb_window_t*>(xcb_get_property_value(prop)) == focus;
    std::free(prop);
    if (wm) return true;
  }
  return false;
}

}  // namespace figure
