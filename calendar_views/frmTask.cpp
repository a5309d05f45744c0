#include "calendar_views/frmTask.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "calendar_commands/DateExpr.h"
#include "calendar_commands/LangSpez.h"
#include "calendar_commands/TaskDueText.h"
#include "controls/DialogParts.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Task.h"
#include "engine/EngineHost.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"
#include "platform/ui/Fonts.h"

namespace calendar_views {

using cycalendar::Date;

namespace {

constexpr int kWidth = 350;
constexpr int kHeight = 334;
constexpr int kAnswerYes = 6;
const QString CRLF = QStringLiteral("\r\n");

}  // namespace

frmTask::frmTask(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmTask");
  resize(kWidth, kHeight);

  Label1 = DialogLabel(this, "Label1", QString(), QRect(64, 16, 250, 16), false);
  Label1->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  Label2 = DialogLabel(this, "Label2", QStringLiteral("Name:"), QRect(64, 60, 250, 14), false);
  txtTitle = TextField(this, "txtTitle", QRect(64, 76, 258, 21));
  Label3 = DialogLabel(this, "Label3", QString(), QRect(64, 106, 120, 14), false);
  cmbDate[0] = DateField(this, "cmbDate0", QRect(64, 122, 120, 21));
  Label5 = DialogLabel(this, "Label5", QString(), QRect(202, 106, 120, 14), false);
  cmbDate[1] = DateField(this, "cmbDate1", QRect(202, 122, 120, 21));
  lblFinish = DialogLabel(this, "lblFinish", QString(), QRect(64, 152, 258, 16), false);
  Label6 = DialogLabel(this, "Label6", QStringLiteral("Notizen:"), QRect(64, 176, 250, 14), false);
  txtNotes = new QPlainTextEdit(this);
  txtNotes->setObjectName(QStringLiteral("txtNotes"));
  txtNotes->setGeometry(64, 192, 258, 84);
  cmdOK = DialogButton(this, "cmdOK", QStringLiteral("OK"), QRect(86, 290, 76, 24));
  cmdOK->hide();
  cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("Schließen"), QRect(166, 290, 76, 24));
  cmdCancel->setCancel(true);
  cmdCancel->setDefault(true);
  cmdDelete = DialogButton(this, "cmdDelete", QStringLiteral("Löschen"), QRect(246, 290, 76, 24));
  Label4 = DialogLabel(this, "Label4", QStringLiteral("Hilfe mit F1"), QRect(64, 318, 150, 14), false);

  for (ctlOBCombo* field : cmbDate) field->txt()->installEventFilter(this);
  txtTitle->txt()->installEventFilter(this);
  txtNotes->installEventFilter(this);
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
    connect(cmbDate[size_t(i)], &ctlOBCombo::Change, this, &frmTask::MarkChanged);
  }
  connect(txtTitle, &ctlOBCombo::Change, this, &frmTask::MarkChanged);
  connect(txtNotes, &QPlainTextEdit::textChanged, this, &frmTask::MarkChanged);
  connect(cmdOK, &ctlButton::Click, this, &frmTask::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmTask::cmdCancel_Click);
  connect(cmdDelete, &ctlButton::Click, this, &frmTask::cmdDelete_Click);
}

bool frmTask::Open(const cycalendar::TaskPtr& Tsk, bool DontClosePrevious, bool OnModal, bool IsNew) {
  auto* form = new frmTask();
  form->Init(Tsk, IsNew, OnModal);
  return OpenEditorState(QStringLiteral("Task"), form, DontClosePrevious, OnModal);
}

void frmTask::Init(const cycalendar::TaskPtr& Tsk, bool IsNew, bool OnModal) {
  ready_ = false;
  task_ = Tsk;
  isNew_ = IsNew;
  onModal_ = OnModal;
  completed_ = Tsk->Completed();
  Label1->setText(IsNew ? QStringLiteral("Neue Aufgabe") : QStringLiteral("Aufgabe bearbeiten"));
  dates_[0] = calendar_commands::DateOnly(Tsk->DateTime() ? Tsk->DateTime()->StartDateTime() : 0);
  dates_[1] = calendar_commands::DateOnly(Tsk->PlannedEnd());
  ShowDate(0);
  ShowDate(1);
  txtTitle->setText(Tsk->Title());
  txtNotes->setPlainText(Tsk->Notes());
  for (ctlOBCombo* c : cmbDate) c->setEnabled(!completed_);
  if (completed_) {
    Label3->setText(QStringLiteral("Begann am:"));
    Label5->setText(QStringLiteral("Geplantes Ende war:"));
    lblFinish->setText(calendar_commands::TaskCompletedText(Tsk->DateTime() ? Tsk->DateTime()->EndDateTime() : 0));
    lblFinish->setStyleSheet(QString());
    lblFinish->setFont(font());
    lblFinish->show();
  } else {
    Label3->setText(QStringLiteral("Beginnt am:"));
    Label5->setText(QStringLiteral("Fertigzustellen bis:"));
    UpdateDueInfo();
  }
  if (IsNew) {
    ready_ = true;
    MarkChanged();
    cmdDelete->hide();
    cmdOK->move(cmdCancel->x(), cmdOK->y());
    cmdCancel->move(cmdDelete->x(), cmdCancel->y());
  }
  ready_ = true;
}

void frmTask::Form_Show() {
  txtTitle->DrawMe(false);
  for (ctlOBCombo* c : cmbDate) c->DrawMe(false);
  for (ctlButton* b : {cmdOK, cmdCancel, cmdDelete}) b->Draw();
  update();
}

void frmTask::MarkChanged() {
  if (!ready_) return;
  cmdCancel->setCaption(QStringLiteral("Abbrechen"));
  if (cmdCancel->Default()) {
    cmdCancel->setDefault(false);
    cmdOK->setDefault(true);
  }
  cmdOK->show();
  cmdCancel->Draw();
  cmdOK->Draw();
}

void frmTask::UpdateDueInfo() {
  if (completed_) return;
  const calendar_commands::TaskDue due =
      calendar_commands::TaskDueStatus(dates_[0], dates_[1], platform::Clock::nowOle());
  QFont f = font();
  QPalette pal = lblFinish->palette();
  switch (due.Kind) {
    case calendar_commands::TaskDueKind::DueToday:
      f.setBold(true);
      pal.setColor(QPalette::WindowText, QColor(12, 98, 180));
      break;
    case calendar_commands::TaskDueKind::Overdue:
      f.setBold(true);
      pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
      break;
    case calendar_commands::TaskDueKind::Plain: pal.setColor(QPalette::WindowText, Qt::black); break;
  }
  lblFinish->setFont(f);
  lblFinish->setPalette(pal);
  lblFinish->setText(due.Text);
  lblFinish->show();
}

void frmTask::ShowDate(int Index) {
  if (const int other = KeepDatesInOrder(dates_, Index); other >= 0) ShowDate(other);
  UpdateDueInfo();
  cmbDate[size_t(Index)]->setText(calendar_commands::FormatDateDMY(dates_[size_t(Index)]));
}

bool frmTask::ValidateDate(int Index) {
  if (!CheckDateField(cmbDate[size_t(Index)], dates_[size_t(Index)])) return false;
  ShowDate(Index);
  return true;
}

void frmTask::cmdOK_Click() {
  if (refused_) {
    refused_ = false;
    return;
  }
  for (int i = 0; i < 2; ++i)
    if (!ValidateDate(i)) {
      KeepFocus(cmbDate[size_t(i)]);
      return;
    }
  if (!completed_ && task_->DateTime()) {
    task_->DateTime()->setStartDateTime(dates_[0]);
    task_->DateTime()->setEndDateTime(dates_[1]);
  }
  task_->setNotes(txtNotes->toPlainText());
  task_->setTitle(txtTitle->Text());
  // A new task joins the task list now; a known one is marked changed.
  task_->NotifyChange();
  CloseWindow();
}

void frmTask::cmdCancel_Click() { CloseWindow(); }

void frmTask::cmdDelete_Click() {
  const int answer = engine::engineHost().ShowMessage(
      task_->Title() + CRLF + CRLF +
          QStringLiteral(
              "Sind Sie wirklich sicher, dass Sie diese Aufgabe endgültig und unwiderruflich löschen möchten?"),
      QStringLiteral("Aufgabe löschen"), 32515, 4, true, true);
  if (answer == kAnswerYes) {
    task_->Remove();
    CloseWindow();
  } else if (figure::frmFigure* f = figure::frmFigure::instance()) {
    const int own = f->States().IndexOfWindow(this);
    if (own > 0) f->ShowStateBubble(own);
  }
}

void frmTask::CloseWindow() { CloseOwnState(this, true); }

bool frmTask::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtNotes) {
    // Enter stays in the notes: no default button while they have the focus.
    if (event->type() == QEvent::FocusIn) {
      cmdOK->setDefault(false);
      cmdCancel->setDefault(false);
    } else if (event->type() == QEvent::FocusOut) {
      (!cmdOK->isHidden() ? cmdOK : cmdCancel)->setDefault(true);
    }
  } else if (Qt::FocusReason reason{}; ready_ && LeavesField(event, reason)) {
    for (int i = 0; i < 2; ++i)
      if (watched == cmbDate[size_t(i)]->txt() && cmbDate[size_t(i)]->isEnabled())
        refused_ = RefuseLeaving(cmbDate[size_t(i)], ValidateDate(i), reason);
  }
  if (event->type() == QEvent::KeyPress && watched != txtNotes) refused_ = false;
  return QWidget::eventFilter(watched, event);
}

void frmTask::keyPressEvent(QKeyEvent* e) {
  if (figure::HandleHelpKey(e->key(), e->modifiers())) return;
  QWidget::keyPressEvent(e);
}

void frmTask::paintEvent(QPaintEvent*) { PaintViewBackground(this, QRect(24, 48, kWidth - 48, 1), 10); }

}  // namespace calendar_views
