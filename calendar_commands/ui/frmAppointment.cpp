#include "calendar_commands/ui/frmAppointment.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPointer>

#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarQueries.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_commands/DateTimeText.h"
#include "calendar_commands/ui/EditorParts.h"
#include "calendar_commands/ui/frmEditCategory.h"
#include "calendar_commands/ui/frmSeries.h"
#include "controls/DialogParts.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Categories.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/Enumerations.h"
#include "figure/FigureState.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "notes/NotesWindows.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace calendar_commands_ui {

namespace {
const QColor HeadingBlue(53, 107, 195);
}  // namespace

frmAppointment::frmAppointment(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmAppointment");
  Label1 = DialogLabel(this, "Label1", QStringLiteral("[Titel]"), QRect(56, 12, 320, 16), false);
  Label1->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  DialogLine(this, "Line4", QRect(56, 30, 328, 1), HeadingBlue);
  Label2 = DialogLabel(this, "Label2", QStringLiteral("Name:"), QRect(16, 44, 70, 14), false);
  txtTitle = DialogCombo(this, "txtTitle", QRect(90, 40, 294, 21), false);
  btnMore = DialogButton(this, "btnMore", QStringLiteral("Erweitert >"), QRect(90, 68, 96, 22));
  cmdSeries = DialogButton(this, "cmdSeries", QStringLiteral("Serie..."), QRect(192, 68, 96, 22));
  DialogLine(this, "Line1", QRect(16, 98, 368, 1), HeadingBlue);

  for (int i = 0; i < 2; ++i) {
    picPage[i] = new QWidget(this);
    picPage[i]->setObjectName(QStringLiteral("picPage%1").arg(i));
    picPage[i]->setGeometry(0, 102, 400, 232);
  }
  QWidget* p0 = picPage[0];
  Label3 = DialogLabel(p0, "Label3", QStringLiteral("Beginn:"), QRect(16, 8, 70, 14), false);
  cmbStartDate = DialogCombo(p0, "cmbStartDate", QRect(90, 4, 110, 21));
  cmbStartTime = DialogCombo(p0, "cmbStartTime", QRect(206, 4, 72, 21));
  Label5 = DialogLabel(p0, "Label5", QStringLiteral("Ende:"), QRect(16, 34, 70, 14), false);
  cmbEndDate = DialogCombo(p0, "cmbEndDate", QRect(90, 30, 110, 21));
  cmbEndTime = DialogCombo(p0, "cmbEndTime", QRect(206, 30, 72, 21));
  Label4 = DialogLabel(p0, "Label4", QStringLiteral("Dauer:"), QRect(16, 60, 70, 14), false);
  cmbDuration = DialogCombo(p0, "cmbDuration", QRect(90, 56, 188, 21));
  chkAllDay = new ctlOBCheckBox(p0);
  chkAllDay->setObjectName(QStringLiteral("chkAllDay"));
  chkAllDay->setCaption(QStringLiteral("Ganztägig"));
  chkAllDay->setGeometry(290, 58, 94, 18);
  lblSeries = DialogLabel(
      p0, "lblSeries",
      QStringLiteral("Klicken Sie auf die Schaltfläche \"Serie...\", um die Eigenschafen der Serie zu verändern."),
      QRect(16, 60, 368, 28), true);
  Line2 = DialogLine(p0, "Line2", QRect(16, 88, 368, 1));
  Label7 = DialogLabel(p0, "Label7", QStringLiteral("Kategorie:"), QRect(16, 100, 70, 14), false);
  cmbCategory = DialogCombo(p0, "cmbCategory", QRect(90, 96, 256, 21));
  cmbCategory->UseColors = true;
  cmdCategory = DialogButton(p0, "cmdCategory", QStringLiteral("..."), QRect(352, 96, 32, 21));
  cmdCategory->setEnabled(false);
  Line5 = DialogLine(p0, "Line5", QRect(16, 126, 368, 1));
  Label8 = DialogLabel(p0, "Label8", QStringLiteral("Erinnern:"), QRect(16, 140, 70, 14), false);
  cmbRemind = DialogCombo(p0, "cmbRemind", QRect(90, 136, 100, 21), true, false);
  cmbRemindTime = DialogCombo(p0, "cmbRemindTime", QRect(196, 136, 150, 21));
  cmdRemind = DialogButton(p0, "cmdRemind", QStringLiteral("..."), QRect(352, 136, 32, 21));
  imgRemind = DialogLabel(p0, "imgRemind", QString(), QRect(16, 136, 32, 32), false);
  imgRemind->setPixmap(shell::ProgramIcon(6, 32));
  imgRemind->hide();
  Line6 = DialogLine(p0, "Line6", QRect(16, 168, 368, 1));

  QWidget* p1 = picPage[1];
  Label6 = DialogLabel(p1, "Label6", QStringLiteral("Notizen:"), QRect(16, 4, 100, 14), false);
  txtNotes = new QPlainTextEdit(p1);
  txtNotes->setObjectName(QStringLiteral("txtNotes"));
  txtNotes->setGeometry(16, 20, 368, 150);
  Label9 = DialogLabel(p1, "Label9", QStringLiteral("Bilddatei:"), QRect(16, 184, 70, 14), false);
  txtPicture = DialogCombo(p1, "txtPicture", QRect(90, 180, 188, 21), false);
  cmdChoosePic = DialogButton(p1, "cmdChoosePic", QStringLiteral("Auswählen..."), QRect(284, 180, 72, 22));
  cmdViewPic = DialogButton(p1, "cmdViewPic", QString(), QRect(360, 180, 24, 22));
  picPage[1]->hide();

  Label10 = DialogLabel(this, "Label10", QStringLiteral("Hilfe mit F1"), QRect(16, 346, 100, 14), false);
  cmdDelete = DialogButton(this, "cmdDelete", QStringLiteral("Löschen"), QRect(146, 340, 76, 24));
  cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("Schließen"), QRect(228, 340, 76, 24));
  cmdCancel->setCancel(true);
  cmdCancel->setDefault(true);
  cmdOK = DialogButton(this, "cmdOK", QStringLiteral("OK"), QRect(310, 340, 76, 24));
  cmdOK->hide();
  resize(400, 374);

  // Form_Load: tool tips, icons, lists.
  ExistedBefore = true;
  cmdRemind->setToolTip(QStringLiteral("Allgemeine Erinnerungseinstellungen"));
  cmdCategory->setToolTip(QStringLiteral("Die gewählte Kategorie bearbeiten/löschen"));
  cmdViewPic->setToolTip(QStringLiteral("Bild betrachten"));
  if (shell::SmallIcons) {
    cmdViewPic->setIcon(shell::SmallIcons->GetIcon(QStringLiteral("|27")));
    cmdRemind->setIcon(shell::SmallIcons->GetIcon(QStringLiteral("|6")));
  }
  cmbStartDate->IsDate = true;
  cmbEndDate->IsDate = true;
  for (int h = 0; h < 24; ++h)
    for (int m : {0, 30}) {
      const QString t = QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
      cmbStartTime->Add(t);
      cmbEndTime->Add(t);
    }
  cmbRemind->Add(QStringLiteral("Nie"), -2);
  cmbRemind->Add(QStringLiteral("Vorher"), -1);
  cmbRemind->Add(QStringLiteral("Pünktlich"), 0);
  cmbRemind->Add(QStringLiteral("Nachher"), 1);
  for (const QString& item : calendar_commands::RemindTimeItems()) cmbRemindTime->Add(item);
  FillCategories();

  for (ctlOBCombo* c : {txtTitle, cmbCategory, cmbRemindTime, txtPicture})
    connect(c, &ctlOBCombo::Change, this, [this, c] {
      if (c == txtPicture && InitDone) PictureChanged = true;
      if (c == cmbCategory)
        cmbCategory_Change();
      else
        MarkChanged();
    });
  connect(cmbRemind, &ctlOBCombo::Change, this, &frmAppointment::cmbRemind_Change);
  connect(txtNotes, &QPlainTextEdit::textChanged, this, &frmAppointment::MarkChanged);
  txtNotes->installEventFilter(this);
  ConnectPeriodFields();
  connect(btnMore, &ctlButton::Click, this, &frmAppointment::btnMore_Click);
  connect(cmdSeries, &ctlButton::Click, this, &frmAppointment::cmdSeries_Click);
  connect(cmdCategory, &ctlButton::Click, this, &frmAppointment::cmdCategory_Click);
  connect(cmdRemind, &ctlButton::Click, this, &frmAppointment::cmdRemind_Click);
  connect(cmdChoosePic, &ctlButton::Click, this, &frmAppointment::cmdChoosePic_Click);
  connect(cmdViewPic, &ctlButton::Click, this, &frmAppointment::cmdViewPic_Click);
  connect(cmdDelete, &ctlButton::Click, this, &frmAppointment::cmdDelete_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmAppointment::cmdCancel_Click);
  connect(cmdOK, &ctlButton::Click, this, &frmAppointment::cmdOK_Click);
}

frmAppointment::~frmAppointment() = default;

bool frmAppointment::Open(const cycalendar::AppointmentPtr& Apm, bool DontClosePrevious, bool OnModal, bool IsNew,
                          bool NoPicture) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f || !Apm) return false;
  QPointer<frmAppointment> form = new frmAppointment();
  if (IsNew) form->ExistedBefore = false;
  bool showPic = false;
  form->Init(Apm, OnModal, showPic);
  if (NoPicture) showPic = false;
  // The picture first; the viewer opens the editor when it closes. Without a viewer the
  // editor opens at once.
  if (!OnModal && showPic && form->ShowPicture(true, DontClosePrevious)) return true;
  if (!form) return false;
  figure::NewStateArgs args = figure::WindowArgs(form, true, false);
  args.DontClosePrevious = DontClosePrevious;
  f->NewState(QStringLiteral("Appointment"), OnModal ? nullptr : f->Animations().MessageAnimation, args);
  if (f->States().IndexOfWindow(form) > 0) return true;
  form->deleteLater();
  return false;
}

void frmAppointment::Init(const cycalendar::AppointmentPtr& Appmnt, bool /*OnModal*/, bool& Out_ShowPic) {
  EditAppointment = Appmnt;
  Filling = true;
  txtTitle->setText(Appmnt->Title());
  txtNotes->setPlainText(Appmnt->Notes());
  Flags = Appmnt->Flags();

  // The private copy of the period; a missing end (a new appointment made with a start
  // only) becomes one hour, or one day for all day.
  const cycalendar::DateTimePtr stored = Appmnt->DateTime();
  if (stored) {
    WorkDateTime_ = calendar_commands::CopyPeriod(*stored);
  } else {
    WorkDateTime_ = calendar_commands::CopyPeriod(cycalendar::DateTime());
  }
  if (WorkDateTime_->DateTimeType() != 2) {
    cycalendar::Date end = WorkDateTime_->EndDateTime();
    if (calendar_commands::MendPeriodEnd(WorkDateTime_->StartDateTime(), end, Appmnt->AllDay()))
      WorkDateTime_->setEndDateTime(end);
  }
  ShowSeriesLayout();
  cmbCategory->setText(Appmnt->Category());
  cmbCategory_Change();

  if (!Appmnt->Remind()) {
    cmbRemind->setSelectedItem(1);
    cmbRemindTime->setSelectedItem(6);
  } else if (Appmnt->RemindAt() == 0) {
    cmbRemind->setSelectedItem(3);
    cmbRemindTime->setSelectedItem(6);
  } else if (Appmnt->RemindAt() < 0) {
    cmbRemind->setSelectedItem(2);
    cmbRemindTime->setText(calendar_commands::DurationText(-Appmnt->RemindAt(), false));
  } else {
    cmbRemind->setSelectedItem(4);
    cmbRemindTime->setText(calendar_commands::DurationText(Appmnt->RemindAt(), false));
  }
  cmbRemind_Change();

  const bool noEdit = Flags & cycalendar::calNoEdit;
  if (noEdit || (Flags & cycalendar::calNoDTChange)) {
    for (ctlOBCombo* c : {cmbStartDate, cmbStartTime, cmbEndDate, cmbEndTime, cmbDuration}) {
      c->Locked = true;
      c->HasList = false;
    }
    chkAllDay->setEnabled(false);
    // The series dialog would change the period too.
    cmdSeries->setEnabled(false);
  }
  if (noEdit) {
    txtTitle->Locked = true;
    for (ctlOBCombo* c : {cmbRemind, cmbRemindTime, cmbCategory}) {
      c->Locked = true;
      c->HasList = false;
    }
    cmdRemind->setEnabled(false);
    cmdCategory->setEnabled(false);
    cmdDelete->setEnabled(false);
  }

  OrbelinFlags = 0;
  txtPicture->setText(calendar_commands::GetAppointmentTags(*Appmnt, OrbelinFlags));

  Filling = true;
  chkAllDay->setChecked(Appmnt->AllDay());
  AllDayChanged();
  Filling = false;

  if (Flags & cycalendar::calOnlyRemind) {
    OnlyRemindLayout = true;
    for (QWidget* w : std::initializer_list<QWidget*>{cmbEndTime, cmbEndDate, cmbDuration, chkAllDay, Label4, Label8,
                                                      cmbRemind, cmbRemindTime, Label7, cmbCategory, cmdCategory,
                                                      Line2, Line5, Line6})
      w->hide();
    Label3->setText(QStringLiteral("Erinnern am:"));
    Label5->setText(QStringLiteral("um:"));
    PlaceTimeFields();
    imgRemind->show();
    cmdRemind->setGeometry(90, 136, 200, 26);
    cmdRemind->ResetFont();
    cmdRemind->setIcon(0);
    cmdRemind->setCaption(QStringLiteral("Erinnerungseinstellungen..."));
  }

  InitDone = true;
  IsChanged_ = false;
  PictureChanged = false;
  if (!ExistedBefore) {
    MarkChanged();
    cmdDelete->hide();
    cmdOK->move(cmdCancel->x(), cmdOK->y());
    cmdCancel->move(cmdDelete->x(), cmdCancel->y());
  }
  ShowCaption();
  platform::trace(QStringLiteral("editor"), Label1->text() + u'\t' + cmbStartDate->Text() + u' ' + cmbStartTime->Text() +
                                                u'-' + cmbEndDate->Text() + u' ' + cmbEndTime->Text());
  if (!platform::Trim(txtPicture->Text()).isEmpty()) Out_ShowPic = true;
  if (OrbelinFlags & 1) btnMore_Click();
}

void frmAppointment::Form_Show() {
  for (ctlOBCombo* c : findChildren<ctlOBCombo*>()) c->DrawMe(false);
  for (ctlOBCheckBox* c : findChildren<ctlOBCheckBox*>()) c->Draw();
  for (ctlButton* b : findChildren<ctlButton*>(Qt::FindDirectChildrenOnly)) b->Draw();
  picPage[PageIndex_]->update();
}

QString frmAppointment::HelpTopic() const {
  if (PageIndex_ == 1) return QStringLiteral("dialogs_editappointment_more");
  if (!ExistedBefore) return QStringLiteral("dialogs_newappointment");
  if (WorkDateTime_ && WorkDateTime_->DateTimeType() == 2) return QStringLiteral("dialogs_editappointmentseries");
  return QStringLiteral("dialogs_editappointment");
}

void frmAppointment::ShowCaption() {
  const bool series = WorkDateTime_ && WorkDateTime_->DateTimeType() == 2;
  const bool onlyRemind = Flags & cycalendar::calOnlyRemind;
  QString heading;
  if (!ExistedBefore)
    heading = series ? QStringLiteral("Neue Terminserie") : QStringLiteral("Neuer Termin");
  else if (series)
    heading = onlyRemind ? QStringLiteral("Erinnerungsterminserie bearbeiten") : QStringLiteral("Terminserie bearbeiten");
  else
    heading = onlyRemind ? QStringLiteral("Erinnerungstermin bearbeiten") : QStringLiteral("Termin bearbeiten");
  Label1->setText(heading);
}

void frmAppointment::MarkChanged() {
  if (!InitDone) return;
  cmdCancel->setCaption(QStringLiteral("Abbrechen"));
  if (cmdCancel->Default()) {
    cmdCancel->setDefault(false);
    cmdOK->setDefault(true);
  }
  cmdOK->show();
  cmdCancel->Draw();
  cmdOK->Draw();
  IsChanged_ = true;
}

void frmAppointment::cmbRemind_Change() {
  MarkChanged();
  const int item = cmbRemind->SelectedItem();
  cmbRemindTime->setEnabled(item == 2 || item == 4);
  if (!(Flags & cycalendar::calNoEdit)) cmdRemind->setEnabled(true);
}

void frmAppointment::btnMore_Click() {
  const int page = PageIndex_ == 1 ? 0 : 1;
  btnMore->setCaption(page == 0 ? QStringLiteral("Erweitert >") : QStringLiteral("Standard >"));
  picPage[PageIndex_]->hide();
  PageIndex_ = page;
  Form_Show();
  picPage[page]->show();
  btnMore->Draw();
}

void frmAppointment::cmdSeries_Click() {
  auto* form = new frmSeries();
  form->Caller = this;
  // The dialog works on a copy: only its OK hands a period back.
  form->Init(calendar_commands::CopyPeriod(*WorkDateTime_));
  OpenDialogState(QStringLiteral("AppmntSeriesEdit"), form, true, true, true);
}

void frmAppointment::SetDateTime(const cycalendar::DateTimePtr& NDT) {
  if (!NDT) return;
  WorkDateTime_ = NDT;
  MarkChanged();
  ShowSeriesLayout();
}

void frmAppointment::cmdRemind_Click() {
  if (!calendar_commands::calendarWindows().ShowRemindSettings(true)) ShowAnswerWarning();
}

void frmAppointment::cmdChoosePic_Click() {
  const QString chosen = QFileDialog::getOpenFileName(
      this, QStringLiteral("Terminbild auswählen"), txtPicture->Text(),
      QStringLiteral("Bilddateien (*.jpg *.bmp *.wmf *.emf);;Alle Dateien (*)"), nullptr,
      QFileDialog::DontUseNativeDialog);
  if (!chosen.isEmpty()) txtPicture->setText(chosen);
}

void frmAppointment::cmdViewPic_Click() { ShowPicture(false, true); }

bool frmAppointment::ShowPicture(bool ShowGoOnButton, bool DontClosePrevious) {
  if (platform::Trim(txtPicture->Text()).isEmpty()) {
    ShowWarning(QStringLiteral("Sie müssen zuerst einen Dateinamen eingeben bzw. auswählen."));
    return false;
  }
  return notes::notesWindows().ShowAppointmentPicture(this, txtPicture->Text(),
                                                      QStringLiteral("Terminbild zu: ") + txtTitle->Text(),
                                                      ShowGoOnButton, DontClosePrevious);
}

// ---- category field ----

void frmAppointment::FillCategories() {
  const auto calendar = calendar_commands::CommandsCalendar();
  if (!calendar) return;
  const cycalendar::CategoriesPtr categories = calendar->Categories();
  if (!categories) return;
  for (const QString& name : categories->Names()) cmbCategory->Add(name, categories->Color(name));
}

void frmAppointment::cmbCategory_Change() {
  if (!(Flags & cycalendar::calNoEdit)) cmdCategory->setEnabled(!platform::Trim(cmbCategory->Text()).isEmpty());
  MarkChanged();
}

void frmAppointment::cmdCategory_Click() { frmEditCategory::Open(cmbCategory->Text(), this); }

void frmAppointment::CategoryChanged(bool WasNew) {
  const auto calendar = calendar_commands::CommandsCalendar();
  if (!calendar) return;
  const cycalendar::CategoriesPtr categories = calendar->Categories();
  const QString text = cmbCategory->Text();
  if (WasNew) {
    cmbCategory->Add(text, categories->Color(text));
    cmbCategory->setSelectedItem(cmbCategory->ListCount());
  } else if (const int item = cmbCategory->SelectedItem()) {
    cmbCategory->setItemLngData(item, categories->Color(text));
  }
  cmbCategory->TextChanged();
  categories->Save();
}

void frmAppointment::CategoryDeleted() {
  cmbCategory->setText(QString());
  cmbCategory->Clear();
  if (const auto calendar = calendar_commands::CommandsCalendar()) calendar->Categories()->Save();
  FillCategories();
}

// ---- keys and focus ----

void frmAppointment::keyPressEvent(QKeyEvent* e) {
  if (!figure::HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

bool frmAppointment::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtNotes) {
    if (event->type() == QEvent::FocusIn) {
      // Enter makes a new line in the notes.
      cmdOK->setDefault(false);
      cmdCancel->setDefault(false);
    } else if (event->type() == QEvent::FocusOut) {
      if (cmdOK->isVisible())
        cmdOK->setDefault(true);
      else
        cmdCancel->setDefault(true);
    } else if (event->type() == QEvent::KeyPress) {
      auto* e = static_cast<QKeyEvent*>(event);
      if (figure::HandleHelpKey(e->key(), e->modifiers())) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace calendar_commands_ui
