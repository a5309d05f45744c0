#pragma once
// Start-up of the desktop tools' windows: the stop watch's status icon on the figure and
// the desktop layers (the desktop of this session, the program's side of a switch, and
// the gathering of parked windows at start and at every end of the program).
namespace tools {

// Called once by the program at start, after the application object exists.
void InstallDesktopTools();

}  // namespace tools
