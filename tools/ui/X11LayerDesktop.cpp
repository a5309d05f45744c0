/*
 * Lists, measures, moves and activates other programs' windows through xcb. The constructor either
 * completes the setup or leaves a text in reason_, and the public calls that need the connection
 * test that text first. The window in front is cached in active_, which readEvents renews when the
 * notifier fires or ForegroundWindow asks. MoveWindow notes the requested place in pending_, and
 * Window reports that place until the measured one catches up or the wait runs out.
 */
#include "tools/ui/X11LayerDesktop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include "platform/Clock.h"

namespace tools {

namespace {
// Limits how long a requested place may stand in for the measured one, so a window whose move was
// refused is soon reported where it really is.
constexpr qint64 PendingMoveMs = 1000;
// The _NET_WM_DESKTOP value by which EWMH marks a window that shows on all desktops.
constexpr uint32_t AllDesktops = 0xFFFFFFFFu;

// xcb allocates replies with malloc and leaves them to the caller, so they must be released with
// free, not delete.
template <typename T>
struct FreeReply {
  void operator()(T* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply<T>>;
}  // namespace

struct X11LayerDesktop::Connection {
  xcb_connection_t* c = nullptr;
  xcb_ewmh_connection_t ewmh{};
  bool ewmhReady = false;
  int screenNumber = 0;
  xcb_window_t root = 0;
  // True when the window manager lists _NET_MOVERESIZE_WINDOW as supported; it decides which of
  // the two ways MoveWindow takes.
  bool moveResize = false;
  xcb_atom_t wmState = XCB_NONE;

  ~Connection() {
    // ewmhReady keeps a setup that stopped early from wiping atoms that were never loaded.
    if (ewmhReady) xcb_ewmh_connection_wipe(&ewmh);
    if (c) xcb_disconnect(c);
  }

  bool hasAtom(const xcb_ewmh_get_atoms_reply_t& atoms, xcb_atom_t atom) const {
    for (uint32_t i = 0; i < atoms.atoms_len; ++i)
      if (atoms.atoms[i] == atom) return true;
    return false;
  }
};

X11LayerDesktop::X11LayerDesktop() : x_(std::make_unique<Connection>()) {
  const QString noX11 = QStringLiteral("Bildschirmebenen gibt es nur in einer X11-Sitzung.");
  // On another Qt platform, such as Wayland, window ids are not X11 windows, so the setup stops
  // before it connects.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    reason_ = noX11;
    return;
  }
  x_->c = xcb_connect(nullptr, &x_->screenNumber);
  // xcb_connect reports failure through a connection in an error state, not through null. Such a
  // connection must still be disconnected, which ~Connection does.
  if (!x_->c || xcb_connection_has_error(x_->c)) {
    reason_ = noX11;
    return;
  }
  xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(x_->c, &x_->ewmh);
  if (!xcb_ewmh_init_atoms_replies(&x_->ewmh, cookies, nullptr)) {
    reason_ = noX11;
    return;
  }
  x_->ewmhReady = true;
  x_->root = x_->ewmh.screens[x_->screenNumber]->root;
  {
    const char name[] = "WM_STATE";
    // The 1 asks for the atom only if it exists already, and sizeof name - 1 leaves out the
    // terminating zero, giving a length of 8.
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(x_->c, xcb_intern_atom(x_->c, 1, sizeof name - 1, name), nullptr));
    if (atom) x_->wmState = atom->atom;
  }

  // An EWMH window manager announces itself on the root window and lists what it supports.
  xcb_window_t wm = XCB_NONE;
  const bool hasWm =
      xcb_ewmh_get_supporting_wm_check_reply(&x_->ewmh, xcb_ewmh_get_supporting_wm_check(&x_->ewmh, x_->root), &wm,
                                             nullptr) &&
      wm != XCB_NONE;
  xcb_ewmh_get_atoms_reply_t supported{};
  bool listsWindows = false;
  if (hasWm && xcb_ewmh_get_supported_reply(&x_->ewmh, xcb_ewmh_get_supported(&x_->ewmh, x_->screenNumber),
                                            &supported, nullptr)) {
    // Either list is enough, because TopWindows falls back from the stacking list to the plain
    // one.
    listsWindows = x_->hasAtom(supported, x_->ewmh._NET_CLIENT_LIST_STACKING) ||
                   x_->hasAtom(supported, x_->ewmh._NET_CLIENT_LIST);
    x_->moveResize = x_->hasAtom(supported, x_->ewmh._NET_MOVERESIZE_WINDOW);
    xcb_ewmh_get_atoms_reply_wipe(&supported);
  }
  if (!listsWindows) {
    reason_ = QStringLiteral(
        "Bildschirmebenen brauchen einen Fenstermanager, der die Fenster anderer Programme auflistet und "
        "verschieben lässt (EWMH).");
    return;
  }

  // The front window is followed through the root window's property changes.
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  // X keeps a separate event mask for each client, so this leaves Qt's own selection on the root
  // window alone. Subscribing comes before the first query, so a change between the two still
  // arrives as an event.
  xcb_change_window_attributes(x_->c, x_->root, XCB_CW_EVENT_MASK, &mask);
  xcb_window_t active = XCB_NONE;
  if (xcb_ewmh_get_active_window_reply(&x_->ewmh, xcb_ewmh_get_active_window(&x_->ewmh, x_->screenNumber), &active,
                                       nullptr))
    active_ = active;
  xcb_flush(x_->c);
  // notifier_ is declared after x_ and therefore destroyed before it, so the descriptor is no
  // longer watched when the connection closes.
  notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x_->c), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
}

X11LayerDesktop::~X11LayerDesktop() {
  // After the application object is gone the notifier has no event loop to leave.
  if (!QCoreApplication::instance()) (void)notifier_.release();
}

void X11LayerDesktop::readEvents() {
  if (!x_->c) return;
  // However many changes are queued, one query after the loop is enough, since it fetches the
  // latest value.
  bool activeChanged = false;
  while (xcb_generic_event_t* event = xcb_poll_for_event(x_->c)) {
    // The top bit only marks events that another client sent with SendEvent; masking it off leaves
    // the event type.
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
      const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(event);
      if (p->window == x_->root && p->atom == x_->ewmh._NET_ACTIVE_WINDOW) activeChanged = true;
    }
    std::free(event);
  }
  if (!activeChanged) return;
  // If the query fails, active_ becomes 0 rather than keeping a window that may no longer be in
  // front.
  xcb_window_t active = XCB_NONE;
  if (xcb_ewmh_get_active_window_reply(&x_->ewmh, xcb_ewmh_get_active_window(&x_->ewmh, x_->screenNumber), &active,
                                       nullptr))
    active_ = active;
  else
    active_ = 0;
}

QString X11LayerDesktop::UnavailableReason() { return reason_; }

QSize X11LayerDesktop::ScreenSize() {
  if (!reason_.isEmpty()) return {};
  // Asked anew on each call, so a changed resolution is noticed. The root window spans all
  // monitors of the X screen.
  Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(x_->c, xcb_get_geometry(x_->c, x_->root), nullptr));
  return g ? QSize(g->width, g->height) : QSize();
}

QList<LayerWindowId> X11LayerDesktop::TopWindows() {
  QList<LayerWindowId> list;
  if (!reason_.isEmpty()) return list;
  xcb_ewmh_get_windows_reply_t windows{};
  // EWMH orders the stacking list from bottom to top and the plain list by age. The second is
  // requested only when the first gives no reply, so just one reply needs wiping.
  if (xcb_ewmh_get_client_list_stacking_reply(
          &x_->ewmh, xcb_ewmh_get_client_list_stacking(&x_->ewmh, x_->screenNumber), &windows, nullptr) ||
      xcb_ewmh_get_client_list_reply(&x_->ewmh, xcb_ewmh_get_client_list(&x_->ewmh, x_->screenNumber), &windows,
                                     nullptr)) {
    for (uint32_t i = 0; i < windows.windows_len; ++i) list.append(windows.windows[i]);
    xcb_ewmh_get_windows_reply_wipe(&windows);
  }
  return list;
}

bool X11LayerDesktop::ownWindow(LayerWindowId id) const {
  // winId() would create a native window for a QWindow that has none yet, hence the test of
  // handle() first.
  for (QWindow* w : QGuiApplication::allWindows())
    if (w->handle() && LayerWindowId(w->winId()) == id) return true;
  return false;
}

std::optional<LayerWindow> X11LayerDesktop::Window(LayerWindowId id) {
  if (!reason_.isEmpty() || id == 0) return std::nullopt;
  xcb_connection_t* c = x_->c;
  const auto win = xcb_window_t(id);
  // All seven requests are sent before the first reply is awaited, so a call costs about one round
  // trip to the server instead of seven.
  const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(c, win);
  // The geometry's own position is relative to the parent, often a frame of the window manager.
  // Translating the window's origin to the root gives the place on the screen.
  const xcb_translate_coordinates_cookie_t placeCookie = xcb_translate_coordinates(c, win, x_->root, 0, 0);
  const xcb_get_window_attributes_cookie_t attributesCookie = xcb_get_window_attributes(c, win);
  const xcb_get_property_cookie_t typeCookie = xcb_ewmh_get_wm_window_type(&x_->ewmh, win);
  const xcb_get_property_cookie_t stateCookie = xcb_ewmh_get_wm_state(&x_->ewmh, win);
  const xcb_get_property_cookie_t desktopCookie = xcb_ewmh_get_wm_desktop(&x_->ewmh, win);
  const xcb_get_property_cookie_t icccmCookie = xcb_get_property(c, 0, win, x_->wmState, x_->wmState, 0, 2);

  Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
  Reply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(c, placeCookie, nullptr));
  Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
  LayerWindow w;
  w.Id = id;
  bool fixed = false;
  bool minimized = false;
  xcb_ewmh_get_atoms_reply_t atoms{};
  if (xcb_ewmh_get_wm_window_type_reply(&x_->ewmh, typeCookie, &atoms, nullptr)) {
    fixed = x_->hasAtom(atoms, x_->ewmh._NET_WM_WINDOW_TYPE_DOCK) ||
            x_->hasAtom(atoms, x_->ewmh._NET_WM_WINDOW_TYPE_DESKTOP);
    xcb_ewmh_get_atoms_reply_wipe(&atoms);
  }
  if (xcb_ewmh_get_wm_state_reply(&x_->ewmh, stateCookie, &atoms, nullptr)) {
    fixed = fixed || x_->hasAtom(atoms, x_->ewmh._NET_WM_STATE_STICKY);
    minimized = x_->hasAtom(atoms, x_->ewmh._NET_WM_STATE_HIDDEN);
    xcb_ewmh_get_atoms_reply_wipe(&atoms);
  }
  uint32_t desktop = 0;
  if (xcb_ewmh_get_wm_desktop_reply(&x_->ewmh, desktopCookie, &desktop, nullptr) && desktop == AllDesktops)
    fixed = true;
  // ICCCM's WM_STATE: 3 is the iconic (minimised) state.
  Reply<xcb_get_property_reply_t> icccm(xcb_get_property_reply(c, icccmCookie, nullptr));
  // The property may exist without data, so at least the four bytes of the state word must be
  // there before it is read.
  if (icccm && xcb_get_property_value_length(icccm.get()) >= 4 &&
      *static_cast<const uint32_t*>(xcb_get_property_value(icccm.get())) == XCB_ICCCM_WM_STATE_ICONIC)
    minimized = true;
  // Tested only after the other replies are fetched, since xcb would keep unfetched ones queued. A
  // window that was closed in the meantime fails here and yields nullopt.
  if (!geometry || !place || !attributes) return std::nullopt;
  w.Rect = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
  w.Minimized = minimized;
  w.Fixed = fixed || attributes->override_redirect || ownWindow(id);

  // A window measured at (0, 0) but just sent to (1920, 0) is reported at (1920, 0) with its
  // measured size. The entry goes once the measured corner equals the target or more than 1000 ms
  // have passed, and the measured place counts again.
  const auto p = pending_.constFind(id);
  if (p != pending_.constEnd()) {
    if (w.Rect.topLeft() == p->to || platform::Clock::steadyMs() - p->at > PendingMoveMs)
      pending_.remove(id);
    else
      w.Rect.moveTopLeft(p->to);
  }
  return w;
}

// True means that the request was sent, not that the window has moved.
bool X11LayerDesktop::MoveWindow(LayerWindowId id, QPoint TopLeft) {
  if (!reason_.isEmpty()) return false;
  const auto win = xcb_window_t(id);
  if (x_->moveResize) {
    const auto flags =
        xcb_ewmh_moveresize_window_opt_flags_t(XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y);
    // The conversion keeps the bits of a negative coordinate: -1920 travels as 4294965376 and is
    // read as signed at the other end. The flags name only x and y, so the zeros for width and
    // height have no effect.
    xcb_ewmh_request_moveresize_window(&x_->ewmh, x_->screenNumber, win, XCB_GRAVITY_STATIC,
                                       XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, flags, uint32_t(TopLeft.x()),
                                       uint32_t(TopLeft.y()), 0, 0);
  } else {
    // A window manager receives this as a configure request, which it may adjust or ignore.
    const uint32_t values[] = {uint32_t(TopLeft.x()), uint32_t(TopLeft.y())};
    xcb_configure_window(x_->c, win, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
  }
  xcb_flush(x_->c);
  pending_.insert(id, PendingMove{TopLeft, platform::Clock::steadyMs()});
  return true;
}

LayerWindowId X11LayerDesktop::ForegroundWindow() {
  if (!reason_.isEmpty()) return 0;
  // While waiting for other replies, xcb may already have read events from the socket into its
  // queue, where the notifier no longer sees them. Draining the queue here keeps active_ from
  // going stale.
  readEvents();
  return active_;
}

QString X11LayerDesktop::WindowTitle(LayerWindowId id) {
  if (!reason_.isEmpty()) return {};
  const auto win = xcb_window_t(id);
  xcb_ewmh_get_utf8_strings_reply_t name{};
  // The UTF-8 title comes first, and the older WM_NAME serves when it is missing or empty. Neither
  // text is sure to end in a zero, so the length is passed along.
  if (xcb_ewmh_get_wm_name_reply(&x_->ewmh, xcb_ewmh_get_wm_name(&x_->ewmh, win), &name, nullptr)) {
    const QString title = QString::fromUtf8(name.strings, int(name.strings_len));
    xcb_ewmh_get_utf8_strings_reply_wipe(&name);
    if (!title.isEmpty()) return title;
  }
  xcb_icccm_get_text_property_reply_t text{};
  if (xcb_icccm_get_wm_name_reply(x_->c, xcb_icccm_get_wm_name(x_->c, win), &text, nullptr)) {
    const QString title = QString::fromLocal8Bit(text.name, int(text.name_len));
    xcb_icccm_get_text_property_reply_wipe(&text);
    return title;
  }
  return {};
}

void X11LayerDesktop::ActivateWindow(LayerWindowId id) {
  if (!reason_.isEmpty()) return;
  // This source type marks the request as coming from a pager-like tool acting for the user; EWMH
  // lets window managers treat an ordinary application's request more strictly.
  xcb_ewmh_request_change_active_window(&x_->ewmh, x_->screenNumber, xcb_window_t(id),
                                        XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME, xcb_window_t(active_));
  xcb_flush(x_->c);
}

QImage X11LayerDesktop::WindowIcon(LayerWindowId id, int Size) {
  if (!reason_.isEmpty()) return {};
  xcb_ewmh_get_wm_icon_reply_t icons{};
  if (!xcb_ewmh_get_wm_icon_reply(&x_->ewmh, xcb_ewmh_get_wm_icon(&x_->ewmh, xcb_window_t(id)), &icons, nullptr))
    return {};
  QImage best;
  // Larger than any distance the accepted sizes can reach. For Size 16, icons of 32 and 48 pixels
  // have distances 32 and 64, so the 32 pixel one wins; on a tie the earlier one stays.
  int bestDistance = 1 << 30;
  for (xcb_ewmh_wm_icon_iterator_t it = xcb_ewmh_get_wm_icon_iterator(&icons); it.rem; xcb_ewmh_get_wm_icon_next(&it)) {
    // The sizes come from the other program, so empty or very large icons are passed over before
    // an image is allocated.
    if (it.width == 0 || it.height == 0 || it.width > 1024 || it.height > 1024) continue;
    const int distance = std::abs(int(it.width) - Size) + std::abs(int(it.height) - Size);
    if (distance >= bestDistance) continue;
    QImage image(int(it.width), int(it.height), QImage::Format_ARGB32);
    // The data holds one ARGB word per pixel, row by row, with alpha not premultiplied, which is
    // what Format_ARGB32 expects.
    for (uint32_t y = 0; y < it.height; ++y)
      for (uint32_t x = 0; x < it.width; ++x) image.setPixel(int(x), int(y), it.data[y * it.width + x]);
    best = image;
    bestDistance = distance;
  }
  xcb_ewmh_get_wm_icon_reply_wipe(&icons);
  // The proportions are kept, so the result can be smaller than asked in one direction: 32 x 16
  // becomes 16 x 8.
  if (!best.isNull() && best.size() != QSize(Size, Size))
    best = best.scaled(Size, Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return best;
}

}  // namespace tools
