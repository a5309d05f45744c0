#pragma once
// Installs the services, windows and action words of every layer: the one place that knows
// them all. The program calls it once the application object exists; the window gallery
// of the tests wires the same way.
namespace app {

void WireProgram();

}  // namespace app
