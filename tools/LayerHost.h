#pragma once
// What the desktop layers need of the program's own windows: the stored on/off switch,
// the host window's layer check timer, the figure during a switch (layer bubbles, focus
// watch), the frozen screen picture that slides away, the tray icon, the input line after
// the "layer" action, and the prompt about a window of another layer. The window layer
// installs the real host at start; the quiet default keeps only the switch.
#include <QString>

#include "tools/LayerDesktop.h"

namespace tools {

class LayerHost {
 public:
  virtual ~LayerHost();

  // Whether desktop layers are switched on (the figure's stored setting).
  virtual bool StratadeskEnabled();
  // Sets the switch, runs the layer check timer exactly while it is on and, when switching
  // off, removes the figure's layer bubbles at once.
  virtual void ApplyStratadesk(bool on);
  // The layer check timer on or off; it never runs while the switch is off.
  virtual void LayerCheck(bool on);
  // Before the windows move: the figure redraws its layer bubbles, stops watching its
  // focus and handles the loss of it; with Animate a picture of the screen is frozen over
  // everything. Pending events are processed.
  virtual void BeginSwitch(bool Animate);
  // The frozen picture's left edge during the slide.
  virtual void SlidePicture(int Left);
  // After the switch: the frozen picture goes away and the figure watches its focus again.
  virtual void EndSwitch(bool Animate);
  // The tray icon shows the new layer.
  virtual void LayerChanged();
  // After the typed "layer" action: the input line closes and the figure plays its film.
  virtual void AfterLayerAction();
  // Opens the prompt about the window in front that lies in another layer.
  virtual void ShowLayerPrompt(LayerWindowId Handle, int Layer, const QString& Title);
  // Gives the focus to the figure.
  virtual void FocusFigure();

 private:
  bool enabled_ = false;
};

// The installed host (the quiet one when none was installed).
LayerHost& layerHost();
// Installs a host; nullptr goes back to the quiet one. The caller keeps ownership.
void setLayerHost(LayerHost* host);

}  // namespace tools
