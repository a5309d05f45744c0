/*
 * Thin wrappers that hold a shared pointer to one appointment or task, or a plain reference to a
 * collection, and answer the list's virtual calls from it. Object() hands out the held pointer
 * itself, so separate wrappers of one appointment give equal objects.
 */
#pragma once
// The calendar library's appointments and tasks seen through the list's source views.
#include "controls/ListSources.h"
#include "cycalendar/Types.h"

class CalendarListAppointment : public ListAppointment {
 public:
  explicit CalendarListAppointment(cycalendar::AppointmentPtr a) : a_(std::move(a)) {}
  QString Title() const override;
  bool AllDay() const override;
  bool Remind() const override;
  qint32 Flags() const override;
  qint32 Color() const override;
  platform::Date StartDateTime() const override;
  platform::Date EndDateTime() const override;
  // The reference remembers the pointer's exact element type; ListObject::as gives null for any
  // other, even a base class.
  ListObject Object() const override { return ListObject(a_); }

 private:
  cycalendar::AppointmentPtr a_;
};

class CalendarListAppointments : public ListAppointments {
 public:
  explicit CalendarListAppointments(cycalendar::Appointments& apps) : apps_(apps) {}
  int Count() const override;
  void Sort() override;
  std::shared_ptr<ListAppointment> Item(int index) const override;

 private:
  // Not owned: the collection must outlive this view.
  cycalendar::Appointments& apps_;
};

class CalendarListTask : public ListTask {
 public:
  explicit CalendarListTask(cycalendar::TaskPtr t) : t_(std::move(t)) {}
  bool Completed() const override;
  QString Title() const override;
  platform::Date EndDateTime() const override;
  ListObject Object() const override { return ListObject(t_); }

 private:
  cycalendar::TaskPtr t_;
};
