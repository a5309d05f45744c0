/*
 * Lets the user choose between two ways of selecting tasks and stores the choice in the shared
 * criteria. The constructor copies the criteria into days_ and dates_ and fills the fields from
 * them. Typed text passes through ValidateDays and ValidateDate into these members, both when a
 * field is left and on OK, so edits stay inside the dialog until then. The click handlers keep
 * exactly one option ticked and enable the fields that belong to it. OK writes the criteria,
 * refreshes an open task list and closes; cancelling just closes.
 */
#include "calendar_views/frmTasksSelect.h"

#include <QFocusEvent>
#include <algorithm>

#include "calendar_commands/LangSpez.h"
#include "calendar_commands/TaskCriteria.h"
#include "calendar_views/frmTasks.h"
#include "controls/DialogParts.h"
#include "figure/FigureState.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/Runtime.h"

namespace calendar_views {

using cycalendar::Date;

namespace {
// The fields of the two choices stand indented below their option boxes.
constexpr int kIndent = 20;
constexpr int kRowHeight = 21;
constexpr int kDaysWidth = 50;
constexpr int kDateWidth = 100;
constexpr int kGap = 6;

int textWidth(const QWidget* w, const QString& text) { return w->fontMetrics().horizontalAdvance(text) + 2; }

// The caption is measured in the box's own font. With the 2 pixels from textWidth the box ends up
// 26 pixels wider than its text.
ctlOBCheckBox* optionBox(QWidget* parent, const char* name, const QString& caption, int y) {
  auto* box = new ctlOBCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setOptionBox(true);
  box->setCaption(caption);
  box->setGeometry(0, y, textWidth(box, caption) + 24, 18);
  return box;
}

}  // namespace

frmTasksSelect::frmTasksSelect(QWidget* parent) : BubbleWindow("frmTasksSelect", parent) {
  Label1 = SetTitle(QStringLiteral("Aufgabenkriterien"), "Label1");
  QWidget* body = Body();
  optActive = optionBox(body, "optActive", QStringLiteral("Aktive Aufgaben"), 0);
  // "Zeigt Aufgaben an, die vor maximal" [days] "Tag(en) erledigt wurden." The captions of
  // the rows are as wide as their texts, centred on the rows of the fields.
  const QString daysBefore = QStringLiteral("Zeigt Aufgaben an, die vor maximal");
  const QString daysAfter = QStringLiteral("Tag(en) erledigt wurden.");
  const QString between = QStringLiteral("Zwischen"), andText = QStringLiteral("und");
  int y = 24;
  Label2 = DialogLabel(body, "Label2", daysBefore, QRect(kIndent, y, textWidth(body, daysBefore), kRowHeight), false);
  // QRect::right() is the last pixel inside the rectangle, hence the + 1. A label at 20 with width
  // 200 has right() 219, so the field starts at 219 + 1 + 6 = 226.
  txtDays = TextField(body, "txtDays", QRect(Label2->geometry().right() + 1 + kGap, y, kDaysWidth, kRowHeight));
  y += kRowHeight + 2;
  Label3 = DialogLabel(body, "Label3", daysAfter, QRect(kIndent, y, textWidth(body, daysAfter), kRowHeight), false);
  y += kRowHeight + 12;
  optOld = optionBox(body, "optOld", QStringLiteral("Aufgaben in Zeitraum"), y);
  // "Zwischen" [first day] "und" [last day]
  y += 24;
  Label4 = DialogLabel(body, "Label4", between, QRect(kIndent, y, textWidth(body, between), kRowHeight), false);
  cmbDate[0] = DateField(body, "cmbDate0", QRect(Label4->geometry().right() + 1 + kGap, y, kDateWidth, kRowHeight));
  const int andLeft = cmbDate[0]->geometry().right() + 1 + kGap;
  Label5 = DialogLabel(body, "Label5", andText, QRect(andLeft, y, textWidth(body, andText), kRowHeight), false);
  cmbDate[1] = DateField(body, "cmbDate1", QRect(Label5->geometry().right() + 1 + kGap, y, kDateWidth, kRowHeight));
  y += kRowHeight + 12;
  // The line spans to the right edge of whichever row reaches further, so it fits captions of
  // different lengths.
  const int width = std::max(cmbDate[1]->geometry().right(), txtDays->geometry().right()) + 1;
  Line1 = SeparatorLine(body, "Line1", QRect(0, y, width, 1), RuleColour());
  FitBody();
  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);

  for (ctlOBCombo* field : {txtDays, cmbDate[0], cmbDate[1]}) field->txt()->installEventFilter(this);
  ConnectDatePickers(this, cmbDate, dates_, [this](int i) { return ValidateDate(i); }, [this](int i) { ShowDate(i); });
  connect(optActive, &ctlOBCheckBox::Click, this, &frmTasksSelect::optActive_Click);
  connect(optOld, &ctlOBCheckBox::Click, this, &frmTasksSelect::optOld_Click);
  connect(cmdOK, &ctlButton::Click, this, &frmTasksSelect::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmTasksSelect::cmdCancel_Click);

  // The criteria as they are.
  const calendar_commands::TaskCriteria& criteria = calendar_commands::TasksCriteria();
  days_ = criteria.DSFinishedDays;
  txtDays->setText(QString::number(days_));
  dates_[0] = criteria.DSOldStart;
  // DSOldEnd is the day after the period, while the dialog shows the last day inside it. A stored
  // 31 appears as day 30, and OK stores 30 + 1 = 31 again.
  dates_[1] = criteria.DSOldEnd - 1;
  ShowDate(0);
  ShowDate(1);
  // Until here the event filter ran no field checks, so half-filled fields could not be refused.
  filling_ = false;
  if (criteria.DSShowOld)
    optOld->setChecked(true);
  else
    optActive->setChecked(true);
}

frmTasksSelect* frmTasksSelect::Open() {
  figure::frmFigure* f = figure::frmFigure::instance();
  // Without a figure there is nothing to open the state on, so no dialog is made and the caller
  // gets null.
  if (!f) return nullptr;
  auto* form = new frmTasksSelect();
  figure::NewStateArgs args = figure::WindowArgs(form, true, false);
  args.DontClosePrevious = true;
  f->NewState(QStringLiteral("TasksSelect"), f->Animations().MessageAnimation, args);
  return form;
}

void frmTasksSelect::Form_Show() {
  for (ctlOBCombo* field : {txtDays, cmbDate[0], cmbDate[1]}) field->DrawMe(false);
  for (ctlOBCheckBox* box : {optActive, optOld}) box->Draw();
  for (ctlButton* b : {cmdOK, cmdCancel}) b->Draw();
}

void frmTasksSelect::ShowDate(int Index) {
  // The first day never lies after the last day.
  if (const int other = KeepDatesInOrder(dates_, Index); other >= 0) ShowDate(other);
  cmbDate[size_t(Index)]->setText(calendar_commands::FormatDateDMY(dates_[size_t(Index)]));
}

// Disabling a field does not clear it. OK still checks and stores the days and the period,
// whichever option is ticked.
void frmTasksSelect::EnableFields() {
  txtDays->setEnabled(optActive->Checked());
  for (ctlOBCombo* c : cmbDate) c->setEnabled(optOld->Checked());
}

// Runs after the box has changed. Ticking it clears the other; unticking it while the other is off
// would leave no choice, so it is ticked again. With optActive on and optOld off, a click on
// optActive therefore changes nothing.
void frmTasksSelect::optActive_Click() {
  if (optActive->Checked())
    optOld->setChecked(false);
  else if (!optOld->Checked())
    optActive->setChecked(true);
  EnableFields();
}

// The mirror image of optActive_Click; a change to one must be made in both.
void frmTasksSelect::optOld_Click() {
  if (optOld->Checked())
    optActive->setChecked(false);
  else if (!optActive->Checked())
    optOld->setChecked(true);
  EnableFields();
}

// days_ always holds the last number that passed. If it is 7 and the parser refuses the text, the
// field is emptied; the next check finds it empty, puts 7 back and still returns false, so the
// user sees the value before a further check accepts it.
bool frmTasksSelect::ValidateDays() {
  const QString text = txtDays->Text();
  if (text.isEmpty()) {
    txtDays->setText(QString::number(days_));
    return false;
  }
  // Parsed into a local, so a refused text cannot disturb days_, which the empty case falls back
  // on.
  int days = 0;
  if (!calendar_commands::ParseFinishedDays(text, days)) {
    txtDays->setText(QString());
    return false;
  }
  days_ = days;
  return true;
}

bool frmTasksSelect::ValidateDate(int Index) {
  // On failure ShowDate is skipped, so the other day stays as it is.
  if (!CheckDateField(cmbDate[size_t(Index)], dates_[size_t(Index)])) return false;
  ShowDate(Index);
  return true;
}

void frmTasksSelect::cmdOK_Click() {
  // This click took the focus from a field that was then refused. It is used up here, and the next
  // one confirms.
  if (refused_) {
    refused_ = false;
    return;
  }
  if (!ValidateDays()) {
    KeepFocus(txtDays);
    return;
  }
  for (int i = 0; i < 2; ++i)
    if (!ValidateDate(i)) {
      KeepFocus(cmbDate[size_t(i)]);
      return;
    }
  // This is a reference to the shared criteria, so each assignment takes effect at once. That is
  // why every check has to pass first.
  calendar_commands::TaskCriteria& criteria = calendar_commands::TasksCriteria();
  criteria.DSFinishedDays = days_;
  criteria.DSShowOld = optOld->Checked();
  criteria.DSOldStart = dates_[0];
  criteria.DSOldEnd = dates_[1] + 1;
  // ReLoad queries with the criteria just written, so it must come after them. When no list is
  // open there is nothing to refresh.
  if (frmTasks* list = frmTasks::Existing()) list->ReLoad();
  CloseWindow();
}

void frmTasksSelect::cmdCancel_Click() { CloseWindow(); }

void frmTasksSelect::CloseWindow() { figure::CloseOwnState(this, true); }

bool frmTasksSelect::eventFilter(QObject* watched, QEvent* event) {
  // All three fields are offered for checking. A failed check is reported through refused_, which
  // cmdOK_Click reads.
  if (!filling_)
    CheckLeftField(watched, event,
                   {{txtDays, [this] { return ValidateDays(); }},
                    {cmbDate[0], [this] { return ValidateDate(0); }},
                    {cmbDate[1], [this] { return ValidateDate(1); }}},
                   refused_);
  // A key press in one of the fields clears the refusal, so the OK that follows the correction
  // counts.
  if (event->type() == QEvent::KeyPress) refused_ = false;
  return QWidget::eventFilter(watched, event);
}

}  // namespace calendar_views
