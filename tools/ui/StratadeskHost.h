#pragma once
// The program's side of the desktop layers: the figure's setting and layer bubbles, the
// host window's layer timer and tray icon, the frozen picture of the screen that slides
// away during a switch, and the prompt about a window of another layer.
#include <QLabel>
#include <QPointer>
#include <functional>

#include "tools/LayerHost.h"

namespace tools {

class StratadeskHost : public LayerHost {
 public:
  StratadeskHost();
  ~StratadeskHost() override;

  // Where the prompt takes a window's small icon from (none by default).
  std::function<QImage(LayerWindowId)> WindowIcon;

  bool StratadeskEnabled() override;
  void ApplyStratadesk(bool on) override;
  void LayerCheck(bool on) override;
  void BeginSwitch(bool Animate) override;
  void SlidePicture(int Left) override;
  void EndSwitch(bool Animate) override;
  void LayerChanged() override;
  void AfterLayerAction() override;
  void ShowLayerPrompt(LayerWindowId Handle, int Layer, const QString& Title) override;
  void FocusFigure() override;

 private:
  // The frozen picture of the old layer: a window that the window manager leaves alone.
  QPointer<QLabel> slide_;
};

}  // namespace tools
