#pragma once
// What the welcome screen shows: the greeting by the time of day, the date line, today's
// appointments with the pictures of the day among them, and the open tasks due by today.
// A calendar that fails while it is asked shows as a day without entries; one that another
// program keeps from this process now is told as not read.
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

#include "cycalendar/Types.h"

namespace calendar_commands {

// "Guten Morgen!" from 4:00 to 11:30, "Guten Abend!" from 17:30 to 23:30, else
// "Herzlich Willkommen!".
QString WelcomeGreeting(const QTime& Time);
// "Es ist Montag, der 7. Dezember 2026."
QString WelcomeDateLine(cycalendar::Date Today);
// The heading over today's appointments (Count 0: that there are none).
QString WelcomeAppointmentsHeading(int Count);

// The caption under a picture of the day: the title of an all-day appointment, else its
// start time and title ("seit" its start date and time when it began before Today).
QString WelcomePictureCaption(const cycalendar::AppointmentPtr& Appointment, cycalendar::Date Today);

struct WelcomeDay {
  // Today's appointments (all-day ones and series occurrences included); null when the
  // calendar could not be asked.
  cycalendar::AppointmentsPtr Appointments;
  // The pictures of the day: the picture files tagged to today's appointments and those
  // appointments, in the same order.
  QStringList PictureFiles;
  QVector<cycalendar::AppointmentPtr> PictureAppointments;
  // The open tasks due by the end of today, sorted as the task list sorts them.
  cycalendar::TaskCollection Tasks;
  // Another program kept (part of) the calendar from this process: the day is not known, and
  // the welcome says so instead (CalendarUnreadText); it fills itself once it can be read.
  bool Unread = false;
};

WelcomeDay QueryWelcomeDay(const cycalendar::CalendarPtr& Calendar, cycalendar::Date Today);

}  // namespace calendar_commands
