#pragma once
// The figure's calendar windows: the welcome screen and the reminder window. app/ sets it
// as the calendar part of the figure's windows; the other windows keep their defaults.
#include "figure/FigureWindows.h"

namespace calendar_views {

class CalendarFigureWindows : public figure::FigureWindows {
 public:
  QWidget* WelcomeWindow() override;
  bool RemindLoaded() override;
  QWidget* RemindInit(const cycalendar::AppointmentCollection& Appmnts, bool Replace) override;
  QWidget* RemindWindow() override;
};

}  // namespace calendar_views
