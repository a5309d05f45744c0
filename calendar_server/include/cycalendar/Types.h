#pragma once
// Basic types of the calendar library: dates as OLE day counts, the integer widths the
// stored formats use, shared object references and the collections handed to clients.
#include "cycalendar/Collection.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace cycalendar {

// Days since 30 December 1899 00:00, the fraction being the time of day.
using Date = double;
using Long = qint32;
using Integer = qint16;

class CalendarMain;
class Calendar;
class File;
class Appointment;
class AppointmentReal;
class AppointmentLink;
class DateTime;
class DateTimeNormal;
class DateTimeSerial;
class Appointments;
class Task;
class Categories;
class SpecialRemindTime;
class Notificator;

// Objects are shared: a reference is a std::shared_ptr, identity is the object.
using CalendarPtr = std::shared_ptr<Calendar>;
using FilePtr = std::shared_ptr<File>;
using AppointmentPtr = std::shared_ptr<Appointment>;
using AppointmentRealPtr = std::shared_ptr<AppointmentReal>;
using AppointmentLinkPtr = std::shared_ptr<AppointmentLink>;
using DateTimePtr = std::shared_ptr<DateTime>;
using DateTimeNormalPtr = std::shared_ptr<DateTimeNormal>;
using DateTimeSerialPtr = std::shared_ptr<DateTimeSerial>;
using AppointmentsPtr = std::shared_ptr<Appointments>;
using TaskPtr = std::shared_ptr<Task>;
using CategoriesPtr = std::shared_ptr<Categories>;
using SpecialRemindTimePtr = std::shared_ptr<SpecialRemindTime>;
using NotificatorPtr = std::shared_ptr<Notificator>;

using AppointmentCollection = Collection<AppointmentPtr>;
using PeriodCollection = Collection<DateTimeNormalPtr>;
using TaskCollection = Collection<TaskPtr>;
using SpecialRemindTimeCollection = Collection<SpecialRemindTimePtr>;
using FileCollection = Collection<FilePtr>;
using LongCollection = Collection<Long>;

}  // namespace cycalendar
