#pragma once
// What the desktop layers need of the window system: the screen, the other programs'
// top-level windows and their positions, moving them without activating them, and the
// front window. The window layer installs the X11 desktop at start; the quiet default
// (and any desktop that cannot move windows) reports layers as unavailable.
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace tools {

using LayerWindowId = quint64;

// One top-level window as the layers see it.
struct LayerWindow {
  LayerWindowId Id = 0;
  // The window's own area (without the frame the window manager draws) in screen pixels.
  QRect Rect;
  bool Minimized = false;
  // Never moved: docks and panels, the desktop window, override-redirect and sticky
  // windows, and this program's own windows.
  bool Fixed = false;
};

class LayerDesktop {
 public:
  virtual ~LayerDesktop();

  // Empty when layers can work here; otherwise the German reason why not, written to
  // follow an apology ("Es tut mir leid, aber ").
  virtual QString UnavailableReason();
  // Width and height of the screen in pixels.
  virtual QSize ScreenSize();
  // The top-level windows in stacking order.
  virtual QList<LayerWindowId> TopWindows();
  // The window's state now; nothing when it is gone.
  virtual std::optional<LayerWindow> Window(LayerWindowId id);
  // Moves the window's own area to TopLeft, keeping its size, stacking and focus.
  virtual bool MoveWindow(LayerWindowId id, QPoint TopLeft);
  // The window in front (0 when none).
  virtual LayerWindowId ForegroundWindow();
  virtual QString WindowTitle(LayerWindowId id);
  // Brings the window to the front.
  virtual void ActivateWindow(LayerWindowId id);
};

// The installed desktop (the quiet, unavailable one when none was installed).
LayerDesktop& layerDesktop();
// Installs a desktop; nullptr goes back to the quiet one. The caller keeps ownership.
void setLayerDesktop(LayerDesktop* desktop);

}  // namespace tools
