/*
 * Hands out the calendar of a single CalendarMain held in a function-local static; FigureCalendar
 * fills it on first use, FigureCalendarIfStarted only looks.
 */
#include "figure/FigureCalendar.h"

#include <exception>
#include <memory>

#include "cycalendar/CalendarMain.h"

namespace figure {

namespace {
std::unique_ptr<cycalendar::CalendarMain>& application() {
  static std::unique_ptr<cycalendar::CalendarMain> main;
  return main;
}
}  // namespace

cycalendar::CalendarPtr FigureCalendarIfStarted() { return application() ? application()->Calend() : nullptr; }

cycalendar::CalendarPtr FigureCalendar() {
  auto& application = ::figure::application();
  try {
    // If the constructor throws, the pointer stays null and a later call constructs again.
    if (!application) application = std::make_unique<cycalendar::CalendarMain>();
    return application->Calend();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace figure
