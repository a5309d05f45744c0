#pragma once
// The date, time and duration fields of the calendar dialogs: a German phrase is read by
// the command blocks "date.obc", "time.obc" and "timelen.obc" into an expression and
// evaluated; a number of seconds is written back as German text.
#include <QString>

#include "platform/Runtime.h"

namespace calendar_commands {

enum DateTimeTextKind { KindDate = 1, KindTime = 2, KindDuration = 3 };

// Reads a phrase with a command block as the calendar dialogs do (nested, quiet, the first
// command that fits); Out is what that command hands back. False when none fits.
bool ReadPhrase(const QString& BlockName, const QString& Text, QString& Out);
// A date (00:00), a time of day (date part 0) or a span in days; -1 when the text cannot
// be read or names a day or time of day that does not exist ("31.4.", "25:00").
platform::Date ParseDateTimeText(const QString& Text, int Kind);
// A duration phrase in whole seconds; 0 when it cannot be read.
qint32 ParseDurationSeconds(const QString& Text);
// "1 Stunde 30 Min.", "2 Minuten", "45 Sekunden"; "" for 0 and negative values.
QString DurationText(qint32 Seconds, bool RoundToMinutes);

}  // namespace calendar_commands
