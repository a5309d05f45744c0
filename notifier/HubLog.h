#pragma once
// The hub's log: its standard error, which the calendar library points at
// "cycalntf.log" in the runtime folder when it starts the hub. A hub runs for as long as
// calendars use it and logs every message it drops, so the log is kept small: when it
// reaches kLogLimit, its newest lines move to "<log>.1" and the log starts empty.
#include <QString>

namespace hub {

constexpr qint64 kLogLimit = 4 * 1024 * 1024;

// One line "cycalntf: <text>" on standard error, then the size check.
void logLine(const QString& text);

// When fd is a regular file of at least limit bytes: its last whole lines (less than
// limit bytes) replace "<its path>.1" and the file is emptied; writing goes on at its
// start. True when it was cut.
bool capLog(int fd, qint64 limit);

}  // namespace hub
