#pragma once
// What both programs of the gallery do before the application exists: a sandbox for the
// home and XDG folders, the German locale, and the offscreen platform with a screen of
// 1280 × 1024 pixels (the platform's own screen is smaller than most desktops).
#include <QTemporaryDir>

namespace gallery {

// OnScreen keeps the display the process was started on (an X server with a window
// manager) instead of the offscreen platform.
void PrepareProcess(QTemporaryDir& Sandbox, bool OnScreen = false);

}  // namespace gallery
