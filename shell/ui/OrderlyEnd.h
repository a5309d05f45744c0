#pragma once
// How the program ends when the session ends it rather than the user: SIGTERM (a logout, a
// shutdown, "systemctl --user stop"), SIGHUP (the terminal closed), SIGINT (Ctrl+C), the
// session manager's request to save, and a lost connection to the display. Nothing typed
// or set is lost: the program takes its own quit road without questions, and what cannot
// wait for that road is written through the end saves (platform/EndSaves.h).
#include <functional>

namespace shell {

// Catches SIGTERM, SIGHUP and SIGINT. The first one reaches the event loop through a pipe
// the signal handler writes to, and endNow runs there (without endNow the application
// quits), whatever window or message is open. A further signal while the program ends
// ends it at once, with the exit status 128 + the signal's number, and so does the end of
// a deadline of under two seconds from the first signal: what was saved by then stays.
void catchEndSignals(std::function<void()> endNow);

// The session manager's requests to save run the end saves and ask nothing; the session
// is not asked to start the program again (its autostart entry does that).
void followSessionManager();

// While on, an end of the process through exit() (how the display's connection ends it
// when the display is gone) first runs the end saves.
void saveAtExit(bool on);

}  // namespace shell
