#pragma once
// Opt-in event trace for end-to-end tests: when the environment variable
// ORBELIN_TRACE names a file, every trace() call appends one line
// "<event>\t<detail>" to it. Off (and free) otherwise.
#include <QString>

namespace platform {

bool traceEnabled();
void trace(const QString& event, const QString& detail = QString());

}  // namespace platform
