/*
 * Builds and runs the dialog that turns one appointment into a repeating one and edits the rule,
 * start and end of the series. The fields work on a shared date-time object, WorkDateTime_, which
 * is either a single appointment or a series; Series() gives the series view of it or null. Each
 * checked field keeps its last accepted text as a tag, so a check skips unchanged text and
 * otherwise writes the parsed value straight into the series. Refresh shows the fields that suit
 * the current object, and a rule edited in frmRepetition comes back as a sentence through
 * SeriesTextChanged. OK repeats the checks, sentence first, then passes the object to the caller;
 * Abbrechen passes nothing.
 */
#include "calendar_commands/ui/frmSeries.h"

#include <algorithm>

#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/DateTimeText.h"
#include "calendar_commands/LangSpez.h"
#include "calendar_commands/SeriesExpr.h"
#include "calendar_commands/ui/EditorParts.h"
#include "calendar_commands/ui/frmAppointment.h"
#include "calendar_commands/ui/frmRepetition.h"
#include "controls/DialogParts.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "figure/OwnState.h"
#include "platform/DateTexts.h"
#include "platform/Runtime.h"

namespace calendar_commands_ui {

using cycalendar::Date;

namespace {

// The least width of the body, the width of the start and end fields and of the month list.
constexpr int MinBodyWidth = 340;
constexpr int DateFieldWidth = 130;
constexpr int MonthFieldWidth = 110;
constexpr int YearFieldWidth = 90;

}  // namespace

// Places the controls from top to bottom, because the height returned by the rule rows sets the
// separator, and the separator sets the period rows. The body is sized once the controls exist,
// and signals are connected last, so filling the lists runs none of the handlers.
frmSeries::frmSeries(QWidget* parent) : BubbleWindow("frmSeries", parent) {
  Label1 = SetTitle(QStringLiteral("Serieneigenschaften"), "Label1");
  // The start and end fields stand right of "Terminserie beginnt:" and the end switch; the
  // month and the year of a monthly rule side by side.
  const QString startCaption = QStringLiteral("Terminserie beginnt:"), endCaption = QStringLiteral("Terminserie endet:");
  // The gap is taken off the caption column and added back after the comparison, so it counts once
  // whichever of the two captions is wider.
  const int fieldX = std::max(CaptionColumn(this, {startCaption}) - SectionGap,
                              DialogCheckBoxWidth(this, endCaption)) + SectionGap;
  // Month and year side by side need 110 + ControlGap + 90 from fieldX on, so the body grows past
  // 340 when long captions push fieldX beyond 140 - ControlGap.
  const int bodyWidth = std::max(MinBodyWidth, fieldX + MonthFieldWidth + ControlGap + YearFieldWidth);
  const int lineTop = BuildRuleRows(bodyWidth);
  SeparatorLine(Body(), "Line1", QRect(0, lineTop, bodyWidth, 1), SeparatorColour());
  BuildPeriodRows(startCaption, endCaption, fieldX, lineTop + 1 + SectionGap);
  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();
  // One size for a single appointment and a series.
  SetBodySize(AllChildrenSize(Body()));

  // The order matters: CheckStartMonth uses the position of the selected entry as the month
  // number, so January has to be the first entry.
  for (int m = 1; m <= 12; ++m) cmbStartMonth->Add(calendar_commands::GetMonthName(m));
  // These years are a choice to pick from, not the accepted range; CheckStartDate takes 100 to
  // 9999.
  for (int y = 1980; y <= 2100; ++y) cmbStartDate->Add(QString::number(y));
  ConnectFields();
  ConnectDatePickers();
}

// Builds the switch and the rule rows and returns the y at which the separator goes. The hint for
// a single appointment and the caption of the rule field share the same top because Refresh shows
// one or the other.
int frmSeries::BuildRuleRows(int BodyWidth) {
  QWidget* body = Body();
  chkIsSeries = DialogCheckBox(body, "chkIsSeries", QStringLiteral("Termin wiederholt sich"), 0, 0);
  const int textTop = chkIsSeries->height() + SectionGap;
  lblNoSeries = FittedLabel(body, "lblNoSeries",
                            QStringLiteral("Klicken Sie auf \"Termin wiederholt sich\", um aus dem Termin eine "
                                           "Terminserie zu erstellen."),
                            0, textTop, BodyWidth);
  lblOccurency = DialogLabel(body, "lblOccurency", QStringLiteral("Termin tritt auf:"), QRect(0, textTop, 10, 10), false);
  lblOccurency->resize(lblOccurency->sizeHint());
  txtSeries = DialogCombo(body, "txtSeries", QRect(0, lblOccurency->geometry().bottom() + 3, BodyWidth, FieldHeight),
                          false);
  txtSeries->setHas3Dots(true);
  lblInvalid = DialogLabel(body, "lblInvalid", QStringLiteral("Ungültige Eingabe!"),
                           QRect(0, txtSeries->geometry().bottom() + 3, 10, 10), false);
  lblInvalid->setFont(DialogBoldFont());
  lblInvalid->resize(lblInvalid->sizeHint());
  lblInvalid->setStyleSheet(QStringLiteral("color: red;"));
  lblInvalid->hide();
  // The taller of the two alternatives decides, so switching between them never reaches the
  // separator. QRect::bottom() is the last row inside the rectangle (top 80, height 20 gives 99),
  // hence the + 1.
  return std::max(lblInvalid->geometry().bottom(), lblNoSeries->geometry().bottom()) + 1 + SectionGap;
}

void frmSeries::BuildPeriodRows(const QString& StartCaption, const QString& EndCaption, int FieldX, int Top) {
  QWidget* body = Body();
  lblStartDate = FieldCaption(body, "lblStartDate", StartCaption, 0, Top);
  chkEndDate = DialogCheckBox(body, "chkEndDate", EndCaption, 0, Top + RowStep);
  // Centres the switch on the height of the end field beside it; it can only be done after
  // creation, when its own height is known.
  chkEndDate->move(0, Top + RowStep + (FieldHeight - chkEndDate->height()) / 2);
  // Both places of the start field are kept for ArrangeStartFields: StartLg at the left edge of
  // the column, StartSm to the right of the month list.
  StartLg = QRect(FieldX, Top, DateFieldWidth, FieldHeight);
  StartSm = QRect(FieldX + MonthFieldWidth + ControlGap, Top, YearFieldWidth, FieldHeight);
  cmbStartMonth = DialogCombo(body, "cmbStartMonth", QRect(FieldX, Top, MonthFieldWidth, FieldHeight));
  cmbStartDate = DialogCombo(body, "cmbStartDate", StartLg);
  cmbEndDate = DialogCombo(body, "cmbEndDate", QRect(FieldX, Top + RowStep, DateFieldWidth, FieldHeight));
  cmbEndDate->setIsDate(true);
}

void frmSeries::ConnectFields() {
  connect(chkIsSeries, &ctlOBCheckBox::Click, this, &frmSeries::chkIsSeries_Click);
  connect(chkEndDate, &ctlOBCheckBox::Click, this, &frmSeries::chkEndDate_Click);
  connect(txtSeries, &ctlOBCombo::Click3Dots, this, &frmSeries::txtSeries_Click3Dots);
  // The notice about an invalid sentence goes away as soon as the text changes; CheckSeriesText
  // brings it back if the new text is refused too.
  connect(txtSeries, &ctlOBCombo::Change, this, [this] { lblInvalid->hide(); });
  // The checks return true for acceptable text while Validate expects a cancel flag, hence the
  // negation here and in the connections below.
  connect(txtSeries, &ctlOBCombo::Validate, this, [this](bool& Cancel) { Cancel = !CheckSeriesText(); });
  connect(cmbStartDate, &ctlOBCombo::Validate, this, [this](bool& Cancel) { Cancel = !CheckStartDate(); });
  connect(cmbStartDate, &ctlOBCombo::Click, this, [this] { CheckStartDate(); });
  connect(cmbStartMonth, &ctlOBCombo::Validate, this, [this](bool& Cancel) { Cancel = !CheckStartMonth(); });
  connect(cmbStartMonth, &ctlOBCombo::Click, this, [this] { CheckStartMonth(); });
  connect(cmbEndDate, &ctlOBCombo::Validate, this, [this](bool& Cancel) { Cancel = !CheckEndDate(); });
  connect(cmbEndDate, &ctlOBCombo::Click, this, [this] { CheckEndDate(); });
  connect(cmdOK, &ctlButton::Click, this, &frmSeries::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmSeries::cmdCancel_Click);
}

void frmSeries::ConnectDatePickers() {
  // The date picker of the start and the end field opens on the series' day once the field
  // was accepted, and the picked day becomes the series' start or end.
  for (ctlOBCombo* field : {cmbStartDate, cmbEndDate}) {
    const bool isEnd = field == cmbEndDate;
    // Returning early leaves Day, Month and Year as they were passed in. The check also stores a
    // typed date in the series, so the values read after it include what was just typed.
    connect(field, &ctlOBCombo::BeforeDTPickerShow, this, [this, isEnd](int& Day, int& Month, int& Year) {
      const auto series = Series();
      if (!series || !(isEnd ? CheckEndDate() : CheckStartDate())) return;
      const Date d = isEnd ? series->SeriesEndDateTime() : series->SeriesStartDateTime();
      Day = platform::Day(d);
      Month = platform::Month(d);
      Year = platform::Year(d);
    });
    connect(field, &ctlOBCombo::AfterDTPickerShow, this, [this, field, isEnd](int Day, int Month, int Year) {
      const auto series = Series();
      if (!series) return;
      const Date d = platform::DateSerial(Year, Month, Day);
      if (isEnd)
        series->setSeriesEndDateTime(d);
      else
        series->setSeriesStartDateTime(d);
      field->setText(platform::ShortDate(d));
      // Tagging the new text marks it as accepted, so the next check finds no difference and does
      // not parse it again.
      SetFieldTag(field, field->Text());
    });
  }
}

frmSeries::~frmSeries() = default;

void frmSeries::setCaller(frmAppointment* Editor) { Caller = Editor; }

// Null stands for a single appointment or no object at all, and callers have to test for it. The
// cast is not checked at run time, so the comparison with type 2 is what makes it valid. The
// result shares ownership and refers to the object current at the time of the call; fetch it again
// after anything that replaces WorkDateTime_.
cycalendar::DateTimeSerialPtr frmSeries::Series() const {
  return WorkDateTime_ && WorkDateTime_->DateTimeType() == 2
             ? std::static_pointer_cast<cycalendar::DateTimeSerial>(WorkDateTime_)
             : nullptr;
}

// Keeps the object passed in instead of cloning it, and the field checks change it in place before
// OK is clicked. Pass one that may be altered even if the dialog is cancelled.
void frmSeries::Init(const cycalendar::DateTimePtr& DateTimeCopy) {
  WorkDateTime_ = DateTimeCopy;
  // Setting the switch from code must not count as a user's click, or chkIsSeries_Click could
  // convert the object.
  Filling = true;
  chkIsSeries->setChecked(WorkDateTime_ && WorkDateTime_->DateTimeType() == 2);
  Refresh(false);
  Filling = false;
}

void frmSeries::Form_Show() {
  for (ctlOBCombo* c : findChildren<ctlOBCombo*>()) c->DrawMe(false);
  for (ctlOBCheckBox* c : findChildren<ctlOBCheckBox*>()) c->Draw();
  for (ctlButton* b : {cmdOK, cmdCancel}) b->Draw();
}

// Converts the working object between single appointment and series. Unticking sets the series
// aside in SavedSeries, and ticking again brings back that same object with its rule and period
// instead of deriving a new one from the single appointment.
void frmSeries::chkIsSeries_Click() {
  if (Filling || !WorkDateTime_) return;
  if (chkIsSeries->Checked()) {
    if (Series()) return;
    if (SavedSeries)
      WorkDateTime_ = SavedSeries;
    else
      WorkDateTime_ = calendar_commands::SeriesFromSingle(WorkDateTime_->StartDateTime(), WorkDateTime_->EndDateTime());
  } else {
    const auto series = Series();
    if (!series) return;
    WorkDateTime_ = calendar_commands::SingleFromSeries(*series);
    SavedSeries = series;
  }
  Refresh(true);
}

// Brings the fields in line with WorkDateTime_. ByUser is true after a click on the switch and
// then opens the rule dialog at once for a series; Init passes false so that opening an existing
// series does not.
void frmSeries::Refresh(bool ByUser) {
  const auto series = chkIsSeries->Checked() ? Series() : nullptr;
  if (series) {
    txtSeries->setText(calendar_commands::SeriesDescription(series));
    SetFieldTag(txtSeries, txtSeries->Text());
    for (QWidget* w : std::initializer_list<QWidget*>{lblStartDate, chkEndDate, cmbEndDate, cmbStartDate}) w->show();
    // Decides about the month list, which is therefore absent from the widgets shown above.
    ArrangeStartFields();
    // Init calls this with Filling already set, so the earlier value is restored rather than
    // cleared.
    const bool wasFilling = Filling;
    Filling = true;
    chkEndDate->setChecked(!series->Eternal());  // raises its click: display only
    Filling = wasFilling;
    lblNoSeries->hide();
    lblOccurency->show();
    txtSeries->show();
    if (ByUser) txtSeries_Click3Dots();
  } else {
    lblNoSeries->show();
    for (QWidget* w : std::initializer_list<QWidget*>{lblOccurency, lblStartDate, chkEndDate, cmbStartDate,
                                                      cmbStartMonth, cmbEndDate, txtSeries, lblInvalid})
      w->hide();
  }
  Form_Show();
}

// Shows as much of the start as the rule needs. For a start on 15 March 2024, modes 1 and 2 show
// the full date, modes 3 and 6 the month name with 2024 beside it, and other modes just 2024 in
// the wide place. Parts not shown stay in the series.
void frmSeries::ArrangeStartFields() {
  const auto series = Series();
  if (!series) return;
  const Date start = series->SeriesStartDateTime();
  const int mode = series->RepetitionMode();
  if (mode == 1 || mode == 2) {
    cmbStartMonth->hide();
    cmbStartDate->setGeometry(StartLg);
    cmbStartDate->setIsDate(true);
    cmbStartDate->setText(platform::ShortDate(start));
  } else {
    const bool monthly = mode == 3 || mode == 6;
    cmbStartMonth->setVisible(monthly);
    if (monthly) {
      cmbStartMonth->setText(calendar_commands::GetMonthName(platform::Month(start)));
      SetFieldTag(cmbStartMonth, cmbStartMonth->Text());
    }
    cmbStartDate->setGeometry(monthly ? StartSm : StartLg);
    cmbStartDate->setIsDate(false);
    cmbStartDate->setText(QString::number(platform::Year(start)));
  }
  SetFieldTag(cmbStartDate, cmbStartDate->Text());
  cmbStartDate->DrawMe(false);
}

// Stores a changed start in the series; false means the text was refused. An unreadable date
// empties the field, and a check on the empty field then restores the last accepted date and
// passes.
bool frmSeries::CheckStartDate() {
  const auto series = Series();
  const QString text = cmbStartDate->Text();
  const QString tag = FieldTag(cmbStartDate);
  if (!series || text == tag) return true;
  if (cmbStartDate->IsDate()) {
    if (text.isEmpty()) {
      cmbStartDate->setText(tag);
      return true;
    }
    const Date value = calendar_commands::ParseDateTimeText(text, 1);
    if (value == -1) {
      cmbStartDate->setText(QString());
      return false;
    }
    series->setSeriesStartDateTime(value);
    cmbStartDate->setText(platform::ShortDate(value));
  } else {
    bool ok = false;
    const int year = platform::Trim(text).toInt(&ok);
    // Short years are refused, not completed: "24" fails and "2024" passes. Unlike in date mode,
    // an empty field fails here too.
    if (!ok || year < 100 || year > 9999) return false;
    const Date start = series->SeriesStartDateTime();
    // Replaces the year and takes month and day from the stored start, since the field shows
    // neither.
    series->setSeriesStartDateTime(platform::DateSerial(year, platform::Month(start), platform::Day(start)));
  }
  SetFieldTag(cmbStartDate, cmbStartDate->Text());
  return true;
}

bool frmSeries::CheckStartMonth() {
  const auto series = Series();
  const QString text = cmbStartMonth->Text();
  if (!series || text == FieldTag(cmbStartMonth)) return true;
  // The position in the list doubles as the month: the third entry gives 3, March. 0 means no
  // entry is selected and is refused.
  const int month = cmbStartMonth->SelectedItem();
  if (month == 0) return false;
  const Date start = series->SeriesStartDateTime();
  series->setSeriesStartDateTime(platform::DateSerial(platform::Year(start), month, platform::Day(start)));
  SetFieldTag(cmbStartMonth, text);
  return true;
}

bool frmSeries::CheckEndDate() {
  const auto series = Series();
  const QString text = cmbEndDate->Text();
  const QString tag = FieldTag(cmbEndDate);
  if (!series || text == tag) return true;
  if (text.isEmpty()) {
    cmbEndDate->setText(tag);
    return true;
  }
  const Date value = calendar_commands::ParseDateTimeText(text, 1);
  if (value == -1) {
    cmbEndDate->setText(QString());
    return false;
  }
  // An end before the start ends the series on its first day.
  series->setSeriesEndDateTime(std::max(value, series->SeriesStartDateTime()));
  // Shows the stored end, which can differ from the typed one: with a start on 10 May, typing 3
  // May leaves 10 May in the field.
  cmbEndDate->setText(platform::ShortDate(series->SeriesEndDateTime()));
  SetFieldTag(cmbEndDate, cmbEndDate->Text());
  return true;
}

// Turns a changed sentence into a new series and makes it the working object; true also when there
// is nothing to check. The old series supplies the start and is passed along to the conversion,
// and the local pointer keeps it alive until the end. Pointers obtained from Series() before this
// call may refer to the replaced object afterwards.
bool frmSeries::CheckSeriesText() {
  const auto series = Series();
  if (!series || !chkIsSeries->Checked() || txtSeries->Text() == FieldTag(txtSeries)) return true;
  QString accepted;
  const QString expr = calendar_commands::ReadSeriesSentence(txtSeries->Text(), &accepted);
  if (expr.isEmpty()) {
    lblInvalid->show();
    return false;
  }
  // The reader may accept the sentence in a different wording, and the field then takes that
  // wording.
  if (accepted != platform::Trim(txtSeries->Text())) txtSeries->setText(accepted);
  const cycalendar::DateTimeSerialPtr made =
      calendar_commands::SeriesFromExpression(expr, series->SeriesStartDateTime(), series.get());
  if (!made) return false;
  WorkDateTime_ = made;
  // The new rule can have another mode, so the start may now need a different layout.
  ArrangeStartFields();
  // Tagged only on success, so a refused sentence is examined again at the next check.
  SetFieldTag(txtSeries, txtSeries->Text());
  return true;
}

// Called by frmRepetition after it has written its sentence into txtSeries. The result is not
// needed, as a sentence that cannot be read shows its notice in this window.
void frmSeries::SeriesTextChanged() { CheckSeriesText(); }

// Switches between an endless series and one with an end. While Filling is set it just updates the
// end field; on a user's click it changes the series as well.
void frmSeries::chkEndDate_Click() {
  const bool on = chkEndDate->Checked();
  // cmdOK_Click relies on this state: a disabled end field is not checked.
  cmbEndDate->setEnabled(on);
  const auto series = Series();
  if (!series) return;
  if (!Filling) {
    if (on) {
      // Proposes the first occurrence as the end. It is computed from the aligned start, so the
      // start is saved beforehand and put back afterwards; without that, ticking the box could
      // change the start of the series.
      const Date start = series->SeriesStartDateTime();
      calendar_commands::AlignSeriesStart(*series);
      series->setSeriesEndDateTime(series->FirstOccurency());
      series->setSeriesStartDateTime(start);
    }
    series->setEternal(!on);
  }
  cmbEndDate->setText(on ? platform::ShortDate(series->SeriesEndDateTime()) : QString());
  SetFieldTag(cmbEndDate, cmbEndDate->Text());
}

// Opens the rule dialog on the sentence as it stands in the field, accepted or not. Destination
// and window are set before it opens because the edited rule returns through them, not through
// this method.
void frmSeries::txtSeries_Click3Dots() {
  auto* form = new frmRepetition();
  form->setDestination(txtSeries);
  form->setRaiseChangeIn(this);
  const auto series = Series();
  form->Init(txtSeries->Text(), series ? series->SeriesStartDateTime() : 0);
  OpenDialogState(QStringLiteral("SeriesRepetition"), form, true, true, true);
}

// Checks a series in full before handing it over and stops at the first refusal, with the focus on
// the refused field where there is one. A single appointment skips the checks.
void frmSeries::cmdOK_Click() {
  if (Series()) {
    if (!CheckSeriesText()) {
      txtSeries->setFocus();
      return;
    }
    // Read after the sentence check, which can replace the series and with it the mode. The month
    // is checked just for modes 3 and 6, where its list is visible.
    const int mode = Series()->RepetitionMode();
    if ((mode == 3 || mode == 6) && !CheckStartMonth()) {
      cmbStartMonth->setFocus();
      return;
    }
    if (!CheckStartDate()) {
      cmbStartDate->setFocus();
      return;
    }
    if (cmbEndDate->isEnabled() && !CheckEndDate()) {
      cmbEndDate->setFocus();
      return;
    }
    const auto work = Series();
    calendar_commands::AlignSeriesStart(*work);
    // A rule on weekdays needs at least one of them.
    if ((mode == 2 || mode >= 6) && (work->Weekdays() & 127) == 0) {
      // Reached when none of the seven low bits of the weekday mask is set: 5 & 127 is 5 and
      // passes, 128 & 127 is 0 and ends here.
      ShowWarning(QStringLiteral("Sie müssen mindestens einen Wochentag angeben."));
      return;
    }
    if (!work->Eternal() && work->FirstOccurency() >= work->SeriesEndDateTime()) {
      ShowWarning(QStringLiteral("das angegebene Enddatum liegt vor dem ersten Auftreten der Terminserie."));
      return;
    }
  }
  // Has to come before Close(), which clears Caller.
  if (Caller) Caller->SetDateTime(WorkDateTime_);
  Close();
}

void frmSeries::cmdCancel_Click() { Close(); }

// Common end of OK and Abbrechen. Closed_ is set before the state is closed, so code that runs
// during the closing already sees the dialog as finished.
void frmSeries::Close() {
  Closed_ = true;
  Caller = nullptr;
  figure::CloseOwnState(this, true);
}

}  // namespace calendar_commands_ui
