#include "tools/ui/DesktopTools.h"

#include <QCoreApplication>

#include "figure/frmFigure.h"
#include "platform/Trace.h"
#include "tools/modStopWatch.h"
#include "tools/modStratadesk.h"
#include "tools/ui/StratadeskHost.h"
#include "tools/ui/X11LayerDesktop.h"

namespace tools {

void InstallDesktopTools() {
  // Status icon 1 shows the running stop watch on the figure.
  setStopWatchIconHook([](bool running) {
    figure::frmFigure* f = figure::frmFigure::instance();
    if (!f) return;
    if (running)
      f->ShowStatusIcon(1);
    else
      f->HideStatusIcon(1);
  });

  static X11LayerDesktop desktop;
  static StratadeskHost host;
  host.WindowIcon = [](LayerWindowId id) { return desktop.WindowIcon(id, 16); };
  setLayerDesktop(&desktop);
  setLayerHost(&host);
  const QString reason = LayersUnavailableReason();
  platform::trace(QStringLiteral("desktop layers"), reason.isEmpty() ? QStringLiteral("available") : reason);

  // No window may stay parked out of sight: whatever lies in a hidden layer at start was
  // left there by a run that was killed, and at the end of the program everything comes
  // back. The figure gathers on its way out; the application's last signal catches every
  // other way to end (gathering twice moves nothing the second time).
  GatherAllLayers();
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { GatherAllLayers(); });
}

}  // namespace tools
