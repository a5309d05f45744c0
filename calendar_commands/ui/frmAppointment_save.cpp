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
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/MessageBox.h"
#include "platform/Runtime.h"

namespace calendar_commands_ui {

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
  if (refusedField_ && refusedField_->isVisible() && refusedField_->Text().isEmpty()) {
    // Refused just now, as the click on OK took the keyboard from it: the user sees the
    // emptied field first, as after Enter; the next OK brings the old value back.
    refusedField_->setFocus();
    refusedField_.clear();
    return false;
  }
  for (const Field& f : fields) {
    if (!ValidateDateTimeField(f.ctl, f.kind, f.isEnd)) {
      f.ctl->setFocus();
      return false;
    }
  }
  // 2. The reminder offset.
  const int remindItem = cmbRemind->SelectedItem();
  qint32 seconds = 0;
  if (remindItem == calendar_commands::RemindBefore || remindItem == calendar_commands::RemindAfter) {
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
  // 4.-10. The fields, the period and the change notice; a refusal of the calendar leaves
  // the appointment as it was and the editor open.
  calendar_commands::AppointmentEdit edit;
  edit.Title = txtTitle->Text();
  edit.Notes = txtNotes->toPlainText();
  edit.Category = cmbCategory->Text();
  edit.AllDay = allDay;
  edit.RemindKind = remindItem;
  edit.RemindSeconds = seconds;
  edit.PictureChanged = PictureChanged;
  edit.Picture = txtPicture->Text();
  edit.Period = WorkDateTime_;
  edit.Stored = ExistedBefore_;
  const QString refused = calendar_commands::SaveAppointmentEdit(*EditAppointment, edit);
  if (!refused.isEmpty()) {
    Warn(refused);
    return false;
  }
  // The appointment keeps the period it was given; the editor goes on with a copy of its own.
  if (EditAppointment->DateTime() == WorkDateTime_) WorkDateTime_ = calendar_commands::CopyPeriod(*WorkDateTime_);
  ExistedBefore_ = true;
  return true;
}

void frmAppointment::cmdOK_Click() {
  if (SaveAppointment()) CloseEditor(true);
}

void frmAppointment::cmdCancel_Click() { CloseEditor(ExistedBefore_); }

void frmAppointment::cmdDelete_Click() {
  if (!EditAppointment) return;
  const bool series = WorkDateTime_ && WorkDateTime_->DateTimeType() == 2;
  const QString text =
      series ? QStringLiteral("Sind Sie wirklich sicher, dass Sie diese Terminserie endgültig und unwiderruflich "
                              "löschen möchten?")
             : EditAppointment->Title() + QStringLiteral("\r\n\r\nSind Sie wirklich sicher, dass Sie diesen Termin "
                                                         "endgültig und unwiderruflich löschen möchten?");
  const platform::MsgResult answer = engine::engineHost().ShowMessage(
      {.Text = text,
       .Title = series ? QStringLiteral("Terminserie löschen") : QStringLiteral("Termin löschen"),
       .Icon = platform::IconWarning,
       .Buttons = platform::MbYesNo,
       .Critical = true,
       .DontClosePreviousBubble = true});
  if (answer == platform::IdYes) {
    const QString refused = calendar_commands::RemoveAppointment(*EditAppointment);
    if (refused.isEmpty()) {
      CloseState(true);
      return;
    }
    Warn(refused);
  }
  if (figure::frmFigure* f = figure::frmFigure::instance()) {
    if (const int own = f->States().IndexOfWindow(this); own > 0) f->ShowStateBubble(own);
  }
}

void frmAppointment::CloseState(bool ShowOther) {
  Closed_ = true;
  figure::CloseOwnState(this, ShowOther);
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
