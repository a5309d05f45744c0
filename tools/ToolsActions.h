#pragma once
// The action words of the desktop tools.
namespace tools {

// Registers "solve", "checksolve", "checkunit", "convert", "checkcurr", "convertcurr",
// "layer" and the stop watch's "stopwatchstart", "stopwatchstop", "stopwatchreset".
void registerActions();

}  // namespace tools
