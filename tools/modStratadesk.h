#pragma once
// Desktop layers: four desktops on one screen. The windows of the hidden layers are
// parked below the visible screen; a window's layer is read from its vertical position
// alone: with cy the screen height, a window of layer L lies 2 × L × cy below its
// visible place. Layer 0 means "on the visible screen"; the visible layer's own slot stays
// empty. Only layers 1 to 4 count: a window that lies farther away was placed there by
// someone else and is left alone. The window system is reached through LayerDesktop, the
// program's own windows through LayerHost.
#include <QList>
#include <QString>

#include "tools/LayerDesktop.h"

namespace tools {

inline constexpr int LayerCount = 4;

// The visible layer (1 to 4); 1 at start.
int& CurrentLayer();

// Empty when layers work here; otherwise the German reason why not (no X11 session, no
// window manager that supports moving windows, a screen too tall to park nine screen
// heights in X's 16-bit coordinates).
QString LayersUnavailableReason();
bool LayersAvailable();

// −1 for a minimised window; otherwise ⌊(Top + cy) / (2 × cy)⌋.
int GetWindowLayer(const LayerWindow& window, int cy);
// True for the layers windows are parked in (1 to 4).
bool IsParkingLayer(int layer);
// Moves the window by (ToLayer − FromLayer) × 2 × cy, keeping its left edge and size.
bool MoveWindowToLayer(const LayerWindow& window, int FromLayer, int ToLayer);

// The top-level windows that may move (fixed ones left out), as collected last.
void CollectTopWindows();
// Moves every collected window that lies in FromLayer to ToLayer; each window's position
// is read anew.
void MoveLayerWindows(int FromLayer, int ToLayer);

// Makes NewLayer (1 to 4) the visible layer; with Animate the old picture slides away.
// The current layer does nothing; a change asked for while one runs is ignored; nothing
// moves where layers are unavailable. True when NewLayer is (now) the visible layer.
bool ChangeLayer(int NewLayer, bool Animate);
bool LayerChangeRunning();
// Brings every window parked in layers 1 to 4 (minimised ones too) back onto the
// visible screen; the current layer stays. Safe to run any number of times.
void GatherAllLayers();

// The "layer" action: offers to switch layers on when they are off, then shows the layer.
bool SwitchLayer(const QString& Layer);
// Switches layer support on or off. Switching on where layers are unavailable tells the
// user why and fails; switching off gathers every parked window.
bool SetStratadeskEnabled(bool Enabled);

// One run of the watch on the front window: a window of a hidden layer that stays in
// front for 0.1 s brings the layer prompt.
void CheckForegroundLayer();
// The front window examined last (0: none).
LayerWindowId& LastLayerCheckWnd();

// The prompt's answers about the window Handle. Each reads the window's layer again (the
// user may have switched layers while the prompt was open) and leaves a window alone that
// is no longer parked.
void LayerPromptChangeLayer(LayerWindowId Handle);
void LayerPromptFetch(LayerWindowId Handle);
void LayerPromptCancel();
// The prompt closed: the watch runs again.
void LayerPromptClosed();

}  // namespace tools
