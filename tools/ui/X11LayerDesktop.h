#pragma once
// The desktop layers' window system on X11: the other programs' windows as an EWMH window
// manager lists them (_NET_CLIENT_LIST_STACKING), moved with _NET_MOVERESIZE_WINDOW and
// static gravity so that positions read back exactly. The window in front
// (_NET_ACTIVE_WINDOW) is followed through PropertyNotify events on the root window
// rather than asked for on every check. Never moved: docks and panels, the desktop
// window, override-redirect and sticky windows, and this program's own windows.
// It keeps a connection of its own, so it still works while the program ends.
#include <QHash>
#include <QImage>
#include <QSocketNotifier>
#include <memory>

#include "tools/LayerDesktop.h"

struct xcb_connection_t;

namespace tools {

class X11LayerDesktop : public LayerDesktop {
 public:
  // Connects to the display the program runs on; UnavailableReason tells when it cannot.
  X11LayerDesktop();
  ~X11LayerDesktop() override;

  QString UnavailableReason() override;
  QSize ScreenSize() override;
  QList<LayerWindowId> TopWindows() override;
  std::optional<LayerWindow> Window(LayerWindowId id) override;
  bool MoveWindow(LayerWindowId id, QPoint TopLeft) override;
  LayerWindowId ForegroundWindow() override;
  QString WindowTitle(LayerWindowId id) override;
  void ActivateWindow(LayerWindowId id) override;

  // The window's icon nearest to Size pixels (_NET_WM_ICON); null when it has none.
  QImage WindowIcon(LayerWindowId id, int Size);

 private:
  struct Connection;
  void readEvents();
  bool ownWindow(LayerWindowId id) const;

  std::unique_ptr<Connection> x_;
  std::unique_ptr<QSocketNotifier> notifier_;
  QString reason_;
  LayerWindowId active_ = 0;
  // Moves sent but maybe not yet carried out by the window manager: the position asked
  // for and when (steady milliseconds). Until the window shows it (or a second passed)
  // the window is taken to be there, so a quick second switch never reads an old place.
  struct PendingMove {
    QPoint to;
    qint64 at;
  };
  QHash<LayerWindowId, PendingMove> pending_;
};

}  // namespace tools
