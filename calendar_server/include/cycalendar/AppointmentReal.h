#pragma once
// A stored appointment with all its data.
#include "cycalendar/Appointment.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/EditMarks.h"

#include <algorithm>

namespace hub {
struct AppointmentFields;
}

namespace cycalendar {

class AppointmentReal : public Appointment, public std::enable_shared_from_this<AppointmentReal> {
 public:
  AppointmentReal() = default;
  ~AppointmentReal() override;

  Long ID() const override { return m_ID; }
  void setID(Long value) override { m_ID = value; }
  Long File() const override { return m_File; }
  void setFile(Long value) override { m_File = value; }
  Long OutsideID() const override { return m_ID; }
  void setOutsideID(Long value) override { m_ID = value; }
  Long OutsideFile() const override { return m_File; }
  void setOutsideFile(Long value) override { m_File = value; }
  QString Title() const override { return m_Title; }
  void setTitle(const QString& value) override {
    Edit();
    m_Title = value;
  }
  QString Notes() const override { return m_Notes; }
  void setNotes(const QString& value) override {
    Edit();
    m_Notes = value;
  }
  bool AllDay() const override { return m_AllDay; }
  void setAllDay(bool value) override {
    Edit();
    m_AllDay = value;
  }
  bool Remind() const override { return m_Remind; }
  void setRemind(bool value) override {
    Edit();
    m_Remind = value;
  }
  Long RemindAt() const override { return m_RemindAt; }
  void setRemindAt(Long value) override {
    Edit();
    m_RemindAt = value;
  }
  bool Changed() const override { return m_Changed; }
  void setChanged(bool value) override { m_Changed = value; }
  QString Category() const override { return m_Category; }
  void setCategory(const QString& value) override;
  QString Project() const override { return m_Project; }
  void setProject(const QString& value) override {
    Edit();
    m_Project = value;
  }
  Long Flags() const override { return m_Flags; }
  void setFlags(Long value) override {
    Edit();
    m_Flags = value;
  }
  DateTimePtr DateTime() const override { return m_DateTime; }
  void setDateTime(const DateTimePtr& value) override {
    Edit();
    m_DateTime = value;
  }
  DateTimePtr PartDateTime() const override { return m_DateTime; }
  void setPartDateTime(const DateTimePtr& value) override { setDateTime(value); }
  Integer AppointmentType() const override { return 1; }
  Long Color() override;
  AppointmentPtr getAppointment() override;  // the object itself
  void BeforeDateTimeChange() override;
  void AfterDateTimeChange() override;
  void Remove() override;
  void NotifyChange() override;
  bool Exists() override;
  Long TagsCount() const override { return m_TagCount; }
  QString TagName(Long Index) const override;
  QString TagType(Long Index) const override;
  QString TagData(Long Index) const override;
  void setTagName(Long Index, const QString& value) override;
  void setTagType(Long Index, const QString& value) override;
  void setTagData(Long Index, const QString& value) override;
  void AddTag(const QString& TagName, const QString& TagType, const QString& Data) override;
  void RemoveTag(Long Index) override;
  AppointmentPtr Series() override;  // always no object

  // Copies the three tag lists out (list position 0 = tag 1) and returns the tag count.
  Long GetTags(QStringList& Out_a1Name, QStringList& Out_a1Type, QStringList& Out_a1Data) const;

  // ---- used inside the calendar library ----
  // Takes the three lists over; the tag count is the length of the name list. Used to fill
  // an entry read from a file or a message: no change of this process's own (EditMarks).
  void SetTags(const QStringList& names, const QStringList& types, const QStringList& data);
  // The fields of a record as a month file holds them (texts moved, not copied): reading
  // is no change of this process's own, so no setter runs; the entry is in step with the
  // file and the others.
  void TakeRead(QString title, QString notes, QString category, QString project, bool allDay, bool remind,
                Long remindAt, Long flags, DateTimePtr period);
  // -2 = not worked out yet, -1 = no colour.
  void setColorCache(Long colour) { m_ColorCache = colour; }
  // The owning calendar; the process-wide calendar when none is held.
  CalendarPtr ParentCalendar() const;
  void setParentCalendar(const CalendarPtr& calendar);
  // Takes over the data of another appointment (which must be a stored appointment); the
  // appointment is then in step (EditMarks).
  void CopyFrom(Appointment& Source);

  // This process's own changes (EditMarks): the number of the newest change of a stored
  // field, the date-time's included; whether the appointment is this process's own (changed
  // since it was last told or written), and whether it changed since it was last told.
  quint64 LatestEdit() const {
    return std::max(m_Edits.Last(), m_DateTime ? m_DateTime->LastEdit() : quint64(0));
  }
  bool OwnEdit() const { return m_Edits.Own(LatestEdit()); }
  bool EditedUntold() const { return m_Edits.Untold(LatestEdit()); }
  // The others were told the appointment as it was at change number latest; its month
  // file holds it as it is now.
  void MarkTold(quint64 latest) {
    m_Edits.Told(latest);
    m_ToldTitle = m_Title;
  }
  void MarkWritten() {
    m_Edits.Written(LatestEdit());
    m_WrittenTitle = m_Title;
    m_Known.reset();
    m_OnDisk.reset();
  }
  // Read, or taken over: in step with the file and the others.
  void MarkInStep() {
    MarkWritten();
    MarkTold(LatestEdit());
  }
  // The title as its month file was last known to hold it, and as the others last heard it.
  QString WrittenTitle() const { return m_WrittenTitle; }
  QString ToldTitle() const { return m_ToldTitle; }
  // Takes over another instance's version of this appointment: a copy read from its month
  // file (fromFile) unless it is an own edit, an instance's own report unless it changed
  // here since it was last told. False when this process's own version stays (it goes
  // with the next telling and the next write).
  bool TakeOver(Appointment& Theirs, bool fromFile);
  // The appointment as this process last knew it from its month file and the others, from
  // before its first own change since (no object while it holds none, or for one new
  // here): a copy kept at the end replaces it only while the file still holds that.
  // Taken before the first own change of a field, of the tags, or of the period
  // (BeforeDateTimeChange), and when another's version is not taken over an own change.
  const std::shared_ptr<const hub::AppointmentFields>& Known() const { return m_Known; }
  void setKnown(std::shared_ptr<const hub::AppointmentFields> known,
                std::shared_ptr<const hub::AppointmentFields> onDisk) {
    m_Known = std::move(known);
    m_KnownOnDisk = std::move(onDisk);
  }
  // What its month file still held when Known was taken, where that differs (what Known
  // holds was heard from another program and not written since).
  const std::shared_ptr<const hub::AppointmentFields>& KnownOnDisk() const { return m_KnownOnDisk; }
  void RememberKnown();

 private:
  void Edit() {
    if (!m_Known) RememberKnown();
    m_Edits.Edited();
  }
  Long m_ID = 0;
  Long m_File = 0;
  DateTimePtr m_DateTime;
  QString m_Title;
  QString m_Notes;
  bool m_AllDay = false;
  bool m_Remind = false;
  Long m_RemindAt = 0;
  bool m_Changed = false;
  QString m_Category;
  QString m_Project;
  QStringList m_TagName;
  QStringList m_TagType;
  QStringList m_TagData;
  Long m_TagCount = 0;
  Long m_Flags = 0;
  Long m_ColorCache = -2;
  std::weak_ptr<Calendar> m_ParentCalendar;
  EditMarks m_Edits;
  QString m_WrittenTitle;
  QString m_ToldTitle;
  std::shared_ptr<const hub::AppointmentFields> m_Known, m_KnownOnDisk;
  std::shared_ptr<const hub::AppointmentFields> m_OnDisk;  // the file's, while it holds an older one
  // From BeforeDateTimeChange to AfterDateTimeChange (or Remove's end): the other
  // instances get the taking out and the storing again as one change.
  std::shared_ptr<void> m_DateTimeChange;
};

}  // namespace cycalendar
