#include "calendar_commands/CalendarAccess.h"

#include "cycalendar/CalendarMain.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"

#include <exception>
#include <memory>

namespace calendar_commands {

cycalendar::Date CalendarDayContext = 0;

namespace {
cycalendar::CalendarPtr& chosenCalendar() {
  static cycalendar::CalendarPtr calendar;
  return calendar;
}

// Starts the calendar library once; a start that failed runs again on the next call.
// Nothing shows a message or runs an event loop while the calendar is made: what it has to
// tell (a damaged file) waits until it is there. A timer or event that asked for it in
// that moment would otherwise wait for the half-made calendar for good.
cycalendar::CalendarMain& processCalendar() {
  static std::unique_ptr<cycalendar::CalendarMain> main;
  static bool making = false;
  if (main) return *main;
  if (making) throw cycalendar::CalendarError("Der Kalender wird gerade gestartet.");
  std::exception_ptr failure;
  {
    const platform::HeldMessages held;
    making = true;
    try {
      main = std::make_unique<cycalendar::CalendarMain>();
    } catch (...) {
      failure = std::current_exception();
    }
    making = false;
  }
  platform::tellHeldMessages();
  if (failure) std::rethrow_exception(failure);
  return *main;
}

}  // namespace

cycalendar::CalendarPtr CommandsCalendar() {
  if (chosenCalendar()) return chosenCalendar();
  // Asked while a message of its start is open (a timer in the message's event loop): the
  // calendar is made by then.
  if (platform::tellingHeldMessages()) platform::trace(QStringLiteral("calendar reached during its start message"));
  return processCalendar().Calend();
}

void setCommandsCalendar(const cycalendar::CalendarPtr& calendar) { chosenCalendar() = calendar; }

}  // namespace calendar_commands
