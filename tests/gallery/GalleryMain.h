#pragma once
// What both programs of the gallery do before the application exists: a sandbox for the
// home and XDG folders, the German locale, and the offscreen platform with a screen of
// 1280 × 1024 pixels (the platform's own screen is smaller than most desktops).
#include <QTemporaryDir>

namespace gallery {

void PrepareProcess(QTemporaryDir& Sandbox);

}  // namespace gallery
