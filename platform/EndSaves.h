#pragma once
// What has to be on disk however the program ends: a normal quit, a signal from the session
// (SIGTERM, SIGHUP, SIGINT), the session manager's request to save, or a lost display.
// Each part that keeps data registers its save here once; the program's entry runs them all
// when the event loop has ended (after everything connected to aboutToQuit), when the
// session manager asks the program to save, and when the display is lost. A save only
// writes: it opens no window and asks nothing, since the display may be gone. While the
// saves run, what would be a message goes to the log (platform/MessageBox.h, logMessage).
#include <functional>

class QObject;

namespace platform {

// Registers a save. It runs as long as owner lives (null: for the life of the process).
void addEndSave(const QObject* owner, std::function<void()> save);

// Runs the registered saves in the order they were added; one that throws does not keep the
// others from running, and what it threw is written to the log. A call made while the saves
// run returns at once.
void runEndSaves();

// True while runEndSaves runs: failures are logged, not shown.
bool endSavesRunning();

}  // namespace platform
