#pragma once
// The reminder window's texts and its postpone spans: the title with the reminder's place
// in the list, the line that says when an appointment is due, the spans offered for
// "erneut erinnert werden in:" and the moment a chosen span brings the reminder back.
#include <QString>
#include <QStringList>

#include "platform/Runtime.h"

namespace calendar_commands {

// "Erinnerung", or "Erinnerung (Index von Count)" when there are several.
QString ReminderTitleText(int Index, int Count);
// "dd.mm.yyyy[ hh:nn:ss] (in …)", "(vor …)" while it runs, "(Termin bereits vorbei)" after
// its end; the time only when the start is not midnight.
QString ReminderDueLine(platform::Date Start, platform::Date End, platform::Date Now);
// The spans of the postpone box, shortest first.
QStringList PostponeChoices();
// The moment a span text ("3 Minuten") after Now brings the reminder back; false for a text
// that is no span forward or that ends beyond the calendar's last day.
bool PostponeMoment(const QString& SpanText, platform::Date Now, platform::Date& Out_RemindAt);

}  // namespace calendar_commands
