// Saving and deleting an edited appointment: the order of the calendar's steps, and putting
// everything back when the calendar refuses one of them.
#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/CalendarAccess.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Categories.h"
#include "cycalendar/Collection.h"
#include "cycalendar/DateTime.h"
#include "platform/Runtime.h"

namespace calendar_commands {

namespace {

const QString PictureTag = QStringLiteral("AppointmentPicture");

cycalendar::Long findTag(const cycalendar::Appointment& apm, const QString& type) {
  for (cycalendar::Long i = 1; i <= apm.TagsCount(); ++i)
    if (apm.TagType(i) == type) return i;
  return 0;
}

// What the editor may change of an appointment, to put it back after a refusal.
struct Fields {
  QString title, notes, category;
  bool allDay = false, remind = false, changed = false;
  cycalendar::Long remindAt = 0;
  cycalendar::DateTimePtr period;
  QStringList tagNames, tagTypes, tagData;
};

Fields fieldsOf(const cycalendar::Appointment& apm) {
  Fields f;
  f.title = apm.Title();
  f.notes = apm.Notes();
  f.category = apm.Category();
  f.allDay = apm.AllDay();
  f.remind = apm.Remind();
  f.changed = apm.Changed();
  f.remindAt = apm.RemindAt();
  f.period = apm.DateTime();
  for (cycalendar::Long i = 1; i <= apm.TagsCount(); ++i) {
    f.tagNames << apm.TagName(i);
    f.tagTypes << apm.TagType(i);
    f.tagData << apm.TagData(i);
  }
  return f;
}

void restore(cycalendar::Appointment& apm, const Fields& f) {
  apm.setTitle(f.title);
  apm.setNotes(f.notes);
  apm.setCategory(f.category);
  apm.setAllDay(f.allDay);
  apm.setRemind(f.remind);
  apm.setRemindAt(f.remindAt);
  apm.setDateTime(f.period);
  for (cycalendar::Long i = apm.TagsCount(); i >= 1; --i) apm.RemoveTag(i);
  for (qsizetype i = 0; i < f.tagNames.size(); ++i) apm.AddTag(f.tagNames.at(i), f.tagTypes.at(i), f.tagData.at(i));
  apm.setChanged(f.changed);
}

// Steps of the repair after a refusal: each may meet the same refusal again; what could not
// be repaired stays as it is, the first message is the one reported.
template <typename Step>
void tryStep(Step step) {
  try {
    step();
  } catch (const cycalendar::CalendarError&) {
    // The caller reports the refusal that started the repair: the user hears that the
    // appointment was not saved (or not deleted), and the calendar keeps what it holds.
  }
}

QString refusal(const QString& What, const cycalendar::CalendarError& e) {
  QString text = QString::fromUtf8(e.what()).trimmed();
  if (!text.isEmpty() && !text.endsWith(u'.')) text += u'.';
  return What + (text.isEmpty() ? QString() : u' ' + text);
}

}  // namespace

int RemindKind(bool Remind, qint32 RemindAt) {
  if (!Remind) return RemindNever;
  if (RemindAt == 0) return RemindOnTime;
  return RemindAt < 0 ? RemindBefore : RemindAfter;
}

bool ApplyRemindKind(int Kind, qint32 Seconds, bool& Remind, qint32& RemindAt) {
  switch (Kind) {
    case RemindNever: Remind = false; return true;
    case RemindBefore:
      Remind = true;
      RemindAt = -Seconds;
      return true;
    case RemindOnTime:
      Remind = true;
      RemindAt = 0;
      return true;
    case RemindAfter:
      Remind = true;
      RemindAt = Seconds;
      return true;
    default: return false;
  }
}

void AddMissingCategory(const QString& Name) {
  if (Name.isEmpty()) return;
  const auto calendar = CommandsCalendar();
  if (!calendar) return;
  const cycalendar::CategoriesPtr categories = calendar->Categories();
  if (!categories) return;
  try {
    if (!categories->CategoryExists(Name)) {
      categories->Add(Name, -1);
      categories->Save();
    }
  } catch (const cycalendar::CalendarError&) {
    // Another instance added it meanwhile: it exists, which is all that is needed. (Its
    // colour file is written again with the next change of the categories.)
  }
}

QString SaveAppointmentEdit(cycalendar::Appointment& Apm, const AppointmentEdit& Edit) {
  if (!Edit.Period) return QString();
  const Fields before = fieldsOf(Apm);
  const cycalendar::DateTimePtr stored = Apm.DateTime();
  const bool newPeriod = !Edit.Stored || !stored || PeriodChanged(*Edit.Period, *stored);
  AddMissingCategory(Edit.Category);
  bool takenOut = false, writing = false;
  try {
    // A stored appointment that moves is taken out as it is stored, so the others learn of
    // the very record that goes.
    if (newPeriod && Edit.Stored) {
      Apm.BeforeDateTimeChange();
      takenOut = true;
    }
    Apm.setAllDay(Edit.AllDay);
    Apm.setCategory(Edit.Category);
    Apm.setTitle(Edit.Title);
    Apm.setNotes(Edit.Notes);
    bool remind = Apm.Remind();
    qint32 remindAt = qint32(Apm.RemindAt());
    if (ApplyRemindKind(Edit.RemindKind, Edit.RemindSeconds, remind, remindAt)) {
      Apm.setRemind(remind);
      Apm.setRemindAt(remindAt);
    }
    Apm.setChanged(true);
    // The picture tag before the change is announced, so that other instances get it.
    if (Edit.PictureChanged) {
      const cycalendar::Long tag = findTag(Apm, PictureTag);
      if (platform::Trim(Edit.Picture).isEmpty()) {
        if (tag) Apm.RemoveTag(tag);
      } else if (tag) {
        Apm.setTagData(tag, Edit.Picture);
      } else {
        Apm.AddTag(QString(), PictureTag, Edit.Picture);
      }
    }
    if (newPeriod) {
      Apm.setDateTime(Edit.Period);
      writing = true;
      Apm.AfterDateTimeChange();
    } else {
      Apm.NotifyChange();
    }
    return QString();
  } catch (const cycalendar::CalendarError& e) {
    // A record that went in under the new period after all goes out again; then the fields
    // are as before, and a record taken out is put back where it was.
    if (writing && Apm.Exists()) tryStep([&] { Apm.BeforeDateTimeChange(); });
    restore(Apm, before);
    if (takenOut && !Apm.Exists()) tryStep([&] { Apm.AfterDateTimeChange(); });
    return refusal(QStringLiteral("der Termin konnte nicht gespeichert werden."), e);
  }
}

QString RemoveAppointment(cycalendar::Appointment& Apm) {
  const bool existed = Apm.Exists();
  try {
    Apm.Remove();
    return QString();
  } catch (const cycalendar::CalendarError& e) {
    if (existed && !Apm.Exists()) tryStep([&] { Apm.AfterDateTimeChange(); });
    return refusal(QStringLiteral("der Termin konnte nicht gelöscht werden."), e);
  }
}

}  // namespace calendar_commands
