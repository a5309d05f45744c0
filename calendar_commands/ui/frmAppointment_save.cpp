// Saving, deleting and closing the appointment editor.
#include <cmath>

#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_commands/DateExpr.h"
#include "calendar_commands/DateTimeText.h"
#include "calendar_commands/ui/EditorParts.h"
#include "calendar_commands/ui/frmAppointment.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Categories.h"
#include "cycalendar/DateTime.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "figure/frmFigure.h"
#include "platform/Runtime.h"

namespace calendar_commands_ui {

namespace {

const QString PictureTag = QStringLiteral("AppointmentPicture");

cycalendar::Long findTag(const cycalendar::Appointment& apm, const QString& type) {
  for (cycalendar::Long i = 1; i <= apm.TagsCount(); ++i)
    if (apm.TagType(i) == type) return i;
  return 0;
}

}  // namespace

void frmAppointment::Warn(const QString& Text) { ShowWarning(Text); }

bool frmAppointment::SaveAppointment() {
  if (!EditAppointment || !WorkDateTime_) return false;
  // 1. The period fields, as on leaving them; the first refusal stops the save.
  struct Field {
    ctlOBCombo* ctl;
    int kind;
    bool isEnd;
  };
  const Field fields[] = {{cmbStartDate, 1, false},
                          {cmbEndDate, 1, true},
                          {cmbStartTime, 2, false},
                          {cmbEndTime, 2, true},
                          {cmbDuration, 3, true}};
  for (const Field& f : fields) {
    if (!ValidateDateTimeField(f.ctl, f.kind, f.isEnd)) {
      f.ctl->setFocus();
      return false;
    }
  }
  // 2. The reminder offset.
  const int remindItem = cmbRemind->SelectedItem();
  qint32 seconds = 0;
  if (remindItem == 2 || remindItem == 4) {
    switch (calendar_commands::CheckRemindTime(cmbRemindTime->Text(), seconds)) {
      case calendar_commands::RemindInvalid: Warn(calendar_commands::RemindInvalidText()); return false;
      case calendar_commands::RemindTooLong: Warn(calendar_commands::RemindTooLongText()); return false;
      case calendar_commands::RemindOk: break;
    }
  }
  // An end before the start is never stored.
  if (WorkDateTime_->EndDateTime() < WorkDateTime_->StartDateTime()) {
    Warn(QStringLiteral("das Ende des Termins darf nicht vor seinem Beginn liegen."));
    return false;
  }
  // 3. All day: the period runs from midnight to midnight.
  const bool allDay = chkAllDay->Checked();
  if (allDay) {
    WorkDateTime_->setStartDateTime(std::floor(WorkDateTime_->StartDateTime()));
    WorkDateTime_->setEndDateTime(std::floor(WorkDateTime_->EndDateTime()));
  }
  // 4.-9. The fields.
  const cycalendar::DateTimePtr stored = EditAppointment->DateTime();
  const bool changed = !stored || calendar_commands::PeriodChanged(*WorkDateTime_, *stored);
  cycalendar::Appointment& apm = *EditAppointment;
  apm.setAllDay(allDay);
  const QString category = cmbCategory->Text();
  apm.setCategory(category);
  if (!category.isEmpty()) {
    if (const auto calendar = calendar_commands::CommandsCalendar()) {
      const cycalendar::CategoriesPtr categories = calendar->Categories();
      try {
        if (!categories->CategoryExists(category)) {
          categories->Add(category, -1);
          categories->Save();
        }
      } catch (const cycalendar::CalendarError&) {
        // Another instance added it meanwhile: it exists, which is all that is needed.
      }
    }
  }
  apm.setTitle(txtTitle->Text());
  apm.setNotes(txtNotes->toPlainText());
  switch (remindItem) {
    case 1: apm.setRemind(false); break;
    case 2:
      apm.setRemind(true);
      apm.setRemindAt(-seconds);
      break;
    case 3:
      apm.setRemind(true);
      apm.setRemindAt(0);
      break;
    case 4:
      apm.setRemind(true);
      apm.setRemindAt(seconds);
      break;
    default: break;
  }
  apm.setChanged(true);
  // The picture tag before the change is announced, so that other instances get it.
  if (PictureChanged) {
    const cycalendar::Long tag = findTag(apm, PictureTag);
    if (platform::Trim(txtPicture->Text()).isEmpty()) {
      if (tag) apm.RemoveTag(tag);
    } else if (tag) {
      apm.setTagData(tag, txtPicture->Text());
    } else {
      apm.AddTag(QString(), PictureTag, txtPicture->Text());
    }
  }
  // 10. The period and the change notice.
  if (changed || !ExistedBefore) {
    if (ExistedBefore) apm.BeforeDateTimeChange();
    apm.setDateTime(WorkDateTime_);
    apm.AfterDateTimeChange();
    // The editor goes on with a copy of its own.
    WorkDateTime_ = calendar_commands::CopyPeriod(*WorkDateTime_);
  } else {
    apm.NotifyChange();
  }
  ExistedBefore = true;
  return true;
}

void frmAppointment::cmdOK_Click() {
  if (SaveAppointment()) CloseEditor(true);
}

void frmAppointment::cmdCancel_Click() { CloseEditor(ExistedBefore); }

void frmAppointment::cmdDelete_Click() {
  if (!EditAppointment) return;
  const bool series = WorkDateTime_ && WorkDateTime_->DateTimeType() == 2;
  const QString text =
      series ? QStringLiteral("Sind Sie wirklich sicher, dass Sie diese Terminserie endgültig und unwiderruflich "
                              "löschen möchten?")
             : EditAppointment->Title() + QStringLiteral("\r\n\r\nSind Sie wirklich sicher, dass Sie diesen Termin "
                                                         "endgültig und unwiderruflich löschen möchten?");
  const int answer = engine::engineHost().ShowMessage(
      text, series ? QStringLiteral("Terminserie löschen") : QStringLiteral("Termin löschen"), 32515, 4, true, true);
  if (answer == 6) {
    EditAppointment->Remove();
    CloseState(true);
    return;
  }
  if (figure::frmFigure* f = figure::frmFigure::instance(); f && StateIndex > 0) f->ShowStateBubble(StateIndex);
}

void frmAppointment::CloseState(bool ShowOther) {
  Closed = true;
  CloseDialogState(this, StateIndex, ShowOther);
}

void frmAppointment::CloseEditor(bool ReturnToView) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f || !ReturnToView || f->StateLoaded(QStringLiteral("Welcome"))) {
    CloseState(true);
    return;
  }
  const bool week = f->StateLoaded(QStringLiteral("CalendarWeek"));
  const cycalendar::AppointmentPtr apm = EditAppointment;
  CloseState(false);
  if (f->GetLastModal() != 0 || !apm || !apm->DateTime()) {
    f->ShowCurrentStateBubble();
    return;
  }
  const cycalendar::Date day = calendar_commands::DateOnly(apm->DateTime()->FirstOccurency());
  const bool shown =
      week ? calendar_commands::ShowCalendarWeek(day, apm) : calendar_commands::ShowCalendarDay(day, apm);
  if (!shown) {
    // A view that cannot be shown yet is no failure of the edit: back to the state below.
    engine::ClearAnswer();
    f->ShowCurrentStateBubble();
  }
}

}  // namespace calendar_commands_ui
