#pragma once
// Desktop layers are not built yet: the current layer stays 1 and the foreground check
// does nothing.
namespace tools {

// The current desktop layer (1 to 4).
int& CurrentLayer();
// Run every 100 ms by the host window's layer timer while desktop layers are on.
void CheckForegroundLayer();

}  // namespace tools
