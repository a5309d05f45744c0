/*
 * Answers the figure's requests for the welcome screen and the reminder window. RemindLoaded and
 * RemindWindow look only at what frmRemind reports as shown, while RemindInit fetches the instance
 * and fills it.
 */
#include "calendar_views/CalendarFigureWindows.h"

#include "calendar_views/frmRemind.h"
#include "cycalendar/Appointment.h"
#include "calendar_views/frmWelcome.h"
#include "platform/Trace.h"

namespace calendar_views {

QWidget* CalendarFigureWindows::WelcomeWindow() { return frmWelcome::Instance(); }

bool CalendarFigureWindows::RemindLoaded() { return frmRemind::Shown() != nullptr; }

QWidget* CalendarFigureWindows::RemindInit(const cycalendar::AppointmentCollection& Appmnts, bool Replace) {
  // With no reminders the window is not even fetched, so a caller must expect null.
  if (Appmnts.Count() < 1) return nullptr;
  QStringList titles;
  for (const cycalendar::AppointmentPtr& a : Appmnts)
    if (a) titles << a->Title();
  platform::trace(QStringLiteral("reminders"), titles.join(QLatin1Char('\t')));
  frmRemind* w = frmRemind::Instance();
  w->Init(Appmnts, Replace);
  return w;
}

QWidget* CalendarFigureWindows::RemindWindow() { return frmRemind::Shown(); }

}  // namespace calendar_views
