// ctlOBList: filling straight from the calendar library's collections.
#include "controls/ListCalendarSources.h"
#include "controls/ctlOBList.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Task.h"

// Wraps the calendar library's collections and tasks in the list's own source types and hands them
// to the overloads that do the filling. The wrappers are made inside each call, while the
// library's collections stay with the caller.
void ctlOBList::SetAppointments(cycalendar::Appointments& Appmnts, platform::Date Day, bool DoClear,
                                bool DoCalcSizes) {
  CalendarListAppointments view(Appmnts);
  SetAppointments(view, Day, DoClear, DoCalcSizes);
}

void ctlOBList::SetMultiDayAppointments(const std::vector<platform::Date>& a1Day,
                                        const std::vector<cycalendar::AppointmentsPtr>& a1Appointments) {
  // views owns the wrappers and lists only points at them, so views must stay alive until the call
  // below returns. Growing the vector moves the unique_ptrs, not the wrappers.
  std::vector<std::unique_ptr<CalendarListAppointments>> views;
  std::vector<ListAppointments*> lists;
  for (const auto& apps : a1Appointments) {
    if (apps) {
      views.push_back(std::make_unique<CalendarListAppointments>(*apps));
      lists.push_back(views.back().get());
    } else {
      // A day without a collection keeps its place, so that lists and a1Day still match by index.
      lists.push_back(nullptr);
    }
  }
  SetMultiDayAppointments(a1Day, lists);
}

void ctlOBList::FillTask(int Item_, const cycalendar::TaskPtr& Tsk) { FillTask(Item_, CalendarListTask(Tsk)); }

void ctlOBList::SetTasks(const cycalendar::TaskCollection* InComplete, const cycalendar::TaskCollection* Complete,
                         bool DoCalcSizes) {
  ListTaskCollection open, done;
  if (InComplete)
    for (int i = 1; i <= InComplete->Count(); ++i) open.push_back(std::make_shared<CalendarListTask>(InComplete->Item(i)));
  if (Complete)
    for (int i = 1; i <= Complete->Count(); ++i) done.push_back(std::make_shared<CalendarListTask>(Complete->Item(i)));
  SetTasks(InComplete ? &open : nullptr, Complete ? &done : nullptr, DoCalcSizes);
}

void ctlOBList::EnsureAppointmentVisible(const cycalendar::AppointmentPtr& Appmnt) {
  EnsureAppointmentVisible(ListObject(Appmnt));
}
