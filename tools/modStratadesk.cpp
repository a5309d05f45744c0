/*
 * Switches between stacked desktops by moving windows vertically in steps of two screen heights
 * and reading each window's layer back from its position, so no table of window and layer has to
 * be kept. ChangeLayer does the real switch: it collects the movable windows, parks the visible
 * ones, fetches those of the new layer and then runs the slide. SwitchLayer and the prompt's
 * answers lead into it, while CheckForegroundLayer decides when a prompt appears. The current
 * layer, the collected window ids, the running-switch flag and the last examined window live in
 * function-local statics shared by these functions.
 */
#include "tools/modStratadesk.h"

#include <QEventLoop>
#include <QTimer>
#include <cmath>

#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "platform/MessageBox.h"
#include "platform/Runtime.h"
#include "tools/LayerHost.h"

namespace tools {
namespace {

// X keeps window positions in signed 16 bits: the lowest parked window (layer 4, up to a
// screen height below its slot) must still fit.
constexpr int MaxCoordinate = 32767;
// 15 steps of 11 ms make a slide of at least about 165 ms, during which events are still handled.
constexpr int SlideSteps = 15;
constexpr int SlideStepMs = 11;
constexpr int PromptWaitMs = 100;

// Holds ids only, so a window may close after collection; users of the list query each id again
// and skip those that yield nothing.
QList<LayerWindowId>& windowList() {
  static QList<LayerWindowId> list;
  return list;
}

bool& switching() {
  static bool running = false;
  return running;
}

int screenHeight() { return layerDesktop().ScreenSize().height(); }

// Lets timers and clicks run while the slide waits, for a little over one step.
void waitStep() {
  QEventLoop loop;
  QTimer::singleShot(SlideStepMs, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int& CurrentLayer() {
  static int layer = 1;
  return layer;
}

QString LayersUnavailableReason() {
  LayerDesktop& desktop = layerDesktop();
  const QString reason = desktop.UnavailableReason();
  if (!reason.isEmpty()) return reason;
  const int cy = screenHeight();
  if (cy <= 0) return LayerDesktop().UnavailableReason();
  // The lowest slot lies 8 screen heights down and a window may sit up to one more below it, hence
  // the factor 9. A height of 3640 gives 32760 and fits; 3641 gives 32769 and is refused.
  if (qint64(cy) * (2 * LayerCount + 1) > MaxCoordinate)
    return QStringLiteral(
        "der Bildschirm ist zu hoch, um die Fenster der anderen Bildschirmebenen darunter abzulegen.");
  return {};
}

bool LayersAvailable() { return LayersUnavailableReason().isEmpty(); }

int GetWindowLayer(const LayerWindow& window, int cy) {
  if (window.Minimized) return -1;
  if (cy <= 0) return 0;
  // Adding cy centres each layer on its slot: layer L covers tops from (2L − 1) × cy up to just
  // below (2L + 1) × cy. With cy = 1000, a top of −200 gives 0.4 and layer 0, and 2300 gives 1.65
  // and layer 1. floor, unlike a plain cast, keeps tops above −cy out of layer 0; they become
  // negative.
  return int(std::floor((double(window.Rect.top()) + cy) / (2.0 * cy)));
}

bool IsParkingLayer(int layer) { return layer >= 1 && layer <= LayerCount; }

bool MoveWindowToLayer(const LayerWindow& window, int FromLayer, int ToLayer) {
  const int cy = screenHeight();
  // With cy = 1000, a window at top 150 going from layer 0 to 2 lands at 4150, and the way back
  // restores exactly 150.
  const QPoint to(window.Rect.left(), window.Rect.top() + (ToLayer - FromLayer) * 2 * cy);
  return layerDesktop().MoveWindow(window.Id, to);
}

void CollectTopWindows() {
  QList<LayerWindowId>& list = windowList();
  list.clear();
  LayerDesktop& desktop = layerDesktop();
  for (LayerWindowId id : desktop.TopWindows()) {
    const std::optional<LayerWindow> w = desktop.Window(id);
    if (w && !w->Fixed) list.append(id);
  }
}

void MoveLayerWindows(int FromLayer, int ToLayer) {
  LayerDesktop& desktop = layerDesktop();
  const int cy = screenHeight();
  for (LayerWindowId id : windowList()) {
    const std::optional<LayerWindow> w = desktop.Window(id);
    if (!w || w->Fixed) continue;
    // Minimised windows report −1, which matches neither pass of a switch, so they stay where they
    // are.
    if (GetWindowLayer(*w, cy) == FromLayer) MoveWindowToLayer(*w, FromLayer, ToLayer);
  }
}

bool ChangeLayer(int NewLayer, bool Animate) {
  if (!IsParkingLayer(NewLayer) || !LayersAvailable()) return false;
  if (NewLayer == CurrentLayer()) return true;
  // The slide runs a nested event loop, so a click or timer can call in here again before the
  // first call has returned. The flag turns such a call away, except that one for the layer
  // already being switched to has succeeded above.
  if (switching()) return false;
  switching() = true;
  const int OldLayer = CurrentLayer();
  CurrentLayer() = NewLayer;
  LayerHost& host = layerHost();
  host.BeginSwitch(Animate);
  CollectTopWindows();
  // Parking must come first. If the new layer's windows were fetched to layer 0 before this pass,
  // it would take them for visible ones and park them in the old layer too.
  MoveLayerWindows(0, OldLayer);
  MoveLayerWindows(NewLayer, 0);
  host.LayerChanged();
  if (Animate) {
    const int step = layerDesktop().ScreenSize().width() / SlideSteps;
    for (int i = 1; i <= SlideSteps; ++i) {
      // Going to a higher layer slides the picture left, to a lower one right. A width of 1920
      // gives steps of 128, ending at 1920; the integer division can leave a few pixels over on
      // other widths.
      host.SlidePicture(OldLayer < NewLayer ? -step * i : step * i);
      waitStep();
    }
  }
  host.EndSwitch(Animate);
  switching() = false;
  return true;
}

bool LayerChangeRunning() { return switching(); }

void GatherAllLayers() {
  if (!LayersAvailable()) return;
  LayerDesktop& desktop = layerDesktop();
  const int cy = screenHeight();
  CollectTopWindows();
  for (LayerWindowId id : windowList()) {
    std::optional<LayerWindow> w = desktop.Window(id);
    if (!w) continue;
    // A minimised window parked in a hidden layer comes back as well: restored later, it
    // would otherwise open out of sight.
    w->Minimized = false;
    const int layer = GetWindowLayer(*w, cy);
    if (IsParkingLayer(layer)) MoveWindowToLayer(*w, layer, 0);
  }
}

bool SwitchLayer(const QString& Layer) {
  const QString reason = LayersUnavailableReason();
  if (!reason.isEmpty()) {
    engine::SetAnswer(reason, engine::IconWarning);
    return false;
  }
  LayerHost& host = layerHost();
  if (!host.StratadeskEnabled()) {
    const platform::MsgResult answer = engine::engineHost().ShowMessage(
        {.Text =
             QStringLiteral("Die Unterstützung mehrerer Bildschirmebenen ist derzeit deaktiviert. Möchten Sie diese "
                            "Funktion jetzt aktivieren?"),
         .Title = QStringLiteral("Stratadesk"),
         .Icon = engine::IconQuestion,
         .Buttons = platform::MbYesNo,
         .Critical = true,
         .DontClosePreviousBubble = true});
    if (answer == platform::IdYes) SetStratadeskEnabled(true);
    // The host is asked again, which covers both a "no" and a failed activation; either ends the
    // action without an error answer, since the user has already been told or has chosen.
    if (!host.StratadeskEnabled()) return true;
  }
  bool ok = false;
  const double number = platform::CDblGerman(Layer.trimmed(), &ok);
  // Text that is no number becomes 0, which the range check rejects. The 1e9 bound keeps the later
  // narrowing to int from wrapping a huge entry into a valid layer.
  const qint64 layer = ok && std::abs(number) < 1e9 ? platform::CLng(number) : 0;
  if (!IsParkingLayer(int(layer))) {
    engine::SetAnswer(
        QStringLiteral("die gewählte Bildschirmebene ist ungültig. Nur Ebenen von 1 bis 4 sind gültig."), engine::IconWarning);
    return false;
  }
  ChangeLayer(int(layer), true);
  host.AfterLayerAction();
  return true;
}

bool SetStratadeskEnabled(bool Enabled) {
  if (Enabled) {
    const QString reason = LayersUnavailableReason();
    if (!reason.isEmpty()) {
      engine::engineHost().ShowMessage({.Text = engine::GetApology() + reason,
                                        .Title = QStringLiteral("Stratadesk"),
                                        .Icon = engine::IconWarning,
                                        .Buttons = platform::MbOk,
                                        .Critical = true,
                                        .DontClosePreviousBubble = true});
      return false;
    }
  }
  layerHost().ApplyStratadesk(Enabled);
  if (!Enabled) GatherAllLayers();
  return true;
}

LayerWindowId& LastLayerCheckWnd() {
  static LayerWindowId last = 0;
  return last;
}

void CheckForegroundLayer() {
  LayerHost& host = layerHost();
  if (!host.StratadeskEnabled() || switching() || !LayersAvailable()) return;
  LayerDesktop& desktop = layerDesktop();
  const LayerWindowId F = desktop.ForegroundWindow();
  // A window is examined once and then skipped until another movable window has been in front.
  // Cancelling the prompt therefore doesn't bring it straight back.
  if (F == 0 || F == LastLayerCheckWnd()) return;
  const std::optional<LayerWindow> w = desktop.Window(F);
  if (!w || w->Fixed) return;
  LastLayerCheckWnd() = F;
  const int L = GetWindowLayer(*w, screenHeight());
  if (L == -1) {
    // Forgetting the window lets the next run examine it again, by when it may have been restored
    // into a hidden layer.
    LastLayerCheckWnd() = 0;
    return;
  }
  if (!IsParkingLayer(L)) return;
  // A window that only flashes to the front (tabbing through windows) is left alone: the
  // watch waits 0.1 s on a single-shot timer and looks again.
  host.LayerCheck(false);
  // From here the watch is paused, so each way out must resume it: the early returns do so
  // themselves, and after a prompt LayerPromptClosed does. Only the id is captured, because
  // position and title may change during the wait.
  QTimer::singleShot(PromptWaitMs, [F] {
    LayerHost& host = layerHost();
    LayerDesktop& desktop = layerDesktop();
    if (desktop.ForegroundWindow() != F) {
      host.LayerCheck(true);
      return;
    }
    const std::optional<LayerWindow> now = desktop.Window(F);
    // A window that has closed meanwhile counts as layer 0 and so ends the check like a visible
    // one.
    const int L = now ? GetWindowLayer(*now, screenHeight()) : 0;
    if (!IsParkingLayer(L)) {
      host.LayerCheck(true);
      return;
    }
    const QString title = desktop.WindowTitle(F);
    if (title.isEmpty()) {
      host.LayerCheck(true);
      return;
    }
    host.ShowLayerPrompt(F, L, title);
  });
}

namespace {

// The layer the window lies in now (the user may have switched layers while the prompt was
// open); 0 when it is gone or no longer parked.
int ParkedLayerNow(LayerWindowId Handle) {
  const std::optional<LayerWindow> w = layerDesktop().Window(Handle);
  if (!w) return 0;
  const int layer = GetWindowLayer(*w, screenHeight());
  return IsParkingLayer(layer) ? layer : 0;
}

}  // namespace

void LayerPromptChangeLayer(LayerWindowId Handle) {
  const int layer = ParkedLayerNow(Handle);
  if (layer == 0) return;
  if (layer == CurrentLayer()) {
    // The window lies in the visible layer's own slot (left there by another program or a
    // killed run): switching would change nothing, so the window is fetched instead.
    LayerPromptFetch(Handle);
    return;
  }
  ChangeLayer(layer, true);
  // Activation follows the switch, since ChangeLayer returns only after the windows have moved and
  // the slide has ended.
  layerDesktop().ActivateWindow(Handle);
}

void LayerPromptFetch(LayerWindowId Handle) {
  LayerDesktop& desktop = layerDesktop();
  const std::optional<LayerWindow> w = desktop.Window(Handle);
  if (!w) return;
  const int layer = GetWindowLayer(*w, screenHeight());
  if (!IsParkingLayer(layer)) return;
  // Only this window moves; the visible layer stays, and the window belongs to it from now on.
  MoveWindowToLayer(*w, layer, 0);
  desktop.ActivateWindow(Handle);
}

void LayerPromptCancel() { layerHost().FocusFigure(); }

void LayerPromptClosed() { layerHost().LayerCheck(true); }

}  // namespace tools
