/*
 * Builds the task editor, loads one task into it and writes the result back when the user
 * confirms. The constructor lays out the fields and connects their signals; Init then fills them
 * and sets ready_, and from then on edits and focus checks count. The two days live in dates_
 * beside their text fields: ValidateDate takes typed text over into dates_, and ShowDate writes
 * dates_ back as text and refreshes the due line. OK checks both days before it touches the task,
 * then copies the fields, notifies and closes.
 */
#include "calendar_views/frmTask.h"

#include <QFocusEvent>

#include "calendar_commands/DateExpr.h"
#include "calendar_commands/LangSpez.h"
#include "calendar_commands/TaskDueText.h"
#include "controls/DialogParts.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Task.h"
#include "engine/EngineHost.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Runtime.h"

namespace calendar_views {

using cycalendar::Date;

namespace {

// The body below the icon: the fields one below the other, the two days side by side.
constexpr int kBodyWidth = 300;
constexpr int kColumnGap = 16;
constexpr int kFieldHeight = 21;
constexpr int kNotesHeight = 84;
const QString CRLF = QStringLiteral("\r\n");

}  // namespace

frmTask::frmTask(QWidget* parent) : BubbleWindow("frmTask", parent) {
  SetIcon(10);
  SetBodyBelowIcon(true);
  Label1 = SetTitle(QString(), "Label1");
  QWidget* body = Body();
  const int lineH = fontMetrics().height() + 2;
  // (300 - 16) / 2 gives 142 for each column, so the right one starts at 158 and ends flush with
  // the body at 300.
  const int half = (kBodyWidth - kColumnGap) / 2;
  Line4 = SeparatorLine(body, "Line4", QRect(0, 0, kBodyWidth, 1), RuleColour());
  int y = 8;
  Label2 = DialogLabel(body, "Label2", QStringLiteral("Name:"), QRect(0, y, kBodyWidth, lineH), false);
  y += lineH + 2;
  txtTitle = TextField(body, "txtTitle", QRect(0, y, kBodyWidth, kFieldHeight));
  y += kFieldHeight + 10;
  Label3 = DialogLabel(body, "Label3", QString(), QRect(0, y, half, lineH), false);
  Label5 = DialogLabel(body, "Label5", QString(), QRect(half + kColumnGap, y, half, lineH), false);
  y += lineH + 2;
  cmbDate[0] = DateField(body, "cmbDate0", QRect(0, y, half, kFieldHeight));
  cmbDate[1] = DateField(body, "cmbDate1", QRect(half + kColumnGap, y, half, kFieldHeight));
  y += kFieldHeight + 8;
  lblFinish = DialogLabel(body, "lblFinish", QString(), QRect(0, y, kBodyWidth, lineH), false);
  y += lineH + 8;
  Label6 = DialogLabel(body, "Label6", QStringLiteral("Notizen:"), QRect(0, y, kBodyWidth, lineH), false);
  y += lineH + 2;
  txtNotes = new QPlainTextEdit(body);
  // Without this, Tab would insert a tab character and the keyboard could not leave the notes with
  // it.
  txtNotes->setTabChangesFocus(true);
  txtNotes->setObjectName(QStringLiteral("txtNotes"));
  txtNotes->setGeometry(0, y, kBodyWidth, kNotesHeight);
  SetBodySize(QSize(kBodyWidth, y + kNotesHeight));

  // "Löschen" at the left end of the button row, "OK" before "Schließen"/"Abbrechen".
  cmdDelete = DialogButton(this, "cmdDelete", QStringLiteral("Löschen"), QRect(0, 0, 76, 24));
  AddButtonRowWidget(cmdDelete);
  closeButtons_ = new EditorCloseButtons(this);
  cmdOK = closeButtons_->OK();
  cmdCancel = closeButtons_->Cancel();
  ShowFooter();
  SetFirstField(txtTitle);

  // The filter sits on the inner text widgets. The title has no check of its own, but a key press
  // there also has to reach eventFilter, which clears refused_.
  for (ctlOBCombo* field : cmbDate) field->txt()->installEventFilter(this);
  txtTitle->txt()->installEventFilter(this);
  closeButtons_->KeepEnterIn(txtNotes);
  ConnectDatePickers(this, cmbDate, dates_, [this](int i) { return ValidateDate(i); }, [this](int i) { ShowDate(i); });
  for (ctlOBCombo* field : cmbDate) connect(field, &ctlOBCombo::Change, this, &frmTask::MarkChanged);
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
  // Filling the notes emits textChanged. While ready_ is false MarkChanged ignores it, so loading
  // a task does not count as an edit.
  ready_ = false;
  task_ = Tsk;
  isNew_ = IsNew;
  onModal_ = OnModal;
  completed_ = Tsk->Completed();
  SetTitle(IsNew ? QStringLiteral("Neue Aufgabe") : QStringLiteral("Aufgabe bearbeiten"), "Label1");
  // A task without a DateTime starts from 0 here.
  dates_[0] = calendar_commands::DateOnly(Tsk->DateTime() ? Tsk->DateTime()->StartDateTime() : 0);
  dates_[1] = calendar_commands::DateOnly(Tsk->PlannedEnd());
  // Both days must be loaded before the first ShowDate, because it compares them as a pair and may
  // change the other one.
  ShowDate(0);
  ShowDate(1);
  txtTitle->setText(Tsk->Title());
  txtNotes->setPlainText(Tsk->Notes());
  // The days of a completed task are fixed: its fields are disabled here, eventFilter leaves them
  // out, and OK does not write them.
  for (ctlOBCombo* c : cmbDate) c->setEnabled(!completed_);
  if (completed_) {
    Label3->setText(QStringLiteral("Begann am:"));
    Label5->setText(QStringLiteral("Geplantes Ende war:"));
    // UpdateDueInfo returns at once for a completed task, so the ShowDate calls above left this
    // line alone and it is filled here.
    lblFinish->setText(calendar_commands::TaskCompletedText(Tsk->DateTime() ? Tsk->DateTime()->EndDateTime() : 0));
    lblFinish->setStyleSheet(QString());
    lblFinish->setFont(font());
    lblFinish->show();
  } else {
    Label3->setText(QStringLiteral("Beginnt am:"));
    Label5->setText(QStringLiteral("Fertigzustellen bis:"));
    UpdateDueInfo();
  }
  // A new task counts as changed from the start, so it can be confirmed without an edit. ready_
  // has to be set first, or MarkChanged would return without effect.
  if (IsNew) {
    ready_ = true;
    MarkChanged();
    cmdDelete->hide();
  }
  ready_ = true;
  Arrange();
}

void frmTask::Form_Show() {
  txtTitle->DrawMe(false);
  for (ctlOBCombo* c : cmbDate) c->DrawMe(false);
  for (ctlButton* b : {cmdOK, cmdCancel, cmdDelete}) b->Draw();
}

void frmTask::MarkChanged() {
  if (!ready_) return;
  closeButtons_->MarkChanged();
}

// Works from dates_, not from the task, so the line follows days that are not saved yet. The
// current time is read anew on each call.
void frmTask::UpdateDueInfo() {
  if (completed_) return;
  const calendar_commands::TaskDue due =
      calendar_commands::TaskDueStatus(dates_[0], dates_[1], platform::Clock::nowOle());
  // The font starts from the window's own, so bold from an earlier state does not carry over. The
  // palette starts from the label's own and does keep its last colour, which is why the plain case
  // sets black explicitly.
  QFont f = font();
  QPalette pal = lblFinish->palette();
  switch (due.Kind) {
    case calendar_commands::TaskDueKind::DueToday:
      f.setBold(true);
      pal.setColor(QPalette::WindowText, QColor(12, 98, 180));
      break;
    case calendar_commands::TaskDueKind::Overdue:
      // A dark red: pure red on the white ground is too pale to read (4:1); this one reads 6:1.
      f.setBold(true);
      pal.setColor(QPalette::WindowText, QColor(200, 0, 0));
      break;
    case calendar_commands::TaskDueKind::Plain: pal.setColor(QPalette::WindowText, Qt::black); break;
  }
  lblFinish->setFont(f);
  lblFinish->setPalette(pal);
  lblFinish->setText(due.Text);
  lblFinish->show();
}

// KeepDatesInOrder gets the whole pair and answers with the index of the other day when that field
// needs showing again, or a negative number when it does not. The recursion ends once the nested
// call gets a negative answer.
void frmTask::ShowDate(int Index) {
  if (const int other = KeepDatesInOrder(dates_, Index); other >= 0) ShowDate(other);
  UpdateDueInfo();
  cmbDate[size_t(Index)]->setText(calendar_commands::FormatDateDMY(dates_[size_t(Index)]));
}

// On success the day is shown again from dates_, which gives the text its standard form and lets
// the other day follow if the order requires it.
bool frmTask::ValidateDate(int Index) {
  if (!CheckDateField(cmbDate[size_t(Index)], dates_[size_t(Index)])) return false;
  ShowDate(Index);
  return true;
}

void frmTask::cmdOK_Click() {
  // A check that failed as the focus left its field has set refused_. This one click is swallowed
  // and the flag cleared, so the next click is handled normally.
  if (refused_) {
    refused_ = false;
    return;
  }
  // Both days are checked before the first write, so a failure leaves the task as it was.
  for (int i = 0; i < 2; ++i)
    if (!ValidateDate(i)) {
      KeepFocus(cmbDate[size_t(i)]);
      return;
    }
  // A completed task keeps its stored days; its notes and title are still saved below.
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
  // The question names the stored title, not what may have been typed into the field since.
  const platform::MsgResult answer = engine::engineHost().ShowMessage(
      {.Text = task_->Title() + CRLF + CRLF +
               QStringLiteral(
                   "Sind Sie wirklich sicher, dass Sie diese Aufgabe endgültig und unwiderruflich löschen möchten?"),
       .Title = QStringLiteral("Aufgabe löschen"),
       .Icon = platform::IconWarning,
       .Buttons = platform::MbYesNo,
       .Critical = true,
       .DontClosePreviousBubble = true});
  if (answer == platform::IdYes) {
    task_->Remove();
    CloseWindow();
  } else if (figure::frmFigure* f = figure::frmFigure::instance()) {
    // After any answer but Yes the editor stays, so its own state is looked up and its bubble
    // shown again.
    const int own = f->States().IndexOfWindow(this);
    if (own > 0) f->ShowStateBubble(own);
  }
}

void frmTask::CloseWindow() { figure::CloseOwnState(this, true); }

bool frmTask::eventFilter(QObject* watched, QEvent* event) {
  if (ready_) {
    std::vector<CheckedField> fields;
    // i is captured by value, because the checks run after the loop, when its variable is gone.
    for (int i = 0; i < 2; ++i)
      if (cmbDate[size_t(i)]->isEnabled()) fields.push_back({cmbDate[size_t(i)], [this, i] { return ValidateDate(i); }});
    CheckLeftField(watched, event, fields, refused_);
  }
  // Typing ends a refusal, so a later OK is not swallowed because of it.
  if (event->type() == QEvent::KeyPress) refused_ = false;
  return QWidget::eventFilter(watched, event);
}

}  // namespace calendar_views
