#pragma once
// What both programs of the gallery do before the application exists: a sandbox for the
// home and XDG folders, the German locale, and the offscreen platform with a screen of
// 1280 × 800 pixels: a laptop's, the smallest screen the windows must fit on (and the one
// the gallery's on-screen mode runs its X server with).
#include <QTemporaryDir>

namespace gallery {

// OnScreen keeps the display the process was started on (an X server with a window
// manager) instead of the offscreen platform.
void PrepareProcess(QTemporaryDir& Sandbox, bool OnScreen = false);

}  // namespace gallery
