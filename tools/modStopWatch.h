#pragma once
// The program's one stop watch. Times are seconds in fixed point: whole ten-thousandths
// of a second in a 64-bit integer, read from a monotonic clock, so changing the system
// time or passing midnight never disturbs a running watch.
#include <QString>
#include <functional>

namespace tools {

// Seconds × 10000.
using StopWatchTime = qint64;
inline constexpr StopWatchTime StopWatchUnitsPerSecond = 10000;

// Seconds since an arbitrary origin, from the monotonic clock.
StopWatchTime GetPreciseTime();

// Starting a running watch keeps its first start; stopping a stopped watch changes
// nothing; Reset stops the watch and sets it to 0.
void StopWatchStart();
void StopWatchStop();
void StopWatchReset();
bool StopWatchRunning();

// The time shown now: what was collected before the last start plus, while running, the
// time since then; 0 when the sum overflows.
StopWatchTime GetStopWatchTime();

// Hours, minutes, seconds and hundredths, two digits each, as "01:02:03,45": hours not
// wrapped at 24, hundredths cut off (not rounded).
QString FormatStopWatchTime(StopWatchTime Seconds);
// The number's digits with "0" put in front up to Width characters.
QString PadNumber(qint64 Number, int Width);

// Told when the watch starts (true) and stops (false); the figure shows its stop-watch
// status icon meanwhile. Empty by default.
void setStopWatchIconHook(std::function<void(bool running)> hook);

}  // namespace tools
