#pragma once
// An entry that stands for a stored appointment: a link record of a month file, or one
// occurrence of a series in a query result (then it has a period of its own). Most
// members are passed on to the destination; on a link without destination they fail
// with a CalendarError.
#include "cycalendar/Appointment.h"

namespace cycalendar {

class AppointmentLink : public Appointment, public std::enable_shared_from_this<AppointmentLink> {
 public:
  AppointmentLink() = default;
  ~AppointmentLink() override;

  // ---- own interface ----
  Long OutsideFile() const override { return m_OutsideFile; }
  void setOutsideFile(Long value) override { m_OutsideFile = value; }
  Long OutsideID() const override { return m_OutsideID; }
  void setOutsideID(Long value) override { m_OutsideID = value; }
  // A published member for the library's users; the program itself does not call it.
  AppointmentPtr DestinationAppointment() const { return m_DestinationAppointment; }

  // ---- Appointment ----
  Long ID() const override;
  void setID(Long value) override;
  Long File() const override;
  void setFile(Long value) override;
  QString Title() const override;
  void setTitle(const QString& value) override;
  QString Notes() const override;
  void setNotes(const QString& value) override;
  bool AllDay() const override;
  void setAllDay(bool value) override;
  bool Remind() const override;
  void setRemind(bool value) override;
  Long RemindAt() const override;
  void setRemindAt(Long value) override;
  bool Changed() const override;
  void setChanged(bool value) override;
  QString Category() const override;
  void setCategory(const QString& value) override;
  QString Project() const override;
  void setProject(const QString& value) override;
  Long Flags() const override;
  void setFlags(Long value) override;
  DateTimePtr DateTime() const override;
  void setDateTime(const DateTimePtr& value) override;
  DateTimePtr PartDateTime() const override;
  void setPartDateTime(const DateTimePtr& value) override;
  Integer AppointmentType() const override;  // 2, or 3 for an occurrence
  Long Color() override;
  AppointmentPtr getAppointment() override;  // the destination (one step)
  void BeforeDateTimeChange() override;
  void AfterDateTimeChange() override;
  void Remove() override;
  void NotifyChange() override;
  bool Exists() override;
  Long TagsCount() const override;
  QString TagName(Long Index) const override;
  QString TagType(Long Index) const override;
  QString TagData(Long Index) const override;
  void setTagName(Long Index, const QString& value) override;
  void setTagType(Long Index, const QString& value) override;
  void setTagData(Long Index, const QString& value) override;
  void AddTag(const QString& TagName, const QString& TagType, const QString& Data) override;
  void RemoveTag(Long Index) override;
  AppointmentPtr Series() override;  // the destination for an occurrence, else no object

  // ---- used inside the calendar library ----
  void setDestinationAppointment(const AppointmentPtr& value) { m_DestinationAppointment = value; }
  // Makes this entry an occurrence entry with its own period (no object: a plain link).
  void setOwnPeriod(DateTimePtr value);
  Long DestinationFile() const { return m_DestinationFile; }
  void setDestinationFile(Long value) { m_DestinationFile = value; }
  Long DestinationID() const { return m_DestinationID; }
  void setDestinationID(Long value) { m_DestinationID = value; }

 private:
  Appointment& destination() const;  // fails without destination

  Long m_OutsideFile = 0;
  Long m_OutsideID = 0;
  AppointmentPtr m_DestinationAppointment;
  bool m_HasOwnPeriod = false;
  DateTimePtr m_OwnPeriod;
  Long m_DestinationFile = 0;
  Long m_DestinationID = 0;
};

}  // namespace cycalendar
