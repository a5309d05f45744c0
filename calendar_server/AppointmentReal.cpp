#include "cycalendar/AppointmentReal.h"

#include <QCoreApplication>
#include <QTimer>

#include "calendar_server/KeptCopy.h"
#include "calendar_server/NotifierHub.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Categories.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "cycalendar/File.h"
#include "cycalendar/Notificator.h"

#include <utility>

namespace cycalendar {

Appointment::~Appointment() = default;
AppointmentReal::~AppointmentReal() = default;

namespace {

void checkTag(Long index, Long count) {
  if (index < 1 || index > count) throw CalendarError("Index außerhalb des gültigen Bereichs");
}

CalendarPtr requireCalendar(const CalendarPtr& c) {
  if (!c) throw CalendarError("Der Kalender ist nicht gestartet.");
  return c;
}

}  // namespace

void AppointmentReal::setCategory(const QString& value) {
  Edit();
  m_Category = value;
  m_ColorCache = -2;
}


Long AppointmentReal::Color() {
  if (m_ColorCache == -2) {
    if (m_Category.isEmpty()) {
      m_ColorCache = -1;
    } else {
      const CategoriesPtr categories = requireCalendar(ParentCalendar())->Categories();
      m_ColorCache = categories && categories->CategoryExists(m_Category) ? categories->Color(m_Category) : -1;
    }
  }
  return m_ColorCache;
}

AppointmentPtr AppointmentReal::getAppointment() { return shared_from_this(); }

void AppointmentReal::BeforeDateTimeChange() {
  if (m_ID == 0) return;
  if (!m_Known) RememberKnown();  // the period as it was
  const CalendarPtr calendar = requireCalendar(ParentCalendar());
  if (!m_DateTimeChange) {
    m_DateTimeChange = std::make_shared<NotifierHub::ChangeGroup>();
    // A caller that never comes to AfterDateTimeChange holds the others up no longer than
    // until the event loop runs again.
    const std::weak_ptr<AppointmentReal> self = weak_from_this();
    if (QCoreApplication::instance())
      QTimer::singleShot(0, QCoreApplication::instance(), [self] {
        if (const auto a = self.lock()) a->m_DateTimeChange.reset();
      });
  }
  calendar->DeleteAppointment(shared_from_this(), false);
}

void AppointmentReal::AfterDateTimeChange() {
  // The change that BeforeDateTimeChange began ends with this step, whatever happens in it.
  std::shared_ptr<void> change = std::move(m_DateTimeChange);
  m_Changed = true;
  const CalendarPtr calendar = requireCalendar(ParentCalendar());
  calendar->WriteAppointment(shared_from_this(), false);
  change.reset();
  calendar->Notificator()->RaiseChange(true);
}

void AppointmentReal::NotifyChange() {
  // The fields changed are this process's own since their setters ran (EditMarks): what
  // happens while the write order is waited for (another instance's save, a write of this
  // month for another's load) keeps them.
  m_Changed = true;
  const CalendarPtr calendar = requireCalendar(ParentCalendar());
  {
    NotifierHub::Order order;
    const quint64 told = LatestEdit();
    NotifierHub::GetHub().SendChange(InstanceID, *this, calendar->Path());
    MarkTold(told);
    if (const FilePtr home = calendar->GetFileByNumber(m_File, false, true)) home->NoteOwnAddTold(*this);
  }
  calendar->Notificator()->RaiseChange(true);
}

void AppointmentReal::Remove() {
  // Removing takes the appointment out of its month's list, which may hold the last
  // reference to it: keep it alive until the removal is done.
  const std::shared_ptr<AppointmentReal> self = shared_from_this();
  BeforeDateTimeChange();
  m_DateTimeChange.reset();
  const CalendarPtr calendar = requireCalendar(ParentCalendar());
  calendar->Notificator()->RaiseChange(true);
  calendar->RemoveSpecialRemindTimesOf(self);
}

bool AppointmentReal::Exists() {
  if (m_ID == 0 || m_File == 0) return false;
  Long month = -1, year = 0;
  QString name = QString::number(m_File);
  const FilePtr file = requireCalendar(ParentCalendar())->GetFile(month, year, name, false, -1, false);
  return file && file->ItemExists(m_ID);
}

QString AppointmentReal::TagName(Long Index) const {
  checkTag(Index, m_TagCount);
  return m_TagName.at(Index - 1);
}
QString AppointmentReal::TagType(Long Index) const {
  checkTag(Index, m_TagCount);
  return m_TagType.at(Index - 1);
}
QString AppointmentReal::TagData(Long Index) const {
  checkTag(Index, m_TagCount);
  return m_TagData.at(Index - 1);
}
void AppointmentReal::setTagName(Long Index, const QString& value) {
  checkTag(Index, m_TagCount);
  Edit();
  m_TagName[Index - 1] = value;
}
void AppointmentReal::setTagType(Long Index, const QString& value) {
  checkTag(Index, m_TagCount);
  Edit();
  m_TagType[Index - 1] = value;
}
void AppointmentReal::setTagData(Long Index, const QString& value) {
  checkTag(Index, m_TagCount);
  Edit();
  m_TagData[Index - 1] = value;
}

void AppointmentReal::AddTag(const QString& TagName, const QString& TagType, const QString& Data) {
  Edit();
  m_TagName << TagName;
  m_TagType << TagType;
  m_TagData << Data;
  ++m_TagCount;
}

void AppointmentReal::RemoveTag(Long Index) {
  checkTag(Index, m_TagCount);
  Edit();
  m_TagName.removeAt(Index - 1);
  m_TagType.removeAt(Index - 1);
  m_TagData.removeAt(Index - 1);
  --m_TagCount;
}

AppointmentPtr AppointmentReal::Series() { return nullptr; }

Long AppointmentReal::GetTags(QStringList& Out_a1Name, QStringList& Out_a1Type, QStringList& Out_a1Data) const {
  Out_a1Name = m_TagName;
  Out_a1Type = m_TagType;
  Out_a1Data = m_TagData;
  return m_TagCount;
}

void AppointmentReal::SetTags(const QStringList& names, const QStringList& types, const QStringList& data) {
  m_TagCount = Long(names.size());
  m_TagName = names;
  // The three lists stay parallel even when a caller hands over shorter ones.
  m_TagType = types.mid(0, m_TagCount);
  m_TagData = data.mid(0, m_TagCount);
  while (m_TagType.size() < m_TagCount) m_TagType << QString();
  while (m_TagData.size() < m_TagCount) m_TagData << QString();
}

void AppointmentReal::TakeRead(QString title, QString notes, QString category, QString project, bool allDay,
                               bool remind, Long remindAt, Long flags, DateTimePtr period) {
  m_Title = std::move(title);
  m_Notes = std::move(notes);
  m_Category = std::move(category);
  m_Project = std::move(project);
  m_AllDay = allDay;
  m_Remind = remind;
  m_RemindAt = remindAt;
  m_Flags = flags;
  m_DateTime = std::move(period);
  m_ColorCache = -2;
  // Known to the file and the others with this title.
  m_WrittenTitle = m_Title;
  m_ToldTitle = m_Title;
}

CalendarPtr AppointmentReal::ParentCalendar() const { return readParent(m_ParentCalendar); }
void AppointmentReal::setParentCalendar(const CalendarPtr& calendar) { storeParent(m_ParentCalendar, calendar); }

void AppointmentReal::CopyFrom(Appointment& Source) {
  m_ID = Source.ID();
  m_File = Source.File();
  m_Title = Source.Title();
  m_Notes = Source.Notes();
  m_AllDay = Source.AllDay();
  m_Remind = Source.Remind();
  m_RemindAt = Source.RemindAt();
  m_Changed = true;
  m_Category = Source.Category();
  m_Project = Source.Project();
  m_Flags = Source.Flags();
  m_ColorCache = Source.Color();
  auto* real = dynamic_cast<AppointmentReal*>(&Source);
  if (!real) throw CalendarError("Typen unverträglich");
  real->GetTags(m_TagName, m_TagType, m_TagData);
  m_TagCount = real->TagsCount();
  const DateTimePtr source = Source.DateTime();
  if (!source) throw CalendarError("Objektvariable nicht festgelegt");
  if (source->DateTimeType() == 1) {
    const auto normal = std::dynamic_pointer_cast<DateTimeNormal>(source);
    if (!normal) throw CalendarError("Typen unverträglich");
    auto copy = std::make_shared<DateTimeNormal>();
    copy->CopyFrom(*normal);
    m_DateTime = copy;
  } else {
    const auto serial = std::dynamic_pointer_cast<DateTimeSerial>(source);
    if (!serial) throw CalendarError("Typen unverträglich");
    auto copy = std::make_shared<DateTimeSerial>();
    copy->CopyFrom(*serial);
    m_DateTime = copy;
  }
  MarkInStep();
}

bool AppointmentReal::TakeOver(Appointment& Theirs, bool fromFile) {
  if (fromFile ? OwnEdit() : EditedUntold()) {
    // The own version stays; what the file or the others hold of it is theirs now.
    if (auto* real = dynamic_cast<AppointmentReal*>(&Theirs); real && m_Known) {
      if (fromFile) m_KnownOnDisk.reset();
      else if (!m_KnownOnDisk) m_KnownOnDisk = m_Known;
      m_Known = std::make_shared<const hub::AppointmentFields>(keptcopy::fieldsOf(*real));
    }
    return false;
  }
  // Heard from another program, not written yet: its month file still holds what it held,
  // and a copy kept at the end may find that there (the other may leave it unwritten).
  std::shared_ptr<const hub::AppointmentFields> onDisk = m_OnDisk ? m_OnDisk : m_Known;
  if (!fromFile && !onDisk && m_ID != 0 && m_DateTime)
    onDisk = std::make_shared<const hub::AppointmentFields>(keptcopy::fieldsOf(*this));
  CopyFrom(Theirs);
  if (!fromFile) m_OnDisk = std::move(onDisk);
  return true;
}

void AppointmentReal::RememberKnown() {
  // Only a stored entry as its file holds it: a new one, a stand-in of a message being
  // filled (its period comes last), or one changed past this without a word (its period)
  // has nothing known.
  if (m_ID == 0 || !m_DateTime || !m_Edits.AsWritten(LatestEdit())) return;
  m_Known = std::make_shared<const hub::AppointmentFields>(keptcopy::fieldsOf(*this));
  m_KnownOnDisk = m_OnDisk;
}

}  // namespace cycalendar
