// The period fields of the appointment editor: start and end date and time, duration and
// the all-day switch. Every accepted value goes into the private period, and all five
// fields are then written again from it.
#include <cmath>

#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/DateTimeText.h"
#include "calendar_commands/LangSpez.h"
#include "calendar_commands/ui/EditorParts.h"
#include "calendar_commands/ui/frmAppointment.h"
#include "cycalendar/DateTime.h"
#include "platform/DateTexts.h"
#include "platform/Runtime.h"

namespace calendar_commands_ui {

using cycalendar::Date;

// Wires the five fields through one table, so leaving a field, picking from its list and using the
// date picker all end in ApplyDateTimeValue. Kind 1 is a date, 2 a time and 3 the duration, which
// is registered on the end side. The Filling guards keep texts written by ShowDateTimeFields from
// being read back as input.
void frmAppointment::ConnectPeriodFields() {
  struct Field {
    ctlOBCombo* ctl;
    int kind;
    bool isEnd;
  };
  const Field fields[] = {{cmbStartDate, 1, false},
                          {cmbStartTime, 2, false},
                          {cmbEndDate, 1, true},
                          {cmbEndTime, 2, true},
                          {cmbDuration, 3, true}};
  for (const Field& f : fields) {
    ctlOBCombo* ctl = f.ctl;
    const int kind = f.kind;
    const bool isEnd = f.isEnd;
    connect(ctl, &ctlOBCombo::Change, this, &frmAppointment::MarkChanged);
    connect(ctl, &ctlOBCombo::Validate, this, [this, ctl, kind, isEnd](bool& Cancel) {
      if (!Filling) Cancel = !ValidateDateTimeField(ctl, kind, isEnd);
    });
    connect(ctl, &ctlOBCombo::Click, this, [this, ctl, kind, isEnd] {
      if (!Filling) ValidateDateTimeField(ctl, kind, isEnd);
    });
    if (kind != 1) continue;
    // The typed text is taken over first, so the picker opens on the date the user sees. If it is
    // refused, Day, Month and Year keep the values they came in with.
    connect(ctl, &ctlOBCombo::BeforeDTPickerShow, this, [this, ctl, isEnd](int& Day, int& Month, int& Year) {
      if (!ValidateDateTimeField(ctl, 1, isEnd)) return;
      Date d = isEnd ? WorkDateTime_->EndDateTime() : WorkDateTime_->StartDateTime();
      // An all-day period ends at the midnight after its last day: one on 5 March ends on 6 March
      // at 0:00, and the picker must open on the 5th.
      if (isEnd && chkAllDay->Checked()) d -= 1;
      Day = platform::Day(d);
      Month = platform::Month(d);
      Year = platform::Year(d);
    });
    // The picker delivers a real date, so it skips the text parsing and goes straight into the
    // period.
    connect(ctl, &ctlOBCombo::AfterDTPickerShow, this, [this, isEnd](int Day, int Month, int Year) {
      ApplyDateTimeValue(platform::DateSerial(Year, Month, Day), 1, isEnd);
    });
  }
  connect(chkAllDay, &ctlOBCheckBox::Click, this, [this] {
    MarkChanged();
    if (!Filling) AllDayChanged();
  });
}

// Rewrites the fields from the period and renews their tags, the texts ValidateDateTimeField
// compares with to detect an edit. The old Filling value is restored rather than cleared, so a
// caller that is still filling keeps its guard.
void frmAppointment::ShowDateTimeFields() {
  const bool wasFilling = Filling;
  Filling = true;
  const Date S = WorkDateTime_->StartDateTime(), E = WorkDateTime_->EndDateTime();
  const bool allDay = chkAllDay->Checked();
  cmbStartDate->setText(platform::ShortDate(S));
  if (allDay) {
    cmbEndDate->setText(platform::ShortDate(E - 1));
  } else {
    cmbStartTime->setText(platform::ShortTime(S));
    cmbEndDate->setText(platform::ShortDate(E));
    cmbEndTime->setText(platform::ShortTime(E));
  }
  const QString duration = calendar_commands::PeriodDurationText(S, E, allDay);
  // A null text leaves the duration field as it is.
  if (!duration.isNull()) cmbDuration->setText(duration);
  // The tags are read back from the controls, so fields not written above also count as unedited.
  for (ctlOBCombo* c : {cmbStartDate, cmbStartTime, cmbEndDate, cmbEndTime, cmbDuration}) SetFieldTag(c, c->Text());
  Filling = wasFilling;
}

// An unchanged text is accepted without touching the period. An emptied field gets its last good
// text back. An unreadable one is cleared and refused, so a second attempt on the empty field
// succeeds with the old value.
bool frmAppointment::ValidateDateTimeField(ctlOBCombo* Ctl, int Kind, bool IsEnd) {
  const QString text = Ctl->Text();
  const QString tag = FieldTag(Ctl);
  // New text means the user has answered the refusal; while the field is still empty, the mark
  // stays for SaveAppointment.
  if (refusedField_ == Ctl && !text.isEmpty()) refusedField_.clear();
  if (text == tag) return true;
  if (text.isEmpty()) {
    const bool wasFilling = Filling;
    Filling = true;
    Ctl->setText(tag);
    Filling = wasFilling;
    return true;
  }
  const Date value = calendar_commands::ParseDateTimeText(text, Kind);
  if (value == -1) {
    Ctl->setText(QString());
    refusedField_ = Ctl;
    return false;
  }
  ApplyDateTimeValue(value, Kind, IsEnd);
  return true;
}

// Both ends are stored again, whichever of them the calculation changed, and the redraw puts the
// typed text into its standard form.
void frmAppointment::ApplyDateTimeValue(Date Value, int Kind, bool IsEnd) {
  Date S = WorkDateTime_->StartDateTime(), E = WorkDateTime_->EndDateTime();
  // The namespace must be named here, as the bare name would find this member function.
  calendar_commands::ApplyDateTimeValue(S, E, Value, Kind, IsEnd, chkAllDay->Checked());
  WorkDateTime_->setStartDateTime(S);
  WorkDateTime_->setEndDateTime(E);
  ShowDateTimeFields();
}

// Called while Filling is set, this only refreshes list, layout and texts; on a user's click it
// also adapts the end of the period to the switch.
void frmAppointment::AllDayChanged() {
  const bool allDay = chkAllDay->Checked();
  FillDurationList();
  cmbStartTime->setVisible(!allDay);
  cmbEndTime->setVisible(!allDay && !OnlyRemindLayout);
  // In a series the date fields are hidden, so these captions belong to the times and disappear
  // with them.
  if (WorkDateTime_->DateTimeType() == 2) {
    Label3->setVisible(!allDay);
    Label5->setVisible(!allDay);
  }
  PlaceTimeFields();
  if (!Filling) {
    Date E = WorkDateTime_->EndDateTime();
    calendar_commands::ApplyAllDaySwitch(WorkDateTime_->StartDateTime(), E, allDay);
    WorkDateTime_->setEndDateTime(E);
  }
  ShowDateTimeFields();
}

void frmAppointment::FillDurationList() {
  cmbDuration->Clear();
  for (const QString& item : calendar_commands::DurationListItems(chkAllDay->Checked())) cmbDuration->Add(item);
}

void frmAppointment::PlaceTimeFields() {
  const bool series = WorkDateTime_ && WorkDateTime_->DateTimeType() == 2;
  if (OnlyRemindLayout) {
    cmbStartTime->move(cmbEndDate->pos());
  } else if (series) {
    // The times take the places of the hidden date fields; the hint stands beside them,
    // or in their place when the times are hidden too (all day).
    cmbStartTime->move(cmbStartDate->pos());
    cmbEndTime->move(cmbEndDate->pos());
    // right() is the last pixel inside the field, hence the + 1: a field at 0 with width 100 has
    // right() 99, and the gap starts at 100.
    const int besideTimes = cmbStartTime->geometry().right() + 1 + SectionGap;
    const int pageWidth = picPage[0]->width();
    lblSeries->setGeometry(chkAllDay->Checked() ? QRect(0, Label3->y(), pageWidth, 10)
                                                : QRect(besideTimes, Label3->y(), pageWidth - besideTimes, 10));
    BubbleWindow::FitLabelHeight(lblSeries);
  } else {
    const int timeX = cmbStartDate->geometry().right() + 1 + ControlGap;
    cmbStartTime->move(timeX, cmbStartDate->y());
    cmbEndTime->move(timeX, cmbEndDate->y());
  }
}

// Needs a period in WorkDateTime_. For a series the two captions are left to AllDayChanged, which
// knows whether the times are shown.
void frmAppointment::ShowSeriesLayout() {
  const bool series = WorkDateTime_->DateTimeType() == 2;
  cmbStartDate->setVisible(!series);
  cmbEndDate->setVisible(!series);
  lblSeries->setVisible(series);
  if (!series) {
    Label3->setVisible(true);
    Label5->setVisible(true);
  }
  PlaceTimeFields();
  if (!Filling) {
    // Filling makes AllDayChanged refresh the display without changing the end of the period.
    Filling = true;
    AllDayChanged();
    Filling = false;
    ShowCaption();
  }
}

}  // namespace calendar_commands_ui
