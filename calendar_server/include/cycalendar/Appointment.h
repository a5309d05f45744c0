#pragma once
// The one interface of every calendar entry: a stored appointment (AppointmentReal), a
// link record or a series occurrence (AppointmentLink). AppointmentType tells them apart:
// 1 stored, 2 link, 3 occurrence.
//
// Change protocol: a new appointment gets its fields and DateTime, then
// AfterDateTimeChange stores it; a date-time change is framed by BeforeDateTimeChange and
// AfterDateTimeChange; any other change is followed by NotifyChange; Remove deletes.
//
// The property "Appointment" (the stored appointment behind an entry) is getAppointment(),
// since C++ reserves the class's own name for its constructors.
#include "cycalendar/Types.h"

namespace cycalendar {

class Appointment {
 public:
  virtual ~Appointment();

  virtual Long ID() const = 0;
  virtual void setID(Long value) = 0;
  virtual Long File() const = 0;
  virtual void setFile(Long value) = 0;
  virtual Long OutsideID() const = 0;
  virtual void setOutsideID(Long value) = 0;
  virtual Long OutsideFile() const = 0;
  virtual void setOutsideFile(Long value) = 0;
  virtual QString Title() const = 0;
  virtual void setTitle(const QString& value) = 0;
  virtual QString Notes() const = 0;
  virtual void setNotes(const QString& value) = 0;
  virtual bool AllDay() const = 0;
  virtual void setAllDay(bool value) = 0;
  virtual bool Remind() const = 0;
  virtual void setRemind(bool value) = 0;
  // Seconds added to the start (negative = before it).
  virtual Long RemindAt() const = 0;
  virtual void setRemindAt(Long value) = 0;
  virtual bool Changed() const = 0;
  virtual void setChanged(bool value) = 0;
  virtual QString Category() const = 0;
  virtual void setCategory(const QString& value) = 0;
  virtual QString Project() const = 0;
  virtual void setProject(const QString& value) = 0;
  virtual Long Flags() const = 0;  // calAppointmentFlags bits
  virtual void setFlags(Long value) = 0;
  virtual DateTimePtr DateTime() const = 0;
  virtual void setDateTime(const DateTimePtr& value) = 0;
  virtual DateTimePtr PartDateTime() const = 0;
  virtual void setPartDateTime(const DateTimePtr& value) = 0;
  virtual Integer AppointmentType() const = 0;
  virtual Long Color() = 0;  // -1 = no colour
  virtual AppointmentPtr getAppointment() = 0;
  virtual void BeforeDateTimeChange() = 0;
  virtual void AfterDateTimeChange() = 0;
  virtual void Remove() = 0;
  virtual void NotifyChange() = 0;
  virtual bool Exists() = 0;
  // Tags: 1-based positions up to TagsCount.
  virtual Long TagsCount() const = 0;
  virtual QString TagName(Long Index) const = 0;
  virtual QString TagType(Long Index) const = 0;
  virtual QString TagData(Long Index) const = 0;
  virtual void setTagName(Long Index, const QString& value) = 0;
  virtual void setTagType(Long Index, const QString& value) = 0;
  virtual void setTagData(Long Index, const QString& value) = 0;
  virtual void AddTag(const QString& TagName, const QString& TagType, const QString& Data) = 0;
  virtual void RemoveTag(Long Index) = 0;
  // For an occurrence entry the series appointment it belongs to, else no object.
  virtual AppointmentPtr Series() = 0;
};

}  // namespace cycalendar
