#include "calendar_views/frmTasksSelect.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "calendar_commands/LangSpez.h"
#include "calendar_commands/TaskCriteria.h"
#include "calendar_views/frmTasks.h"
#include "controls/DialogParts.h"
#include "figure/FigureState.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/Runtime.h"
#include "platform/ui/Fonts.h"

namespace calendar_views {

using cycalendar::Date;

namespace {
constexpr int kWidth = 350;
constexpr int kHeight = 222;
}  // namespace

frmTasksSelect::frmTasksSelect(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmTasksSelect");
  resize(kWidth, kHeight);

  Label1 = DialogLabel(this, "Label1", QStringLiteral("Aufgabenkriterien"), QRect(24, 14, 260, 16), false);
  Label1->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  optActive = new ctlOBCheckBox(this);
  optActive->setObjectName(QStringLiteral("optActive"));
  optActive->setOptionBox(true);
  optActive->setCaption(QStringLiteral("Aktive Aufgaben"));
  optActive->setGeometry(24, 44, 260, 18);
  Label2 = DialogLabel(this, "Label2", QStringLiteral("Zeigt Aufgaben an, die vor maximal"), QRect(44, 68, 214, 16),
                       false);
  txtDays = TextField(this, "txtDays", QRect(262, 65, 50, 21));
  Label3 = DialogLabel(this, "Label3", QStringLiteral("Tag(en) erledigt wurden."), QRect(44, 90, 250, 16), false);
  optOld = new ctlOBCheckBox(this);
  optOld->setObjectName(QStringLiteral("optOld"));
  optOld->setOptionBox(true);
  optOld->setCaption(QStringLiteral("Aufgaben in Zeitraum"));
  optOld->setGeometry(24, 116, 260, 18);
  Label4 = DialogLabel(this, "Label4", QStringLiteral("Zwischen"), QRect(44, 143, 56, 16), false);
  cmbDate[0] = DateField(this, "cmbDate0", QRect(100, 140, 100, 21));
  Label5 = DialogLabel(this, "Label5", QStringLiteral("und"), QRect(208, 143, 26, 16), false);
  cmbDate[1] = DateField(this, "cmbDate1", QRect(236, 140, 100, 21));
  cmdOK = DialogButton(this, "cmdOK", QStringLiteral("OK"), QRect(176, 182, 76, 24));
  cmdOK->setDefault(true);
  cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("Abbrechen"), QRect(258, 182, 76, 24));
  cmdCancel->setCancel(true);

  for (ctlOBCombo* field : {txtDays, cmbDate[0], cmbDate[1]}) field->txt()->installEventFilter(this);
  for (int i = 0; i < 2; ++i) {
    connect(cmbDate[size_t(i)], &ctlOBCombo::BeforeDTPickerShow, this, [this, i](int& d, int& m, int& y) {
      if (!ValidateDate(i)) return;
      d = platform::Day(dates_[size_t(i)]);
      m = platform::Month(dates_[size_t(i)]);
      y = platform::Year(dates_[size_t(i)]);
    });
    connect(cmbDate[size_t(i)], &ctlOBCombo::AfterDTPickerShow, this, [this, i](int d, int m, int y) {
      dates_[size_t(i)] = platform::DateSerial(y, m, d);
      ShowDate(i);
    });
  }
  connect(optActive, &ctlOBCheckBox::Click, this, &frmTasksSelect::optActive_Click);
  connect(optOld, &ctlOBCheckBox::Click, this, &frmTasksSelect::optOld_Click);
  connect(cmdOK, &ctlButton::Click, this, &frmTasksSelect::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmTasksSelect::cmdCancel_Click);

  // The criteria as they are.
  const calendar_commands::TaskCriteria& criteria = calendar_commands::TasksCriteria();
  days_ = criteria.DSFinishedDays;
  txtDays->setText(QString::number(days_));
  dates_[0] = criteria.DSOldStart;
  dates_[1] = criteria.DSOldEnd - 1;
  ShowDate(0);
  ShowDate(1);
  filling_ = false;
  if (criteria.DSShowOld)
    optOld->setChecked(true);
  else
    optActive->setChecked(true);
}

frmTasksSelect* frmTasksSelect::Open() {
  figure::frmFigure* f = figure::frmFigure::instance();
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
  update();
}

void frmTasksSelect::ShowDate(int Index) {
  // The first day never lies after the last day.
  if (const int other = KeepDatesInOrder(dates_, Index); other >= 0) ShowDate(other);
  cmbDate[size_t(Index)]->setText(calendar_commands::FormatDateDMY(dates_[size_t(Index)]));
}

void frmTasksSelect::EnableFields() {
  txtDays->setEnabled(optActive->Checked());
  for (ctlOBCombo* c : cmbDate) c->setEnabled(optOld->Checked());
}

void frmTasksSelect::optActive_Click() {
  if (optActive->Checked())
    optOld->setChecked(false);
  else if (!optOld->Checked())
    optActive->setChecked(true);
  EnableFields();
}

void frmTasksSelect::optOld_Click() {
  if (optOld->Checked())
    optActive->setChecked(false);
  else if (!optActive->Checked())
    optOld->setChecked(true);
  EnableFields();
}

bool frmTasksSelect::ValidateDays() {
  const QString text = txtDays->Text();
  if (text.isEmpty()) {
    txtDays->setText(QString::number(days_));
    return false;
  }
  int days = 0;
  if (!calendar_commands::ParseFinishedDays(text, days)) {
    txtDays->setText(QString());
    return false;
  }
  days_ = days;
  return true;
}

bool frmTasksSelect::ValidateDate(int Index) {
  if (!CheckDateField(cmbDate[size_t(Index)], dates_[size_t(Index)])) return false;
  ShowDate(Index);
  return true;
}

void frmTasksSelect::cmdOK_Click() {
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
  calendar_commands::TaskCriteria& criteria = calendar_commands::TasksCriteria();
  criteria.DSFinishedDays = days_;
  criteria.DSShowOld = optOld->Checked();
  criteria.DSOldStart = dates_[0];
  criteria.DSOldEnd = dates_[1] + 1;
  if (frmTasks* list = frmTasks::existing()) list->ReLoad();
  CloseWindow();
}

void frmTasksSelect::cmdCancel_Click() { CloseWindow(); }

void frmTasksSelect::CloseWindow() { CloseOwnState(this, true); }

bool frmTasksSelect::eventFilter(QObject* watched, QEvent* event) {
  if (Qt::FocusReason reason{}; !filling_ && LeavesField(event, reason)) {
    ctlOBCombo* field = nullptr;
    bool accepted = true;
    if (watched == txtDays->txt()) {
      field = txtDays;
      accepted = ValidateDays();
    } else {
      for (int i = 0; i < 2; ++i)
        if (watched == cmbDate[size_t(i)]->txt()) {
          field = cmbDate[size_t(i)];
          accepted = ValidateDate(i);
        }
    }
    // Only a press on another control (the OK button among them) is held back.
    if (field) refused_ = RefuseLeaving(field, accepted, reason);
  }
  if (event->type() == QEvent::KeyPress) refused_ = false;
  return QWidget::eventFilter(watched, event);
}

void frmTasksSelect::keyPressEvent(QKeyEvent* e) {
  if (figure::HandleHelpKey(e->key(), e->modifiers())) return;
  QWidget::keyPressEvent(e);
}

void frmTasksSelect::paintEvent(QPaintEvent*) { PaintViewBackground(this, QRect(24, 172, kWidth - 48, 1), 0); }

}  // namespace calendar_views
