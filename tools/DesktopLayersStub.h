#pragma once
// Desktop layers are not built yet: the current layer stays 1 and the foreground check
// does nothing.
#include <QString>

namespace tools {

// The current desktop layer (1 to 4).
int& CurrentLayer();
// Run every 100 ms by the host window's layer timer while desktop layers are on.
void CheckForegroundLayer();
// Switching to a desktop layer: not available yet (it fails).
bool SwitchLayer(const QString& Layer);
// Switching desktop layers on or off: not available yet (false: nothing switched).
bool SetStratadeskEnabled(bool on);
// Brings the windows of every layer back onto the visible screen (the program ends).
void GatherAllLayers();

}  // namespace tools
